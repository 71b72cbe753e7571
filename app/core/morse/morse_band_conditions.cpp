#include "morse_band_conditions.h"

#include "morse_codec.h"
#include "morse_tone_generator.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace zavrin {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
// Noise is drawn from a Gaussian cut at this many standard deviations, so that its peak is
// known and the mix can be scaled to never clip; the cut changes its power by under 0.1 %.
constexpr double noisePeakSigmas = 4.0;
// Interfering stations send groups of this many random letters.
constexpr int groupLetters = 5;
// The lower edge of a filter below this leaves the high-pass out: nothing is there to cut.
constexpr double minHighPassHz = 50.0;

// A uniform double in [0, 1) from 53 random bits, the same on every standard library.
double uniform01(std::mt19937_64 &random)
{
    return double(random() >> 11) * 0x1.0p-53;
}

double uniform(std::mt19937_64 &random, double low, double high)
{
    return low + (high - low) * uniform01(random);
}

int uniformInt(std::mt19937_64 &random, int low, int high)
{
    return low + int(random() % std::uint64_t(high - low + 1));
}

} // namespace

MorseReceiverFilter::MorseReceiverFilter(double centreHz, double bandwidthHz, int sampleRate) : _sampleRate(sampleRate)
{
    // Butterworth in 4th order: two 2nd-order sections with these Q.
    constexpr double butterworthQ[2] = {0.54119610014619698, 1.3065629648763766};
    const auto add = [&](double edgeHz, double q, bool highPass) {
        const double w = twoPi * edgeHz / sampleRate;
        const double c = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        Section s{};
        s.b0 = (highPass ? (1.0 + c) : (1.0 - c)) / 2.0 / a0;
        s.b1 = (highPass ? -(1.0 + c) : (1.0 - c)) / a0;
        s.b2 = s.b0;
        s.a1 = -2.0 * c / a0;
        s.a2 = (1.0 - alpha) / a0;
        _sections.push_back(s);
    };
    const double low = centreHz - bandwidthHz / 2.0;
    const double high = std::min(centreHz + bandwidthHz / 2.0, 0.45 * sampleRate);
    if (low >= minHighPassHz) {
        for (double q : butterworthQ)
            add(low, q, true);
    }
    for (double q : butterworthQ)
        add(high, q, false);
    // The two edges of a narrow filter overlap and lower its middle: the tone passes at 0 dB.
    _gain = 1.0 / gainAt(centreHz);
}

double MorseReceiverFilter::gainAt(double hz) const
{
    if (_sections.empty())
        return 1.0;
    const std::complex<double> z1 = std::polar(1.0, -twoPi * hz / _sampleRate); // z^-1
    const std::complex<double> z2 = z1 * z1;
    std::complex<double> h = _gain;
    for (const Section &s : _sections)
        h *= (s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 + s.a1 * z1 + s.a2 * z2);
    return std::abs(h);
}

double MorseReceiverFilter::peakGain() const
{
    if (_sections.empty())
        return 1.0;
    // The narrowest filter's response has died away long before a second.
    MorseReceiverFilter copy = *this;
    for (Section &s : copy._sections)
        s.z1 = s.z2 = 0.0;
    double sum = 0.0;
    for (int i = 0; i < _sampleRate; ++i)
        sum += std::abs(double(copy.process(i == 0 ? 1.0f : 0.0f)));
    return std::max(sum, 1.0);
}

float MorseReceiverFilter::process(float x)
{
    double v = _gain * x;
    // Transposed direct form II: stable state for slowly varying input.
    for (Section &s : _sections) {
        const double y = s.b0 * v + s.z1;
        s.z1 = s.b1 * v - s.a1 * y + s.z2;
        s.z2 = s.b2 * v - s.a2 * y;
        v = y;
    }
    return float(v);
}

// One station's tones: a list of segments played in order, refilled with random text when it
// runs out if it is an interfering station.
class MorseBandRenderer::Track {
public:
    Track(QList<MorsePlaybackSegment> segments, double frequencyHz, int sampleRate, double amplitude)
        : _frequencyHz(frequencyHz), _sampleRate(sampleRate), _amplitude(amplitude)
    {
        _append(segments);
    }

    // The main signal of a pattern, taken a segment at a time as it sounds.
    Track(MorseSegmentCursor segments, double frequencyHz, int sampleRate, double amplitude)
        : _frequencyHz(frequencyHz), _sampleRate(sampleRate), _amplitude(amplitude), _cursor(std::move(segments))
    {
    }

    // Samples in all, from a walk over a copy of the segments; for a station, those it starts with.
    std::int64_t totalFrames() const
    {
        std::int64_t frames = 0;
        for (std::int64_t count : _counts)
            frames += count;
        if (_cursor) {
            MorseSegmentCursor counting = *_cursor;
            while (const std::optional<MorsePlaybackSegment> s = counting.next())
                frames += detail::sampleCountFor(s->duration(), _sampleRate);
        }
        return frames;
    }

    void setFrequencyHz(double hz) { _frequencyHz = hz; }

    // An interfering station: random groups at its own speed, starting after a random delay.
    static std::unique_ptr<Track> station(std::uint64_t seed, double frequencyHz, int wpm, int sampleRate,
                                          double amplitude, double delaySeconds)
    {
        auto track = std::make_unique<Track>(
            QList<MorsePlaybackSegment>{MorsePlaybackSegment::silence(
                MorsePlaybackSegment::Duration(std::int64_t(delaySeconds * 1e6)))},
            frequencyHz, sampleRate, amplitude);
        track->_random.emplace(seed);
        track->_settings = MorseAudioSettings(wpm, int(std::lround(frequencyHz)));
        return track;
    }

    double amplitude() const { return _amplitude; }

    // The next sample, at peak amplitude `amplitude()`; 0 once the segments are done.
    double next()
    {
        while (_index >= _counts.size() || _offset >= _counts[_index]) {
            if (_index < _counts.size()) {
                ++_index;
                _offset = 0;
                continue;
            }
            if (_cursor) {
                if (!_takeFromCursor())
                    return 0.0;
                continue;
            }
            if (!_random)
                return 0.0;
            _refill();
        }
        const std::int64_t count = _counts[_index];
        const std::int64_t i = _offset++;
        if (!_isTone[_index])
            return 0.0;
        // The tone generator's 5 ms fade in and out.
        const std::int64_t ramp = std::min<std::int64_t>(count / 2, (std::int64_t(_sampleRate) * 5 + 500) / 1000);
        double envelope = 1.0;
        if (ramp > 0) {
            if (i < ramp)
                envelope = double(i) / double(ramp);
            else if (i > count - ramp)
                envelope = double(count - i) / double(ramp);
        }
        return _amplitude * envelope * std::sin(twoPi * _frequencyHz * double(i) / _sampleRate);
    }

private:
    void _append(const QList<MorsePlaybackSegment> &segments)
    {
        for (const MorsePlaybackSegment &s : segments) {
            _counts.push_back(detail::sampleCountFor(s.duration(), _sampleRate));
            _isTone.push_back(s.isTone());
        }
    }

    // Replaces what has played with the cursor's next segment; false at its end.
    bool _takeFromCursor()
    {
        const std::optional<MorsePlaybackSegment> s = _cursor->next();
        if (!s) {
            _cursor.reset();
            return false;
        }
        _counts.clear();
        _isTone.clear();
        _index = 0;
        _offset = 0;
        _counts.push_back(detail::sampleCountFor(s->duration(), _sampleRate));
        _isTone.push_back(s->isTone());
        return true;
    }

    void _refill()
    {
        // Only what is still to play is kept.
        _counts.clear();
        _isTone.clear();
        _index = 0;
        _offset = 0;
        QString group;
        for (int i = 0; i < groupLetters; ++i)
            group.append(QChar(u'A' + uniformInt(*_random, 0, 25)));
        const QString pattern = MorseCodec().encodeMorse(group, MorseCodeSetId::international);
        _append({MorsePlaybackSegment::silence(_settings.timing().wordGap)});
        _append(MorseToneGenerator::buildSegments(pattern, _settings));
    }

    std::vector<std::int64_t> _counts;
    std::vector<bool> _isTone;
    size_t _index = 0;
    std::int64_t _offset = 0;
    double _frequencyHz;
    int _sampleRate;
    double _amplitude;
    std::optional<std::mt19937_64> _random; // only interfering stations have one
    MorseAudioSettings _settings;
    std::optional<MorseSegmentCursor> _cursor; // only a pattern's main signal has one
};

MorseBandRenderer::MorseBandRenderer(QString pattern, const MorseAudioSettings &settings,
                                     const MorseBandConditions &conditions, int sampleRate)
    : _sampleRate(sampleRate), _frequencyHz(settings.frequencyHz()), _conditions(conditions), _random(conditions.seed)
{
    _setUp(std::make_unique<Track>(MorseSegmentCursor(std::move(pattern), settings), _frequencyHz, sampleRate, 1.0),
           settings);
}

MorseBandRenderer::MorseBandRenderer(QList<MorsePlaybackSegment> segments, const MorseAudioSettings &settings,
                                     const MorseBandConditions &conditions, int sampleRate)
    : _sampleRate(sampleRate), _frequencyHz(settings.frequencyHz()), _conditions(conditions), _random(conditions.seed)
{
    _setUp(std::make_unique<Track>(std::move(segments), _frequencyHz, sampleRate, 1.0), settings);
}

void MorseBandRenderer::_setUp(std::unique_ptr<Track> main, const MorseAudioSettings &settings)
{
    const MorseBandConditions &conditions = _conditions;
    const int sampleRate = _sampleRate;
    _totalFrames = main->totalFrames();

    // Draws in a fixed order, so that turning one condition on never changes another's.
    const int randomPitch = uniformInt(_random, MorseBandConditions::minRandomPitchHz, MorseBandConditions::maxRandomPitchHz);
    if (conditions.randomPitch)
        _frequencyHz = randomPitch;
    _fadePhase = uniform(_random, 0.0, twoPi);
    _fadeRateHz = uniform(_random, 0.1, 0.6);

    main->setFrequencyHz(_frequencyHz);
    _tracks.push_back(std::move(main));
    const int stations = std::clamp(conditions.interferingStations, 0, MorseBandConditions::maxInterferingStations);
    for (int i = 0; i < MorseBandConditions::maxInterferingStations; ++i) {
        const std::uint64_t seed = _random();
        const double offsetHz = uniform(_random, 60.0, 300.0) * (_random() % 2 == 0 ? 1.0 : -1.0);
        int wpm = uniformInt(_random, std::max(MorseAudioSettings::minWpm, settings.wpm() - 10),
                             std::min(MorseAudioSettings::maxWpm, settings.wpm() + 9));
        if (wpm >= settings.wpm())
            ++wpm; // never the main signal's speed
        const double amplitude = uniform(_random, 0.3, 1.0);
        const double delay = uniform(_random, 0.0, 2.0);
        if (i < stations)
            _tracks.push_back(Track::station(seed, _frequencyHz + offsetHz, wpm, sampleRate, amplitude, delay));
    }

    // The noise's power within 500 Hz around the tone is a 500 / (sampleRate / 2) share of all of
    // it; a full-scale tone's mean power is 1/2.
    if (conditions.snrDb) {
        const double bandShare = 500.0 / (sampleRate / 2.0);
        _noiseSigma = std::sqrt(0.5 / (std::pow(10.0, *conditions.snrDb / 10.0) * bandShare));
    }
    if (conditions.filterHz > 0)
        _filter = MorseReceiverFilter(_frequencyHz, conditions.filterHz, sampleRate);

    // Every source at its peak together, through the filter's worst case, stays within 1.
    double peak = noisePeakSigmas * _noiseSigma;
    for (const auto &track : _tracks)
        peak += track->amplitude();
    _toneAmplitude = 1.0 / (peak * _filter.peakGain());
    _noiseSigma *= _toneAmplitude;
}

MorseBandRenderer::~MorseBandRenderer() = default;

double MorseBandRenderer::_nextGaussian()
{
    if (_spareGaussian) {
        const double v = *_spareGaussian;
        _spareGaussian.reset();
        return v;
    }
    // Box-Muller on our own uniforms: the standard distributions differ between libraries.
    for (;;) {
        const double u1 = 1.0 - uniform01(_random); // (0, 1]
        const double u2 = uniform01(_random);
        const double r = std::sqrt(-2.0 * std::log(u1));
        const double a = r * std::cos(twoPi * u2);
        const double b = r * std::sin(twoPi * u2);
        if (std::abs(a) <= noisePeakSigmas && std::abs(b) <= noisePeakSigmas) {
            _spareGaussian = b;
            return a;
        }
    }
}

double MorseBandRenderer::_fadeGain()
{
    if (_conditions.qsbDepthDb <= 0.0)
        return 1.0;
    const double depth = std::min(_conditions.qsbDepthDb, MorseBandConditions::maxQsbDepthDb);
    // Full strength at phase 0, the full depth at half a turn; a new rate at every peak, so
    // the fading never repeats.
    const double db = -depth * 0.5 * (1.0 - std::cos(_fadePhase));
    _fadePhase += twoPi * _fadeRateHz / _sampleRate;
    if (_fadePhase >= twoPi) {
        _fadePhase -= twoPi;
        _fadeRateHz = uniform(_random, 0.1, 0.6);
    }
    return std::pow(10.0, db / 20.0);
}

std::int64_t MorseBandRenderer::read(float *out, std::int64_t maxFrames)
{
    const std::int64_t n = std::min(maxFrames, _totalFrames - _position);
    const bool noisy = _noiseSigma > 0.0;
    for (std::int64_t i = 0; i < n; ++i) {
        double v = _tracks.front()->next() * _fadeGain();
        for (size_t t = 1; t < _tracks.size(); ++t)
            v += _tracks[t]->next();
        v *= _toneAmplitude;
        if (noisy)
            v += _noiseSigma * _nextGaussian();
        out[i] = _filter.isActive() ? _filter.process(float(v)) : float(v);
    }
    _position += n;
    return n;
}

} // namespace zavrin
