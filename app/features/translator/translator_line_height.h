#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

namespace zavrin {

// Gives every paragraph of a TextEdit's document a proportional line height, which
// TextEdit itself cannot set; re-applied whenever the text is replaced.
class TranslatorLineHeight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(double factor READ factor WRITE setFactor NOTIFY factorChanged)

public:
    explicit TranslatorLineHeight(QObject *parent = nullptr);

    QQuickTextDocument *document() const { return _document; }
    void setDocument(QQuickTextDocument *document);
    double factor() const { return _factor; }
    void setFactor(double factor);

signals:
    void documentChanged();
    void factorChanged();

private:
    void _apply();

    QPointer<QQuickTextDocument> _document;
    double _factor = 1.0;
    bool _applying = false;
};

} // namespace zavrin
