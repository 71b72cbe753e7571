#pragma once

// A key tone worker for tests, header-only so that only the suites that key tones link the
// keying library: it counts syntheses, can hold them until release(), makes a small WAV
// instead of the 5 MB loop, and writes files on the test's own thread, so a test sees each
// step at once.

#include "core/keyer/key_tone_worker.h"
#include "core/morse/morse_tone_generator.h"

#include <QList>

#include <coroutine>

namespace zavrin::testing {

class FakeKeyToneWorker final : public KeyToneWorker {
public:
    QList<int> synthesizedFrequencies; // Hz, one per synthesis, in order
    bool hold = false;                 // syntheses wait for release()

    qsizetype heldCount() const { return _held.size(); }
    void release()
    {
        const auto held = std::exchange(_held, {});
        for (std::coroutine_handle<> h : held)
            h.resume();
    }

    QCoro::Task<QByteArray> synthesize(MorseAudioSettings settings) override
    {
        synthesizedFrequencies.append(settings.frequencyHz());
        if (hold)
            co_await Held{this};
        // A real WAV of the right frequency, but only one dot long.
        co_return MorseToneGenerator::keyTone.buildWav(u".", settings);
    }

    QCoro::Task<std::shared_ptr<MorseWavSource>> writeSource(QByteArray bytes) override
    {
        co_return detail::writeMorseWavSource(bytes);
    }

private:
    struct Held {
        FakeKeyToneWorker *worker;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { worker->_held.append(h); }
        void await_resume() const noexcept {}
    };
    QList<std::coroutine_handle<>> _held;
};

} // namespace zavrin::testing
