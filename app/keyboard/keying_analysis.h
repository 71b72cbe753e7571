#pragma once

#include "core/keyer/adaptive_keying_reader.h"
#include "core/time/time_source.h"
#include "keyboard/keying_day_store.h"
#include "keyboard/manual_morse_keyboard_host_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zavrin {

class ManualMorseKeyboardHostState;

// What the analysis view shows of a keyboard's keying record: the fist's figures (speed,
// dash:dot and gap ratios, spreads), histograms of marks and gaps in units of the learner's
// mean dot, the last keyed word beside its ideal timing, and the figures of the days before.
// refresh() reads the record as it stands and keeps today's figures in the day store.
//
// A figure is undefined (QML) when its kind was never keyed. Pauses longer than pauseUnits
// dots (the learner stopped, or went away) are no part of the fist and are left out.
class KeyingAnalysis : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zavrin::ManualMorseKeyboardHostState *keyboard READ keyboard WRITE setKeyboard NOTIFY keyboardChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    Q_PROPERTY(int markCount READ markCount NOTIFY changed)
    Q_PROPERTY(QVariant wpm READ wpm NOTIFY changed)
    Q_PROPERTY(QVariant dashDotRatio READ dashDotRatio NOTIFY changed)
    Q_PROPERTY(QVariant elementGapRatio READ elementGapRatio NOTIFY changed)
    Q_PROPERTY(QVariant letterGapRatio READ letterGapRatio NOTIFY changed)
    Q_PROPERTY(QVariant wordGapRatio READ wordGapRatio NOTIFY changed)
    Q_PROPERTY(QVariant dotSpread READ dotSpread NOTIFY changed)
    Q_PROPERTY(QVariant dashSpread READ dashSpread NOTIFY changed)
    // Counts per bin of binUnits dots from 0; the last bin takes everything longer.
    Q_PROPERTY(QVariantList markHistogram READ markHistogram NOTIFY changed)
    Q_PROPERTY(QVariantList gapHistogram READ gapHistogram NOTIFY changed)
    Q_PROPERTY(double binUnits READ binUnits CONSTANT)
    // The last word: {mark: bool, units: keyed length in dots, idealUnits: 1, 3 or 7}.
    Q_PROPERTY(QVariantList tape READ tape NOTIFY changed)
    // Oldest first: {date, marks, wpm, dashDotRatio, letterGapRatio, wordGapRatio}.
    Q_PROPERTY(QVariantList days READ days NOTIFY daysChanged)

public:
    static constexpr double binUnitsValue = 0.5;
    static constexpr int markBinCount = 12; // up to 6 dots
    static constexpr int gapBinCount = 20;  // up to 10 dots
    static constexpr double pauseUnits = 14;

    using StoreLoader = std::function<QCoro::Task<KeyingDayStore>()>;

    explicit KeyingAnalysis(QObject *parent = nullptr);

    void setTimeSource(TimeSource &time) { _time = &time; }
    void setStoreLoader(StoreLoader loader) { _loadStore = std::move(loader); }

    ManualMorseKeyboardHostState *keyboard() const { return _keyboard; }
    void setKeyboard(ManualMorseKeyboardHostState *keyboard);

    bool hasData() const { return _marks > 0; }
    int markCount() const { return _marks; }
    QVariant wpm() const { return _figure(_statistics.wpm); }
    QVariant dashDotRatio() const { return _figure(_statistics.dashDotRatio); }
    QVariant elementGapRatio() const { return _figure(_statistics.elementGapRatio); }
    QVariant letterGapRatio() const { return _figure(_statistics.letterGapRatio); }
    QVariant wordGapRatio() const { return _figure(_statistics.wordGapRatio); }
    QVariant dotSpread() const { return _figure(_statistics.dotSpread); }
    QVariant dashSpread() const { return _figure(_statistics.dashSpread); }
    QVariantList markHistogram() const { return _markHistogram; }
    QVariantList gapHistogram() const { return _gapHistogram; }
    double binUnits() const { return binUnitsValue; }
    QVariantList tape() const { return _tape; }
    QVariantList days() const { return _days; }
    const KeyingStatistics &statistics() const { return _statistics; }

    // Reads the keyboard's record and keeps today's figures; the returned task completes
    // when they are stored (or the store failed).
    Q_INVOKABLE void refresh();
    QCoro::Task<> refreshTask();

    // The elements the figures are taken from: the reading without pauses.
    static QList<ReadElement> _fistOf(const AdaptiveKeyingReader &reading);
    // The last word keyed, with each element's ideal length.
    // The last word of the elements as read, pauses included: a pause ends a word as a word
    // gap does.
    static QVariantList _tapeOf(const QList<ReadElement> &elements, double dotMs, double pauseMs);

signals:
    void keyboardChanged();
    void changed();
    void daysChanged();

private:
    static QVariant _figure(const std::optional<double> &value) { return value ? QVariant(*value) : QVariant(); }
    void _setDays(const QList<KeyingDay> &days);

    TimeSource *_time;
    StoreLoader _loadStore;
    QPointer<ManualMorseKeyboardHostState> _keyboard;
    KeyingStatistics _statistics;
    int _marks = 0;
    QVariantList _markHistogram;
    QVariantList _gapHistogram;
    QVariantList _tape;
    QVariantList _days;
    // Today's figures before this record began, and the marks the record had when last seen
    // (fewer now: a new record, whose figures add to the day anew).
    std::optional<KeyingDay> _dayBefore;
    int _lastRecordMarks = 0;
};

} // namespace zavrin
