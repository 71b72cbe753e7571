#pragma once

#include "plugin_registry.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>

#include <memory>

namespace zavrin::host {

// Answers the audio channel without Qt Multimedia in the program: the audio plugin lives in a
// library of its own (zavrin_audio_plugin), loaded on the first call on the channel, which it
// then answers itself. Qt Multimedia and what it pulls in (PulseAudio, codecs) would otherwise
// take a good part of every start, sound or not.
class AudioPlayerPluginLoader final : public HostPlugin {
public:
    static void registerWith(PluginRegistrar &registrar);
    // The library where the program's layout puts it (ProgramLayout).
    static QString defaultLibraryPath();

    explicit AudioPlayerPluginLoader(QString libraryPath = defaultLibraryPath());
    ~AudioPlayerPluginLoader() override;

    bool isLoaded() const { return _plugin != nullptr; }

private:
    QCoro::Task<QVariant> _loadAndForward(QString method, QVariant arguments);

    QString _libraryPath;
    std::unique_ptr<HostPlugin> _plugin;
};

} // namespace zavrin::host
