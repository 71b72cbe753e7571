// The practice stores' readers over arbitrary stored values: any key of either store may hold
// any value of any type. Reads never crash; a value of the wrong type is the one error they
// may raise (PreferenceTypeError), and counts never come back negative.
#include "fuzz_input.h"

#include "core/storage/preferences_client.h"
#include "features/practice/practice_date.h"
#include "features/practice/practice_progress_store.h"

#include <QStringList>


using namespace zavrin;
using zavrin::fuzz::FuzzInput;

namespace {

// Every key the two stores read, for every mode.
QStringList storeKeys()
{
    QStringList keys;
    for (const QString &prefix : {PracticeProgressStore::listeningPrefix, PracticeProgressStore::tapPrefix}) {
        keys << prefix + u".selectedMode"_qs << prefix + u".nextQuestionHintShown"_qs;
        for (const char *field : {"currentStreak", "bestStreak", "lastPracticeDate", "history"})
            keys << prefix + u".daily."_qs + QLatin1String(field);
        for (PracticeMode mode : allPracticeModes) {
            for (const char *field : {"correct", "wrong", "currentStreak", "bestStreak", "symbolStats"})
                keys << prefix + u".progress."_qs + practiceModeName(mode) + u'.' + QLatin1String(field);
        }
    }
    return keys;
}

void readEverything(const PracticeProgressStore &store, QStringView shown)
{
    try {
        store.readMode();
    } catch (const PreferenceTypeError &) {
    }
    try {
        store.readNextQuestionHintShown();
    } catch (const PreferenceTypeError &) {
    }
    for (PracticeMode mode : allPracticeModes) {
        try {
            const PracticeProgress progress = store.read(mode);
            FUZZ_CHECK(progress.correctCount >= 0 && progress.wrongCount >= 0, shown);
            FUZZ_CHECK(progress.currentStreak >= 0 && progress.bestStreak >= 0, shown);
            // What was read writes back in a form that reads the same.
            const QString stats = detail::encodeSymbolStats(progress.symbolStats);
            FUZZ_CHECK(detail::encodeSymbolStats(detail::decodeSymbolStats(stats)) == stats, shown);
        } catch (const PreferenceTypeError &) {
        }
    }
    try {
        const PracticeDailyProgress daily = store.readDaily();
        FUZZ_CHECK(daily.currentStreak >= 0 && daily.bestStreak >= 0, shown);
        const QString history = detail::encodeDailyHistory(daily.history);
        FUZZ_CHECK(detail::encodeDailyHistory(detail::decodeDailyHistory(history)) == history, shown);
    } catch (const PreferenceTypeError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QStringList keys = storeKeys();
    FuzzInput input(data, size);

    // The decoders and the date reader on their own, over the first field.
    const QString text = QString::fromUtf8(input.field());
    detail::decodeSymbolStats(text);
    detail::decodeDailyHistory(text);
    if (const auto date = detail::parseDate(text)) {
        // A date read back from its written form is the same day.
        const auto again = detail::parseDate(detail::formatDate(*date));
        FUZZ_CHECK(again && detail::formatDate(*again) == detail::formatDate(*date), text);
    }

    QHash<QString, QVariant> values;
    while (!input.atEnd()) {
        const QString &key = keys[input.choose(int(keys.size()))];
        values.insert(key, input.storedValue(4));
    }
    const auto preferences = std::make_shared<PreferencesClient>(QStringLiteral("fuzz/preferences"), values);
    for (const QString &prefix : {PracticeProgressStore::listeningPrefix, PracticeProgressStore::tapPrefix})
        readEverything(PracticeProgressStore(preferences, prefix), text);
    return 0;
}
