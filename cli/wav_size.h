#pragma once

#include "core/morse/morse_audio_settings.h"

#include <QStringView>

#include <cstdint>

namespace zavrin::cli {

// How much sound a pattern makes, counted without building it.
struct MorseWavSize {
    std::uint64_t dataBytes = 0; // the WAV data chunk; saturates instead of wrapping
    std::uint64_t marks = 0;     // dots and dashes that sound
};

// The size of MorseToneGenerator(sampleRate).wavStream(pattern, settings) without its header,
// in one pass and no memory. Any pattern will do; the command-line tool's are normalized.
MorseWavSize wavSizeOf(QStringView normalizedPattern, const MorseAudioSettings &settings, int sampleRate);

} // namespace zavrin::cli
