#pragma once

#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_audio_settings.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <memory>

namespace zavrin {

// The slow, fixed-size work behind a key tone: synthesising the 120-second loop (5 MB at
// 22050 Hz) and writing it to a temporary file. It runs once per tone frequency, never per
// key press. The default worker does both on the global thread pool and resumes on the
// caller's thread, so the interface does not stall while the keyboard prepares its tone;
// tests substitute a worker that counts and answers at once.
class KeyToneWorker {
public:
    virtual ~KeyToneWorker() = default;

    // The loop tone of the settings' frequency (MorseToneGenerator::keyTone.buildTone).
    virtual QCoro::Task<QByteArray> synthesize(MorseAudioSettings settings);
    // The bytes in a fresh temporary WAV file (createMorseWavSource).
    virtual QCoro::Task<std::shared_ptr<MorseWavSource>> writeSource(QByteArray bytes);

    // The shared thread-pool worker.
    static std::shared_ptr<KeyToneWorker> background();
};

} // namespace zavrin
