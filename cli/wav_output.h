#pragma once

#include "core/morse/morse_audio_settings.h"

#include <QString>

namespace zavrin::cli {

// Writes a pattern in canonical spacing (normalizeMorseSpacing) as a WAV file, streamed in
// blocks; "-" writes to standard output. A file is written beside its final name and renamed
// when complete, so a failed run leaves nothing half-written. A sound too long for one file or
// with nothing to sound is refused before anything is written. Problems go to stderr as
// "zavrin-morse COMMAND: ..."; answers the exit status. `what` names the source in the message
// when nothing sounds ("the pattern").
int writeWavFile(const QString &command, const QString &output, const QString &pattern,
                 const MorseAudioSettings &settings, int sampleRate, const QString &what);

} // namespace zavrin::cli
