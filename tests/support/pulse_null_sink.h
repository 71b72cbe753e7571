#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zavrin::testing {

// A private PulseAudio server with one null sink, so audio tests play somewhere without
// touching a real sound card. start() points PULSE_SERVER at it for this process.
class PulseNullSink {
public:
    PulseNullSink() = default;
    ~PulseNullSink();

    // Empty on success, else why no server could start (the caller skips its test).
    QString start();

private:
    QTemporaryDir _dir;
    QProcess _pulse;
};

} // namespace zavrin::testing
