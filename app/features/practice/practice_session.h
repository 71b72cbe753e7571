#pragma once

#include "practice_daily_progress.h"
#include "practice_mode.h"
#include "practice_progress.h"
#include "practice_progress_store.h"
#include "practice_question.h"
#include "practice_record_loading.h"
#include "practice_streak_summary.h"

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

// What every practice screen's state is built on, whatever it asks and however the user
// answers: the question, the records of the selected mode and of the days in the store under
// the screen's own key prefix, the saves after each answer, mode and review, reset, the hint
// after the first answer ever, and the summary the daily streak panel shows, whose "today"
// follows the clock.
//
// The records load in the background when start() is called. Until they arrive, and while a
// reset is under way, the session is busy: answers, questions, mode, review and reset wait, so
// that the first question is drawn in the stored mode and each answer counts on the record it
// belongs to. When the records cannot be read the screen works on in memory: answers count,
// nothing is saved and a reset always succeeds.
//
// A screen derives from it and keeps only what is its own: how the question is put and
// answered. It clears its answer for each new question (_clearAnswer) and reports each answer
// with _recordAnswer.
class PracticeSession : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(zavrin::AppLocalizations *texts READ texts WRITE setTexts NOTIFY textsChanged)

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY busyChanged)
    Q_PROPERTY(bool isResetting READ isResetting NOTIFY busyChanged)

    // The symbol asked.
    Q_PROPERTY(QString answer READ answer NOTIFY questionChanged)
    Q_PROPERTY(bool showNextHint READ showNextHint NOTIFY answerStateChanged)
    Q_PROPERTY(bool isReviewMode READ isReviewMode NOTIFY answerStateChanged)

    Q_PROPERTY(int mode READ modeValue NOTIFY modeChanged)
    Q_PROPERTY(QString modeLabelKey READ modeLabelKey NOTIFY modeChanged)

    // The weakest symbols as maps of symbol, morse, correct, wrong and accuracyPercent.
    Q_PROPERTY(QVariantList weakSymbols READ weakSymbols NOTIFY progressChanged)
    // The mode's record has answers to reset, and nothing else is under way.
    Q_PROPERTY(bool canReset READ canReset NOTIFY progressChanged)
    Q_PROPERTY(zavrin::PracticeStreakSummary *summary READ summary CONSTANT)

public:
    // Where a screen keeps its records, and the text keys of its messages when they cannot be
    // read, saved or reset.
    struct Records {
        QString keyPrefix;
        QString loadErrorKey;
        QString saveErrorKey;
        QString resetErrorKey;
    };

    ~PracticeSession() override;

    // For tests: the clock (dates of answers, the after-frame steps, "today") and the question
    // generator, which draws the first question anew. Set before start().
    void setTimeSource(TimeSource &time);
    void setRandom(PracticeRandom random);

    AppLocalizations *texts() const { return _texts; }
    void setTexts(AppLocalizations *texts);

    bool isLoading() const { return _isLoading; }
    bool isResetting() const { return _isResetting; }
    const PracticeQuestion &question() const { return _question; }
    QString answer() const { return _question.answer; }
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

    // Awaitable forms, for tests and chaining.
    QCoro::Task<> loadProgress();
    QCoro::Task<> resetProgressTask();

public slots:
    // Loads the records in the background; once, when the view is complete.
    void start();
    void cycleMode();
    void changeMode(int mode);
    void changeReviewMode(bool on);
    // Resets the mode's record, after the user confirmed it.
    void resetProgress();

signals:
    void textsChanged();
    void busyChanged();
    void questionChanged();
    void answerStateChanged();
    void modeChanged();
    void progressChanged();

    // A snack bar with the localized text of this key.
    void snackBar(const QString &textKey);

protected:
    PracticeSession(Records records, QObject *parent);

    TimeSource &_clock() const { return *_time; }
    // Loading or resetting: nothing may change the records.
    bool _isBusy() const { return _isLoading || _isResetting; }

    // The next question of the mode, weighted by its record (in review, one of its weak symbols
    // when it has any); the screen clears its answer, and the hint goes.
    void _newQuestion();
    // Counts the answer to the question asked in the mode's record and the day's, and saves
    // both; the first answer ever shows the next-question hint.
    void _recordAnswer(bool isCorrect, const QDateTime &when);
    // Runs after the frame that shows the current change. A newer request, another mode or
    // review, a reset or another clock cancels it.
    void _afterFrame(std::function<void()> action);

    // The screen's part of a new question: its answer and whatever it showed of it go.
    virtual void _clearAnswer() = 0;
    // Review was turned on and the frame with its first question is shown.
    virtual void _reviewShown() = 0;

private:
    void _setProgress(PracticeProgress progress);
    void _applyLoaded(PracticeProgressStore store, const LoadedPracticeRecords &records);
    void _applyLoadFailure();
    PracticeProgress _readProgress(PracticeMode mode);
    void _changeMode(PracticeMode mode);

    Records _records;
    TimeSource *_time;
    PracticeRandom _random;
    QPointer<AppLocalizations> _texts;

    PracticeQuestion _question;
    PracticeMode _mode = defaultPracticeMode;
    std::optional<PracticeProgressStore> _store;
    PracticeProgress _progress;
    PracticeDailyProgress _dailyProgress;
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
