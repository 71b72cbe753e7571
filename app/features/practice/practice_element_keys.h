#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zavrin {

namespace detail {
// The element name under a screen's prefix: the name itself for no prefix, otherwise the
// prefix followed by the name with its first letter in upper case ("typing" and
// "dailyStreakStat" give "typingDailyStreakStat").
QString prefixedKey(const QString &prefix, const QString &name);
// No name at all for no prefix (an empty text), otherwise prefixedKey.
QString optionalPrefixedKey(const QString &prefix, const QString &name);
// The reset button keeps the listening practice's older name when there is no prefix.
QString resetProgressButtonKey(const QString &prefix);
} // namespace detail

// The element names (objectNames) of the views that listening and tap practice share; each
// screen passes its own prefix: none for listening, "typing" for tap.
class PracticeElementKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString prefixedKey(const QString &prefix, const QString &name) const
    {
        return detail::prefixedKey(prefix, name);
    }
    Q_INVOKABLE QString optionalPrefixedKey(const QString &prefix, const QString &name) const
    {
        return detail::optionalPrefixedKey(prefix, name);
    }
    Q_INVOKABLE QString resetProgressButtonKey(const QString &prefix) const
    {
        return detail::resetProgressButtonKey(prefix);
    }
};

} // namespace zavrin
