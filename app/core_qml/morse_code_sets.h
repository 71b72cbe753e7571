#pragma once

#include "core/morse/morse_code_set.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zavrin {

// What views need to list and label code sets (MorseCodeSetId values, which QML sees as
// numbers): `texts.text(MorseCodeSets.labelKey(set))`
// gives a set's name in the display language, `MorseCodeSets.all` the sets in list order.
class MorseCodeSets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList all READ all CONSTANT)

public:
    using QObject::QObject;

    QVariantList all() const;
    Q_INVOKABLE static QString labelKey(zavrin::MorseCodeSetId set) { return morseCodeSetLabelKey(set); }
    // The persisted name, which element keys append ("codeTableMorseSetOption-greek").
    Q_INVOKABLE static QString name(zavrin::MorseCodeSetId set) { return morseCodeSetName(set); }
};

} // namespace zavrin
