/*
 * Holds the records of the selected mode and draws questions from them. start() leads through
 * loadProgress() to _applyLoaded() or _applyLoadFailure(), either of which ends the loading state;
 * until then _isBusy() turns changes away. An answer updates the records in memory first and is
 * then handed to the saves, if there is a store. Loading, a mode or review change and a successful
 * reset set their state first and then draw through _newQuestion(), which reads the mode, the
 * record and the review flag.
 */
#include "practice_session.h"

#include "practice_record_saves.h"
#include "practice_view_values.h"

#include "engine/platform_dispatcher.h"

#include <exception>
#include <utility>

namespace zavrin {

PracticeSession::PracticeSession(Records records, QObject *parent)
    : QObject(parent)
    , _records(std::move(records))
    , _time(&TimeSource::system())
    , _random(systemSeededPracticeRandom())
    , _summary(new PracticeStreakSummary(this))
{
    // Drawn directly, not through _newQuestion(): that calls _clearAnswer(), which is still pure
    // virtual here because the derived part is not constructed yet.
    _question = PracticeQuestion::random(_mode, _random);
}

PracticeSession::~PracticeSession() = default;

void PracticeSession::setTimeSource(TimeSource &time)
{
    _afterFrameTimer.reset();
    _time = &time;
    _summary->setTimeSource(time);
}

void PracticeSession::setRandom(PracticeRandom random)
{
    _random = std::move(random);
    if (!_started)
        _newQuestion();
}

void PracticeSession::setTexts(AppLocalizations *texts)
{
    if (_texts == texts)
        return;
    _texts = texts;
    _summary->setTexts(texts);
    emit textsChanged();
}

QString PracticeSession::modeLabelKey() const
{
    return practiceModeLabelKey(_mode);
}

QVariantList PracticeSession::weakSymbols() const
{
    return practiceWeakSymbolValues(_progress);
}

bool PracticeSession::canReset() const
{
    // Depends on the busy flags, so code that changes them must emit progressChanged as well as
    // busyChanged.
    return !_isBusy() && (_progress.correctCount > 0 || _progress.wrongCount > 0);
}

void PracticeSession::_newQuestion()
{
    _question = PracticeQuestion::next(_mode, _progress, _isReviewMode, _random);
    _showNextHint = false;
    _clearAnswer();
    emit questionChanged();
    // Also announces isReviewMode, so changeReviewMode() needs no signal of its own.
    emit answerStateChanged();
}

void PracticeSession::_setProgress(PracticeProgress progress)
{
    _progress = std::move(progress);
    // Takes the day's record as it stands, so a caller that changes _dailyProgress does so before
    // calling _setProgress().
    _summary->update(_progress, _dailyProgress);
    emit progressChanged();
}

void PracticeSession::_afterFrame(std::function<void()> action)
{
    // A zero delay runs on the next turn of the event loop, after the view has drawn the change.
    QPointer<PracticeSession> self(this);
    _afterFrameTimer = _time->startTimer(Microseconds(0), [self, action = std::move(action)] {
        if (self)
            action();
    });
}

// Loading --------------------------------------------------------------------------------------

void PracticeSession::start()
{
    if (_started)
        return;
    _started = true;
    PlatformDispatcher::runDetached(loadProgress());
}

QCoro::Task<> PracticeSession::loadProgress()
{
    QPointer<PracticeSession> self(this);
    const QString prefix = _records.keyPrefix;
    std::optional<PracticeProgressStore> store;
    std::optional<LoadedPracticeRecords> records;
    try {
        PracticeProgressStore loaded = co_await PracticeProgressStore::load(prefix);
        store.emplace(std::move(loaded));
        LoadedPracticeRecords read = co_await detail::readPracticeRecordsInBackground(*store);
        records.emplace(std::move(read));
    } catch (...) {
    }
    if (!self)
        co_return;
    // records is filled last, so it stands for the success of both steps. If only the reading
    // fails, the opened store is dropped and _store stays empty, so later answers are not saved
    // over records that could not be read.
    if (records)
        _applyLoaded(std::move(*store), *records);
    else
        _applyLoadFailure();
}

void PracticeSession::_applyLoaded(PracticeProgressStore store, const LoadedPracticeRecords &records)
{
    // Nothing could be answered while loading, so the question drawn at start simply gives way.
    _store.emplace(std::move(store));
    const PracticeMode previousMode = _mode;
    _mode = records.mode;
    _nextHintShown = records.nextQuestionHintShown;
    _isLoading = false;
    _dailyProgress = records.daily;
    _setProgress(records.progress);
    _newQuestion();
    if (_mode != previousMode)
        emit modeChanged();
    emit busyChanged();
    emit progressChanged(); // canReset follows the loading flag
}

void PracticeSession::_applyLoadFailure()
{
    // The stored flag is unknown, so the first answer shows the hint. The question already drawn
    // stays.
    _nextHintShown = false;
    _isLoading = false;
    emit busyChanged();
    emit progressChanged();
    emit snackBar(_records.loadErrorKey);
}

PracticeProgress PracticeSession::_readProgress(PracticeMode mode)
{
    // Without a store a mode's counts are not kept: changing mode starts from an empty record,
    // also on coming back.
    if (!_store)
        return {};
    try {
        return _store->read(mode);
    } catch (const std::exception &) {
        // A value of the wrong type under one of the mode's keys: start the mode afresh.
        emit snackBar(_records.loadErrorKey);
        return {};
    }
}

// Answers ----------------------------------------------------------------------------------------

void PracticeSession::_recordAnswer(bool isCorrect, const QDateTime &when)
{
    // With the stored flag false, the first answer gets hintShown true and shows the hint; the
    // second finds the flag true, gets false and hides it.
    const bool hintShown = !_nextHintShown;
    _nextHintShown = true;
    _showNextHint = hintShown;
    _dailyProgress = _dailyProgress.recordPractice(when, isCorrect);
    // The answer counts for the symbol asked, whichever symbol the user chose.
    _setProgress(_progress.recordAnswer(isCorrect, _question.answer));
    emit answerStateChanged();
    if (_store) {
        // The hint flag is saved when it was just shown for the first time.
        detail::startAnswerSaves(*_store, this, [this](const QString &key) { emit snackBar(key); },
                                 _records.saveErrorKey, _mode, _progress, _dailyProgress, hintShown);
    }
}

// Mode, review and reset ---------------------------------------------------------------------

void PracticeSession::cycleMode()
{
    _changeMode(nextPracticeModeInCycle(_mode));
}

void PracticeSession::changeMode(int mode)
{
    for (PracticeMode candidate : allPracticeModes) {
        if (int(candidate) == mode)
            _changeMode(candidate);
    }
}

void PracticeSession::_changeMode(PracticeMode mode)
{
    if (_isBusy() || mode == _mode)
        return;
    // Drops a step still waiting from the old mode, which would otherwise act on the new question.
    _afterFrameTimer.reset();
    _mode = mode;
    _isReviewMode = false;
    _setProgress(_readProgress(mode));
    _newQuestion();
    emit modeChanged();
    if (_store)
        detail::startModeSave(*_store, mode);
}

void PracticeSession::changeReviewMode(bool on)
{
    if (_isBusy() || on == _isReviewMode)
        return;
    _afterFrameTimer.reset();
    _isReviewMode = on;
    _newQuestion();
    if (on) {
        _afterFrame([this] {
            if (_isReviewMode)
                _reviewShown();
        });
    }
}

void PracticeSession::resetProgress()
{
    PlatformDispatcher::runDetached(resetProgressTask());
}

QCoro::Task<> PracticeSession::resetProgressTask()
{
    if (_isBusy())
        co_return;
    QPointer<PracticeSession> self(this);
    const PracticeMode mode = _mode;
    // Answers, mode and review wait for the outcome, so that it applies to the record it reset.
    _isResetting = true;
    emit busyChanged();
    emit progressChanged();
    bool ok = true;
    if (_store)
        ok = co_await _store->reset(mode);
    if (!self)
        co_return;
    _isResetting = false;
    emit busyChanged();
    if (!ok) {
        // On success _setProgress() emits this; here canReset has to be read again because the
        // session is no longer busy.
        emit progressChanged();
        emit snackBar(_records.resetErrorKey);
        co_return;
    }
    _afterFrameTimer.reset();
    _isReviewMode = false;
    // Empties the mode's record but leaves _dailyProgress, so the daily streak and today's count
    // stay as they were.
    _setProgress(PracticeProgress{});
    _newQuestion();
}

} // namespace zavrin
