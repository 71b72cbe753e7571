#include "typing_practice_keyer_state.h"

#include "practice_record_loading.h"
#include "practice_record_saves.h"
#include "practice_view_values.h"

#include "core/keyer/morse_pattern_editing.h"
#include "core/text/unicode_text.h"
#include "engine/platform_dispatcher.h"

#include <exception>
#include <utility>

namespace zavrin {

TypingPracticeKeyerState::TypingPracticeKeyerState(QObject *parent)
    : QObject(parent)
    , _time(&TimeSource::system())
    , _random(systemSeededPracticeRandom())
    , _haptics(&HapticFeedback::platform())
    , _loadStore([] { return TypingPracticeProgressStore::load(); })
    , _summary(new PracticeStreakSummary(this))
{
    _question = PracticeQuestion::random(_mode, _random);
}

TypingPracticeKeyerState::~TypingPracticeKeyerState() = default;

void TypingPracticeKeyerState::setTimeSource(TimeSource &time)
{
    _afterFrameTimer.reset();
    _time = &time;
    _summary->setTimeSource(time);
}

void TypingPracticeKeyerState::setRandom(PracticeRandom random)
{
    _random = std::move(random);
    if (!_started)
        _newQuestion(_nextTypingQuestion(_progress, _isReviewMode));
}

void TypingPracticeKeyerState::setWpm(int wpm)
{
    if (wpm == _audioSettings.wpm())
        return;
    _audioSettings = _audioSettings.copyWith({.wpm = wpm});
    emit wpmChanged();
}

void TypingPracticeKeyerState::setTexts(AppLocalizations *texts)
{
    if (_texts == texts)
        return;
    _texts = texts;
    _summary->setTexts(texts);
    emit textsChanged();
}

QString TypingPracticeKeyerState::expectedMorse() const
{
    return practiceSymbolPattern(_question.answer);
}

QString TypingPracticeKeyerState::trimmedPattern() const
{
    return text::withoutTrailingWhitespace(_pattern).toString();
}

QString TypingPracticeKeyerState::timingPaceKey() const
{
    return _timingResult ? typingTimingPaceKey(_timingResult->pace) : QString();
}

QString TypingPracticeKeyerState::modeLabelKey() const
{
    return practiceModeLabelKey(_mode);
}

QVariantList TypingPracticeKeyerState::weakSymbols() const
{
    return practiceWeakSymbolValues(_progress);
}

bool TypingPracticeKeyerState::canReset() const
{
    return !_isLoading && !_isResetting && (_progress.correctCount > 0 || _progress.wrongCount > 0);
}

// Editing ------------------------------------------------------------------------------------

void TypingPracticeKeyerState::addMark(const QString &mark)
{
    if (!canInput() || (mark != u"." && mark != u"-"))
        return;
    if (!_answerStartedAt)
        _answerStartedAt = _time->currentDateTime();
    _setPattern(_pattern + mark);
}

bool TypingPracticeKeyerState::addLetterGap()
{
    if (!canInput())
        return false;
    QString next = _appendMorseLetterGap(_pattern);
    if (next == _pattern)
        return false;
    _setPattern(std::move(next));
    return true;
}

bool TypingPracticeKeyerState::addWordGap()
{
    if (!canInput())
        return false;
    QString next = _appendMorseWordGap(_pattern);
    if (next == _pattern)
        return false;
    _setPattern(std::move(next));
    return true;
}

void TypingPracticeKeyerState::backspace()
{
    if (!canInput() || _pattern.isEmpty())
        return;
    QString next = _backspaceMorsePattern(_pattern);
    // Emptied: the next mark starts the timing afresh.
    if (next.isEmpty())
        _answerStartedAt.reset();
    _setPattern(std::move(next));
}

void TypingPracticeKeyerState::pastePattern(const QString &pattern)
{
    if (!canInput())
        return;
    if (!_answerStartedAt)
        _answerStartedAt = _time->currentDateTime();
    _setPattern(pattern);
}

void TypingPracticeKeyerState::clear()
{
    if (!canInput())
        return;
    _answerStartedAt.reset();
    _setPattern(QString());
}

void TypingPracticeKeyerState::_setPattern(QString pattern)
{
    const bool hadPattern = !_pattern.isEmpty();
    _pattern = std::move(pattern);
    _timingResult.reset();
    emit patternChanged();
    if (hadPattern != !_pattern.isEmpty())
        emit answerStateChanged(); // canCheck
}

// Checking -----------------------------------------------------------------------------------

std::optional<TypingTimingResult> TypingPracticeKeyerState::_buildTimingResult(const QDateTime &now) const
{
    if (!_answerStartedAt || _pattern.isEmpty())
        return std::nullopt;
    const qint64 elapsed = std::max<qint64>(1, _answerStartedAt->msecsTo(now));
    return TypingTimingResult::fromElapsed(elapsed, expectedTypingMs(expectedMorse(), _audioSettings.unitMs()));
}

void TypingPracticeKeyerState::checkAnswer()
{
    if (!canCheck())
        return;
    // Every expected pattern is one symbol: a gap between marks never matches.
    const bool isCorrect = trimmedPattern() == expectedMorse();
    const QDateTime now = _time->currentDateTime();
    const std::optional<TypingTimingResult> timing = _buildTimingResult(now);
    PracticeProgress progress = _progress.recordAnswer(isCorrect, _question.answer);
    _dailyProgress = _dailyProgress.recordPractice(now, isCorrect);
    const bool showHint = !_nextHintShown;

    _isCorrect = isCorrect;
    _timingResult = timing;
    _nextHintShown = true;
    _showNextHint = showHint;
    _setProgress(std::move(progress));
    emit answerStateChanged();

    if (isCorrect)
        _haptics->mediumImpact();
    else
        _haptics->lightImpact();

    _startAnswerSaves(showHint);
}

// Questions, mode, review --------------------------------------------------------------------

PracticeQuestion TypingPracticeKeyerState::_nextTypingQuestion(const PracticeProgress &progress, bool isReviewMode)
{
    return PracticeQuestion::next(_mode, progress, isReviewMode, _random);
}

void TypingPracticeKeyerState::_newQuestion(PracticeQuestion question)
{
    _question = std::move(question);
    _pattern.clear();
    ++_keyboardRequest;
    _answerStartedAt.reset();
    _timingResult.reset();
    _isCorrect.reset();
    _showNextHint = false;
    emit questionChanged();
    emit patternChanged();
    emit answerStateChanged();
}

void TypingPracticeKeyerState::nextQuestion()
{
    if (_isLoading || _isResetting)
        return;
    _newQuestion(_nextTypingQuestion(_progress, _isReviewMode));
}

void TypingPracticeKeyerState::cycleMode()
{
    _changeMode(nextPracticeModeInCycle(_mode));
}

void TypingPracticeKeyerState::changeMode(int mode)
{
    for (PracticeMode candidate : allPracticeModes) {
        if (int(candidate) == mode)
            _changeMode(candidate);
    }
}

void TypingPracticeKeyerState::_changeMode(PracticeMode mode)
{
    if (_isLoading || _isResetting || mode == _mode)
        return;
    _afterFrameTimer.reset();
    _mode = mode;
    _isReviewMode = false;
    _setProgress(_readProgress(mode));
    _newQuestion(_nextTypingQuestion(_progress, false));
    emit modeChanged();
    if (_store)
        detail::startModeSave(*_store, mode);
}

void TypingPracticeKeyerState::changeReviewMode(bool on)
{
    if (_isLoading || _isResetting || on == _isReviewMode)
        return;
    _afterFrameTimer.reset();
    _isReviewMode = on;
    _newQuestion(_nextTypingQuestion(_progress, on));
    if (!on)
        return;
    // After the frame that shows the new question, so that the panel is where it will stay.
    QPointer<TypingPracticeKeyerState> self(this);
    _afterFrameTimer = _time->startTimer(Microseconds(0), [self] {
        if (self && self->_isReviewMode)
            emit self->targetPanelScrollRequested();
    });
}

void TypingPracticeKeyerState::_setProgress(PracticeProgress progress)
{
    _progress = std::move(progress);
    _summary->update(_progress, _dailyProgress);
    emit progressChanged();
}

// Loading, reset and saves -------------------------------------------------------------------

void TypingPracticeKeyerState::start()
{
    if (_started)
        return;
    _started = true;
    PlatformDispatcher::runDetached(loadProgress());
}

QCoro::Task<> TypingPracticeKeyerState::loadProgress()
{
    QPointer<TypingPracticeKeyerState> self(this);
    std::optional<TypingPracticeProgressStore> store;
    std::optional<LoadedPracticeRecords> records;
    try {
        StoreLoader load = _loadStore;
        TypingPracticeProgressStore loaded = co_await load();
        store.emplace(std::move(loaded));
        LoadedPracticeRecords read = co_await detail::readPracticeRecordsInBackground(*store);
        records.emplace(std::move(read));
    } catch (...) {
    }
    if (!self)
        co_return;
    if (!records) {
        // Work on in memory: answers count, nothing is saved, a reset always succeeds.
        _nextHintShown = false;
        _isLoading = false;
        emit busyChanged();
        emit progressChanged();
        emit answerStateChanged();
        emit snackBar(QStringLiteral("loadTypingProgressError"));
        co_return;
    }
    // Nothing could be keyed while loading, so the question drawn at start simply gives way.
    _store.emplace(std::move(*store));
    const PracticeMode previousMode = _mode;
    _mode = records->mode;
    _dailyProgress = records->daily;
    _nextHintShown = records->nextQuestionHintShown;
    _isLoading = false;
    _setProgress(records->progress);
    _newQuestion(_nextTypingQuestion(_progress, _isReviewMode));
    if (_mode != previousMode)
        emit modeChanged();
    emit busyChanged();
    emit progressChanged(); // canReset follows the loading flag
}

PracticeProgress TypingPracticeKeyerState::_readProgress(PracticeMode mode)
{
    if (!_store)
        return {};
    try {
        return _store->read(mode);
    } catch (const std::exception &) {
        // A value of the wrong type under one of the mode's keys: start the mode afresh.
        emit snackBar(QStringLiteral("loadTypingProgressError"));
        return {};
    }
}

void TypingPracticeKeyerState::resetProgress()
{
    PlatformDispatcher::runDetached(resetProgressTask());
}

QCoro::Task<> TypingPracticeKeyerState::resetProgressTask()
{
    if (_isLoading || _isResetting)
        co_return;
    QPointer<TypingPracticeKeyerState> self(this);
    const PracticeMode mode = _mode;
    _isResetting = true;
    emit busyChanged();
    emit progressChanged();
    emit answerStateChanged();
    bool ok = true;
    if (_store)
        ok = co_await _store->reset(mode);
    if (!self)
        co_return;
    _isResetting = false;
    emit busyChanged();
    emit answerStateChanged();
    if (!ok) {
        emit progressChanged();
        emit snackBar(QStringLiteral("resetTypingProgressError"));
        co_return;
    }
    _afterFrameTimer.reset();
    _isReviewMode = false;
    _setProgress(PracticeProgress{});
    _newQuestion(_nextTypingQuestion(_progress, false));
}

void TypingPracticeKeyerState::_startAnswerSaves(bool hintShown)
{
    if (_store) {
        detail::startAnswerSaves(*_store, this, [this](const QString &key) { emit snackBar(key); },
                                 QStringLiteral("saveTypingProgressError"), _mode, _progress, _dailyProgress, hintShown);
    }
}

} // namespace zavrin
