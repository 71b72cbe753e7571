/*
 * Turns a lesson, its options and a learner's record into a session's groups, and renders groups
 * as plain text or Morse. generate() works out a budget of symbols, then adds whole groups until
 * it is met: symbol lessons draw by weights computed once from the record, word lessons pick from
 * a word list, and other lessons build callsigns. Every draw advances the object's single random
 * sequence, so adding, dropping or reordering a draw changes the session a seed gives, and a
 * second generate() on the same object carries on from where the first stopped.
 */
#include "course_session.h"

#include "course_words.h"

#include <algorithm>

namespace zavrin {

namespace {

// Fixed-point unit: 1000 stands for a weight of 1, so the draw itself runs on integers.
constexpr qint64 weightScale = 1000;

} // namespace

QList<qint64> CourseSessionGenerator::weights(const QStringList &symbols, const QString &newest,
                                              const CourseRecord &record)
{
    QList<qint64> weights;
    weights.reserve(symbols.size());
    qint64 heaviest = 0;
    for (const QString &symbol : symbols) {
        const CourseSymbolCounts counts = record.symbols.value(symbol);
        // The added 1 and 2 avoid dividing by zero and put an unseen symbol at 1/2, a weight of
        // 3000. With 10 sent and 9 right the rate is 2/12, which gives 1666. The clamp holds the
        // weight between 1000 and 5000 even if the counts disagree.
        const double errorRate = double(counts.sent - counts.right + 1) / double(counts.sent + 2);
        const qint64 weight = weightScale + qint64(4 * weightScale * std::clamp(errorRate, 0.0, 1.0));
        weights.append(weight);
        if (symbol != newest)
            heaviest = std::max(heaviest, weight);
    }
    const qsizetype newestIndex = symbols.indexOf(newest);
    // The newest symbol's own weight competes too, so a newest symbol that is also the weakest
    // still rises by 2000: with 1666 of its own and 3000 as the heaviest other, it gets 5000.
    if (newestIndex >= 0)
        weights[newestIndex] = std::max(weights[newestIndex], heaviest) + 2 * weightScale;
    return weights;
}

// Treats the weights as adjoining stretches of a line of length total and finds the one the pick
// falls in. With weights 3000 and 5000, a pick of 3500 passes the first, leaves 500 and lands in
// the second. Needs at least one symbol, and total must be the sum of the weights.
QString CourseSessionGenerator::_drawWeighted(const QStringList &symbols, const QList<qint64> &weights, qint64 total)
{
    // Totals stay far below 2^32: at most a few hundred symbols of at most 7000 each.
    qint64 pick = _below(quint32(total));
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        if (pick < weights[i])
            return symbols[i];
        pick -= weights[i];
    }
    return symbols.last();
}

CourseGroups CourseSessionGenerator::generate(const CourseSessionOptions &options, const CourseRecord &record)
{
    return generate(options, record, courseWords());
}

CourseGroups CourseSessionGenerator::generate(const CourseSessionOptions &options, const CourseRecord &record,
                                              const QStringList &words)
{
    const CourseOrder &order = CourseOrder::forSet(options.set);
    const int lesson = std::clamp(options.lesson, 1, order.lessonCount());
    // A five-symbol group and its gap make one word of the effective speed.
    const qint64 budget = qint64(std::max(options.minutes, 1)) * std::max(options.effectiveWpm, 1) * 5;

    CourseGroups groups;
    qint64 symbolsSent = 0;
    const CourseLessonKind kind = order.lessonKind(lesson);
    if (kind == CourseLessonKind::symbols) {
        const QStringList symbols = order.symbolsOfLesson(lesson);
        const QList<qint64> weights = CourseSessionGenerator::weights(symbols, order.newestSymbolOfLesson(lesson), record);
        qint64 total = 0;
        for (qint64 w : weights)
            total += w;
        // The budget is tested only between groups, so the last group is never cut short. One
        // minute at an effective speed of 10 gives 50 symbols, or ten groups of five; with random
        // lengths a session can run up to 6 symbols over.
        while (symbolsSent < budget) {
            const int length = options.groupLength > 0 ? options.groupLength : 2 + int(_below(6));
            QStringList group;
            for (int i = 0; i < length; ++i)
                group.append(_drawWeighted(symbols, weights, total));
            symbolsSent += group.size();
            groups.append(group);
        }
        return groups;
    }

    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const auto letter = [&] { return QString(letters[_below(26)]); };
    while (symbolsSent < budget) {
        QStringList group;
        // An empty word list falls through to callsigns, so the pick never indexes into nothing
        // and the loop still reaches its budget.
        if (kind == CourseLessonKind::words && !words.isEmpty()) {
            for (const QChar c : words[_below(quint32(words.size()))])
                group.append(QString(c));
        } else {
            // Prefix, digit and suffix together make 3 to 6 symbols.
            const int prefix = 1 + int(_below(2));
            for (int i = 0; i < prefix; ++i)
                group.append(letter());
            group.append(QString(QChar(u'0' + _below(10))));
            const int suffix = 1 + int(_below(3));
            for (int i = 0; i < suffix; ++i)
                group.append(letter());
        }
        symbolsSent += group.size();
        groups.append(group);
    }
    return groups;
}

QString courseGroupsText(const CourseGroups &groups)
{
    QStringList texts;
    texts.reserve(groups.size());
    for (const QStringList &group : groups)
        texts.append(group.join(QString()));
    return texts.join(u' ');
}

// The groups K M and K become "-.- -- / -.-".
QString courseGroupsMorse(const CourseOrder &order, const CourseGroups &groups)
{
    QStringList words;
    words.reserve(groups.size());
    for (const QStringList &group : groups) {
        QStringList patterns;
        for (const QString &symbol : group)
            patterns.append(order.morseFor(symbol));
        words.append(patterns.join(u' '));
    }
    return words.join(QStringLiteral(" / "));
}

} // namespace zavrin
