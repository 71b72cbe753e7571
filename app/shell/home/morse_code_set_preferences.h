#pragma once

#include "core/morse/morse_code_set.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

#include <optional>

namespace zavrin {

// The code sets the user chose, kept across runs: the translator's and the code table's
// sets (both fall back to the older single key), and the pinned sets of the translator's
// picker. After every install, upgrade or downgrade the translator starts once with
// International. Each value is published to crash reporting.
class MorseCodeSetPreferences : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    MorseCodeSetId translator() const { return _translator; }
    MorseCodeSetId codeTable() const { return _codeTable; }
    // In pinning order; never International.
    const QList<MorseCodeSetId> &pinned() const { return _pinned; }

    // Publishes the current values to crash reporting.
    void publish() const;
    // The three loads; a load that fails is reported and leaves its value.
    QCoro::Task<> loadTranslator();
    QCoro::Task<> loadCodeTable();
    QCoro::Task<> loadPinned();

    // Each change is stored at once; an unchanged value stores nothing.
    void changeTranslator(MorseCodeSetId id);
    void changeCodeTable(MorseCodeSetId id);
    void pin(MorseCodeSetId id);
    void unpin(MorseCodeSetId id);

signals:
    void translatorChanged();
    void codeTableChanged();
    void pinnedChanged();

private:
    QCoro::Task<> _loadTranslator();
    QCoro::Task<> _loadCodeTable();
    QCoro::Task<> _loadPinned();
    static QCoro::Task<std::optional<QString>> _currentVersionStamp();
    void _publishTranslator() const;
    void _publishCodeTable() const;
    void _setPinned(QList<MorseCodeSetId> pinned);

    MorseCodeSetId _translator = MorseCodeSetId::international;
    MorseCodeSetId _codeTable = MorseCodeSetId::international;
    QList<MorseCodeSetId> _pinned;
};

} // namespace zavrin
