/*
 * Cuts the text into lines and shows blocks of them as list rows around the visible range. A new
 * text or width goes through _wrap(), which rebuilds the line starts and then calls _updateRows();
 * scrolling calls only the latter. _updateRows() works out which blocks are wanted and changes the
 * existing rows to match, so that _firstBlock and _rowTexts describe one consecutive run of
 * blocks. The row texts are copies and go stale unless _updateRows() follows each change of the
 * line starts.
 */
#include "morse_output_lines.h"

#include <algorithm>

namespace zavrin {

MorseOutputLines::MorseOutputLines(QObject *parent)
    : QAbstractListModel(parent)
{
}

void MorseOutputLines::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    _wrap();
    emit textChanged();
}

void MorseOutputLines::setColumns(int columns)
{
    // At least one column: with 0, the cut in _wrap() would not move forward and its loop would
    // never end.
    columns = std::max(columns, 1);
    if (columns == _columns)
        return;
    _columns = columns;
    _wrap();
}

void MorseOutputLines::setFirstVisibleLine(int line)
{
    line = std::max(line, 0);
    if (line == _firstVisibleLine)
        return;
    _firstVisibleLine = line;
    emit visibleLinesChanged();
    _updateRows();
}

void MorseOutputLines::setVisibleLineCount(int count)
{
    count = std::max(count, 0);
    if (count == _visibleLineCount)
        return;
    _visibleLineCount = count;
    emit visibleLinesChanged();
    _updateRows();
}

void MorseOutputLines::_wrap()
{
    // One pass over the text, each character read at most twice: a line takes the symbols that
    // fit, then the spaces after the last of them.
    const qsizetype n = _text.size();
    const char16_t *const units = reinterpret_cast<const char16_t *>(_text.constData());
    _lineStarts.clear();
    qsizetype lineStart = 0;
    while (lineStart < n) {
        _lineStarts.append(lineStart);
        // Stays -1 until one whole symbol has fitted on the line.
        qsizetype fitEnd = -1;
        qsizetype at = lineStart;
        while (true) {
            while (at < n && units[at] == u' ')
                ++at;
            if (at == n)
                break;
            qsizetype end = at;
            while (end < n && units[end] != u' ')
                ++end;
            // Spaces before and between symbols count towards the width, those after the last one
            // do not. With 5 columns ".- -... -.-." breaks before each symbol, with line starts 0,
            // 3 and 8, as the first two symbols together would need 7.
            if (end - lineStart > _columns)
                break;
            fitEnd = end;
            at = end;
        }
        if (fitEnd < 0) {
            // Nothing fits whole: the line is cut at its width (spaces first, if it starts with them).
            qsizetype next = lineStart;
            while (next < n && units[next] == u' ')
                ++next;
            // Moves on by at least one character, since columns is at least 1. With 4 columns a
            // run of six dots is cut into 4 and 2; a text of spaces alone becomes a single line.
            lineStart = std::max(next, std::min(lineStart + _columns, n));
            continue;
        }
        while (fitEnd < n && units[fitEnd] == u' ')
            ++fitEnd;
        lineStart = fitEnd;
    }
    emit linesChanged();
    _updateRows();
}

QString MorseOutputLines::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return {};
    const qsizetype start = _lineStarts[index];
    // A line ends where the next one starts, so its trailing spaces belong to it.
    const qsizetype end = index + 1 < lineCount() ? _lineStarts[index + 1] : _text.size();
    return _text.mid(start, end - start);
}

QString MorseOutputLines::_blockText(int block) const
{
    const int first = block * linesPerBlock;
    const int end = std::min(first + linesPerBlock, lineCount());
    QString out;
    if (first >= end)
        return out;
    const qsizetype from = _lineStarts[first];
    const qsizetype to = end < lineCount() ? _lineStarts[end] : _text.size();
    // Room for the characters and one break per line, one more than is needed.
    out.reserve(to - from + (end - first));
    for (int i = first; i < end; ++i) {
        if (i > first)
            out.append(u'\n');
        const qsizetype start = _lineStarts[i];
        const qsizetype stop = i + 1 < lineCount() ? _lineStarts[i + 1] : _text.size();
        out.append(QStringView(_text).sliced(start, stop - start));
    }
    return out;
}

void MorseOutputLines::_updateRows()
{
    const int blocks = _blockCount();
    int first = 0;
    int end = 0;
    if (blocks > 0) {
        // One spare block before the visible ones. The clamp also covers a scroll position past
        // the end, as when the text has just become shorter.
        first = std::clamp(_firstVisibleLine / linesPerBlock - 1, 0, blocks - 1);
        const int lastVisible = _firstVisibleLine + std::max(_visibleLineCount, 1) - 1;
        end = std::clamp(lastVisible / linesPerBlock + 2, first + 1, blocks);
    }
    const int oldFirst = _firstBlock;
    const int oldEnd = endBlock();
    // The ranges are half open, so ones that merely touch share no block. Past this test at least
    // one old row stays.
    if (end <= oldFirst || first >= oldEnd || oldFirst == oldEnd) {
        // Nothing in common: the view makes the new rows from scratch.
        beginResetModel();
        _firstBlock = first;
        _rowTexts.clear();
        for (int b = first; b < end; ++b)
            _rowTexts.append(_blockText(b));
        endResetModel();
        return;
    }
    // Rows that leave, then rows that come; the rows that stay keep their items.
    if (first > oldFirst) {
        beginRemoveRows({}, 0, first - oldFirst - 1);
        _rowTexts.remove(0, first - oldFirst);
        // Moves together with the removed rows, since endBlock() and data() count from it.
        _firstBlock = first;
        endRemoveRows();
    }
    if (end < endBlock()) {
        beginRemoveRows({}, end - _firstBlock, endBlock() - _firstBlock - 1);
        _rowTexts.resize(end - _firstBlock);
        endRemoveRows();
    }
    // The rows that stay show what their blocks hold now.
    for (int row = 0; row < _rowTexts.size(); ++row) {
        QString text = _blockText(_firstBlock + row);
        // Comparing first spares the view a new layout of blocks whose text is the same.
        if (text != _rowTexts[row]) {
            _rowTexts[row] = std::move(text);
            const QModelIndex changed = index(row);
            // firstLineRole is left out because it depends only on the block number, which a
            // staying row keeps.
            emit dataChanged(changed, changed, {blockTextRole, blockLineCountRole});
        }
    }
    if (first < _firstBlock) {
        beginInsertRows({}, 0, _firstBlock - first - 1);
        // Goes from the nearest block downwards, because each prepend puts its text in front of
        // the one before.
        for (int b = _firstBlock - 1; b >= first; --b)
            _rowTexts.prepend(_blockText(b));
        _firstBlock = first;
        endInsertRows();
    }
    if (end > endBlock()) {
        const int oldRowEnd = endBlock();
        beginInsertRows({}, oldRowEnd - _firstBlock, end - _firstBlock - 1);
        for (int b = oldRowEnd; b < end; ++b)
            _rowTexts.append(_blockText(b));
        endInsertRows();
    }
}

int MorseOutputLines::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none to report.
    return parent.isValid() ? 0 : int(_rowTexts.size());
}

QVariant MorseOutputLines::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _rowTexts.size())
        return {};
    const int block = _firstBlock + index.row();
    switch (role) {
    case blockTextRole: return _rowTexts[index.row()];
    case firstLineRole: return block * linesPerBlock;
    // The last block may be short: of 70 lines, block 2 holds 70 - 64 = 6.
    case blockLineCountRole: return std::min(linesPerBlock, lineCount() - block * linesPerBlock);
    default: return {};
    }
}

QHash<int, QByteArray> MorseOutputLines::roleNames() const
{
    return {
        {blockTextRole, "blockText"},
        {firstLineRole, "firstLine"},
        {blockLineCountRole, "blockLineCount"},
    };
}

} // namespace zavrin
