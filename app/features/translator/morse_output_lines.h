#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zavrin {

// The translator's Morse output cut into lines for a monospace font and handed to the view a
// block of lines at a time, and only the blocks on the screen (with one to spare on each side):
// a text item holding the whole output of a long text takes seconds to lay out at every change
// and gigabytes of memory. Lines break after the spaces between symbols; a symbol longer than a
// line (never in Morse) is cut. Each line keeps the spaces it ends with, so a block's lines
// joined again are exactly that part of the output.
class MorseOutputLines : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Characters per line, from the view's width and its font.
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY linesChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY linesChanged)
    // The lines on the screen: from firstVisibleLine, visibleLineCount of them.
    Q_PROPERTY(int firstVisibleLine READ firstVisibleLine WRITE setFirstVisibleLine NOTIFY visibleLinesChanged)
    Q_PROPERTY(int visibleLineCount READ visibleLineCount WRITE setVisibleLineCount NOTIFY visibleLinesChanged)

public:
    static constexpr int linesPerBlock = 32;

    enum Role {
        blockTextRole = Qt::UserRole + 1, // the block's lines, joined by line breaks
        firstLineRole,                    // index of its first line in the output
        blockLineCountRole,
    };

    explicit MorseOutputLines(QObject *parent = nullptr);

    QString text() const { return _text; }
    void setText(const QString &text);
    int columns() const { return _columns; }
    void setColumns(int columns);
    int lineCount() const { return int(_lineStarts.size()); }
    int firstVisibleLine() const { return _firstVisibleLine; }
    void setFirstVisibleLine(int line);
    int visibleLineCount() const { return _visibleLineCount; }
    void setVisibleLineCount(int count);

    // The output's lines as the view shows them, each with the spaces it ends with.
    QString line(int index) const;
    // The blocks that have rows now: the first and one past the last.
    int firstBlock() const { return _firstBlock; }
    int endBlock() const { return _firstBlock + int(_rowTexts.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void textChanged();
    void linesChanged();
    void visibleLinesChanged();

private:
    void _wrap();
    int _blockCount() const { return (lineCount() + linesPerBlock - 1) / linesPerBlock; }
    QString _blockText(int block) const;
    void _updateRows();

    QString _text;
    int _columns = 40;
    QList<qsizetype> _lineStarts; // where each line starts in _text
    int _firstVisibleLine = 0;
    int _visibleLineCount = 64;
    // The rows: consecutive blocks from _firstBlock, with the text each row shows now.
    int _firstBlock = 0;
    QList<QString> _rowTexts;
};

} // namespace zavrin
