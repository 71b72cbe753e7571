#pragma once

#include "morse_audio_settings.h"
#include "morse_playback_segment.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace zavrin {

// What the air does to a signal: noise, the receiver's filter, fading, other stations and an
// unknown pitch. All off by default, which renders the clean tone.
struct MorseBandConditions {
    static constexpr double minSnrDb = -30.0;
    static constexpr double maxSnrDb = 60.0;
    static constexpr double maxQsbDepthDb = 20.0;
    static constexpr int maxInterferingStations = 3;
    static constexpr int minRandomPitchHz = 500;
    static constexpr int maxRandomPitchHz = 900;

    // dB: the tone's mean power while it sounds against the noise's power within the 500 Hz
    // band centred on the tone; nullopt for no noise.
    std::optional<double> snrDb;
    // Hz: bandwidth of the receiver's band-pass around the tone (250, 500 or 2400); 0 for none.
    int filterHz = 0;
    // dB between the strongest and the weakest moment of the fading, 0 to 20; 0 for none.
    double qsbDepthDb = 0.0;
    // Other stations sending random text nearby, 0 to 3.
    int interferingStations = 0;
    // A pitch drawn from 500-900 Hz instead of the settings' own.
    bool randomPitch = false;
    // Everything random above comes from this: the same seed gives the same samples.
    std::uint64_t seed = 0;

    static bool isValidFilter(int hz) { return hz == 0 || hz == 250 || hz == 500 || hz == 2400; }
};

// The receiver's band-pass: 4th-order Butterworth low-pass at the upper edge after a 4th-order
// Butterworth high-pass at the lower edge (left out when the lower edge is below 50 Hz), as
// biquad sections, scaled to pass the centre at 0 dB.
class MorseReceiverFilter {
public:
    MorseReceiverFilter() = default;
    MorseReceiverFilter(double centreHz, double bandwidthHz, int sampleRate);

    bool isActive() const { return !_sections.empty(); }
    // The design's gain at a frequency (linear amplitude), from its transfer function.
    double gainAt(double hz) const;
    // An upper bound of |output| / |input| peak: the sum of the impulse response's magnitudes.
    double peakGain() const;

    float process(float x);

private:
    struct Section {
        double b0, b1, b2, a1, a2;
        double z1 = 0, z2 = 0;
    };
    std::vector<Section> _sections;
    double _gain = 1.0; // brings the centre to 0 dB
    int _sampleRate = 0;
};

// Renders a pattern under band conditions as float samples in [-1, 1], block by block: the
// pattern's segments are walked as they sound, and besides the pattern only the other
// stations' short groups and a few hundred bytes of state are kept, whatever the length. The
// main signal lasts exactly as long as MorseToneGenerator's WAV of the same pattern; the other
// stations, the fading and the noise run along it.
class MorseBandRenderer {
public:
    // Holds the pattern: a QString is shared, a view copied.
    MorseBandRenderer(QString pattern, const MorseAudioSettings &settings, const MorseBandConditions &conditions,
                      int sampleRate);
    MorseBandRenderer(QStringView pattern, const MorseAudioSettings &settings, const MorseBandConditions &conditions,
                      int sampleRate)
        : MorseBandRenderer(pattern.toString(), settings, conditions, sampleRate)
    {
    }
    // Any timed segments as the main signal, at frequencyHz unless the conditions draw a pitch.
    MorseBandRenderer(QList<MorsePlaybackSegment> segments, const MorseAudioSettings &settings,
                      const MorseBandConditions &conditions, int sampleRate);
    ~MorseBandRenderer();
    MorseBandRenderer(const MorseBandRenderer &) = delete;
    MorseBandRenderer &operator=(const MorseBandRenderer &) = delete;

    std::int64_t totalFrames() const { return _totalFrames; }
    std::int64_t position() const { return _position; }
    bool atEnd() const { return _position >= _totalFrames; }
    int sampleRate() const { return _sampleRate; }
    // The main signal's pitch: the settings' own or the random one.
    int frequencyHz() const { return _frequencyHz; }
    // The main tone's peak amplitude, lowered from 1 so that the mix never clips.
    double toneAmplitude() const { return _toneAmplitude; }
    // Of the noise, before the filter; 0 without noise.
    double noiseSigma() const { return _noiseSigma; }

    // Writes the next frames, at most maxFrames, to out; returns how many (0 at the end).
    std::int64_t read(float *out, std::int64_t maxFrames);

    class Track;

private:
    void _setUp(std::unique_ptr<Track> main, const MorseAudioSettings &settings);
    double _nextGaussian();
    double _fadeGain();

    int _sampleRate;
    int _frequencyHz;
    MorseBandConditions _conditions;
    std::mt19937_64 _random;
    std::int64_t _totalFrames = 0;
    std::int64_t _position = 0;
    double _toneAmplitude = 1.0;
    double _noiseSigma = 0.0;
    std::vector<std::unique_ptr<Track>> _tracks; // the first is the main signal
    MorseReceiverFilter _filter;
    // Fading: its phase runs at a rate drawn again at every peak.
    double _fadePhase = 0.0;
    double _fadeRateHz = 0.0;
    std::optional<double> _spareGaussian;
};

} // namespace zavrin
