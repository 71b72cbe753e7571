#include "practice_date.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <cstdlib>

namespace zavrin::detail {

namespace {

QDateTime midnightUtc(QDate date)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

} // namespace

QDateTime dateOnly(const QDateTime &moment)
{
    return midnightUtc(moment.date());
}

QString formatDate(const QDateTime &date)
{
    const QDate day = date.date();
    const int year = day.year();
    const QString yearText = QString::number(std::abs(year)).rightJustified(4, u'0');
    return QStringLiteral("%1%2-%3-%4")
        .arg(year < 0 ? QStringLiteral("-") : QString(), yearText)
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.day(), 2, 10, QChar(u'0'));
}

std::optional<QDateTime> parseDate(const QString &text)
{
    static const QRegularExpression plainDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (plainDate.match(text).hasMatch()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        return midnightUtc(day);
    }
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    // A time with an offset names an instant, which counts by its UTC day; one without an
    // offset is local and keeps its own day.
    if (moment.timeSpec() == Qt::OffsetFromUTC)
        moment = moment.toUTC();
    return dateOnly(moment);
}

} // namespace zavrin::detail
