#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

namespace zavrin {

// Gives every paragraph of a TextEdit's document a proportional line height, or a fixed one in
// pixels, which TextEdit itself cannot set; re-applied whenever the text is replaced.
class TextLineHeight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(double factor READ factor WRITE setFactor NOTIFY factorChanged)
    // When above zero, every line is this many pixels high and factor is not used.
    Q_PROPERTY(int pixels READ pixels WRITE setPixels NOTIFY pixelsChanged)

public:
    explicit TextLineHeight(QObject *parent = nullptr);

    QQuickTextDocument *document() const { return _document; }
    void setDocument(QQuickTextDocument *document);
    double factor() const { return _factor; }
    void setFactor(double factor);
    int pixels() const { return _pixels; }
    void setPixels(int pixels);

signals:
    void documentChanged();
    void factorChanged();
    void pixelsChanged();

private:
    void _apply();

    QPointer<QQuickTextDocument> _document;
    double _factor = 1.0;
    int _pixels = 0;
    bool _applying = false;
};

} // namespace zavrin
