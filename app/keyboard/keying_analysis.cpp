/*
 * Turns the keyboard's keying record into figures, histograms, a tape of the last word and a
 * history by day. refreshTask() works in two stages: it computes the record's figures and emits
 * changed() before it awaits anything, then loads the day store, merges today's entry and emits
 * daysChanged(). _dayBefore and _lastRecordMarks carry over between refreshes, so refreshing a
 * growing record replaces its share of the day instead of adding it again.
 */
#include "keying_analysis.h"

#include "engine/platform_dispatcher.h"
#include "keyboard/manual_morse_keyboard_host_state.h"

#include <QVariantMap>

#include <algorithm>

namespace zavrin {

namespace {

double ms(Microseconds d)
{
    return double(d.count()) / 1000.0;
}

double idealUnits(ReadElement::Kind kind)
{
    switch (kind) {
    case ReadElement::Kind::dot:
    case ReadElement::Kind::elementGap:
        return 1;
    case ReadElement::Kind::dash:
    case ReadElement::Kind::letterGap:
        return 3;
    case ReadElement::Kind::wordGap:
        return 7;
    }
    return 1;
}

QVariantList listOf(const QList<int> &counts)
{
    QVariantList list;
    for (int c : counts)
        list.append(c);
    return list;
}

} // namespace

KeyingAnalysis::KeyingAnalysis(QObject *parent)
    : QObject(parent)
    , _time(&TimeSource::system())
    , _loadStore([] { return KeyingDayStore::load(); })
{
}

void KeyingAnalysis::setKeyboard(ManualMorseKeyboardHostState *keyboard)
{
    if (_keyboard == keyboard)
        return;
    _keyboard = keyboard;
    // The base figures belong to the previous keyboard's record; without them the next refresh
    // takes them from the store again.
    _dayBefore.reset();
    _lastRecordMarks = 0;
    emit keyboardChanged();
}

QList<ReadElement> KeyingAnalysis::_fistOf(const AdaptiveKeyingReader &reading)
{
    QList<ReadElement> fist;
    // The limit rests on the reader's own dot, because the mean dot is computed later from this
    // very result. With an 80 ms dot, gaps over 1120 ms are dropped; long marks stay.
    const double pause = pauseUnits * reading.dotMs();
    for (const ReadElement &e : reading.elements()) {
        if (!e.isMark() && ms(e.duration) > pause)
            continue;
        fist.append(e);
    }
    return fist;
}

QVariantList KeyingAnalysis::_tapeOf(const QList<ReadElement> &elements, double dotMs, double pauseMs)
{
    const auto endsWord = [pauseMs](const ReadElement &e) {
        return e.kind == ReadElement::Kind::wordGap || (!e.isMark() && ms(e.duration) > pauseMs);
    };
    // From the end, back over gaps that follow the word, then to the word gap or pause before it.
    qsizetype end = elements.size();
    while (end > 0 && !elements[end - 1].isMark())
        --end;
    // For dot, word gap, dash, element gap, dot, letter gap, end steps back to 5 and begin to 2,
    // which leaves dash, gap, dot.
    qsizetype begin = end;
    while (begin > 0 && !endsWord(elements[begin - 1]))
        --begin;
    QVariantList tape;
    // The dot is 0 when the statistics have no mean dot, and the lengths below are divided by it.
    if (dotMs <= 0)
        return tape;
    for (qsizetype i = begin; i < end; ++i) {
        const ReadElement &e = elements[i];
        tape.append(QVariantMap{{QStringLiteral("mark"), e.isMark()},
                                {QStringLiteral("units"), ms(e.duration) / dotMs},
                                {QStringLiteral("idealUnits"), idealUnits(e.kind)}});
    }
    return tape;
}

void KeyingAnalysis::refresh()
{
    PlatformDispatcher::runDetached(refreshTask());
}

QCoro::Task<> KeyingAnalysis::refreshTask()
{
    if (!_keyboard)
        co_return;
    const AdaptiveKeyingReader reading = _keyboard->keyingReading();
    const QList<ReadElement> fist = _fistOf(reading);
    _statistics = KeyingStatistics::of(fist);
    _marks = int(std::count_if(fist.begin(), fist.end(), [](const ReadElement &e) { return e.isMark(); }));
    const double dot = _statistics.meanDotMs.value_or(0);
    _markHistogram = listOf(KeyingStatistics::histogram(fist, true, dot, binUnitsValue, markBinCount));
    _gapHistogram = listOf(KeyingStatistics::histogram(fist, false, dot, binUnitsValue, gapBinCount));
    _tape = _tapeOf(reading.elements(), dot, pauseUnits * reading.dotMs());
    emit changed();

    const int recordMarks = _keyboard->keyedMarkCount();
    const bool newRecord = recordMarks < _lastRecordMarks;
    _lastRecordMarks = recordMarks;
    const QDate today = _time->currentDateTime().date();

    // The object may be destroyed while the store loads, so self is tested before members are
    // touched again.
    QPointer<KeyingAnalysis> self(this);
    std::optional<KeyingDayStore> store;
    try {
        store = co_await _loadStore();
    } catch (...) {
    }
    if (!self || !store)
        co_return;
    QList<KeyingDay> days = store->readDays();
    // Say the store holds 100 marks for today and the record grows from 20 to 30: the refreshes
    // write 120, then 130. When the record restarts at 5 marks, the base is read anew as 130 and
    // 135 is written.
    if (!_dayBefore || newRecord || _dayBefore->date != today) {
        _dayBefore = KeyingDay{today, 0, {}};
        for (const KeyingDay &day : std::as_const(days)) {
            if (day.date == today)
                _dayBefore = day;
        }
    }
    if (_marks > 0) {
        const KeyingDay day = KeyingDay::combined(*_dayBefore, KeyingDay{today, _marks, _statistics});
        days.removeIf([&](const KeyingDay &kept) { return kept.date == today; });
        days.append(day);
        _setDays(days);
        // Nothing after this wait touches the object, so it may go away during the write.
        co_await store->writeDay(day);
    } else {
        _setDays(days);
    }
}

void KeyingAnalysis::_setDays(const QList<KeyingDay> &days)
{
    QVariantList list;
    for (const KeyingDay &day : days) {
        list.append(QVariantMap{{QStringLiteral("date"), day.date},
                                {QStringLiteral("marks"), day.marks},
                                {QStringLiteral("wpm"), _figure(day.statistics.wpm)},
                                {QStringLiteral("dashDotRatio"), _figure(day.statistics.dashDotRatio)},
                                {QStringLiteral("letterGapRatio"), _figure(day.statistics.letterGapRatio)},
                                {QStringLiteral("wordGapRatio"), _figure(day.statistics.wordGapRatio)}});
    }
    _days = list;
    emit daysChanged();
}

} // namespace zavrin
