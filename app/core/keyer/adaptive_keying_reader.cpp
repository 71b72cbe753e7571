#include "adaptive_keying_reader.h"

#include "core/morse/morse_codec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zavrin {

namespace {

double toMs(Microseconds d)
{
    return double(d.count()) / 1000.0;
}

// Two clusters of marks count as dots and dashes only this far apart (geometric means): one
// kind of mark with a spread of 12 % splits into halves about 1.2 apart, but a few marks with
// one far off can split 1.8 apart; a learner's dashes are rarely under twice the dot.
constexpr double minClusterRatio = 2.0;
// The dash:dot ratios the estimate accepts.
constexpr double minRatio = 1.6;
constexpr double maxRatio = 6;


} // namespace

AdaptiveKeyingReader::AdaptiveKeyingReader(double startWpm)
    : _dotMs(std::clamp(1200.0 / std::clamp(startWpm, 5.0, 60.0), minDotMs, maxDotMs))
    , _thresholdMs(_dotMs * std::sqrt(_ratio))
{
}

void AdaptiveKeyingReader::add(KeyedElement element)
{
    if (_finished)
        return;
    if (!_record.append(element))
        return;
    // Every element but the last is final now.
    const QList<KeyedElement> &all = _record.elements();
    while (_placed < all.size() - 1)
        _place(all[_placed++]);
}

void AdaptiveKeyingReader::finish()
{
    if (_finished)
        return;
    _finished = true;
    _record.finish();
    const QList<KeyedElement> &all = _record.elements();
    while (_placed < all.size())
        _place(all[_placed++]);
    _settled = true;
    _readUnsettled();
    _endLetter();
}

QString AdaptiveKeyingReader::text(MorseCodeSetId set) const
{
    return MorseCodec().morseToText(_morse, set);
}

void AdaptiveKeyingReader::_place(const KeyedElement &element)
{
    const bool settled = _settled;
    if (element.isMark()) {
        _updateEstimate(toMs(element.duration));
    } else if (_marksSeen > 0) {
        _gaps.push_back(toMs(element.duration));
        if (_gaps.size() > windowSize)
            _gaps.pop_front();
    }
    if (settled) {
        _read(element);
        return;
    }
    _unsettled.append(element);
    if (_settled)
        _readUnsettled();
}

void AdaptiveKeyingReader::_readUnsettled()
{
    for (const KeyedElement &e : std::exchange(_unsettled, {}))
        _read(e);
}

void AdaptiveKeyingReader::_read(const KeyedElement &element)
{
    if (element.isMark()) {
        _letter.append(element);
        return;
    }
    // A pause before anything was keyed says nothing.
    if (_letter.isEmpty() && _elements.isEmpty())
        return;
    const double units = toMs(element.duration) / _dotMs;
    if (units < elementLetterLine) {
        _letter.append(element);
        return;
    }
    _endLetter();
    const bool word = units >= letterWordLine;
    _elements.append({word ? ReadElement::Kind::wordGap : ReadElement::Kind::letterGap, element.duration});
    if (word)
        _wordPending = true;
}

void AdaptiveKeyingReader::_endLetter()
{
    if (_letter.isEmpty())
        return;
    QString pattern;
    for (const KeyedElement &e : std::as_const(_letter)) {
        if (e.isMark()) {
            const bool dash = toMs(e.duration) >= _thresholdMs;
            pattern += dash ? u'-' : u'.';
            _elements.append({dash ? ReadElement::Kind::dash : ReadElement::Kind::dot, e.duration});
        } else {
            _elements.append({ReadElement::Kind::elementGap, e.duration});
        }
    }
    _letter.clear();
    if (!_morse.isEmpty())
        _morse += _wordPending ? QStringLiteral(" / ") : QStringLiteral(" ");
    _wordPending = false;
    _morse += pattern;
}

void AdaptiveKeyingReader::_updateEstimate(double markMs)
{
    if (markMs <= longestUsefulMarkMs) {
        const double log = std::log(markMs);
        _window.push_back({markMs, log});
        _sortedLogs.insert(std::upper_bound(_sortedLogs.begin(), _sortedLogs.end(), log), log);
        if (_window.size() > windowSize) {
            _sortedLogs.erase(std::lower_bound(_sortedLogs.begin(), _sortedLogs.end(), _window.front().log));
            _window.pop_front();
        }
    }
    if (_window.empty())
        return;
    const std::vector<double> &logs = _sortedLogs;
    const std::size_t n = logs.size();

    // The split with the widest spread between the two sides (on a log scale, so that a
    // dash's spread weighs as much as a dot's).
    double total = 0;
    for (std::size_t i = 0; i < n; ++i)
        total += logs[i];
    double below = 0, bestScore = -1, bestLow = 0, bestHigh = 0;
    std::size_t bestSplit = 0;
    for (std::size_t i = 1; i < n; ++i) {
        below += logs[i - 1];
        const double low = below / double(i);
        const double high = (total - below) / double(n - i);
        const double score = double(i) * double(n - i) * (high - low) * (high - low);
        if (score > bestScore) {
            bestScore = score;
            bestSplit = i;
            bestLow = low;
            bestHigh = high;
        }
    }

    if (bestSplit > 0 && std::exp(bestHigh - bestLow) >= minClusterRatio) {
        // Dots and dashes both in sight.
        double dots = 0, dashes = 0;
        std::size_t dotCount = 0, dashCount = 0;
        const double line = std::exp((bestLow + bestHigh) / 2);
        for (const auto &[ms, log] : _window) {
            if (ms < line) {
                dots += ms;
                ++dotCount;
            } else {
                dashes += ms;
                ++dashCount;
            }
        }
        if (dotCount > 0 && dashCount > 0) {
            _settled = true;
            _dotMs = dots / double(dotCount);
            _ratio = std::clamp((dashes / double(dashCount)) / _dotMs, minRatio, maxRatio);
        }
    } else {
        // One kind of mark. The gaps inside letters are a dot long, so marks under twice the
        // shorter gaps are dots; before any gap, the line as it stands decides.
        double sum = 0;
        for (const auto &mark : _window)
            sum += mark.ms;
        const double mean = sum / double(n);
        const double geometric = std::exp(total / double(n));
        bool dots = geometric < _thresholdMs;
        if (!_gaps.empty()) {
            std::vector<double> gaps(_gaps.begin(), _gaps.end());
            const auto quartile = gaps.begin() + qsizetype(gaps.size() / 4);
            std::nth_element(gaps.begin(), quartile, gaps.end());
            dots = geometric < 2 * *quartile;
        }
        _dotMs = dots ? mean : mean / _ratio;
    }
    if (++_marksSeen >= marksToSettle)
        _settled = true;
    _dotMs = std::clamp(_dotMs, minDotMs, maxDotMs);
    _thresholdMs = _dotMs * std::sqrt(_ratio);
}

} // namespace zavrin
