// The keyboard's stores over arbitrary stored values: any of their keys may hold any value
// of any type. Reading never throws (a bad value reads as its default or as no history), and
// the recent patterns never hold more than the stored list did.
#include "fuzz_input.h"

#include "core/storage/preferences_client.h"
#include "features/keyer/keyer_pattern_history_store.h"
#include "keyboard/morse_keyboard_settings_store.h"

#include <QStringList>

using namespace zavrin;
using zavrin::fuzz::FuzzInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using detail::MorseKeyboardSettingsStore;
    static const QStringList keys{MorseKeyboardSettingsStore::inputModeKey, MorseKeyboardSettingsStore::feedbackModeKey,
                                  MorseKeyboardSettingsStore::feedbackMutedKey, MorseKeyboardSettingsStore::textSizeKey,
                                  MorseKeyboardSettingsStore::manualKeyGuideDismissedKey,
                                  KeyerPatternHistoryStore::recentPatternsKey};
    FuzzInput input(data, size);
    QHash<QString, QVariant> values;
    while (!input.atEnd()) {
        const QString &key = keys[input.choose(int(keys.size()))];
        values.insert(key, input.storedValue(9));
    }
    const QString shown = QString::fromUtf8(QByteArrayView(data, qsizetype(size)).toByteArray().toHex());
    const auto preferences = std::make_shared<PreferencesClient>(QStringLiteral("fuzz/preferences"), values);

    // Whatever is stored, reading the settings gives settings: an exception escaping here is
    // the failure libFuzzer reports.
    MorseKeyboardSettingsStore(preferences).read();

    const QStringList recent = KeyerPatternHistoryStore(preferences).readRecentPatterns();
    FUZZ_CHECK(recent.size() <= values.value(KeyerPatternHistoryStore::recentPatternsKey).toStringList().size(), shown);
    return 0;
}
