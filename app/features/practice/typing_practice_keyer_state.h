#pragma once

#include "practice_session.h"
#include "typing_timing.h"

#include "core/device/haptic_feedback.h"
#include "core/morse/morse_audio_settings.h"

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zavrin {

// Tap practice: one symbol is shown, the user keys its pattern on the Morse keyboard and
// checks it. The check says right or wrong and rates how long the keying took against the
// time the pattern takes at the current speed. Answers count per mode and per day in the tap
// practice's own records, apart from listening practice's; records, mode, review and reset
// work as on every practice screen (PracticeSession).
//
// The keyboard host asks for every edit through the edit methods. Input is closed while the
// records load and after a check, until the next question.
class TypingPracticeKeyerState : public PracticeSession {
    Q_OBJECT
    QML_ELEMENT

    // The speed sets the expected keying time.
    Q_PROPERTY(int wpm READ wpm WRITE setWpm NOTIFY wpmChanged)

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
    // The keyboard takes marks: not while loading, not after a check.
    Q_PROPERTY(bool canInput READ canInput NOTIFY answerStateChanged)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY answerStateChanged)

public:
    explicit TypingPracticeKeyerState(QObject *parent = nullptr);
    ~TypingPracticeKeyerState() override;

    // For tests: the haptics. Set before start().
    void setHaptics(HapticFeedback &haptics) { _haptics = &haptics; }

    int wpm() const { return _audioSettings.wpm(); }
    void setWpm(int wpm);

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
    bool canInput() const { return !_isBusy() && !_isCorrect; }
    bool canCheck() const { return canInput() && !_pattern.isEmpty(); }

public slots:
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

signals:
    void wpmChanged();
    void patternChanged();

    // Review just turned on: bring the target panel fully into view.
    void targetPanelScrollRequested();

private:
    void _setPattern(QString pattern);
    // An empty pattern, no result, the keyboard shown again.
    void _clearAnswer() override;
    void _reviewShown() override { emit targetPanelScrollRequested(); }
    std::optional<TypingTimingResult> _buildTimingResult(const QDateTime &now) const;

    HapticFeedback *_haptics;
    MorseAudioSettings _audioSettings;

    QString _pattern;
    std::optional<QDateTime> _answerStartedAt;
    std::optional<TypingTimingResult> _timingResult;
    std::optional<bool> _isCorrect;
    int _keyboardRequest = 0;
};

} // namespace zavrin
