#pragma once

#include "core/morse/morse_code_set.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace zavrin {

// What a lesson drills: random groups of its symbols, or (after the last symbol lesson of the
// International set) words, or callsign-like groups.
enum class CourseLessonKind { symbols, words, callsigns };

// The Koch course of one code set: every symbol of its code table in lesson order, the lessons
// built on that order, and how typed text maps back onto the symbols.
//
// Symbols that sound alike (Cyrillic Ё and Е, Cyrillic "(" and ")", the Telex tone rows and the
// letters they are keyed with) cannot be told apart by ear, so lessons add only the first of
// them and take the others, typed, as that one.
class CourseOrder {
public:
    static const CourseOrder &forSet(MorseCodeSetId set);

    MorseCodeSetId set() const { return _set; }
    // Every symbol of the set's code table, exactly once, in lesson order.
    const QStringList &order() const { return _order; }
    // The order without the symbols that sound like an earlier one.
    const QStringList &lessonSymbols() const { return _lessonSymbols; }

    // Lesson k (from 1) drills the first k + 1 lesson symbols.
    int symbolLessonCount() const { return int(_lessonSymbols.size()) - 1; }
    // With the word and callsign lessons that follow the last symbol lesson where the set has them.
    int lessonCount() const;
    bool isLesson(int lesson) const { return lesson >= 1 && lesson <= lessonCount(); }
    CourseLessonKind lessonKind(int lesson) const;
    // The symbols the lesson draws from; the whole set's for a word or callsign lesson.
    QStringList symbolsOfLesson(int lesson) const;
    // The symbol the lesson adds; empty for a word or callsign lesson.
    QString newestSymbolOfLesson(int lesson) const;

    // The pattern a symbol sounds as ("-.-"; a Telex row is its letters' patterns with spaces
    // between); empty for a symbol the set does not have.
    QString morseFor(const QString &symbol) const { return _morse.value(symbol); }

    // The lesson symbol a typed spelling stands for ("к" -> "К", "ё" -> "Е", hiragana as
    // katakana, a Telex row's keys "aw" -> "ă"); empty when it stands for none.
    QString symbolForSpelling(QStringView spelling) const;
    // The longest spelling, in code units, of any symbol: how far a typed match may reach.
    qsizetype longestSpelling() const { return _longestSpelling; }

    // How typed text is compared: case folded, hiragana as katakana.
    static QString fold(QStringView text);

private:
    explicit CourseOrder(MorseCodeSetId set);

    MorseCodeSetId _set;
    QStringList _order;
    QStringList _lessonSymbols;
    QHash<QString, QString> _morse;
    QHash<QString, QString> _symbolBySpelling; // folded spelling -> lesson symbol
    qsizetype _longestSpelling = 1;
};

} // namespace zavrin
