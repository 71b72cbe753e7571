/*
 * Keeps a short history of Morse patterns in the preferences. Reading tidies whatever is stored,
 * and adding builds on that tidied list and writes it back whole, so an addition also repairs
 * older data. The class caches no patterns itself: each call asks the preferences again.
 */
#include "keyer_pattern_history_store.h"

#include "core/morse/morse_codec.h"
#include "core/storage/preferences_client.h"

#include <utility>

namespace zavrin {

const QString KeyerPatternHistoryStore::recentPatternsKey = QStringLiteral("keyer.recentPatterns");

namespace {
// addRecentPattern() is not a coroutine itself, so its early exit needs a ready-made task that
// yields true.
QCoro::Task<bool> stored()
{
    co_return true;
}
} // namespace

KeyerPatternHistoryStore::KeyerPatternHistoryStore(std::shared_ptr<PreferencesClient> preferences)
    : _preferences(std::move(preferences))
{
}

QCoro::Task<KeyerPatternHistoryStore> KeyerPatternHistoryStore::load()
{
    co_return KeyerPatternHistoryStore(co_await PreferencesClient::getInstance());
}

QStringList KeyerPatternHistoryStore::readRecentPatterns() const
{
    std::optional<QStringList> stored;
    try {
        stored = _preferences->getStringList(recentPatternsKey);
    } catch (const PreferenceTypeError &) {
        return {};
    }
    QStringList patterns;
    if (!stored)
        return patterns;
    for (const QString &item : *stored) {
        QString pattern = MorseCodec::normalizeMorseSpacing(item);
        // Duplicates are compared after normalizing, so two spacings of one pattern count as the
        // same, and the earlier, newer entry stays.
        if (pattern.isEmpty() || patterns.contains(pattern))
            continue;
        patterns.append(std::move(pattern));
        // Counts kept patterns only; skipped entries use up no place.
        if (patterns.size() == maxRecentPatterns)
            break;
    }
    return patterns;
}

QCoro::Task<bool> KeyerPatternHistoryStore::addRecentPattern(QString pattern) const
{
    const QString added = MorseCodec::normalizeMorseSpacing(pattern);
    if (added.isEmpty())
        return stored();
    // Adding B to A, B, C gives B, A, C; adding F to A, B, C, D, E gives six, and the cut below
    // drops E.
    QStringList patterns{added};
    for (const QString &kept : readRecentPatterns()) {
        if (kept != added)
            patterns.append(kept);
    }
    if (patterns.size() > maxRecentPatterns)
        patterns.resize(maxRecentPatterns);
    return _preferences->setStringList(recentPatternsKey, patterns);
}

} // namespace zavrin
