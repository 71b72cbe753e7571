#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

namespace zavrin {

// A map from text keys that iterates in the order the keys were first inserted. The practice
// records keep their symbols and days in this order and write them to storage in it.
// Assigning to an existing key keeps its place.
template <typename V>
class InsertionOrderedMap {
public:
    using Entry = std::pair<QString, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(std::initializer_list<Entry> entries)
    {
        for (const Entry &entry : entries)
            insertOrAssign(entry.first, entry.second);
    }

    const V *find(const QString &key) const
    {
        const auto it = _index.constFind(key);
        return it == _index.cend() ? nullptr : &_entries[std::size_t(*it)].second;
    }
    bool contains(const QString &key) const { return _index.contains(key); }
    V value(const QString &key, const V &fallback = V{}) const
    {
        const V *found = find(key);
        return found ? *found : fallback;
    }

    void insertOrAssign(const QString &key, V value)
    {
        const auto it = _index.constFind(key);
        if (it != _index.cend()) {
            _entries[std::size_t(*it)].second = std::move(value);
            return;
        }
        _index.insert(key, qsizetype(_entries.size()));
        _entries.emplace_back(key, std::move(value));
    }

    qsizetype size() const { return qsizetype(_entries.size()); }
    bool isEmpty() const { return _entries.empty(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    QStringList keys() const
    {
        QStringList result;
        result.reserve(size());
        for (const Entry &entry : _entries)
            result.append(entry.first);
        return result;
    }

    // Equal when the same entries come in the same order.
    friend bool operator==(const InsertionOrderedMap &a, const InsertionOrderedMap &b)
    {
        return a._entries == b._entries;
    }

private:
    std::vector<Entry> _entries;
    QHash<QString, qsizetype> _index;
};

} // namespace zavrin
