#pragma once

#include "core/audio/audio_playback_client.h"
#include "core/device/haptic_feedback.h"
#include "core/device/morse_vibration_controller.h"
#include "core/device/phone_torch_controller.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_flash_player.h"
#include "core/morse/morse_vibration_player.h"

#include "fake_channel.h"
#include "fake_time_source.h"
#include "recording_crash_reporter.h"

#include <QStringList>

#include <memory>

namespace zavrin::testing {

// Sound, vibration and the phone torch on fake plugins and a fake clock, for anything that
// plays Morse: the players the home page owns, a flash player like a screen's, and the
// order in which the torch and vibration plugins were called ("torch.enable",
// "vibration.vibrate", ...).
struct FakeMorseOutputs {
    std::shared_ptr<RecordingCrashReporter> crashes = RecordingCrashReporter::install();
    FakeTimeSource time;
    HapticFeedback haptics;
    detail::MorseVibrationQueue queue{time, haptics, PlatformMorseVibrationController::channelName};
    FakeChannel audioPlugin{AudioPlaybackClient::channelName};
    FakeChannel vibrationPlugin{PlatformMorseVibrationController::channelName};
    FakeChannel torchPlugin{PluginPhoneTorchController::channelName};
    CrashReportingPhoneTorchController torch{CrashReportingPhoneTorchController::pluginInstance()};
    MorseAudioPlayer audio{time};
    MorseVibrationPlayer vibration{PlatformMorseVibrationController(queue), time};

    QStringList deviceCalls;
    bool torchAvailable = true;
    bool torchEnableFails = false;

    FakeMorseOutputs();

    qsizetype torchCalls(const QString &method) const { return torchPlugin.methods().count(method); }
};

} // namespace zavrin::testing
