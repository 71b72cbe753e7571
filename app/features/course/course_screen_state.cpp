/*
 * Drives a course session from drawing its groups to saving its result, and holds the learner's
 * options and record. Loading fills the options first and then the record of the chosen code set.
 * Starting a session draws the groups, works out when each has been heard, sets the end timer and
 * launches playback; the timer or a manual stop then leads to the same finishing step, which
 * scores the typing, updates the record and launches the save. Options, code set and lesson stay
 * fixed while a session runs. A shared flag, cleared on destruction, tells the load, the playback
 * and the timer whether the screen still exists.
 */
#include "course_screen_state.h"

#include "core/morse/morse_codec.h"
#include "core/morse/morse_tone_generator.h"
#include "engine/platform_dispatcher.h"
#include "features/practice/practice_progress_store.h"

#include <algorithm>

namespace zavrin {

namespace {

QString markKindName(CourseMark::Kind kind)
{
    switch (kind) {
    case CourseMark::Kind::right: return QStringLiteral("right");
    case CourseMark::Kind::wrong: return QStringLiteral("wrong");
    case CourseMark::Kind::missing: return QStringLiteral("missing");
    case CourseMark::Kind::extra: return QStringLiteral("extra");
    }
    // Reached only by a value outside the enumeration. Leaving out a default case lets the
    // compiler warn when a new kind has no name here.
    return {};
}

QString lessonKindName(CourseLessonKind kind)
{
    switch (kind) {
    case CourseLessonKind::symbols: return QStringLiteral("symbols");
    case CourseLessonKind::words: return QStringLiteral("words");
    case CourseLessonKind::callsigns: return QStringLiteral("callsigns");
    }
    return {};
}

// Adds up the segments the tone generator builds for the pattern, so the result follows the speeds
// in the settings.
Microseconds soundLength(const QString &pattern, const MorseAudioSettings &settings)
{
    Microseconds total{0};
    for (const MorsePlaybackSegment &segment : MorseToneGenerator::buildSegments(pattern, settings))
        total += segment.duration();
    return total;
}

} // namespace

// Two separate random sources are seeded here: one for drawing session groups, and one for band
// conditions, whose 64-bit seed is put together from two 32-bit draws.
CourseScreenState::CourseScreenState(QObject *parent)
    : QObject(parent)
    , _time(&TimeSource::system())
    , _seeds(std::random_device{}())
    , _bandSeeds((quint64(std::random_device{}()) << 32) | std::random_device{}())
{
}

// Coroutines hold their own share of the flag, so they can still read it after this object is
// gone. Clearing it is what tells them not to touch the members.
CourseScreenState::~CourseScreenState()
{
    *_alive = false;
}

void CourseScreenState::setPlayer(MorseAudioPlayer *player)
{
    if (_player == player)
        return;
    _player = player;
    emit playerChanged();
}

bool CourseScreenState::rightToLeft() const
{
    return _set == MorseCodeSetId::hebrew || _set == MorseCodeSetId::arabic;
}

int CourseScreenState::lessonCount() const
{
    return CourseOrder::forSet(_set).lessonCount();
}

QVariantList CourseScreenState::lessons() const
{
    const CourseOrder &order = CourseOrder::forSet(_set);
    QVariantList list;
    // Lessons count from 1, and locked ones are left out, so the list grows as the learner
    // advances.
    for (int lesson = 1; lesson <= _record.unlockedLesson; ++lesson) {
        list.append(QVariantMap{{QStringLiteral("lesson"), lesson},
                                {QStringLiteral("kind"), lessonKindName(order.lessonKind(lesson))},
                                {QStringLiteral("newest"), order.newestSymbolOfLesson(lesson)}});
    }
    return list;
}

QVariantList CourseScreenState::padKeys() const
{
    const CourseOrder &order = CourseOrder::forSet(_set);
    const QString newest = order.newestSymbolOfLesson(_record.lesson);
    QVariantList keys;
    for (const QString &symbol : order.symbolsOfLesson(_record.lesson)) {
        keys.append(QVariantMap{{QStringLiteral("symbol"), symbol},
                                {QStringLiteral("morse"), order.morseFor(symbol)},
                                {QStringLiteral("newest"), symbol == newest}});
    }
    return keys;
}

QVariantList CourseScreenState::resultGroups() const
{
    QVariantList groups;
    // No score exists before the first session ends, and starting a session or changing the code
    // set clears it.
    if (!_score)
        return groups;
    for (const CourseGroupScore &group : _score->groups) {
        QVariantList marks;
        for (const CourseMark &mark : group.marks) {
            marks.append(QVariantMap{{QStringLiteral("kind"), markKindName(mark.kind)},
                                     {QStringLiteral("sent"), mark.sent},
                                     {QStringLiteral("typed"), mark.typed}});
        }
        groups.append(QVariantMap{{QStringLiteral("sent"), group.sent}, {QStringLiteral("marks"), marks}});
    }
    return groups;
}

QVariantList CourseScreenState::resultConfusions() const
{
    QVariantList list;
    if (!_score)
        return list;
    // A list instead of a map keeps the pairs in the order they first occurred.
    QList<std::pair<std::pair<QString, QString>, int>> counts;
    for (const CourseMark &mark : _score->errors()) {
        // Missing and extra marks lack one side of the pair, so they are not confusions.
        if (mark.kind != CourseMark::Kind::wrong)
            continue;
        const auto key = std::pair(mark.sent, mark.typed);
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto &c) { return c.first == key; });
        if (it == counts.end())
            counts.append({key, 1});
        else
            ++it->second;
    }
    // The stable sort keeps first occurrence as the tie-break: K heard as R once, then M heard as
    // T twice, lists M first; with equal counts K would stay ahead.
    std::stable_sort(counts.begin(), counts.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    for (const auto &[pair, count] : counts) {
        list.append(QVariantMap{{QStringLiteral("sent"), pair.first},
                                {QStringLiteral("typed"), pair.second},
                                {QStringLiteral("count"), count}});
    }
    return list;
}

QVariantList CourseScreenState::history() const
{
    QVariantList list;
    // A lesson without sessions gives an empty list, and value() adds no entry to the map.
    for (int percent : _record.history.value(_record.lesson))
        list.append(percent);
    return list;
}

void CourseScreenState::start()
{
    // Repeated calls do nothing during a load or after a successful one. After a failed load
    // _store is still empty, so another call tries again.
    if (_isLoading || _store)
        return;
    _isLoading = true;
    emit recordChanged();
    PlatformDispatcher::runDetached(_load());
}

QCoro::Task<> CourseScreenState::_load()
{
    // Copied into the coroutine before it first suspends, because the screen may be destroyed
    // during the load and its members are then out of reach.
    const std::shared_ptr<bool> alive = _alive;
    // Carries the result out of the try block, so that success and failure both pass the same
    // check of the flag.
    std::optional<CourseProgressStore> store;
    try {
        CourseProgressStore loaded = co_await CourseProgressStore::load();
        store.emplace(std::move(loaded));
    } catch (...) {
    }
    // No member may be touched between the await and this check.
    if (!*alive)
        co_return;
    _isLoading = false;
    if (!store) {
        // Works on in memory; each save then says it could not store.
        emit recordChanged();
        co_return;
    }
    _store = std::move(store);
    // The code set must be read before the record at the end, which is looked up by it.
    _set = _store->readCodeSet();
    _minutes = _store->readMinutes();
    _groupLength = _store->readGroupLength();
    _wpm = _store->readWpm();
    _effectiveWpm = _store->readEffectiveWpm();
    _band = _store->readBandConditions();
    emit codeSetChanged();
    emit optionsChanged();
    emit bandChanged();
    _setRecord(_store->read(_set));
}

void CourseScreenState::_setRecord(CourseRecord record)
{
    _record = std::move(record);
    emit recordChanged();
}

MorseAudioSettings CourseScreenState::_settings() const
{
    return MorseAudioSettings(_wpm, MorseAudioSettings::defaultFrequencyHz, _effectiveWpm, 0);
}

void CourseScreenState::startSession()
{
    // A load in progress will replace the options and the record, so a session cannot start on
    // values about to change.
    if (_running || _isLoading)
        return;
    const CourseSessionOptions options{_set, _record.lesson, _minutes, _groupLength, _effectiveWpm,
                                       quint32(_seeds())};
    _groups = CourseSessionGenerator(options.seed).generate(options, _record);
    // Kept with the groups so that _finish credits the lesson they were drawn from.
    _sessionLesson = _record.lesson;
    _typed.clear();
    _score.reset();
    _unlockedNext = false;

    // When each group has been heard: its sound, then a word gap.
    const CourseOrder &order = CourseOrder::forSet(_set);
    // Taken once, so the computed group ends and the playback rest on the same speeds.
    const MorseAudioSettings settings = _settings();
    const Microseconds wordGap = std::chrono::duration_cast<Microseconds>(settings.timing().wordGap);
    _groupEnds.clear();
    Microseconds at{0};
    for (const QStringList &group : std::as_const(_groups)) {
        at += soundLength(courseGroupsMorse(order, {group}), settings);
        // The end is noted before the gap is added. Two groups of 3 s with a gap of 1 s end at 3 s
        // and 7 s.
        _groupEnds.append(at);
        at += wordGap;
    }
    _startedAt = _time->now();
    _running = true;
    // A weak reference does not keep the flag alive. The callback checks both that the flag still
    // exists and that it is true, since a suspended coroutine may hold it after the screen is
    // gone.
    const std::weak_ptr<bool> alive = _alive;
    // The grace period after the last group leaves time to finish typing. The duration is
    // Microseconds::max() so that every group counts as begun in _finish.
    _endTimer = _time->startTimer(_groupEnds.isEmpty() ? typingGrace : _groupEnds.last() + typingGrace, [this, alive] {
        if (const auto live = alive.lock(); live && *live)
            _finish(Microseconds::max());
    });
    // Announced as well because the previous score has just been cleared.
    emit resultChanged();
    emit runningChanged();
    emit sessionStarted();
    PlatformDispatcher::runDetached(
        _play(MorseCodec::normalizeMorseSpacing(courseGroupsMorse(order, _groups)), settings, _freshBand()));
}

MorseBandConditions CourseScreenState::_freshBand()
{
    // Only the copy gets a new seed. Each session or saved file has its own band noise, while the
    // learner's chosen conditions stay unchanged.
    MorseBandConditions band = _band;
    band.seed = _bandSeeds();
    return band;
}

bool CourseScreenState::saveLessonAudio(const QUrl &file, int filterIndex)
{
    if (_isLoading || _saver.saving())
        return false;
    // One 64-bit draw serves twice: the band uses it whole, and the groups below are drawn from
    // its upper half.
    const MorseBandConditions band = _freshBand();
    // The lesson's own draw, from a seed of its own: the sessions' seeds stay as they were.
    const CourseSessionOptions options{_set, _record.lesson, _minutes, _groupLength, _effectiveWpm,
                                       quint32(band.seed >> 32)};
    // Kept local: saving is allowed during a session, and replacing _groups would change what that
    // session is scored against.
    const CourseGroups groups = CourseSessionGenerator(options.seed).generate(options, _record);
    const QString pattern = MorseCodec::normalizeMorseSpacing(courseGroupsMorse(CourseOrder::forSet(_set), groups));
    return _saver.saveMorseTo(file, filterIndex, pattern, _settings(), band);
}

QString CourseScreenState::lessonAudioFileName(const QString &lessonName) const
{
    return AudioFileSaver::suggestedFileName(lessonName, QStringLiteral("Lesson"));
}

QCoro::Task<> CourseScreenState::_play(QString pattern, MorseAudioSettings settings, MorseBandConditions conditions)
{
    const std::shared_ptr<bool> alive = _alive;
    // The guarded pointer becomes null if the player is destroyed. Without a player the session
    // still runs on its timer and is scored, only silently.
    QPointer<MorseAudioPlayer> player = _player;
    if (!player)
        co_return;
    bool failed = false;
    try {
        co_await player->playMorse(pattern, settings, conditions);
    } catch (...) {
        failed = true; // the player has reported it
    }
    // The screen may have gone during playback, so the flag is read before emitting.
    if (failed && *alive)
        emit snackBar(QStringLiteral("couldNotPlayAudio"));
}

void CourseScreenState::stopSession()
{
    if (!_running)
        return;
    // The time since the start decides which groups _finish scores.
    _finish(_time->now() - _startedAt);
}

void CourseScreenState::toggleSession()
{
    if (_running)
        stopSession();
    else
        startSession();
}

// Ends a running session, for the timer as well as for a manual stop. It relies on _groups and
// _groupEnds having equal length, as startSession leaves them.
void CourseScreenState::_finish(Microseconds elapsed)
{
    _endTimer.reset();
    _running = false;
    if (QPointer<MorseAudioPlayer> player = _player)
        PlatformDispatcher::runDetached(player->stop());
    // Groups not yet begun when the learner stopped were never heard: they are not scored.
    CourseGroups heard;
    for (qsizetype i = 0; i < _groups.size(); ++i) {
        // The first group begins at zero, and a later one is measured from the end of the group
        // before it. With ends at 3 s and 7 s, stopping at 2 s keeps one group and stopping at 5 s
        // keeps both.
        const Microseconds begins = i == 0 ? Microseconds{0} : _groupEnds[i - 1];
        if (begins < elapsed)
            heard.append(_groups[i]);
    }
    const CourseOrder &order = CourseOrder::forSet(_set);
    // The score is made even when nothing was heard, so there is a result to show; anything typed
    // is then extra.
    const CourseScore score = scoreCourseSession(order, heard, _typed);
    _score = score;
    // A session stopped before any group was heard changes neither the record nor the daily
    // progress, and adds no zero to the lesson's history.
    if (!heard.isEmpty()) {
        const CourseRecord before = _record;
        const CourseRecord after = _record.afterSession(order, _sessionLesson, score);
        // Compares the highest unlocked lesson, so passing an earlier lesson again is not shown as
        // a new unlock.
        _unlockedNext = after.unlockedLesson > before.unlockedLesson;
        _setRecord(after);
        // The save receives its own copies of the set, record and score, so later choices on the
        // screen cannot alter what is written.
        PlatformDispatcher::runDetached(_save(_set, after, score, _time->currentDateTime()));
    }
    emit runningChanged();
    emit resultChanged();
}

QCoro::Task<> CourseScreenState::_save(MorseCodeSetId set, CourseRecord record, CourseScore score, QDateTime when)
{
    const std::shared_ptr<bool> alive = _alive;
    // Stays false without a store, so a session held only in memory ends with the save error
    // message.
    bool saved = false;
    if (_store) {
        try {
            // The day counts in the listening practice's daily record, which the Learn
            // destination shows; it is read afresh, since practice may have written it.
            PracticeProgressStore practice = co_await PracticeProgressStore::load(PracticeProgressStore::listeningPrefix);
            const PracticeDailyProgress daily = recordCourseSessionDay(practice.readDaily(), when, score);
            // QCoro tasks start running when they are created, so both writes are under way before
            // the first is awaited.
            QCoro::Task<bool> dailyWrite = practice.writeDaily(daily);
            QCoro::Task<bool> recordWrite = _store->write(set, std::move(record));
            const bool dailySaved = co_await std::move(dailyWrite);
            const bool recordSaved = co_await std::move(recordWrite);
            // The two writes are not one transaction: one may succeed alone, and that still counts
            // as a failure to report.
            saved = dailySaved && recordSaved;
        } catch (...) {
            saved = false;
        }
    }
    if (!saved && *alive)
        emit snackBar(QStringLiteral("courseSaveError"));
}

void CourseScreenState::selectCodeSet(int value)
{
    const auto set = morseCodeSetFromValue(value);
    // Changing the set during a session would make _finish score and save the groups against the
    // wrong order and record.
    if (!set || *set == _set || _running)
        return;
    _set = *set;
    // The old result belongs to the previous set's symbols, so it goes with it.
    _score.reset();
    emit codeSetChanged();
    emit resultChanged();
    if (_store) {
        // The lambda captures nothing and takes copies as parameters. These live in the
        // coroutine's frame, so the write can outlast both the lambda and the screen.
        PlatformDispatcher::runDetached([](CourseProgressStore store, MorseCodeSetId set) -> QCoro::Task<> {
            co_await store.writeCodeSet(set);
        }(*_store, _set));
        _setRecord(_store->read(_set));
    } else {
        // Without a store nothing is kept per set: each change starts from a fresh record, and
        // switching back does not bring earlier progress back.
        _setRecord(CourseRecord{});
    }
}

void CourseScreenState::selectLesson(int lesson)
{
    // Only lessons from 1 to the highest unlocked one can be chosen, and never during a session.
    if (_running || lesson < 1 || lesson > _record.unlockedLesson || lesson == _record.lesson)
        return;
    CourseRecord record = _record;
    record.lesson = lesson;
    // Must come before the write below, which copies the updated _record.
    _setRecord(record);
    if (_store) {
        PlatformDispatcher::runDetached([](CourseProgressStore store, MorseCodeSetId set, CourseRecord record) -> QCoro::Task<> {
            co_await store.write(set, std::move(record));
        }(*_store, _set, _record));
    }
}

void CourseScreenState::_writeOptions()
{
    // The screen is told at once, whether or not the choice can be stored.
    emit optionsChanged();
    if (!_store)
        return;
    // All four values are written whichever changed, because one choice can alter two of them: a
    // lower speed may pull the effective speed down. The results are ignored, so a failed write is
    // silent.
    PlatformDispatcher::runDetached([](CourseProgressStore store, int minutes, int length, int wpm,
                                       int effective) -> QCoro::Task<> {
        QCoro::Task<bool> minutesWrite = store.writeMinutes(minutes);
        QCoro::Task<bool> lengthWrite = store.writeGroupLength(length);
        QCoro::Task<bool> speedsWrite = store.writeSpeeds(wpm, effective);
        co_await std::move(minutesWrite);
        co_await std::move(lengthWrite);
        co_await std::move(speedsWrite);
    }(*_store, _minutes, _groupLength, _wpm, _effectiveWpm));
}

bool CourseScreenState::bandActive() const
{
    // The signal-to-noise value counts by being present, not by its size, so 0 dB is still active
    // noise.
    return _band.snrDb || _band.filterHz != 0 || _band.qsbDepthDb > 0 || _band.interferingStations > 0
        || _band.randomPitch;
}

void CourseScreenState::_setBand(MorseBandConditions band)
{
    // The band setters build a changed copy and leave it to this check to discard the change
    // during a session.
    if (_running)
        return;
    _band = band;
    emit bandChanged();
    if (!_store)
        return;
    PlatformDispatcher::runDetached([](CourseProgressStore store, MorseBandConditions band) -> QCoro::Task<> {
        co_await store.writeBandConditions(band);
    }(*_store, _band));
}

void CourseScreenState::selectBandSnr(const QVariant &snrDb)
{
    MorseBandConditions band = _band;
    // A null or invalid value switches the noise off by clearing the optional, which differs from
    // setting 0 dB.
    if (snrDb.isNull() || !snrDb.isValid())
        band.snrDb.reset();
    else
        band.snrDb = std::clamp(double(qRound(snrDb.toDouble())), MorseBandConditions::minSnrDb,
                                MorseBandConditions::maxSnrDb);
    // An unset value equals only another unset one, so going from none to 0 dB counts as a change.
    if (band.snrDb != _band.snrDb)
        _setBand(band);
}

void CourseScreenState::selectBandFilter(int hz)
{
    // An unknown filter width is ignored, not moved to the nearest valid one.
    if (!MorseBandConditions::isValidFilter(hz) || hz == _band.filterHz)
        return;
    MorseBandConditions band = _band;
    band.filterHz = hz;
    _setBand(band);
}

void CourseScreenState::selectBandQsb(int depthDb)
{
    // Clamped before comparing, so a request beyond the limit causes no signal or write when the
    // limit is already set.
    const double depth = std::clamp(double(depthDb), 0.0, MorseBandConditions::maxQsbDepthDb);
    if (depth == _band.qsbDepthDb)
        return;
    MorseBandConditions band = _band;
    band.qsbDepthDb = depth;
    _setBand(band);
}

void CourseScreenState::selectBandStations(int count)
{
    // Out-of-range counts are clamped, so a negative one means no stations.
    count = std::clamp(count, 0, MorseBandConditions::maxInterferingStations);
    if (count == _band.interferingStations)
        return;
    MorseBandConditions band = _band;
    band.interferingStations = count;
    _setBand(band);
}

void CourseScreenState::selectBandRandomPitch(bool random)
{
    if (random == _band.randomPitch)
        return;
    MorseBandConditions band = _band;
    band.randomPitch = random;
    _setBand(band);
}

void CourseScreenState::selectMinutes(int minutes)
{
    // Only 1, 2 and 5 minutes are accepted; other values leave the setting as it was.
    if (_running || minutes == _minutes || (minutes != 1 && minutes != 2 && minutes != 5))
        return;
    _minutes = minutes;
    _writeOptions();
}

void CourseScreenState::selectGroupLength(int length)
{
    // Only lengths 0 and 5 are accepted.
    if (_running || length == _groupLength || (length != 0 && length != 5))
        return;
    _groupLength = length;
    _writeOptions();
}

void CourseScreenState::selectWpm(int wpm)
{
    wpm = std::clamp(wpm, MorseAudioSettings::minWpm, MorseAudioSettings::maxWpm);
    if (_running || wpm == _wpm)
        return;
    _wpm = wpm;
    // The effective speed must not exceed the sending speed. Lowering the speed to 12 with an
    // effective speed of 15 sets both to 12, and raising it again does not bring the 15 back.
    _effectiveWpm = std::min(_effectiveWpm, _wpm);
    _writeOptions();
}

void CourseScreenState::selectEffectiveWpm(int wpm)
{
    // The upper limit is the current speed, not the general maximum. std::clamp needs ordered
    // bounds, so _wpm must never fall below minWpm.
    wpm = std::clamp(wpm, MorseAudioSettings::minWpm, _wpm);
    if (_running || wpm == _effectiveWpm)
        return;
    _effectiveWpm = wpm;
    _writeOptions();
}

} // namespace zavrin
