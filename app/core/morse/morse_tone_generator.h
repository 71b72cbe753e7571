#pragma once

#include "morse_audio_settings.h"
#include "morse_playback_segment.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zavrin {

// Thrown instead of building a WAV file whose sizes do not fit the format's 32-bit size
// fields (about 13.5 hours of sound at 44100 Hz). It is thrown before any sample memory is
// allocated. Whoever plays the result reports it like any other playback failure; the
// command-line tool reports it as bad input.
class MorseWavTooLargeError : public std::runtime_error {
public:
    explicit MorseWavTooLargeError(std::uint64_t fileBytes);

    // The length the file would have had.
    std::uint64_t fileBytes() const { return _fileBytes; }

private:
    std::uint64_t _fileBytes;
};

// Walks a pattern's tone and silence segments one at a time: exactly the list
// MorseToneGenerator::buildSegments returns (which is built from it), without storing it. Reads
// the pattern as MorseCodec::normalizeMorseSpacing would leave it, without making that copy,
// and holds only the pattern and a few counters, so a long text's sound can be made as it
// plays. A copy shares the pattern and walks on from where the original stands.
class MorseSegmentCursor {
public:
    // Walks nothing.
    MorseSegmentCursor() = default;
    // Shares the pattern's text.
    MorseSegmentCursor(QString pattern, const MorseAudioSettings &settings);

    // The next segment; nullopt once the pattern is done.
    std::optional<MorsePlaybackSegment> next();

private:
    QString _pattern;
    MorseTiming _timing{};
    qsizetype _index = 0;
    bool _anyTone = false;
    // The tone that follows the gap next() just returned.
    std::optional<MorsePlaybackSegment> _toneAfterGap;
};

// The WAV file of a list of segments, produced piece by piece: a caller can stream hours of
// sound to disk in small blocks, and gets exactly the bytes MorseToneGenerator::buildWav
// returns (buildWav reads this stream in one piece). Mono, 16-bit PCM; every tone starts at
// phase 0 and fades in and out over 5 ms; silences are zero samples.
class MorseWavStream {
public:
    // The largest data chunk the format can describe: its RIFF size field holds 36 + this.
    static constexpr std::uint64_t maxDataBytes = 0xFFFFFFFFull - 36;
    static constexpr int headerBytes = 44;

    // Throws MorseWavTooLargeError when the data would pass maxDataBytes. An empty segment
    // list gives an empty stream, not even a header.
    MorseWavStream(QList<MorsePlaybackSegment> segments, int frequencyHz, int sampleRate);
    // The same from a cursor: the segments are walked once up front to size the file, storing
    // nothing, and again as the bytes are read.
    MorseWavStream(MorseSegmentCursor segments, int frequencyHz, int sampleRate);

    // Header and data; 0 for an empty segment list.
    std::uint64_t size() const { return _size; }
    std::uint64_t position() const { return _position; }
    // The 44 header bytes, whatever has been read; empty for an empty segment list.
    QByteArray header() const;
    bool atEnd() const { return _position >= _size; }

    // Writes the next bytes, at most maxBytes, to out; returns how many (0 at the end).
    std::uint64_t read(char *out, std::uint64_t maxBytes);

private:
    // The segments still to come: from a list or from a cursor.
    struct Walk {
        QList<MorsePlaybackSegment> list;
        qsizetype listIndex = 0;
        MorseSegmentCursor cursor;
        std::optional<MorsePlaybackSegment> next();
    };

    MorseWavStream(Walk walk, int frequencyHz, int sampleRate);
    void _writeToneBytes(char *out, std::int64_t sampleCount, std::uint64_t byteOffset, std::uint64_t byteCount);

    Walk _walk;
    int _frequencyHz;
    int _sampleRate;
    std::uint64_t _size = 0;
    char _header[headerBytes] = {};

    std::uint64_t _position = 0;
    // The segment being read: whether it sounds, its samples and the bytes of it already read.
    bool _haveSegment = false;
    bool _segmentIsTone = false;
    std::int64_t _segmentSamples = 0;
    std::uint64_t _segmentOffset = 0;

    // Tones of equal length are identical, so a length that sounds more than once is
    // synthesised once and copied; a length that sounds once is written in place. A pattern
    // has two tone lengths, so these stay tiny whatever its length.
    QHash<std::int64_t, int> _toneOccurrences;
    QHash<std::int64_t, QByteArray> _toneCache;
};

// Turns Morse patterns into timed tone and silence segments and into WAV files.
class MorseToneGenerator {
public:
    // Pattern playback, and the timing of vibration and flash.
    static const MorseToneGenerator playback;
    // The key tone controllers' sustained tone.
    static const MorseToneGenerator keyTone;

    static constexpr int keyToneSeconds = 120;

    explicit constexpr MorseToneGenerator(int sampleRate) : _sampleRate(sampleRate) {}

    constexpr int sampleRate() const { return _sampleRate; }

    // Timed by settings.timing(): dot 1 unit, dash 3, 1 between the marks of a letter, then
    // the letter and word gaps (3 and 7 units unless stretched). The pattern's spacing is
    // normalized first; characters other than "." and "-" are ignored, and letters and words
    // left without marks add no gap. Starts and ends with a tone, or is empty.
    static QList<MorsePlaybackSegment> buildSegments(QStringView pattern, const MorseAudioSettings &settings);

    // The complete WAV file of buildSegments(pattern, settings), allocated once at its final
    // size; empty when there is nothing to sound. Throws MorseWavTooLargeError.
    QByteArray buildWav(QStringView pattern, const MorseAudioSettings &settings) const;

    // The same bytes as buildWav, to be read block by block; holds the pattern: a QString is
    // shared, a view copied. Throws MorseWavTooLargeError.
    MorseWavStream wavStream(QString pattern, const MorseAudioSettings &settings) const;
    MorseWavStream wavStream(QStringView pattern, const MorseAudioSettings &settings) const
    {
        return wavStream(pattern.toString(), settings);
    }

    // One plain tone of keyToneSeconds, started and stopped by its user.
    QByteArray buildTone(const MorseAudioSettings &settings) const;

    // The letter with every character other than "." and "-" removed.
    static QString _validMarks(QStringView letter);

private:
    QByteArray _buildWavFromSegments(QList<MorsePlaybackSegment> segments, const MorseAudioSettings &settings) const;

    int _sampleRate;
};

inline constexpr MorseToneGenerator MorseToneGenerator::playback{44100};
inline constexpr MorseToneGenerator MorseToneGenerator::keyTone{22050};

namespace detail {
// Samples [first, last) of one tone of sampleCount samples, as signed 16-bit little-endian
// into out (2 bytes per sample).
void writeToneSamples(char *out, int frequencyHz, int sampleRate, std::int64_t sampleCount, std::int64_t first,
                      std::int64_t last);

// round(sampleRate × duration), halves away from zero; 0 for a negative duration.
std::int64_t sampleCountFor(MorsePlaybackSegment::Duration duration, int sampleRate);
} // namespace detail

} // namespace zavrin
