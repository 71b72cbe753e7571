#pragma once

#include "practice_daily_progress.h"
#include "practice_mode.h"
#include "practice_progress.h"
#include "practice_question.h"
#include "practice_streak_summary.h"
#include "typing_practice_progress_store.h"
#include "typing_timing.h"

#include "core/device/haptic_feedback.h"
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

#include <functional>
#include <memory>
#include <optional>

namespace zavrin {

// Tap practice: one symbol is shown, the user keys its pattern on the Morse keyboard and
// checks it. The check says right or wrong and rates how long the keying took against the
// time the pattern takes at the current speed. Answers count per mode and per day in the tap
// practice's own records, apart from listening practice's.
//
// The keyboard host asks for every edit through the edit methods. Input is closed while the
// records load and after a check, until the next question.
class TypingPracticeKeyerState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The speed sets the expected keying time.
    Q_PROPERTY(int wpm READ wpm WRITE setWpm NOTIFY wpmChanged)
    Q_PROPERTY(zavrin::AppLocalizations *texts READ texts WRITE setTexts NOTIFY textsChanged)

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY busyChanged)
    Q_PROPERTY(bool isResetting READ isResetting NOTIFY busyChanged)

    Q_PROPERTY(QString answer READ answer NOTIFY questionChanged)
    Q_PROPERTY(QString expectedMorse READ expectedMorse NOTIFY questionChanged)
    // Each new question raises it, which shows the keyboard again.
    Q_PROPERTY(int keyboardRequest READ keyboardRequest NOTIFY questionChanged)

    // As keyed, trailing gaps included; hasPattern ignores them.
    Q_PROPERTY(QString pattern READ pattern NOTIFY patternChanged)
    Q_PROPERTY(QString trimmedPattern READ trimmedPattern NOTIFY patternChanged)
    Q_PROPERTY(bool hasPattern READ hasPattern NOTIFY patternChanged)

    // After a check: whether it was right, and the timing's pace (its label's text key;
    // empty without a timing) and score.
    Q_PROPERTY(bool isAnswered READ isAnswered NOTIFY answerStateChanged)
    Q_PROPERTY(bool isCorrect READ isCorrect NOTIFY answerStateChanged)
    Q_PROPERTY(QString timingPaceKey READ timingPaceKey NOTIFY answerStateChanged)
    Q_PROPERTY(int timingScore READ timingScore NOTIFY answerStateChanged)
    Q_PROPERTY(bool showNextHint READ showNextHint NOTIFY answerStateChanged)
    Q_PROPERTY(bool isReviewMode READ isReviewMode NOTIFY answerStateChanged)
    // The keyboard takes marks: not while loading, not after a check.
    Q_PROPERTY(bool canInput READ canInput NOTIFY answerStateChanged)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY answerStateChanged)

    Q_PROPERTY(int mode READ modeValue NOTIFY modeChanged)
    Q_PROPERTY(QString modeLabelKey READ modeLabelKey NOTIFY modeChanged)

    Q_PROPERTY(QVariantList weakSymbols READ weakSymbols NOTIFY progressChanged)
    Q_PROPERTY(bool canReset READ canReset NOTIFY progressChanged)
    Q_PROPERTY(zavrin::PracticeStreakSummary *summary READ summary CONSTANT)

public:
    using StoreLoader = std::function<QCoro::Task<TypingPracticeProgressStore>()>;

    explicit TypingPracticeKeyerState(QObject *parent = nullptr);
    ~TypingPracticeKeyerState() override;

    // For tests: the clock, the question generator, the haptics and how the store is opened
    // (by default the shared preferences). Set before start().
    void setTimeSource(TimeSource &time);
    void setRandom(PracticeRandom random);
    void setHaptics(HapticFeedback &haptics) { _haptics = &haptics; }
    void setStoreLoader(StoreLoader loader) { _loadStore = std::move(loader); }

    int wpm() const { return _audioSettings.wpm(); }
    void setWpm(int wpm);
    AppLocalizations *texts() const { return _texts; }
    void setTexts(AppLocalizations *texts);

    bool isLoading() const { return _isLoading; }
    bool isResetting() const { return _isResetting; }
    const PracticeQuestion &question() const { return _question; }
    QString answer() const { return _question.answer; }
    QString expectedMorse() const;
    int keyboardRequest() const { return _keyboardRequest; }
    const QString &pattern() const { return _pattern; }
    QString trimmedPattern() const;
    bool hasPattern() const { return !trimmedPattern().isEmpty(); }
    bool isAnswered() const { return _isCorrect.has_value(); }
    bool isCorrect() const { return _isCorrect.value_or(false); }
    const std::optional<TypingTimingResult> &timingResult() const { return _timingResult; }
    QString timingPaceKey() const;
    int timingScore() const { return _timingResult ? _timingResult->score : 0; }
    bool showNextHint() const { return _showNextHint; }
    bool isReviewMode() const { return _isReviewMode; }
    bool canInput() const { return !_isLoading && !_isResetting && !_isCorrect; }
    bool canCheck() const { return canInput() && !_pattern.isEmpty(); }
    PracticeMode mode() const { return _mode; }
    int modeValue() const { return int(_mode); }
    QString modeLabelKey() const;
    const PracticeProgress &progress() const { return _progress; }
    const PracticeDailyProgress &dailyProgress() const { return _dailyProgress; }
    QVariantList weakSymbols() const;
    bool canReset() const;
    PracticeStreakSummary *summary() const { return _summary; }

    // Awaitable forms, for tests and chaining.
    QCoro::Task<> loadProgress();
    QCoro::Task<> resetProgressTask();

public slots:
    // Loads the records in the background; once, when the view is complete.
    void start();

    // The keyboard's edits. The first mark (or paste) of an answer starts its timing; gaps
    // do not. The gaps return false and change nothing where a gap cannot go.
    void addMark(const QString &mark);
    bool addLetterGap();
    bool addWordGap();
    void backspace();
    void pastePattern(const QString &pattern);
    void clear();

    void checkAnswer();
    void nextQuestion();
    void cycleMode();
    void changeMode(int mode);
    void changeReviewMode(bool on);
    // Resets the mode's record, after the user confirmed it.
    void resetProgress();

signals:
    void wpmChanged();
    void textsChanged();
    void busyChanged();
    void questionChanged();
    void patternChanged();
    void answerStateChanged();
    void modeChanged();
    void progressChanged();

    // A snack bar with the localized text of this key.
    void snackBar(const QString &textKey);
    // Review just turned on: bring the target panel fully into view.
    void targetPanelScrollRequested();

private:
    void _setPattern(QString pattern);
    // Clears the timing of the last check: the pattern changed.
    void _patternEdited();
    PracticeQuestion _nextTypingQuestion(const PracticeProgress &progress, bool isReviewMode);
    // A new question and the reset that comes with it: empty pattern, no result, the
    // keyboard shown again.
    void _newQuestion(PracticeQuestion question);
    void _setProgress(PracticeProgress progress);
    void _changeMode(PracticeMode mode);
    PracticeProgress _readProgress(PracticeMode mode);
    std::optional<TypingTimingResult> _buildTimingResult(const QDateTime &now) const;

    // Saves the mode's record and the day's after an answer, and the hint flag when it was
    // just shown for the first time.
    void _startAnswerSaves(bool hintShown);

    TimeSource *_time;
    PracticeRandom _random;
    HapticFeedback *_haptics;
    StoreLoader _loadStore;
    MorseAudioSettings _audioSettings;
    QPointer<AppLocalizations> _texts;

    PracticeQuestion _question;
    PracticeMode _mode = defaultPracticeMode;
    std::optional<TypingPracticeProgressStore> _store;
    PracticeProgress _progress;
    PracticeDailyProgress _dailyProgress;
    QString _pattern;
    std::optional<QDateTime> _answerStartedAt;
    std::optional<TypingTimingResult> _timingResult;
    std::optional<bool> _isCorrect;
    int _keyboardRequest = 0;
    bool _isReviewMode = false;
    bool _isLoading = true;
    bool _isResetting = false;
    bool _nextHintShown = true;
    bool _showNextHint = false;
    bool _started = false;

    PracticeStreakSummary *_summary;
    std::unique_ptr<TimerHandle> _afterFrameTimer;
};

} // namespace zavrin
