#pragma once

#include <functional>

namespace zavrin {

// Where the translator converts input that could take longer than a frame: a thread of the
// global pool in the app. Tests install one that runs the work when they say.
class BackgroundRunner {
public:
    virtual ~BackgroundRunner() = default;
    // Runs work on another thread. The work touches no object of the caller's; it hands its
    // result back itself (a queued call to the user-interface thread).
    virtual void start(std::function<void()> work) = 0;

    static BackgroundRunner &threadPool();
};

} // namespace zavrin
