/*
 * Plays the current question as Morse audio and turns the chosen option into a recorded answer, on
 * top of the shared session. Start, Next and review all end in playQuestion(), which starts a
 * detached coroutine on the player; review may first wait for the view to scroll and reply with a
 * token. The session draws the questions and calls back into _clearAnswer() and _reviewShown().
 */
#include "practice_screen_state.h"

#include "practice_view_values.h"

#include "engine/platform_dispatcher.h"

#include <utility>

namespace zavrin {

PracticeScreenState::PracticeScreenState(QObject *parent)
    : PracticeSession({.keyPrefix = PracticeProgressStore::listeningPrefix,
                       .loadErrorKey = QStringLiteral("loadPracticeProgressError"),
                       .saveErrorKey = QStringLiteral("savePracticeProgressError"),
                       .resetErrorKey = QStringLiteral("resetPracticeProgressError")},
                      parent)
{
}

PracticeScreenState::~PracticeScreenState() = default;

void PracticeScreenState::setPlayer(MorseAudioPlayer *player)
{
    if (_player == player)
        return;
    // Without this the old player's playing changes would still be reported as this screen's.
    if (_player)
        disconnect(_player, nullptr, this, nullptr);
    _player = player;
    if (player)
        connect(player, &MorseAudioPlayer::isPlayingChanged, this, &PracticeScreenState::audioPlayingChanged);
    emit playerChanged();
    // audioPlaying() reads the new player from here on, so its value can change without that
    // player signalling.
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
    // The stored setting is compared, not effectiveWpm(), which is held to at most wpm and so can
    // differ from what was set.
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
    for (const QString &symbol : question().options) {
        options.append(QVariantMap{{QStringLiteral("symbol"), symbol}, {QStringLiteral("morse"), practiceSymbolPattern(symbol)}});
    }
    return options;
}

void PracticeScreenState::_clearAnswer()
{
    _selectedAnswer.reset();
    // A new mode or record starts from the Start button again; review starts listening at once.
    _hasStarted = isReviewMode();
}

// Listening and answering ------------------------------------------------------------------------

void PracticeScreenState::startListening()
{
    if (isLoading())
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
    // Copied before the wait, so a new question or setting during playback does not alter what is
    // playing.
    const QString pattern = question().morse();
    const MorseAudioSettings settings = _audioSettings;
    bool failed = false;
    try {
        co_await player->playMorse(pattern, settings);
    } catch (...) {
        failed = true; // the player has reported it
    }
    // The screen may be destroyed while the audio plays, so self is checked before its signal is
    // emitted.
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
    if (_selectedAnswer || _isBusy() || !question().options.contains(symbol))
        return;
    // Set first, since _recordAnswer() emits answerStateChanged and listeners then read
    // selectedAnswer and isAnswered.
    _selectedAnswer = symbol;
    _recordAnswer(symbol == question().answer, _clock().currentDateTime());
}

void PracticeScreenState::nextQuestion()
{
    if (_isBusy())
        return;
    _newQuestion();
    // Next goes on listening, whatever the mode.
    _hasStarted = true;
    // Needed although _newQuestion() has just emitted it: that was with _hasStarted as
    // _clearAnswer() left it, false outside review.
    emit answerStateChanged();
    _afterFrame([this] { playQuestion(); });
}

// Review -------------------------------------------------------------------------------------------

void PracticeScreenState::_reviewShown()
{
    if (!_scrollViewAttached) {
        playQuestion();
        return;
    }
    // Each request gets a new token, from 1 on. If review is turned off and on during a scroll,
    // the token goes from 1 to 2, and a late scrollToTopFinished(1) plays nothing.
    emit scrollToTopRequested(++_scrollToken);
}

void PracticeScreenState::scrollToTopFinished(int token)
{
    if (token == _scrollToken && isReviewMode())
        playQuestion();
}

} // namespace zavrin
