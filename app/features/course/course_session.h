#pragma once

#include "course_order.h"
#include "course_record.h"

#include <QList>
#include <QStringList>

#include <random>

namespace zavrin {

// One session's text: groups, each a list of symbols ("K", "M", ...; a Telex row is one
// symbol). A group's text is its symbols joined; groups are separated by word gaps.
using CourseGroups = QList<QStringList>;

// What a session is made of. The app and zavrin-morse lesson draw the same groups from the
// same options and records.
struct CourseSessionOptions {
    static constexpr int defaultMinutes = 1;
    static constexpr int defaultGroupLength = 5;
    static constexpr int defaultWpm = 20;          // character speed of the course
    static constexpr int defaultEffectiveWpm = 10; // its overall speed

    MorseCodeSetId set = MorseCodeSetId::international;
    int lesson = 1;
    int minutes = defaultMinutes;
    // Symbols per group; 0 draws each group's length from 2 to 7.
    int groupLength = defaultGroupLength;
    // Sets how many groups fill the minutes: about effectiveWpm five-symbol words a minute.
    int effectiveWpm = defaultEffectiveWpm;
    quint32 seed = 0;
};

// Draws a session. Symbols are weighted towards the lesson's newest symbol and the learner's
// weakest (by the record's sent/right counts), with a floor so that every symbol keeps coming:
// each symbol weighs 1 + 4 x its error rate (errors + 1) / (sent + 2); the newest weighs 2 more
// than the heaviest of the others. Word lessons draw words from courseWords() (or the given
// list), callsign lessons one or two letters, a digit and one to three letters.
class CourseSessionGenerator {
public:
    explicit CourseSessionGenerator(quint32 seed) : _random(seed) {}

    CourseGroups generate(const CourseSessionOptions &options, const CourseRecord &record);
    CourseGroups generate(const CourseSessionOptions &options, const CourseRecord &record, const QStringList &words);

    // The weights of the lesson's symbols, in lesson order, scaled to integers.
    static QList<qint64> weights(const QStringList &symbols, const QString &newest, const CourseRecord &record);

private:
    quint32 _below(quint32 bound) { return bound == 0 ? 0 : quint32(_random() % bound); }
    QString _drawWeighted(const QStringList &symbols, const QList<qint64> &weights, qint64 total);

    // Plain mt19937 and our own reductions, so that every build draws the same groups.
    std::mt19937 _random;
};

// A session's groups as text: groups separated by single spaces.
QString courseGroupsText(const CourseGroups &groups);
// Its Morse: symbols' patterns separated by letter gaps (" "), groups by word gaps (" / ").
QString courseGroupsMorse(const CourseOrder &order, const CourseGroups &groups);

} // namespace zavrin
