#pragma once

#include "course_record.h"
#include "course_session.h"

#include "core/morse/morse_band_conditions.h"
#include "core/morse/morse_code_set.h"
#include "features/practice/practice_daily_progress.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <memory>

namespace zavrin {

class PreferencesClient;
struct CourseScore;

// The course's choices (code set, minutes, group length) and each code set's course record,
// in the preferences store under "course.". Every value reads on its own: one that is corrupt
// or of another type reads as its default and costs nothing else. Writes answer true only when
// every value was stored.
class CourseProgressStore {
public:
    explicit CourseProgressStore(std::shared_ptr<PreferencesClient> preferences);

    // Over the shared preferences instance; fails with the platform's error when it cannot be opened.
    static QCoro::Task<CourseProgressStore> load();

    MorseCodeSetId readCodeSet() const;
    QCoro::Task<bool> writeCodeSet(MorseCodeSetId set) const;
    // 1, 2 or 5.
    int readMinutes() const;
    QCoro::Task<bool> writeMinutes(int minutes) const;
    // 5, or 0 for random lengths.
    int readGroupLength() const;
    QCoro::Task<bool> writeGroupLength(int length) const;

    // Character and effective speed of the course's sound, 20 and 10 WPM unless stored; the
    // effective speed is never above the character speed.
    int readWpm() const;
    int readEffectiveWpm() const;
    QCoro::Task<bool> writeSpeeds(int wpm, int effectiveWpm) const;

    // The band conditions the course's sound is heard under, under "course.band.": each value
    // on its own, off when absent or out of range. The seed is not kept: each session draws one.
    MorseBandConditions readBandConditions() const;
    QCoro::Task<bool> writeBandConditions(MorseBandConditions conditions) const;

    // Lessons outside the set's course read as lesson 1; the current lesson is never past the
    // unlocked one.
    CourseRecord read(MorseCodeSetId set) const;
    QCoro::Task<bool> write(MorseCodeSetId set, CourseRecord record) const;

    static QString key(MorseCodeSetId set, const QString &field);

private:
    std::shared_ptr<PreferencesClient> _preferences;
};

// The daily record after a course session at now: each group counts as one answer, right when
// it was copied without an error, so that course sessions count towards the day and the streak
// like practice answers.
[[nodiscard]] PracticeDailyProgress recordCourseSessionDay(const PracticeDailyProgress &daily, const QDateTime &now,
                                                           const CourseScore &score);

} // namespace zavrin
