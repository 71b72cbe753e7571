#pragma once

#include "plugin_registry.h"

#include <nlohmann/json.hpp>

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace zavrin::host {

// The key-value store: one JSON file of typed values (text, integer, bool, list of
// texts). Every write replaces the file atomically, so a crash mid-write leaves the old
// file whole. Other processes may use the same file (a second window, a sync tool, a hand
// edit): every call takes a lock file beside the store ("<store>.lock"; one left by a
// process that died is taken over), reads the file again when its bytes changed since this
// process last saw them, and a write applies only its own key on top of what is there, so
// nobody's writes are lost and getAll always answers what the file holds. A file that cannot be read back is set aside under a new name, never
// deleted, and the store starts empty. A file that holds some values of other types (a
// real number, null, an object) keeps its other values: a copy of it is set aside, the bad
// keys read as values of the wrong type, and the next write leaves them out.
class PreferencesPlugin final : public HostPlugin {
public:
    static const QString channelName;

    // The file in the app data directory.
    static QString defaultFilePath();
    static void registerWith(PluginRegistrar &registrar);

    explicit PreferencesPlugin(QString filePath);
    ~PreferencesPlugin() override;

    // The storable values (text, integer, bool, list of texts) of a file's contents, or nullopt
    // when they are not a JSON object and the file counts as corrupt; the values of other types
    // go to `unstorable` when given. Pure.
    static std::optional<nlohmann::ordered_json> readValues(QByteArrayView bytes,
                                                            nlohmann::ordered_json *unstorable = nullptr);

    // Where a corrupt file was moved or copied to, empty when none was.
    const QString &setAsidePath() const noexcept { return _setAsidePath; }

    // Called after half of the new file is written and before it replaces the old one;
    // lets a test end the process there.
    static void setMidWriteHookForTesting(std::function<void()> hook);

private:
    QVariant _handle(const QString &method, const QVariant &arguments);
    // Reads the file into _values/_unstorable when it changed since it was last read; call
    // with the lock held.
    void _refresh();
    void _removeStaleTemporaryFiles() const;
    QString _setAsideName() const;
    bool _save(const nlohmann::ordered_json &values);

    QString _filePath;
    QString _setAsidePath;
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
    // Values of the file as found that no typed write could have stored, until the next
    // write (which leaves them out of the file).
    nlohmann::ordered_json _unstorable = nlohmann::ordered_json::object();
    // The file's bytes as this process last read or wrote them; nullopt when there was none.
    std::optional<QByteArray> _lastBytes;
    bool _temporaryFilesChecked = false;
};

} // namespace zavrin::host
