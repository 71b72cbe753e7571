#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace zavrin::detail {

// A calendar date is held as midnight UTC of that day, so that two dates always differ by whole
// days and no daylight-saving change can shift one.

// The calendar day of a moment as it is expressed: a local time gives the local day (pass the
// device's local time), a date value gives its own day.
QDateTime dateOnly(const QDateTime &moment);

// The date key: year padded to at least four digits, then -MM-DD (0987-01-05).
QString formatDate(const QDateTime &date);

// An ISO 8601 date or date-time reduced to its calendar date; a plain date key is that day.
// nullopt when the text does not parse.
std::optional<QDateTime> parseDate(const QString &text);

} // namespace zavrin::detail
