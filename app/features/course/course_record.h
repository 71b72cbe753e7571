#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace zavrin {

struct CourseScore;
class CourseOrder;

// How often a symbol was sent in course sessions and copied right.
struct CourseSymbolCounts {
    qint64 sent = 0;
    qint64 right = 0;

    friend bool operator==(const CourseSymbolCounts &, const CourseSymbolCounts &) = default;
};

// Whether a session unlocks the next lesson: at least 90 % accuracy (at most one error in ten
// symbols sent), and the lesson's newest symbol copied right at least 80 % of the times it was
// sent. Counted in integers, so that the boundaries are exact. A lesson without a newest
// symbol (words, callsigns) asks for the accuracy alone.
bool courseSessionUnlocks(qint64 sent, qint64 errors, qint64 newestSent, qint64 newestRight, bool hasNewest = true);

// The course record of one code set: the lesson the learner is on, how far they have unlocked,
// every symbol's counts, how often each sent symbol was heard as another, and the accuracy of
// the last sessions of each lesson.
struct CourseRecord {
    static constexpr int historyLength = 20; // sessions kept per lesson

    int lesson = 1;
    int unlockedLesson = 1;
    QMap<QString, CourseSymbolCounts> symbols;
    // (sent, typed) -> how often.
    QMap<std::pair<QString, QString>, qint64> confusions;
    // Lesson -> accuracy in whole percent of its last sessions, oldest first.
    QMap<int, QList<int>> history;

    // The record after a scored session of the lesson: counts, confusions and history grow,
    // and the next lesson unlocks (and becomes the current one) when the session earned it.
    [[nodiscard]] CourseRecord afterSession(const CourseOrder &order, int sessionLesson, const CourseScore &score) const;

    // Whether the session unlocks the lesson after sessionLesson.
    static bool unlocks(const CourseOrder &order, int sessionLesson, const CourseScore &score);

    friend bool operator==(const CourseRecord &, const CourseRecord &) = default;
};

namespace detail {
// The stored forms: compact JSON. Decoding forgives: anything malformed reads as empty, a
// malformed member is left out on its own.
QString encodeCourseSymbols(const QMap<QString, CourseSymbolCounts> &symbols);
QMap<QString, CourseSymbolCounts> decodeCourseSymbols(const QString &text);
QString encodeCourseConfusions(const QMap<std::pair<QString, QString>, qint64> &confusions);
QMap<std::pair<QString, QString>, qint64> decodeCourseConfusions(const QString &text);
QString encodeCourseHistory(const QMap<int, QList<int>> &history);
QMap<int, QList<int>> decodeCourseHistory(const QString &text);
} // namespace detail

} // namespace zavrin
