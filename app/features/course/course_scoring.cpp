#include "course_scoring.h"

#include "core/text/unicode_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace zavrin {

namespace {

// The edit-distance table of a and b: cell (i, j) is the distance of a's first i symbols and
// b's first j.
std::vector<std::vector<int>> distanceTable(const QStringList &a, const QStringList &b)
{
    std::vector<std::vector<int>> d(size_t(a.size() + 1), std::vector<int>(size_t(b.size() + 1)));
    for (qsizetype i = 0; i <= a.size(); ++i)
        d[size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= b.size(); ++j)
        d[0][size_t(j)] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitute = d[size_t(i - 1)][size_t(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1);
            d[size_t(i)][size_t(j)] =
                std::min({substitute, d[size_t(i - 1)][size_t(j)] + 1, d[size_t(i)][size_t(j - 1)] + 1});
        }
    }
    return d;
}

// The marks of one alignment of sent and typed, walked back from the table's corner.
QList<CourseMark> alignedMarks(const QStringList &sent, const QStringList &typed)
{
    const auto d = distanceTable(sent, typed);
    QList<CourseMark> marks;
    qsizetype i = sent.size();
    qsizetype j = typed.size();
    while (i > 0 || j > 0) {
        const int here = d[size_t(i)][size_t(j)];
        if (i > 0 && j > 0 && here == d[size_t(i - 1)][size_t(j - 1)] + (sent[i - 1] == typed[j - 1] ? 0 : 1)) {
            marks.prepend({sent[i - 1] == typed[j - 1] ? CourseMark::Kind::right : CourseMark::Kind::wrong,
                           sent[i - 1], typed[j - 1]});
            --i;
            --j;
        } else if (i > 0 && here == d[size_t(i - 1)][size_t(j)] + 1) {
            marks.prepend({CourseMark::Kind::missing, sent[i - 1], QString()});
            --i;
        } else {
            marks.prepend({CourseMark::Kind::extra, QString(), typed[j - 1]});
            --j;
        }
    }
    return marks;
}

CourseGroupScore groupScore(const QStringList &sent, const QStringList &typed)
{
    CourseGroupScore score{sent, typed, alignedMarks(sent, typed), 0};
    for (const CourseMark &mark : score.marks)
        score.distance += mark.kind == CourseMark::Kind::right ? 0 : 1;
    return score;
}

// The cost of an alignment: the summed distance first, then the fewest groups cut out of the
// middle of a typed piece, so that a split happens only where the spaces do not fit.
struct Cost {
    qint64 distance = std::numeric_limits<qint64>::max() / 4;
    qint64 splits = 0;

    friend bool operator<(const Cost &a, const Cost &b)
    {
        return a.distance != b.distance ? a.distance < b.distance : a.splits < b.splits;
    }
};

} // namespace

double CourseScore::accuracy() const
{
    if (sentCount <= 0)
        return 0.0;
    return std::max(0.0, 1.0 - double(distance) / double(sentCount));
}

int CourseScore::accuracyPercent() const
{
    if (sentCount <= 0 || distance >= sentCount)
        return 0;
    // In integers, so that 9 errors in 10 sent is exactly 90.
    return int((200 * (sentCount - distance) + sentCount) / (2 * sentCount));
}

QList<CourseMark> CourseScore::errors() const
{
    QList<CourseMark> errors;
    for (const CourseGroupScore &group : groups) {
        for (const CourseMark &mark : group.marks) {
            if (mark.kind != CourseMark::Kind::right)
                errors.append(mark);
        }
    }
    return errors;
}

qint64 CourseScore::sentCountOf(const QString &symbol) const
{
    qint64 count = 0;
    for (const CourseGroupScore &group : groups)
        count += group.sent.count(symbol);
    return count;
}

qint64 CourseScore::rightCountOf(const QString &symbol) const
{
    qint64 count = 0;
    for (const CourseGroupScore &group : groups) {
        for (const CourseMark &mark : group.marks)
            count += mark.kind == CourseMark::Kind::right && mark.sent == symbol ? 1 : 0;
    }
    return count;
}

QList<QStringList> readCourseTyping(const CourseOrder &order, const QString &typed)
{
    QList<QStringList> pieces;
    QStringList piece;
    const auto endPiece = [&] {
        if (!piece.isEmpty())
            pieces.append(piece);
        piece.clear();
    };
    const QStringView text(typed);
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype next = i;
        const char32_t c = text::nextCodePoint(text, next);
        if (text::isWhitespace(c) || QChar::isSpace(c)) {
            endPiece();
            i = next;
            continue;
        }
        // The longest spelling that stands for a symbol, else the one code point as itself.
        qsizetype matched = 0;
        QString symbol;
        for (qsizetype length = std::min(order.longestSpelling(), text.size() - i); length > 0; --length) {
            const QString found = order.symbolForSpelling(text.mid(i, length));
            if (!found.isEmpty()) {
                matched = length;
                symbol = found;
                break;
            }
        }
        if (matched == 0 || matched < next - i) {
            matched = next - i;
            symbol = CourseOrder::fold(text.mid(i, matched)).toUpper();
        }
        piece.append(symbol);
        i += matched;
    }
    endPiece();
    return pieces;
}

CourseScore scoreCourseSession(const CourseOrder &order, const CourseGroups &sent, const QString &typed)
{
    const QList<QStringList> pieces = readCourseTyping(order, typed);
    // The typed symbols in one row, each with the piece it belongs to.
    QStringList units;
    std::vector<qsizetype> pieceOf;
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        for (const QString &unit : pieces[p]) {
            units.append(unit);
            pieceOf.push_back(p);
        }
    }
    const qsizetype n = sent.size();
    // Typing far past what was sent is extra symbols only: the alignment looks at no more than
    // a few times the symbols sent (a group never reaches further), so that its tables stay small
    // whatever was typed, and counts the rest as extra.
    qsizetype sentSymbols = 0;
    for (const QStringList &group : sent)
        sentSymbols += group.size();
    const qsizetype reach = 3 * sentSymbols + 64;
    const QStringList beyondReach = units.size() > reach ? units.mid(reach) : QStringList();
    if (units.size() > reach) {
        units.resize(reach);
        pieceOf.resize(size_t(reach));
    }
    const qsizetype u = units.size();
    const auto isPieceStart = [&](qsizetype at) { return at == 0 || at == u || pieceOf[size_t(at)] != pieceOf[size_t(at - 1)]; };

    // best[i][p]: the cheapest alignment of the first i groups with the first p typed symbols.
    // From (i, p) either typed symbol p is extra, or group i takes typed symbols p..q-1 of one
    // piece (none when it was missed).
    struct Step {
        qsizetype from = -1; // p before the step
        bool extra = false;
    };
    std::vector<std::vector<Cost>> best(size_t(n + 1), std::vector<Cost>(size_t(u + 1)));
    std::vector<std::vector<Step>> step(size_t(n + 1), std::vector<Step>(size_t(u + 1)));
    best[0][0] = {0, 0};
    for (qsizetype i = 0; i <= n; ++i) {
        for (qsizetype p = 0; p <= u; ++p) {
            const Cost here = best[size_t(i)][size_t(p)];
            if (here.distance >= Cost{}.distance)
                continue;
            if (p < u) {
                const Cost extra{here.distance + 1, here.splits};
                if (extra < best[size_t(i)][size_t(p + 1)]) {
                    best[size_t(i)][size_t(p + 1)] = extra;
                    step[size_t(i)][size_t(p + 1)] = {p, true};
                }
            }
            if (i == n)
                continue;
            const QStringList &group = sent[i];
            // Group i against p..q-1: one row of the distance table per added typed symbol.
            std::vector<int> row(size_t(group.size() + 1));
            for (qsizetype k = 0; k <= group.size(); ++k)
                row[size_t(k)] = int(k);
            // A group may also reach over a space typed inside it; every piece boundary it cuts or
            // crosses counts against it only where the distances tie.
            const qsizetype end = std::min(u, p + 2 * group.size() + 8);
            qint64 crossed = 0;
            for (qsizetype q = p;; ++q) {
                const qint64 splits = (isPieceStart(p) ? 0 : 1) + (q == p || isPieceStart(q) ? 0 : 1) + crossed;
                const Cost taken{here.distance + row[size_t(group.size())], here.splits + splits};
                if (taken < best[size_t(i + 1)][size_t(q)]) {
                    best[size_t(i + 1)][size_t(q)] = taken;
                    step[size_t(i + 1)][size_t(q)] = {p, false};
                }
                if (q >= end)
                    break;
                if (q > p && isPieceStart(q))
                    ++crossed;
                std::vector<int> next(row.size());
                next[0] = int(q - p + 1);
                for (qsizetype k = 1; k <= group.size(); ++k)
                    next[size_t(k)] = std::min({row[size_t(k - 1)] + (group[k - 1] == units[q] ? 0 : 1),
                                                row[size_t(k)] + 1, next[size_t(k - 1)] + 1});
                row = std::move(next);
            }
        }
    }

    // Walk back from the end, collecting the groups and the extra symbols between them.
    CourseScore score;
    QList<CourseGroupScore> reversed;
    QStringList extras; // in reverse order
    const auto flushExtras = [&] {
        if (extras.isEmpty())
            return;
        std::reverse(extras.begin(), extras.end());
        reversed.append(groupScore({}, extras));
        extras.clear();
    };
    qsizetype i = n;
    qsizetype p = u;
    while (i > 0 || p > 0) {
        const Step s = step[size_t(i)][size_t(p)];
        if (s.extra) {
            extras.append(units[p - 1]);
            p = s.from;
            continue;
        }
        flushExtras();
        reversed.append(groupScore(sent[i - 1], units.mid(s.from, p - s.from)));
        p = s.from;
        --i;
    }
    flushExtras();
    std::reverse(reversed.begin(), reversed.end());
    score.groups = std::move(reversed);
    if (!beyondReach.isEmpty())
        score.groups.append(groupScore({}, beyondReach));
    for (const QStringList &group : sent)
        score.sentCount += group.size();
    for (const CourseGroupScore &group : score.groups)
        score.distance += group.distance;
    return score;
}

} // namespace zavrin
