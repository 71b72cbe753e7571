#pragma once

#include "course_progress_store.h"
#include "course_record.h"
#include "course_scoring.h"
#include "course_session.h"

#include "core/audio/audio_file_saver.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_band_conditions.h"
#include "core/time/time_source.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <random>

namespace zavrin {

// The Course segment's state: the chosen code set, lesson and session options, a running
// session (its groups played as one sound while the learner types), its scored result, and the
// set's course record, which it loads at start() and saves after each session. Typing is never
// blocked: the text is taken as it stands when the session ends or is stopped.
class CourseScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(zavrin::MorseAudioPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY recordChanged)
    // A MorseCodeSetId value.
    Q_PROPERTY(int codeSet READ codeSetValue NOTIFY codeSetChanged)
    // Hebrew and Arabic: sent and typed lines run right to left (Morse stays left to right).
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY codeSetChanged)
    Q_PROPERTY(int lesson READ lesson NOTIFY recordChanged)
    Q_PROPERTY(int unlockedLesson READ unlockedLesson NOTIFY recordChanged)
    Q_PROPERTY(int lessonCount READ lessonCount NOTIFY codeSetChanged)
    // The unlocked lessons: {lesson, kind ("symbols", "words", "callsigns"), newest}.
    Q_PROPERTY(QVariantList lessons READ lessons NOTIFY recordChanged)
    // The current lesson's symbols for the pad: {symbol, morse, newest}.
    Q_PROPERTY(QVariantList padKeys READ padKeys NOTIFY recordChanged)
    Q_PROPERTY(int minutes READ minutes NOTIFY optionsChanged)
    // 5, or 0 for random lengths from 2 to 7.
    Q_PROPERTY(int groupLength READ groupLength NOTIFY optionsChanged)
    Q_PROPERTY(int wpm READ wpm NOTIFY optionsChanged)
    Q_PROPERTY(int effectiveWpm READ effectiveWpm NOTIFY optionsChanged)
    // Band conditions of the course's sound: noise (its SNR in dB, undefined for none), the
    // receiver's filter in Hz (0 for none), the fading's depth in dB, other stations (0 to 3),
    // a random pitch; bandActive when any is on.
    Q_PROPERTY(QVariant bandSnrDb READ bandSnrDb NOTIFY bandChanged)
    Q_PROPERTY(int bandFilterHz READ bandFilterHz NOTIFY bandChanged)
    Q_PROPERTY(int bandQsbDb READ bandQsbDb NOTIFY bandChanged)
    Q_PROPERTY(int bandStations READ bandStations NOTIFY bandChanged)
    Q_PROPERTY(bool bandRandomPitch READ bandRandomPitch NOTIFY bandChanged)
    Q_PROPERTY(bool bandActive READ bandActive NOTIFY bandChanged)
    // Saves a lesson's sound as a file: its progress, cancel and outcome.
    Q_PROPERTY(zavrin::AudioFileSaver *audioSaver READ audioSaver CONSTANT)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(int accuracyPercent READ accuracyPercent NOTIFY resultChanged)
    Q_PROPERTY(bool unlockedNext READ unlockedNext NOTIFY resultChanged)
    // Per group: {sent: [symbols], marks: [{kind ("right", "wrong", "missing", "extra"), sent, typed}]}.
    Q_PROPERTY(QVariantList resultGroups READ resultGroups NOTIFY resultChanged)
    // The session's confusions, most frequent first: {sent, typed, count}.
    Q_PROPERTY(QVariantList resultConfusions READ resultConfusions NOTIFY resultChanged)
    // Accuracy in percent of the current lesson's last sessions, oldest first.
    Q_PROPERTY(QVariantList history READ history NOTIFY recordChanged)

public:
    // After the last group's sound, to type it.
    static constexpr Microseconds typingGrace{2'000'000};

    explicit CourseScreenState(QObject *parent = nullptr);
    ~CourseScreenState() override;

    // For tests: the clock and the seed of the first session (each later one draws its seed
    // from a generator seeded with it), and of the band conditions' first sound. Set before
    // start().
    void setTimeSource(TimeSource &time) { _time = &time; }
    void setSeed(quint32 seed) { _seeds.seed(seed); }
    void setBandSeed(quint64 seed) { _bandSeeds.seed(seed); }

    MorseAudioPlayer *player() const { return _player; }
    void setPlayer(MorseAudioPlayer *player);

    bool isLoading() const { return _isLoading; }
    MorseCodeSetId codeSet() const { return _set; }
    int codeSetValue() const { return int(_set); }
    bool rightToLeft() const;
    int lesson() const { return _record.lesson; }
    int unlockedLesson() const { return _record.unlockedLesson; }
    int lessonCount() const;
    QVariantList lessons() const;
    QVariantList padKeys() const;
    int minutes() const { return _minutes; }
    int groupLength() const { return _groupLength; }
    int wpm() const { return _wpm; }
    int effectiveWpm() const { return _effectiveWpm; }
    const MorseBandConditions &bandConditions() const { return _band; }
    QVariant bandSnrDb() const { return _band.snrDb ? QVariant(qRound(*_band.snrDb)) : QVariant(); }
    int bandFilterHz() const { return _band.filterHz; }
    int bandQsbDb() const { return qRound(_band.qsbDepthDb); }
    int bandStations() const { return _band.interferingStations; }
    bool bandRandomPitch() const { return _band.randomPitch; }
    bool bandActive() const;
    AudioFileSaver *audioSaver() { return &_saver; }
    bool running() const { return _running; }
    bool hasResult() const { return _score.has_value(); }
    int accuracyPercent() const { return _score ? _score->accuracyPercent() : 0; }
    bool unlockedNext() const { return _unlockedNext; }
    QVariantList resultGroups() const;
    QVariantList resultConfusions() const;
    QVariantList history() const;
    const CourseRecord &record() const { return _record; }
    const CourseGroups &sentGroups() const { return _groups; }

    // Loads the stored choices and records; until then the defaults show.
    Q_INVOKABLE void start();
    // Draws and plays a session; the typed text starts empty.
    Q_INVOKABLE void startSession();
    // Ends the session now and scores what was played so far.
    Q_INVOKABLE void stopSession();
    Q_INVOKABLE void toggleSession();
    // What the learner has typed so far, as it stands.
    Q_INVOKABLE void setTyped(const QString &text) { _typed = text; }
    Q_INVOKABLE void selectCodeSet(int set);
    Q_INVOKABLE void selectLesson(int lesson);
    Q_INVOKABLE void selectMinutes(int minutes);
    Q_INVOKABLE void selectGroupLength(int length);
    Q_INVOKABLE void selectWpm(int wpm);
    Q_INVOKABLE void selectEffectiveWpm(int wpm);
    // Band conditions; undefined (or null) switches the noise off.
    Q_INVOKABLE void selectBandSnr(const QVariant &snrDb);
    Q_INVOKABLE void selectBandFilter(int hz);
    Q_INVOKABLE void selectBandQsb(int depthDb);
    Q_INVOKABLE void selectBandStations(int count);
    Q_INVOKABLE void selectBandRandomPitch(bool random);
    // Draws a session of the current lesson at the course's length, speeds and band conditions
    // and saves its sound to file (its extension names the format; the dialog's filter
    // adds one when it names none). False when a save is already running.
    Q_INVOKABLE bool saveLessonAudio(const QUrl &file, int filterIndex);
    // The name the save dialog suggests: the lesson's name in the view's words.
    Q_INVOKABLE QString lessonAudioFileName(const QString &lessonName) const;

signals:
    void playerChanged();
    void codeSetChanged();
    void recordChanged();
    void optionsChanged();
    void bandChanged();
    void runningChanged();
    void resultChanged();
    // The view focuses the typing field.
    void sessionStarted();
    // A text key for the snack bar ("courseSaveError", "couldNotPlayAudio").
    void snackBar(const QString &key);

private:
    QCoro::Task<> _load();
    QCoro::Task<> _play(QString pattern, MorseAudioSettings settings, MorseBandConditions conditions);
    QCoro::Task<> _save(MorseCodeSetId set, CourseRecord record, CourseScore score, QDateTime when);
    void _finish(Microseconds elapsed);
    void _setRecord(CourseRecord record);
    MorseAudioSettings _settings() const;
    void _writeOptions();
    void _setBand(MorseBandConditions band);
    // A session's conditions: the chosen ones with a fresh seed.
    MorseBandConditions _freshBand();

    TimeSource *_time;
    QPointer<MorseAudioPlayer> _player;
    std::optional<CourseProgressStore> _store;
    std::mt19937 _seeds;
    std::mt19937_64 _bandSeeds;
    MorseBandConditions _band;
    AudioFileSaver _saver;
    bool _isLoading = false;
    MorseCodeSetId _set = MorseCodeSetId::international;
    CourseRecord _record;
    int _minutes = CourseSessionOptions::defaultMinutes;
    int _groupLength = CourseSessionOptions::defaultGroupLength;
    int _wpm = CourseSessionOptions::defaultWpm;
    int _effectiveWpm = CourseSessionOptions::defaultEffectiveWpm;

    bool _running = false;
    int _sessionLesson = 1;
    CourseGroups _groups;
    QList<Microseconds> _groupEnds; // from the session's start
    Microseconds _startedAt{0};
    std::unique_ptr<TimerHandle> _endTimer;
    QString _typed;
    std::optional<CourseScore> _score;
    bool _unlockedNext = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace zavrin
