#pragma once

#include "practice_session.h"

#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_audio_settings.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zavrin {

// The listening practice's state: the question played and its answer buttons, on top of the
// records, mode, review and reset every practice screen shares (PracticeSession). The view
// binds to it and forwards every user action here; it never owns the player.
class PracticeScreenState : public PracticeSession {
    Q_OBJECT
    QML_ELEMENT

    // Given by the Learn screen.
    Q_PROPERTY(zavrin::MorseAudioPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(int wpm READ wpm WRITE setWpm NOTIFY audioSettingsChanged)
    // The gaps' effective speed, at most wpm, and the extra units of every word gap.
    Q_PROPERTY(int effectiveWpm READ effectiveWpm WRITE setEffectiveWpm NOTIFY audioSettingsChanged)
    Q_PROPERTY(int extraWordSpace READ extraWordSpace WRITE setExtraWordSpace NOTIFY audioSettingsChanged)
    Q_PROPERTY(int frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY audioSettingsChanged)
    // The view can scroll its list to the top before review mode plays its first question.
    Q_PROPERTY(bool scrollViewAttached READ scrollViewAttached WRITE setScrollViewAttached NOTIFY
                   scrollViewAttachedChanged)
    // ms the list takes to scroll to its top (ease-out cubic) before review mode plays.
    Q_PROPERTY(int scrollToTopDuration READ scrollToTopDuration CONSTANT)

    // The question's pattern, and the options as maps of symbol and morse.
    Q_PROPERTY(QString questionMorse READ questionMorse NOTIFY questionChanged)
    Q_PROPERTY(QVariantList options READ options NOTIFY questionChanged)
    // The symbol the user chose; empty until the question is answered.
    Q_PROPERTY(QString selectedAnswer READ selectedAnswer NOTIFY answerStateChanged)
    Q_PROPERTY(bool isAnswered READ isAnswered NOTIFY answerStateChanged)
    // Start was pressed (or Next, or review turned on): the Start button gives way to Next.
    Q_PROPERTY(bool hasStarted READ hasStarted NOTIFY answerStateChanged)

    Q_PROPERTY(bool audioPlaying READ audioPlaying NOTIFY audioPlayingChanged)

public:
    static constexpr int scrollToTopMs = 260;

    explicit PracticeScreenState(QObject *parent = nullptr);
    ~PracticeScreenState() override;

    MorseAudioPlayer *player() const { return _player; }
    void setPlayer(MorseAudioPlayer *player);
    int wpm() const { return _audioSettings.wpm(); }
    void setWpm(int wpm);
    int effectiveWpm() const { return _audioSettings.effectiveWpm(); }
    void setEffectiveWpm(int effectiveWpm);
    int extraWordSpace() const { return _audioSettings.extraWordSpace(); }
    void setExtraWordSpace(int extraWordSpace);
    int frequencyHz() const { return _audioSettings.frequencyHz(); }
    void setFrequencyHz(int frequencyHz);
    const MorseAudioSettings &audioSettings() const { return _audioSettings; }
    bool scrollViewAttached() const { return _scrollViewAttached; }
    int scrollToTopDuration() const { return scrollToTopMs; }
    void setScrollViewAttached(bool attached);

    QString questionMorse() const { return question().morse(); }
    QVariantList options() const;
    QString selectedAnswer() const { return _selectedAnswer.value_or(QString()); }
    bool isAnswered() const { return _selectedAnswer.has_value(); }
    bool hasStarted() const { return _hasStarted; }
    bool audioPlaying() const { return _player && _player->isPlaying(); }

    // Awaitable form, for tests and chaining.
    QCoro::Task<> playQuestionTask();

public slots:
    void startListening();
    void playQuestion();
    void stopAudio();
    // The user's answer to the current question; one per question.
    void chooseAnswer(const QString &symbol);
    void nextQuestion();
    // The view's list has reached its top after scrollToTopRequested(token).
    void scrollToTopFinished(int token);

signals:
    void playerChanged();
    void audioSettingsChanged();
    void scrollViewAttachedChanged();
    void audioPlayingChanged();

    // Scroll the list to its top (260 ms, ease-out), then call scrollToTopFinished(token).
    void scrollToTopRequested(int token);

private:
    void _clearAnswer() override;
    // Scrolls the list to its top, if the view has one, and plays.
    void _reviewShown() override;

    QPointer<MorseAudioPlayer> _player;
    MorseAudioSettings _audioSettings;
    bool _scrollViewAttached = false;

    std::optional<QString> _selectedAnswer;
    bool _hasStarted = false;
    int _scrollToken = 0;
};

} // namespace zavrin
