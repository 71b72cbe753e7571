#include "morse_tone_generator.h"

#include "morse_codec.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace zavrin {

namespace {

constexpr std::int64_t microsecondsPerSecond = 1'000'000;

void putLe16(char *at, std::uint16_t v)
{
    qToLittleEndian(v, at);
}

void putLe32(char *at, std::uint32_t v)
{
    qToLittleEndian(v, at);
}

// MorseCodec::patternUnit, with the units of a plain pattern answered without a call.
MorseCodec::PatternUnit patternUnit(char16_t u)
{
    switch (u) {
    case u'.': return MorseCodec::PatternUnit::dot;
    case u'-': return MorseCodec::PatternUnit::dash;
    case u' ': return MorseCodec::PatternUnit::space;
    default: return MorseCodec::patternUnit(u);
    }
}

} // namespace

namespace detail {

std::int64_t sampleCountFor(MorsePlaybackSegment::Duration duration, int sampleRate)
{
    const std::int64_t us = duration.count();
    if (us <= 0 || sampleRate <= 0)
        return 0;
    // Whole seconds and the rest apart, so that hours of sound cannot overflow the product.
    const std::int64_t seconds = us / microsecondsPerSecond;
    const std::int64_t rest = us % microsecondsPerSecond;
    if (seconds > (INT64_MAX - sampleRate) / sampleRate)
        return INT64_MAX; // far beyond any file; the caller refuses it
    return seconds * sampleRate + (rest * sampleRate + microsecondsPerSecond / 2) / microsecondsPerSecond;
}

void writeToneSamples(char *out, int frequencyHz, int sampleRate, std::int64_t sampleCount, std::int64_t first,
                      std::int64_t last)
{
    constexpr double amplitude = 32767.0; // full scale: the volume is always 1.0
    // 5 ms of fade in and out against clicks, at most half the tone (a triangle for short
    // tones): 221 samples at 44100 Hz, 110 at 22050.
    const std::int64_t ramp = std::min<std::int64_t>(sampleCount / 2, (std::int64_t(sampleRate) * 5 + 500) / 1000);
    for (std::int64_t i = first; i < last; ++i) {
        double envelope = 1.0;
        if (ramp > 0) {
            if (i < ramp)
                envelope = double(i) / double(ramp);
            else if (i > sampleCount - ramp)
                envelope = double(sampleCount - i) / double(ramp);
        }
        const double value = std::sin(2.0 * std::numbers::pi * frequencyHz * double(i) / sampleRate);
        const auto sample = static_cast<std::int16_t>(std::lround(value * amplitude * envelope));
        putLe16(out, std::uint16_t(sample));
        out += 2;
    }
}

} // namespace detail

MorseWavTooLargeError::MorseWavTooLargeError(std::uint64_t fileBytes)
    : std::runtime_error("WAV file of " + std::to_string(fileBytes) + " bytes passes the format's 4 GiB limit"),
      _fileBytes(fileBytes)
{
}

std::optional<MorsePlaybackSegment> MorseWavStream::Walk::next()
{
    if (listIndex < list.size())
        return list[listIndex++];
    return cursor.next();
}

MorseWavStream::MorseWavStream(QList<MorsePlaybackSegment> segments, int frequencyHz, int sampleRate)
    : MorseWavStream(Walk{std::move(segments), 0, {}}, frequencyHz, sampleRate)
{
}

MorseWavStream::MorseWavStream(MorseSegmentCursor segments, int frequencyHz, int sampleRate)
    : MorseWavStream(Walk{{}, 0, std::move(segments)}, frequencyHz, sampleRate)
{
}

MorseWavStream::MorseWavStream(Walk walk, int frequencyHz, int sampleRate)
    : _walk(std::move(walk)), _frequencyHz(frequencyHz), _sampleRate(sampleRate)
{
    // Every length first, on a copy that shares the segments: the size must be known, and
    // checked, before anything is written. A pattern's segments come in at most five lengths,
    // so each length is tallied and converted to samples once; only a list of many different
    // lengths converts the rest one by one.
    struct Tally {
        MorsePlaybackSegment::Duration duration;
        bool tone;
        std::uint64_t occurrences;
    };
    constexpr size_t maxTallies = 8;
    Tally tallies[maxTallies];
    size_t tallyCount = 0;
    // Saturating, so that absurd durations cannot wrap the sum back into range.
    constexpr std::uint64_t saturated = (UINT64_MAX - headerBytes) / 2;
    std::uint64_t samples = 0;
    const auto add = [&](std::int64_t count, bool tone, std::uint64_t occurrences) {
        const auto c = std::uint64_t(count);
        const std::uint64_t total = c != 0 && occurrences > saturated / c ? saturated : c * occurrences;
        samples = total > saturated - samples ? saturated : samples + total;
        if (tone && count > 0) {
            // Only whether a length sounds more than once matters.
            int &seen = _toneOccurrences[count];
            seen = int(std::min<std::uint64_t>(std::uint64_t(seen) + occurrences, 2));
        }
    };
    bool anySegment = false;
    Walk counting = _walk;
    while (const std::optional<MorsePlaybackSegment> s = counting.next()) {
        anySegment = true;
        size_t t = 0;
        while (t < tallyCount && (tallies[t].duration != s->duration() || tallies[t].tone != s->isTone()))
            ++t;
        if (t < tallyCount)
            ++tallies[t].occurrences;
        else if (tallyCount < maxTallies)
            tallies[tallyCount++] = {s->duration(), s->isTone(), 1};
        else
            add(detail::sampleCountFor(s->duration(), _sampleRate), s->isTone(), 1);
    }
    for (size_t t = 0; t < tallyCount; ++t)
        add(detail::sampleCountFor(tallies[t].duration, _sampleRate), tallies[t].tone, tallies[t].occurrences);
    if (!anySegment)
        return;
    if (2 * samples > maxDataBytes)
        throw MorseWavTooLargeError(headerBytes + 2 * samples);
    const std::uint64_t dataBytes = 2 * samples;
    _size = headerBytes + dataBytes;

    std::memcpy(_header + 0, "RIFF", 4);
    putLe32(_header + 4, std::uint32_t(36 + dataBytes));
    std::memcpy(_header + 8, "WAVE", 4);
    std::memcpy(_header + 12, "fmt ", 4);
    putLe32(_header + 16, 16);                            // format chunk size
    putLe16(_header + 20, 1);                             // PCM
    putLe16(_header + 22, 1);                             // mono
    putLe32(_header + 24, std::uint32_t(_sampleRate));
    putLe32(_header + 28, std::uint32_t(_sampleRate) * 2); // bytes per second
    putLe16(_header + 32, 2);                             // bytes per sample frame
    putLe16(_header + 34, 16);                            // bits per sample
    std::memcpy(_header + 36, "data", 4);
    putLe32(_header + 40, std::uint32_t(dataBytes));
}

QByteArray MorseWavStream::header() const
{
    return _size == 0 ? QByteArray() : QByteArray(_header, headerBytes);
}

std::uint64_t MorseWavStream::read(char *out, std::uint64_t maxBytes)
{
    const std::uint64_t n = std::min(maxBytes, _size - _position);
    std::uint64_t written = 0;
    if (_position < headerBytes && n > 0) {
        const std::uint64_t part = std::min<std::uint64_t>(n, headerBytes - _position);
        std::memcpy(out, _header + _position, part);
        written += part;
        _position += part;
    }
    while (written < n) {
        if (!_haveSegment) {
            // Bytes remain, so a segment does.
            const MorsePlaybackSegment segment = *_walk.next();
            _haveSegment = true;
            _segmentIsTone = segment.isTone();
            _segmentSamples = detail::sampleCountFor(segment.duration(), _sampleRate);
            _segmentOffset = 0;
        }
        const std::uint64_t segmentBytes = 2 * std::uint64_t(_segmentSamples);
        const std::uint64_t part = std::min(segmentBytes - _segmentOffset, n - written);
        if (_segmentIsTone)
            _writeToneBytes(out + written, _segmentSamples, _segmentOffset, part);
        else
            std::memset(out + written, 0, part);
        written += part;
        _position += part;
        _segmentOffset += part;
        if (_segmentOffset == segmentBytes)
            _haveSegment = false;
    }
    return written;
}

void MorseWavStream::_writeToneBytes(char *out, std::int64_t sampleCount, std::uint64_t byteOffset,
                                     std::uint64_t byteCount)
{
    if (byteCount == 0)
        return;
    if (_toneOccurrences.value(sampleCount) > 1) {
        auto it = _toneCache.find(sampleCount);
        if (it == _toneCache.end()) {
            QByteArray tone(qsizetype(2 * sampleCount), Qt::Uninitialized);
            detail::writeToneSamples(tone.data(), _frequencyHz, _sampleRate, sampleCount, 0, sampleCount);
            it = _toneCache.insert(sampleCount, tone);
        }
        std::memcpy(out, it->constData() + byteOffset, byteCount);
        return;
    }

    // Synthesised in place; a block boundary may split a sample in two.
    std::uint64_t at = byteOffset;
    const std::uint64_t end = byteOffset + byteCount;
    char pair[2];
    if (at % 2 != 0) {
        const auto i = std::int64_t(at / 2);
        detail::writeToneSamples(pair, _frequencyHz, _sampleRate, sampleCount, i, i + 1);
        *out++ = pair[1];
        ++at;
    }
    const auto firstWhole = std::int64_t(at / 2);
    const auto endWhole = std::int64_t(end / 2);
    if (endWhole > firstWhole) {
        detail::writeToneSamples(out, _frequencyHz, _sampleRate, sampleCount, firstWhole, endWhole);
        out += 2 * (endWhole - firstWhole);
        at = std::uint64_t(endWhole) * 2;
    }
    if (at < end) {
        detail::writeToneSamples(pair, _frequencyHz, _sampleRate, sampleCount, endWhole, endWhole + 1);
        *out = pair[0];
    }
}

MorseSegmentCursor::MorseSegmentCursor(QString pattern, const MorseAudioSettings &settings)
    : _pattern(std::move(pattern)), _timing(settings.timing())
{
}

std::optional<MorsePlaybackSegment> MorseSegmentCursor::next()
{
    if (_toneAfterGap) {
        const MorsePlaybackSegment tone = *_toneAfterGap;
        _toneAfterGap.reset();
        return tone;
    }
    // On to the next mark, reading the text as normalizing its spacing would leave it: its
    // symbols (runs of anything but whitespace, "/" and "|") parted by one space, or by a word
    // gap where whitespace of three or more or a "/" or "|" came between them. Units of a
    // symbol other than dots and dashes are skipped. The gap before a mark is the widest break
    // met since the previous mark, so letters and words without marks add none.
    enum class Break { none, letter, word };
    using Unit = MorseCodec::PatternUnit;
    Break pending = Break::none;
    // A walk stops only on a mark, so it resumes inside a symbol unless it has not begun.
    bool inSymbol = _anyTone;
    bool wordGapSinceSymbol = false;
    const auto *const text = reinterpret_cast<const char16_t *>(_pattern.utf16());
    const qsizetype n = _pattern.size();
    while (_index < n) {
        const Unit unit = patternUnit(text[_index]);
        if (unit == Unit::space) {
            qsizetype run = 0;
            while (_index < n && patternUnit(text[_index]) == Unit::space) {
                ++run;
                ++_index;
            }
            inSymbol = false;
            wordGapSinceSymbol = wordGapSinceSymbol || run >= 3;
            continue;
        }
        ++_index;
        if (unit == Unit::wordGap) {
            inSymbol = false;
            wordGapSinceSymbol = true;
            continue;
        }
        if (!inSymbol) {
            pending = std::max(pending, wordGapSinceSymbol ? Break::word : Break::letter);
            inSymbol = true;
            wordGapSinceSymbol = false;
        }
        if (unit == Unit::other)
            continue;
        const MorsePlaybackSegment tone = unit == Unit::dot ? MorsePlaybackSegment::tone(_timing.unit, QChar(u'.'))
                                                            : MorsePlaybackSegment::tone(_timing.dash(), QChar(u'-'));
        if (!_anyTone) {
            _anyTone = true;
            return tone;
        }
        _toneAfterGap = tone;
        return MorsePlaybackSegment::silence(pending == Break::word     ? _timing.wordGap
                                             : pending == Break::letter ? _timing.letterGap
                                                                        : _timing.unit);
    }
    return std::nullopt;
}

QList<MorsePlaybackSegment> MorseToneGenerator::buildSegments(QStringView pattern, const MorseAudioSettings &settings)
{
    // The cursor's walk, kept: sound, vibration and flash can never disagree.
    MorseSegmentCursor cursor(QString::fromRawData(pattern.data(), pattern.size()), settings); // borrowed
    QList<MorsePlaybackSegment> segments;
    // A tone per mark and a gap before all but the first: a long text's list (hundreds of
    // thousands of segments) is allocated once instead of grown and copied.
    const auto marks = std::count_if(pattern.cbegin(), pattern.cend(), [](QChar c) {
        const auto unit = patternUnit(c.unicode());
        return unit == MorseCodec::PatternUnit::dot || unit == MorseCodec::PatternUnit::dash;
    });
    segments.reserve(2 * marks);
    while (const std::optional<MorsePlaybackSegment> segment = cursor.next())
        segments.append(*segment);
    return segments;
}

QString MorseToneGenerator::_validMarks(QStringView letter)
{
    QString marks;
    for (QChar c : letter) {
        // A surrogate is never "." or "-", so a character outside the basic plane goes whole.
        if (c == u'.' || c == u'-')
            marks.append(c);
    }
    return marks;
}

MorseWavStream MorseToneGenerator::wavStream(QString pattern, const MorseAudioSettings &settings) const
{
    return MorseWavStream(MorseSegmentCursor(std::move(pattern), settings), settings.frequencyHz(), _sampleRate);
}

QByteArray MorseToneGenerator::buildWav(QStringView pattern, const MorseAudioSettings &settings) const
{
    // Borrowed, not copied: the stream does not outlive this call.
    MorseWavStream stream = wavStream(QString::fromRawData(pattern.data(), pattern.size()), settings);
    // Uninitialized: the stream writes every byte, silences included, in one pass.
    QByteArray wav(qsizetype(stream.size()), Qt::Uninitialized);
    stream.read(wav.data(), stream.size());
    return wav;
}

QByteArray MorseToneGenerator::buildTone(const MorseAudioSettings &settings) const
{
    return _buildWavFromSegments({MorsePlaybackSegment::tone(std::chrono::seconds(keyToneSeconds))}, settings);
}

QByteArray MorseToneGenerator::_buildWavFromSegments(QList<MorsePlaybackSegment> segments,
                                                     const MorseAudioSettings &settings) const
{
    if (segments.isEmpty())
        return {};
    MorseWavStream stream(std::move(segments), settings.frequencyHz(), _sampleRate);
    // Uninitialized: the stream writes every byte, silences included, in one pass.
    QByteArray wav(qsizetype(stream.size()), Qt::Uninitialized);
    stream.read(wav.data(), stream.size());
    return wav;
}

} // namespace zavrin
