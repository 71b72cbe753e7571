/*
 * Keeps one line of text per day in the preferences and merges two sets of figures for a day. The
 * figures table fixes the order of the fields, and combined(), _lineOf() and _dayOf() all loop
 * over it, so a change to its order or length changes how stored lines are read. writeDay() goes
 * through readDays(), so it writes back what could be parsed.
 */
#include "keying_day_store.h"

#include "core/storage/preference_writes.h"
#include "core/storage/preferences_client.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace zavrin {

const QString KeyingDayStore::daysKey = QStringLiteral("keying.days");

namespace {

// The figures of a line, in this order after the date and the marks.
constexpr std::array<std::optional<double> KeyingStatistics::*, 8> figures = {
    &KeyingStatistics::meanDotMs,     &KeyingStatistics::wpm,          &KeyingStatistics::dashDotRatio,
    &KeyingStatistics::elementGapRatio, &KeyingStatistics::letterGapRatio, &KeyingStatistics::wordGapRatio,
    &KeyingStatistics::dotSpread,     &KeyingStatistics::dashSpread};

// A side without a value or without marks leaves the other as it is. Otherwise 20 over 100 marks
// and 14 over 50 give (2000 + 700) / 150 = 18.
std::optional<double> weighted(std::optional<double> a, int wa, std::optional<double> b, int wb)
{
    if (!a || wa <= 0)
        return b;
    if (!b || wb <= 0)
        return a;
    return (*a * wa + *b * wb) / (wa + wb);
}

} // namespace

KeyingDay KeyingDay::combined(const KeyingDay &a, const KeyingDay &b)
{
    KeyingDay day{b.date.isValid() ? b.date : a.date, a.marks + b.marks, {}};
    for (auto figure : figures)
        day.statistics.*figure = weighted(a.statistics.*figure, a.marks, b.statistics.*figure, b.marks);
    return day;
}

KeyingDayStore::KeyingDayStore(std::shared_ptr<PreferencesClient> preferences)
    : _preferences(std::move(preferences))
{
}

QCoro::Task<KeyingDayStore> KeyingDayStore::load()
{
    co_return KeyingDayStore(co_await PreferencesClient::getInstance());
}

QString KeyingDayStore::_lineOf(const KeyingDay &day)
{
    QStringList parts{day.date.toString(Qt::ISODate), QString::number(day.marks)};
    // A missing figure still takes its place as "-", since _dayOf() finds figures by position.
    // Values keep six significant digits.
    for (auto figure : figures) {
        const std::optional<double> value = day.statistics.*figure;
        parts.append(value ? QString::number(*value, 'g', 6) : QStringLiteral("-"));
    }
    return parts.join(u' ');
}

std::optional<KeyingDay> KeyingDayStore::_dayOf(const QString &line)
{
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    // Date, marks and eight figures make ten fields; a line with more or fewer is rejected whole.
    if (parts.size() != 2 + qsizetype(figures.size()))
        return std::nullopt;
    KeyingDay day;
    day.date = QDate::fromString(parts[0], Qt::ISODate);
    bool ok = false;
    day.marks = parts[1].toInt(&ok);
    if (!day.date.isValid() || !ok || day.marks < 0)
        return std::nullopt;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const QString &part = parts[qsizetype(i) + 2];
        if (part == u"-")
            continue;
        const double value = part.toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < 0)
            return std::nullopt;
        day.statistics.*figures[i] = value;
    }
    return day;
}

QList<KeyingDay> KeyingDayStore::readDays() const
{
    std::optional<QStringList> lines;
    try {
        lines = _preferences->getStringList(daysKey);
    } catch (const PreferenceTypeError &) {
        return {};
    }
    QList<KeyingDay> days;
    for (const QString &line : lines.value_or(QStringList())) {
        if (const std::optional<KeyingDay> day = _dayOf(line))
            days.append(*day);
    }
    // Days of the same date keep their stored order, as the sort is stable.
    std::stable_sort(days.begin(), days.end(), [](const KeyingDay &a, const KeyingDay &b) { return a.date < b.date; });
    return days;
}

QCoro::Task<bool> KeyingDayStore::writeDay(KeyingDay day) const
{
    // The list is read afresh here, with no suspension before the new list is handed to the
    // preferences.
    QList<KeyingDay> days = readDays();
    days.removeIf([&](const KeyingDay &kept) { return kept.date == day.date; });
    days.append(day);
    std::stable_sort(days.begin(), days.end(), [](const KeyingDay &a, const KeyingDay &b) { return a.date < b.date; });
    // The list is sorted oldest first, so the surplus comes off the front: with 91 days, the first
    // one goes.
    if (days.size() > maxDays)
        days.remove(0, days.size() - maxDays);
    QStringList lines;
    for (const KeyingDay &kept : std::as_const(days))
        lines.append(_lineOf(kept));
    return preferenceStored(_preferences->setStringList(daysKey, lines));
}

} // namespace zavrin
