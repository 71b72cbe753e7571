#pragma once

// What the home page hands every screen that plays or keys Morse, on fake plugins and a fake
// clock: the players, the manual key's tone, the dot/dash feedback tones and, when the test
// gives stored values, the preferences. Header-only, like the key tone worker it uses, so that
// only the suites that key tones link the keying library.

#include "core/keyer/dot_dash_tone_feedback_controller.h"
#include "core/keyer/manual_key_tone_controller.h"
#include "core/storage/fake_preferences_channel.h"

#include "fake_key_tone_worker.h"
#include "fake_morse_outputs.h"

#include <QVariantMap>

#include <chrono>
#include <memory>

namespace zavrin::testing {

struct FakeScreenInputs {
    FakeMorseOutputs outputs;
    std::shared_ptr<FakeKeyToneWorker> worker = std::make_shared<FakeKeyToneWorker>();
    ManualKeyToneController sidetone{worker};
    DotDashToneFeedbackController dotDash{outputs.time, worker};
    // None unless the test stores values: the preferences calls then fail as without a host.
    std::unique_ptr<FakePreferencesChannel> preferences;

    FakeScreenInputs() = default;
    explicit FakeScreenInputs(QVariantMap stored)
        : preferences(std::make_unique<FakePreferencesChannel>(std::move(stored)))
    {
    }
    // Lets the clock run out, so that no output is left waiting on it: whatever used them is
    // gone by now, and what it started ends at its next step.
    ~FakeScreenInputs() { outputs.time.advance(std::chrono::minutes(5)); }

    FakeScreenInputs(const FakeScreenInputs &) = delete;
    FakeScreenInputs &operator=(const FakeScreenInputs &) = delete;
};

} // namespace zavrin::testing
