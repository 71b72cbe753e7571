#pragma once

// What the two key tone controller suites share: running a task from plain test code and
// keeping its outcome, and the temporary directories the tones leave behind.

#include "core/audio/audio_playback_client.h"

#include "fake_channel.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QStringList>

#include <memory>

namespace zavrin::testing {

// What became of a task started from the test.
struct Outcome {
    bool done = false;
    bool failed = false;
};

inline std::shared_ptr<Outcome> start(QCoro::Task<> task)
{
    auto outcome = std::make_shared<Outcome>();
    [](QCoro::Task<> task, std::shared_ptr<Outcome> outcome) -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            outcome->failed = true;
        }
        outcome->done = true;
    }(std::move(task), outcome);
    return outcome;
}

// The "zavrin_audio_" directories in the temporary directory.
inline QStringList audioDirectories()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("zavrin_audio_*")}, QDir::Dirs);
}

// The volume argument of each setVolume call the plugin received.
inline QList<double> volumes(const FakeChannel &plugin)
{
    QList<double> out;
    for (const auto &call : plugin.calls) {
        if (call.method == u"setVolume")
            out.append(call.arguments.toMap().value(QStringLiteral("volume")).toDouble());
    }
    return out;
}

// The files the plugin was asked to play.
inline QStringList playedFiles(const FakeChannel &plugin)
{
    QStringList out;
    for (const auto &call : plugin.calls) {
        if (call.method == u"play")
            out.append(call.arguments.toMap().value(QStringLiteral("path")).toString());
    }
    return out;
}

} // namespace zavrin::testing
