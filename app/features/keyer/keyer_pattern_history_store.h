#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

namespace zavrin {

class PreferencesClient;

// The patterns last played on the keyer screen, under "keyer.recentPatterns": newest first,
// spacing normalized, no duplicates, at most five. Stored data that breaks these rules (a
// longer list, duplicates, odd spacing) is read in that shape anyway; a value of another
// type reads as an empty history, which the next addition replaces.
class KeyerPatternHistoryStore {
public:
    static const QString recentPatternsKey;
    static constexpr int maxRecentPatterns = 5;

    explicit KeyerPatternHistoryStore(std::shared_ptr<PreferencesClient> preferences);

    // A store over the shared preferences instance; fails with the platform's error when the
    // preferences store cannot be opened.
    static QCoro::Task<KeyerPatternHistoryStore> load();

    QStringList readRecentPatterns() const;

    // Puts the pattern first (moving it there when it is already kept) and drops the oldest
    // beyond five. True when stored, or when the pattern is empty and nothing needed
    // storing; false when the preferences store could not store it. Fails with the
    // platform's error when the channel call fails.
    QCoro::Task<bool> addRecentPattern(QString pattern) const;

private:
    std::shared_ptr<PreferencesClient> _preferences;
};

} // namespace zavrin
