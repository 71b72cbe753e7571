#include "key_tone_worker.h"

#include "core/morse/morse_tone_generator.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>

namespace zavrin {

namespace {

// Runs job on the global thread pool; the awaiting coroutine resumes on its own thread with
// the job's result or error.
template<typename T, typename Job>
QCoro::Task<T> onThreadPool(Job job)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    QThreadPool::globalInstance()->start([promise, job = std::move(job)] {
        promise->start();
        try {
            promise->addResult(job());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    co_return co_await future;
}

} // namespace

QCoro::Task<QByteArray> KeyToneWorker::synthesize(MorseAudioSettings settings)
{
    // The job is built before the co_await: g++ 12 destroys a lambda temporary inside a
    // co_await expression twice.
    auto job = [settings] { return MorseToneGenerator::keyTone.buildTone(settings); };
    co_return co_await onThreadPool<QByteArray>(std::move(job));
}

QCoro::Task<std::shared_ptr<MorseWavSource>> KeyToneWorker::writeSource(QByteArray bytes)
{
    auto job = [bytes = std::move(bytes)] { return detail::writeMorseWavSource(bytes); };
    co_return co_await onThreadPool<std::shared_ptr<MorseWavSource>>(std::move(job));
}

std::shared_ptr<KeyToneWorker> KeyToneWorker::background()
{
    static const auto worker = std::make_shared<KeyToneWorker>();
    return worker;
}

} // namespace zavrin
