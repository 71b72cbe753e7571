// The keyboard's stores over arbitrary stored values: any of their keys may hold any value
// of any type. Reading never throws (a bad value reads as its default or as no history), and
// the recent patterns never hold more than the stored list did.
#include "fuzz_input.h"

#include "core/storage/preferences_client.h"
#include "features/keyer/keyer_pattern_history_store.h"
#include "keyboard/morse_keyboard_settings_store.h"

#include <QStringList>

#include <cstring>

using namespace zavrin;
using zavrin::fuzz::FuzzInput;

namespace {

QVariant valueFrom(FuzzInput &input)
{
    switch (input.choose(6)) {
    case 0: return QString::fromUtf8(input.field());
    case 1: {
        qint64 v = 0;
        const QByteArrayView b = input.bytes(8);
        std::memcpy(&v, b.data(), size_t(b.size()));
        return QVariant::fromValue(v);
    }
    case 2: return bool(input.byte() & 1);
    case 3: {
        QStringList list;
        for (int n = input.choose(9); n > 0; --n)
            list << QString::fromUtf8(input.field());
        return list;
    }
    case 4: return double(input.byte()) / 3.0; // a type no store writes
    default: return {};
    }
}

} // namespace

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
        values.insert(key, valueFrom(input));
    }
    const QString shown = QString::fromUtf8(QByteArrayView(data, qsizetype(size)).toByteArray().toHex());
    const auto preferences = std::make_shared<PreferencesClient>(QStringLiteral("fuzz/preferences"), values);

    const MorseKeyboardSettingsStore settings(preferences);
    // Whatever is stored, the read gives the same settings twice (no hidden state).
    FUZZ_CHECK(settings.read() == settings.read(), shown);

    const QStringList recent = KeyerPatternHistoryStore(preferences).readRecentPatterns();
    FUZZ_CHECK(recent.size() <= values.value(KeyerPatternHistoryStore::recentPatternsKey).toStringList().size(), shown);
    return 0;
}
