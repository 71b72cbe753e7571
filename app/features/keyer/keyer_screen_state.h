#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zavrin {

// The Tap destination's Morse pad: the pattern keyed on the Morse keyboard. Every edit goes
// through the keyboard's pattern functions, so the pattern keeps their spacing: marks
// together, one space between letters, three between words.
class KeyerScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // As keyed, trailing gap included.
    Q_PROPERTY(QString pattern READ pattern NOTIFY patternChanged)
    // Something besides trailing spaces.
    Q_PROPERTY(bool hasPattern READ hasPattern NOTIFY patternChanged)

public:
    using QObject::QObject;

    QString pattern() const { return _pattern; }
    bool hasPattern() const;

public slots:
    void addMark(const QString &mark);
    // True when the pattern changed.
    bool addLetterGap();
    bool addWordGap();
    void backspace();
    // Replaces the whole pattern.
    void pastePattern(const QString &pattern);
    void clear();

signals:
    void patternChanged();

private:
    void _setPattern(const QString &pattern);

    QString _pattern;
};

} // namespace zavrin
