/*
 * Folds a scored session into a learner's record and turns the record's maps into JSON text and
 * back. afterSession works on a copy: it adds the score's marks to the counts, appends the
 * accuracy to the lesson's history and then asks unlocks whether the next lesson opens. The
 * encoders and decoders form pairs, and the decoders check each entry, so damaged text yields
 * fewer entries instead of an exception.
 */
#include "course_record.h"

#include "course_order.h"
#include "course_scoring.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace zavrin {

namespace {

using Json = nlohmann::ordered_json;

QString dumped(const Json &value)
{
    // Invalid UTF-8 is replaced while dumping; the library's default handler would throw here.
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

Json parsed(const QString &text)
{
    // With exceptions turned off, malformed text gives a discarded value. It is neither an object
    // nor an array, so the decoders' type checks return an empty map for it.
    return Json::parse(text.toStdString(), nullptr, false);
}

// A count of at least 0, or nullopt.
std::optional<qint64> countOf(const Json &value)
{
    // Tested first because is_number_integer also holds for unsigned values. A number beyond
    // qint64 is capped at its maximum instead of wrapping to a negative one.
    if (value.is_number_unsigned())
        return qint64(std::min<std::uint64_t>(value.get<std::uint64_t>(), std::numeric_limits<qint64>::max()));
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
        return qint64(value.get<std::int64_t>());
    return std::nullopt;
}

qint64 saturatedAdd(qint64 a, qint64 b)
{
    // The limit is tested before adding, since signed overflow is undefined. b must not be
    // negative, or the subtraction itself would overflow.
    return a > std::numeric_limits<qint64>::max() - b ? std::numeric_limits<qint64>::max() : a + b;
}

} // namespace

bool courseSessionUnlocks(qint64 sent, qint64 errors, qint64 newestSent, qint64 newestRight, bool hasNewest)
{
    // With 20 sent, 2 errors pass (20 > 20 is false) and 3 fail (30 > 20).
    if (sent <= 0 || errors * 10 > sent)
        return false;
    if (!hasNewest)
        return true;
    // With 5 sent, 4 right pass (20 >= 20) and 3 fail. Without the test for zero, a newest symbol
    // that was never sent would pass as 0 >= 0.
    return newestSent > 0 && newestRight * 5 >= newestSent * 4;
}

bool CourseRecord::unlocks(const CourseOrder &order, int sessionLesson, const CourseScore &score)
{
    const QString newest = order.newestSymbolOfLesson(sessionLesson);
    // The distance serves as the error count, so extra typed symbols weigh against the accuracy
    // too.
    return courseSessionUnlocks(score.sentCount, score.distance, newest.isEmpty() ? 0 : score.sentCountOf(newest),
                                newest.isEmpty() ? 0 : score.rightCountOf(newest), !newest.isEmpty());
}

CourseRecord CourseRecord::afterSession(const CourseOrder &order, int sessionLesson, const CourseScore &score) const
{
    CourseRecord next = *this;
    for (const CourseGroupScore &group : score.groups) {
        for (const CourseMark &mark : group.marks) {
            // Extra marks have no sent symbol to count under.
            if (mark.sent.isEmpty())
                continue;
            // A symbol met for the first time starts from zero counts. Missed symbols raise only
            // sent, so right never outgrows it here.
            CourseSymbolCounts &counts = next.symbols[mark.sent];
            counts.sent = saturatedAdd(counts.sent, 1);
            if (mark.kind == CourseMark::Kind::right)
                counts.right = saturatedAdd(counts.right, 1);
            else if (mark.kind == CourseMark::Kind::wrong) {
                qint64 &count = next.confusions[{mark.sent, mark.typed}];
                count = saturatedAdd(count, 1);
            }
        }
    }
    QList<int> &sessions = next.history[sessionLesson];
    sessions.append(score.accuracyPercent());
    while (sessions.size() > historyLength)
        sessions.removeFirst();
    if (unlocks(order, sessionLesson, score) && sessionLesson < order.lessonCount()) {
        // Passing lesson 3 with 7 unlocked leaves 7 unlocked but moves a learner who is on lesson
        // 3 to 4.
        next.unlockedLesson = std::max(next.unlockedLesson, sessionLesson + 1);
        if (next.lesson == sessionLesson)
            next.lesson = sessionLesson + 1;
    }
    return next;
}

namespace detail {

QString encodeCourseSymbols(const QMap<QString, CourseSymbolCounts> &symbols)
{
    Json object = Json::object();
    for (auto it = symbols.cbegin(); it != symbols.cend(); ++it)
        object[it.key().toStdString()] = Json{{"sent", it->sent}, {"right", it->right}};
    return dumped(object);
}

QMap<QString, CourseSymbolCounts> decodeCourseSymbols(const QString &text)
{
    QMap<QString, CourseSymbolCounts> symbols;
    const Json value = parsed(text);
    if (!value.is_object())
        return symbols;
    for (const auto &[key, member] : value.items()) {
        if (!member.is_object() || !member.contains("sent") || !member.contains("right"))
            continue;
        const auto sent = countOf(member["sent"]);
        const auto right = countOf(member["right"]);
        // An entry with more right than sent is contradictory and is dropped.
        if (sent && right && *right <= *sent)
            symbols.insert(QString::fromStdString(key), {*sent, *right});
    }
    return symbols;
}

QString encodeCourseConfusions(const QMap<std::pair<QString, QString>, qint64> &confusions)
{
    // The key is a pair, which a JSON object key cannot hold directly, so each entry becomes an
    // object in an array.
    Json list = Json::array();
    for (auto it = confusions.cbegin(); it != confusions.cend(); ++it)
        list.push_back(Json{{"sent", it.key().first.toStdString()}, {"typed", it.key().second.toStdString()},
                            {"count", *it}});
    return dumped(list);
}

QMap<std::pair<QString, QString>, qint64> decodeCourseConfusions(const QString &text)
{
    QMap<std::pair<QString, QString>, qint64> confusions;
    const Json value = parsed(text);
    if (!value.is_array())
        return confusions;
    for (const Json &member : value) {
        if (!member.is_object() || !member.contains("sent") || !member.contains("typed") || !member.contains("count"))
            continue;
        const auto count = countOf(member["count"]);
        if (!member["sent"].is_string() || !member["typed"].is_string() || !count)
            continue;
        // If a pair occurs twice, the later entry replaces the earlier one.
        confusions.insert({QString::fromStdString(member["sent"].get<std::string>()),
                           QString::fromStdString(member["typed"].get<std::string>())},
                          *count);
    }
    return confusions;
}

QString encodeCourseHistory(const QMap<int, QList<int>> &history)
{
    Json object = Json::object();
    for (auto it = history.cbegin(); it != history.cend(); ++it) {
        Json sessions = Json::array();
        for (int percent : *it)
            sessions.push_back(percent);
        object[std::to_string(it.key())] = sessions;
    }
    return dumped(object);
}

QMap<int, QList<int>> decodeCourseHistory(const QString &text)
{
    QMap<int, QList<int>> history;
    const Json value = parsed(text);
    if (!value.is_object())
        return history;
    for (const auto &[key, member] : value.items()) {
        bool ok = false;
        // JSON keys are text: "3" reads as lesson 3, while "x" and "0" are skipped.
        const int lesson = QString::fromStdString(key).toInt(&ok);
        if (!ok || lesson < 1 || !member.is_array())
            continue;
        QList<int> sessions;
        for (const Json &percent : member) {
            const auto count = countOf(percent);
            if (count && *count <= 100)
                sessions.append(int(*count));
        }
        // Of 25 stored values the first 5 are cut, which keeps the newest 20.
        history.insert(lesson, sessions.mid(std::max<qsizetype>(0, sessions.size() - CourseRecord::historyLength)));
    }
    return history;
}

} // namespace detail

} // namespace zavrin
