#include "practice_screen_state.h"

#include "practice_record_saves.h"
#include "practice_view_values.h"

#include "engine/platform_dispatcher.h"

#include <exception>
#include <utility>

namespace zavrin {


PracticeScreenState::PracticeScreenState(QObject *parent)
    : QObject(parent)
    , _time(&TimeSource::system())
    , _random(systemSeededPracticeRandom())
    , _summary(new PracticeStreakSummary(this))
{
    _question = PracticeQuestion::random(_mode, _random);
}

PracticeScreenState::~PracticeScreenState() = default;

void PracticeScreenState::setTimeSource(TimeSource &time)
{
    _afterFrameTimer.reset();
    _time = &time;
    _summary->setTimeSource(time);
}

void PracticeScreenState::setRandom(PracticeRandom random)
{
    _random = std::move(random);
    if (!_hasStarted && !_selectedAnswer)
        _setQuestion(_nextPracticeQuestion());
}

void PracticeScreenState::setPlayer(MorseAudioPlayer *player)
{
    if (_player == player)
        return;
    if (_player)
        disconnect(_player, nullptr, this, nullptr);
    _player = player;
    if (player)
        connect(player, &MorseAudioPlayer::isPlayingChanged, this, &PracticeScreenState::audioPlayingChanged);
    emit playerChanged();
    emit audioPlayingChanged();
}

void PracticeScreenState::setWpm(int wpm)
{
    if (wpm == _audioSettings.wpm())
        return;
    _audioSettings = _audioSettings.copyWith({.wpm = wpm});
    emit audioSettingsChanged();
}

void PracticeScreenState::setEffectiveWpm(int effectiveWpm)
{
    if (_audioSettings.effectiveWpmSetting() == effectiveWpm)
        return;
    _audioSettings = _audioSettings.copyWith({.effectiveWpm = effectiveWpm});
    emit audioSettingsChanged();
}

void PracticeScreenState::setExtraWordSpace(int extraWordSpace)
{
    if (extraWordSpace == _audioSettings.extraWordSpace())
        return;
    _audioSettings = _audioSettings.copyWith({.extraWordSpace = extraWordSpace});
    emit audioSettingsChanged();
}

void PracticeScreenState::setFrequencyHz(int frequencyHz)
{
    if (frequencyHz == _audioSettings.frequencyHz())
        return;
    _audioSettings = _audioSettings.copyWith({.frequencyHz = frequencyHz});
    emit audioSettingsChanged();
}

void PracticeScreenState::setTexts(AppLocalizations *texts)
{
    if (_texts == texts)
        return;
    _texts = texts;
    _summary->setTexts(texts);
    emit textsChanged();
}

void PracticeScreenState::setScrollViewAttached(bool attached)
{
    if (attached == _scrollViewAttached)
        return;
    _scrollViewAttached = attached;
    emit scrollViewAttachedChanged();
}

QVariantList PracticeScreenState::options() const
{
    QVariantList options;
    for (const QString &symbol : _question.options) {
        options.append(QVariantMap{{QStringLiteral("symbol"), symbol}, {QStringLiteral("morse"), practiceSymbolPattern(symbol)}});
    }
    return options;
}

QString PracticeScreenState::modeLabelKey() const
{
    return practiceModeLabelKey(_mode);
}

QVariantList PracticeScreenState::weakSymbols() const
{
    return practiceWeakSymbolValues(_progress);
}

bool PracticeScreenState::canReset() const
{
    return !_isLoading && !_isResetting && (_progress.correctCount > 0 || _progress.wrongCount > 0);
}

PracticeQuestion PracticeScreenState::_nextPracticeQuestion(const PracticeProgress &progress, bool isReviewMode)
{
    return PracticeQuestion::next(_mode, progress, isReviewMode, _random);
}

void PracticeScreenState::_setQuestion(PracticeQuestion question)
{
    _question = std::move(question);
    emit questionChanged();
}

void PracticeScreenState::_setProgress(PracticeProgress progress)
{
    _progress = std::move(progress);
    _summary->update(_progress, _dailyProgress);
    emit progressChanged();
}

void PracticeScreenState::_setRecords(PracticeProgress progress, PracticeDailyProgress daily)
{
    _dailyProgress = std::move(daily);
    _setProgress(std::move(progress));
}

void PracticeScreenState::_afterFrame(std::function<void()> action)
{
    // A zero delay runs on the next turn of the event loop, after the view has drawn the change.
    QPointer<PracticeScreenState> self(this);
    _afterFrameTimer = _time->startTimer(Microseconds(0), [self, action = std::move(action)] {
        if (self)
            action();
    });
}

// Loading --------------------------------------------------------------------------------------

void PracticeScreenState::start()
{
    if (_started)
        return;
    _started = true;
    PlatformDispatcher::runDetached(loadProgress());
}

QCoro::Task<> PracticeScreenState::loadProgress()
{
    QPointer<PracticeScreenState> self(this);
    std::optional<PracticeProgressStore> store;
    std::optional<LoadedPracticeRecords> records;
    bool failed = false;
    try {
        PracticeProgressStore loaded = co_await PracticeProgressStore::load();
        store.emplace(std::move(loaded));
        LoadedPracticeRecords read = co_await detail::readPracticeRecordsInBackground(*store);
        records.emplace(std::move(read));
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed)
        _applyLoadFailure();
    else
        _applyLoaded(std::move(*store), *records);
}

void PracticeScreenState::_applyLoaded(PracticeProgressStore store, const LoadedPracticeRecords &records)
{
    // Nothing could be answered while loading, so the question drawn at start simply gives way.
    _store.emplace(std::move(store));
    const PracticeMode previousMode = _mode;
    _mode = records.mode;
    _nextHintShown = records.nextQuestionHintShown;
    _isLoading = false;
    _setRecords(records.progress, records.daily);
    _setQuestion(_nextPracticeQuestion(_progress, _isReviewMode));
    if (_mode != previousMode)
        emit modeChanged();
    emit busyChanged();
    emit progressChanged(); // canReset follows the loading flag
}

void PracticeScreenState::_applyLoadFailure()
{
    // Work on in memory: answers count, nothing is saved, a reset always succeeds.
    _nextHintShown = false;
    _isLoading = false;
    emit busyChanged();
    emit progressChanged();
    emit snackBar(QStringLiteral("loadPracticeProgressError"));
}

PracticeProgress PracticeScreenState::_readProgress(PracticeMode mode)
{
    if (!_store)
        return {};
    try {
        return _store->read(mode);
    } catch (const std::exception &) {
        // A value of the wrong type under one of the mode's keys: start the mode afresh.
        emit snackBar(QStringLiteral("loadPracticeProgressError"));
        return {};
    }
}

// Listening and answering ------------------------------------------------------------------------

void PracticeScreenState::startListening()
{
    if (_isLoading)
        return;
    if (!_hasStarted) {
        _hasStarted = true;
        emit answerStateChanged();
    }
    playQuestion();
}

void PracticeScreenState::playQuestion()
{
    PlatformDispatcher::runDetached(playQuestionTask());
}

QCoro::Task<> PracticeScreenState::playQuestionTask()
{
    QPointer<PracticeScreenState> self(this);
    QPointer<MorseAudioPlayer> player = _player;
    if (!player)
        co_return;
    const QString pattern = _question.morse();
    const MorseAudioSettings settings = _audioSettings;
    bool failed = false;
    try {
        co_await player->playMorse(pattern, settings);
    } catch (...) {
        failed = true; // the player has reported it
    }
    if (failed && self)
        emit snackBar(QStringLiteral("couldNotPlayAudio"));
}

void PracticeScreenState::stopAudio()
{
    if (QPointer<MorseAudioPlayer> player = _player)
        PlatformDispatcher::runDetached(player->stop());
}

void PracticeScreenState::chooseAnswer(const QString &symbol)
{
    if (_selectedAnswer || _isLoading || _isResetting || !_question.options.contains(symbol))
        return;
    const bool isCorrect = symbol == _question.answer;
    const QDateTime now = _time->currentDateTime();
    PracticeProgress progress = _progress.recordAnswer(isCorrect, _question.answer);
    PracticeDailyProgress daily = _dailyProgress.recordPractice(now, isCorrect);
    const bool showHint = !_nextHintShown;

    _selectedAnswer = symbol;
    _nextHintShown = true;
    _showNextHint = showHint;
    _setRecords(std::move(progress), std::move(daily));
    emit answerStateChanged();

    _startAnswerSaves(showHint);
}

void PracticeScreenState::nextQuestion()
{
    if (_isLoading || _isResetting)
        return;
    _setQuestion(_nextPracticeQuestion());
    _selectedAnswer.reset();
    _showNextHint = false;
    _hasStarted = true;
    emit answerStateChanged();
    _afterFrame([this] { playQuestion(); });
}

// Mode, review and reset ---------------------------------------------------------------------

void PracticeScreenState::cycleMode()
{
    _changeMode(nextPracticeModeInCycle(_mode));
}

void PracticeScreenState::changeMode(int mode)
{
    for (PracticeMode candidate : allPracticeModes) {
        if (int(candidate) == mode)
            _changeMode(candidate);
    }
}

void PracticeScreenState::_changeMode(PracticeMode mode)
{
    if (_isLoading || _isResetting || mode == _mode)
        return;
    _afterFrameTimer.reset();
    _mode = mode;
    _isReviewMode = false;
    _setProgress(_readProgress(mode));
    _setQuestion(_nextPracticeQuestion(_progress, false));
    _selectedAnswer.reset();
    _showNextHint = false;
    _hasStarted = false;
    emit modeChanged();
    emit answerStateChanged();
    if (_store)
        detail::startModeSave(*_store, mode);
}

void PracticeScreenState::changeReviewMode(bool on)
{
    if (_isLoading || _isResetting || on == _isReviewMode)
        return;
    _afterFrameTimer.reset();
    _isReviewMode = on;
    _setQuestion(_nextPracticeQuestion(_progress, on));
    _selectedAnswer.reset();
    _showNextHint = false;
    _hasStarted = on;
    emit answerStateChanged();
    if (on) {
        _afterFrame([this] {
            if (_isReviewMode)
                _scrollToReadyAndPlay();
        });
    }
}

void PracticeScreenState::_scrollToReadyAndPlay()
{
    if (!_scrollViewAttached) {
        playQuestion();
        return;
    }
    emit scrollToTopRequested(++_scrollToken);
}

void PracticeScreenState::scrollToTopFinished(int token)
{
    if (token == _scrollToken && _isReviewMode)
        playQuestion();
}

void PracticeScreenState::resetProgress()
{
    PlatformDispatcher::runDetached(resetProgressTask());
}

QCoro::Task<> PracticeScreenState::resetProgressTask()
{
    if (_isLoading || _isResetting)
        co_return;
    QPointer<PracticeScreenState> self(this);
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
        emit progressChanged();
        emit snackBar(QStringLiteral("resetPracticeProgressError"));
        co_return;
    }
    _afterFrameTimer.reset();
    _isReviewMode = false;
    _setProgress(PracticeProgress{});
    _setQuestion(_nextPracticeQuestion(_progress, false));
    _selectedAnswer.reset();
    _showNextHint = false;
    _hasStarted = false;
    emit answerStateChanged();
}

// Saves ----------------------------------------------------------------------------------------

void PracticeScreenState::_startAnswerSaves(bool hintShown)
{
    if (_store) {
        detail::startAnswerSaves(*_store, this, [this](const QString &key) { emit snackBar(key); },
                                 QStringLiteral("savePracticeProgressError"), _mode, _progress, _dailyProgress, hintShown);
    }
}

} // namespace zavrin
