#pragma once

#include "course_order.h"
#include "course_session.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zavrin {

// One column of a scored group: a sent symbol copied right or wrong, one missed, or an extra
// typed one.
struct CourseMark {
    enum class Kind { right, wrong, missing, extra };

    Kind kind = Kind::right;
    QString sent;  // empty for an extra symbol
    QString typed; // empty for a missing one; as typed (a lesson symbol when it stands for one)

    friend bool operator==(const CourseMark &, const CourseMark &) = default;
};

// A sent group and what was typed for it, aligned; a group with nothing sent holds typed
// symbols that belong to no group.
struct CourseGroupScore {
    QStringList sent;
    QStringList typed;
    QList<CourseMark> marks;
    int distance = 0; // the edit distance of sent and typed

    friend bool operator==(const CourseGroupScore &, const CourseGroupScore &) = default;
};

// A whole session scored.
struct CourseScore {
    QList<CourseGroupScore> groups;
    qint64 sentCount = 0;
    qint64 distance = 0; // summed over the groups and the typed symbols outside any

    // 1 - distance / sent, never below 0; 0 when nothing was sent.
    double accuracy() const;
    // Rounded to a whole percent, halves up.
    int accuracyPercent() const;
    // The marks that are not right, in order.
    QList<CourseMark> errors() const;
    // How often each sent symbol was sent and copied right in this session.
    qint64 sentCountOf(const QString &symbol) const;
    qint64 rightCountOf(const QString &symbol) const;
};

// Scores what was typed against the sent groups. The typed text is split at whitespace; each
// piece is read as the course's symbols (case folded, a set's other spellings as its lesson
// symbol, longest spelling first) and the sent groups are aligned with the pieces so that the
// summed edit distance is smallest: a piece may hold several groups typed together (it is
// split where that fits best), a group typed with a stray space in it may span two pieces, a
// group may be missing, and typed symbols that fit no group are extra. Where alignments tie,
// the one that follows the typed spaces wins.
CourseScore scoreCourseSession(const CourseOrder &order, const CourseGroups &sent, const QString &typed);

// The symbols of a text read as above, per whitespace-separated piece.
QList<QStringList> readCourseTyping(const CourseOrder &order, const QString &typed);

} // namespace zavrin
