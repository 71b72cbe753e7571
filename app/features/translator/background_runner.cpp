/*
 * Hands work to Qt's global thread pool through one shared runner.
 */
#include "background_runner.h"

#include <QThreadPool>

namespace zavrin {

namespace {

class ThreadPoolRunner final : public BackgroundRunner {
public:
    void start(std::function<void()> work) override { QThreadPool::globalInstance()->start(std::move(work)); }
};

} // namespace

BackgroundRunner &BackgroundRunner::threadPool()
{
    // Built at the first call and kept until exit, so callers may hold the reference.
    static ThreadPoolRunner runner;
    return runner;
}

} // namespace zavrin
