#pragma once

#include "practice_daily_progress.h"
#include "practice_mode.h"
#include "practice_progress.h"
#include "practice_progress_store.h"
#include "practice_question.h"
#include "practice_record_loading.h"
#include "practice_streak_summary.h"

#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_audio_settings.h"
#include "core/time/time_source.h"
#include "l10n/app_localizations.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace zavrin {

// The listening practice's state: the question played and its answer buttons, the records of
// the selected mode and of the days, review of weak symbols, reset, and the saves. The view
// binds to it and forwards every user action here; it never owns the player.
//
// The records load in the background when start() is called. Until they arrive the screen
// takes no input (Start, answers, mode, review and reset wait), so that the first question
// is drawn in the stored mode and the first answer counts on the stored record.
class PracticeScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Given by the Learn screen.
    Q_PROPERTY(zavrin::MorseAudioPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(int wpm READ wpm WRITE setWpm NOTIFY audioSettingsChanged)
    // The gaps' effective speed, at most wpm, and the extra units of every word gap.
    Q_PROPERTY(int effectiveWpm READ effectiveWpm WRITE setEffectiveWpm NOTIFY audioSettingsChanged)
    Q_PROPERTY(int extraWordSpace READ extraWordSpace WRITE setExtraWordSpace NOTIFY audioSettingsChanged)
    Q_PROPERTY(int frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY audioSettingsChanged)
    Q_PROPERTY(zavrin::AppLocalizations *texts READ texts WRITE setTexts NOTIFY textsChanged)
    // The view can scroll its list to the top before review mode plays its first question.
    Q_PROPERTY(bool scrollViewAttached READ scrollViewAttached WRITE setScrollViewAttached NOTIFY
                   scrollViewAttachedChanged)
    // ms the list takes to scroll to its top (ease-out cubic) before review mode plays.
    Q_PROPERTY(int scrollToTopDuration READ scrollToTopDuration CONSTANT)

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY busyChanged)
    Q_PROPERTY(bool isResetting READ isResetting NOTIFY busyChanged)

    // The question: the symbol asked, its pattern, and the options as maps of symbol and morse.
    Q_PROPERTY(QString answer READ answer NOTIFY questionChanged)
    Q_PROPERTY(QString questionMorse READ questionMorse NOTIFY questionChanged)
    Q_PROPERTY(QVariantList options READ options NOTIFY questionChanged)
    // The symbol the user chose; empty until the question is answered.
    Q_PROPERTY(QString selectedAnswer READ selectedAnswer NOTIFY answerStateChanged)
    Q_PROPERTY(bool isAnswered READ isAnswered NOTIFY answerStateChanged)
    // Start was pressed (or Next, or review turned on): the Start button gives way to Next.
    Q_PROPERTY(bool hasStarted READ hasStarted NOTIFY answerStateChanged)
    Q_PROPERTY(bool showNextHint READ showNextHint NOTIFY answerStateChanged)
    Q_PROPERTY(bool isReviewMode READ isReviewMode NOTIFY answerStateChanged)

    Q_PROPERTY(int mode READ modeValue NOTIFY modeChanged)
    Q_PROPERTY(QString modeLabelKey READ modeLabelKey NOTIFY modeChanged)

    // The weakest symbols as maps of symbol, morse, correct, wrong and accuracyPercent.
    Q_PROPERTY(QVariantList weakSymbols READ weakSymbols NOTIFY progressChanged)
    // The mode's record has answers to reset, and nothing else is under way.
    Q_PROPERTY(bool canReset READ canReset NOTIFY progressChanged)
    Q_PROPERTY(zavrin::PracticeStreakSummary *summary READ summary CONSTANT)

    Q_PROPERTY(bool audioPlaying READ audioPlaying NOTIFY audioPlayingChanged)

public:
    static constexpr int scrollToTopMs = 260;

    explicit PracticeScreenState(QObject *parent = nullptr);
    ~PracticeScreenState() override;

    // For tests: the clock (dates of answers, the deferred play) and the question generator.
    // Set before start().
    void setTimeSource(TimeSource &time);
    void setRandom(PracticeRandom random);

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
    AppLocalizations *texts() const { return _texts; }
    void setTexts(AppLocalizations *texts);
    bool scrollViewAttached() const { return _scrollViewAttached; }
    int scrollToTopDuration() const { return scrollToTopMs; }
    void setScrollViewAttached(bool attached);

    bool isLoading() const { return _isLoading; }
    bool isResetting() const { return _isResetting; }
    const PracticeQuestion &question() const { return _question; }
    QString answer() const { return _question.answer; }
    QString questionMorse() const { return _question.morse(); }
    QVariantList options() const;
    QString selectedAnswer() const { return _selectedAnswer.value_or(QString()); }
    bool isAnswered() const { return _selectedAnswer.has_value(); }
    bool hasStarted() const { return _hasStarted; }
    bool showNextHint() const { return _showNextHint; }
    bool isReviewMode() const { return _isReviewMode; }
    PracticeMode mode() const { return _mode; }
    int modeValue() const { return int(_mode); }
    QString modeLabelKey() const;
    const PracticeProgress &progress() const { return _progress; }
    const PracticeDailyProgress &dailyProgress() const { return _dailyProgress; }
    bool hasStore() const { return _store.has_value(); }
    QVariantList weakSymbols() const;
    bool canReset() const;
    PracticeStreakSummary *summary() const { return _summary; }
    bool audioPlaying() const { return _player && _player->isPlaying(); }

    // Awaitable forms, for tests and chaining.
    QCoro::Task<> loadProgress();
    QCoro::Task<> playQuestionTask();
    QCoro::Task<> resetProgressTask();

public slots:
    // Loads the records in the background; once, when the view is complete.
    void start();
    void startListening();
    void playQuestion();
    void stopAudio();
    // The user's answer to the current question; one per question.
    void chooseAnswer(const QString &symbol);
    void nextQuestion();
    void cycleMode();
    void changeMode(int mode);
    void changeReviewMode(bool on);
    // Resets the mode's record, after the user confirmed it.
    void resetProgress();
    // The view's list has reached its top after scrollToTopRequested(token).
    void scrollToTopFinished(int token);

signals:
    void playerChanged();
    void audioSettingsChanged();
    void textsChanged();
    void scrollViewAttachedChanged();
    void busyChanged();
    void questionChanged();
    void answerStateChanged();
    void modeChanged();
    void progressChanged();
    void audioPlayingChanged();

    // A snack bar with the localized text of this key.
    void snackBar(const QString &textKey);
    // Scroll the list to its top (260 ms, ease-out), then call scrollToTopFinished(token).
    void scrollToTopRequested(int token);

private:
    PracticeQuestion _nextPracticeQuestion(const PracticeProgress &progress, bool isReviewMode);
    PracticeQuestion _nextPracticeQuestion() { return _nextPracticeQuestion(_progress, _isReviewMode); }
    void _setQuestion(PracticeQuestion question);
    void _setProgress(PracticeProgress progress);
    void _setRecords(PracticeProgress progress, PracticeDailyProgress daily);
    void _applyLoaded(PracticeProgressStore store, const LoadedPracticeRecords &records);
    void _applyLoadFailure();
    PracticeProgress _readProgress(PracticeMode mode);
    void _changeMode(PracticeMode mode);
    // Runs after the frame that shows the current change; a newer request replaces it.
    void _afterFrame(std::function<void()> action);
    void _scrollToReadyAndPlay();

    // Saves the mode's record and the day's after an answer, and the hint flag when it was
    // just shown for the first time.
    void _startAnswerSaves(bool hintShown);

    TimeSource *_time;
    PracticeRandom _random;
    QPointer<MorseAudioPlayer> _player;
    MorseAudioSettings _audioSettings;
    QPointer<AppLocalizations> _texts;
    bool _scrollViewAttached = false;

    PracticeQuestion _question;
    PracticeMode _mode = defaultPracticeMode;
    std::optional<PracticeProgressStore> _store;
    PracticeProgress _progress;
    PracticeDailyProgress _dailyProgress;
    std::optional<QString> _selectedAnswer;
    bool _isReviewMode = false;
    bool _isLoading = true;
    bool _isResetting = false;
    bool _nextHintShown = true;
    bool _showNextHint = false;
    bool _hasStarted = false;
    bool _started = false;

    PracticeStreakSummary *_summary;
    std::unique_ptr<TimerHandle> _afterFrameTimer;
    int _scrollToken = 0;
};

} // namespace zavrin
