/*
 * Fills the table on demand under one mutex, while lookups of pages already published take no
 * lock. _fill completes a page before its pointer becomes visible, and _beyondPlane does all its
 * work under the lock. Pages and map entries stay unchanged until the destructor.
 */
#include "code_point_text_table.h"

namespace zavrin::text {

CodePointTextTable::~CodePointTextTable()
{
    for (auto &page : _pages)
        delete page.load(std::memory_order_relaxed);
}

const CodePointTextTable::Page *CodePointTextTable::_fill(unsigned index) const
{
    const std::lock_guard lock(_mutex);
    if (const Page *page = _pages[index].load(std::memory_order_acquire))
        return page; // filled by another thread meanwhile
    auto *page = new Page;
    for (char32_t low = 0; low < 256; ++low) {
        const QString value = _function(char32_t(index << 8) | low);
        // Offsets rather than pointers, since pool can still move while it grows: first texts of 1
        // and 2 units get {0, 1} and {1, 2}.
        page->entries[low] = {quint32(page->pool.size()), quint32(value.size())};
        page->pool.insert(page->pool.end(), value.utf16(), value.utf16() + value.size());
    }
    page->pool.shrink_to_fit();
    // Release pairs with the acquire loads: a reader that sees the pointer sees the filled page
    // too.
    _pages[index].store(page, std::memory_order_release);
    return page;
}

QStringView CodePointTextTable::_beyondPlane(char32_t c) const
{
    const std::lock_guard lock(_mutex);
    auto it = _beyond.find(c);
    if (it == _beyond.end())
        it = _beyond.emplace(c, _function(c)).first;
    return it->second;
}

} // namespace zavrin::text
