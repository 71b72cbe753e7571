/*
 * Keeps one block format merged into a whole text document. A change of document, factor or
 * pixels, and each contentsChanged signal of the document, leads to the same apply step, which a
 * flag protects from its own signal.
 */
#include "text_line_height.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace zavrin {

TextLineHeight::TextLineHeight(QObject *parent) : QObject(parent) {}

void TextLineHeight::setDocument(QQuickTextDocument *document)
{
    if (_document == document)
        return;
    // Drops the old document's connection, so its later edits no longer trigger an apply on the
    // new one.
    if (_document && _document->textDocument())
        disconnect(_document->textDocument(), nullptr, this, nullptr);
    _document = document;
    if (_document && _document->textDocument())
        connect(_document->textDocument(), &QTextDocument::contentsChanged, this, &TextLineHeight::_apply);
    _apply();
    emit documentChanged();
}

void TextLineHeight::setFactor(double factor)
{
    if (qFuzzyCompare(factor, _factor))
        return;
    _factor = factor;
    _apply();
    emit factorChanged();
}

void TextLineHeight::setPixels(int pixels)
{
    if (pixels == _pixels)
        return;
    _pixels = pixels;
    _apply();
    emit pixelsChanged();
}

void TextLineHeight::_apply()
{
    // Changing the format changes the contents too.
    if (_applying || !_document || !_document->textDocument())
        return;
    // The merge below emits contentsChanged, which calls this method again; without the flag it
    // would recurse.
    _applying = true;
    QTextCursor cursor(_document->textDocument());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    // Proportional height is in percent: a factor of 1.5 becomes 150.
    if (_pixels > 0)
        format.setLineHeight(_pixels, QTextBlockFormat::FixedHeight);
    else
        format.setLineHeight(_factor * 100.0, QTextBlockFormat::ProportionalHeight);
    // Merging sets just the line height and leaves other paragraph properties, such as alignment,
    // as they were.
    cursor.mergeBlockFormat(format);
    _applying = false;
}

} // namespace zavrin
