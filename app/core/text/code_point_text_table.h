#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace zavrin::text {

// Remembers a pure function from one code point to a short text (a case mapping, a fold), so
// that walking a long text costs one table lookup per character once each character has been
// seen, where calling the function would build a string per character. The Basic Multilingual
// Plane is kept in pages of 256 code points, each filled the first time one of its code points
// is asked for (a script at a time); code points beyond it in a map. Usable from any thread.
class CodePointTextTable {
public:
    using Function = QString (*)(char32_t);

    explicit CodePointTextTable(Function function) : _function(function) {}
    ~CodePointTextTable();
    CodePointTextTable(const CodePointTextTable &) = delete;
    CodePointTextTable &operator=(const CodePointTextTable &) = delete;

    // The function's value for c, valid as long as the table lives.
    QStringView operator()(char32_t c) const
    {
        if (c > 0xFFFF)
            return _beyondPlane(c);
        const Page *page = _pages[c >> 8].load(std::memory_order_acquire);
        if (!page)
            page = _fill(c >> 8);
        const Entry entry = page->entries[c & 0xFF];
        return QStringView(page->pool.data() + entry.offset, qsizetype(entry.size));
    }

private:
    struct Entry {
        quint32 offset = 0;
        quint32 size = 0;
    };
    struct Page {
        std::array<Entry, 256> entries{};
        std::vector<char16_t> pool;
    };

    const Page *_fill(unsigned index) const;
    QStringView _beyondPlane(char32_t c) const;

    const Function _function;
    mutable std::array<std::atomic<const Page *>, 256> _pages{};
    mutable std::mutex _mutex;
    // Node-based, so that a view into a value stays valid while others are added.
    mutable std::unordered_map<char32_t, QString> _beyond;
};

} // namespace zavrin::text
