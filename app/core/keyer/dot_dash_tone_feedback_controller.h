#pragma once

#include "core/keyer/key_tone_worker.h"
#include "core/keyer/shared_future.h"
#include "core/morse/morse_audio_settings.h"
#include "core/time/time_source.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

namespace zavrin {

namespace detail {
class KeyToneLoop;
}

// The tone of the dot and dash buttons: each mark sounds exactly one dot (1 unit) or dash
// (3 units) and then 1 unit of silence, so marks tapped faster than they can sound queue up
// and play as a regular Morse sequence. Keys the same kind of muted loop as the manual key,
// on a player of its own. One per app, owned by the home page; dispose() when the app goes.
// A failing queued action is reported ("Dot/dash feedback audio action failed") and fails
// its caller; the queue goes on.
class DotDashToneFeedbackController : public QObject {
    Q_OBJECT

public:
    static const QString failureReason;

    explicit DotDashToneFeedbackController(TimeSource &time = TimeSource::system(),
                                           std::shared_ptr<KeyToneWorker> worker = KeyToneWorker::background(),
                                           QObject *parent = nullptr);
    ~DotDashToneFeedbackController() override;

    // Makes sure a muted loop at the settings' frequency runs; free when it already does.
    QCoro::Task<> prepare(MorseAudioSettings settings);
    // Sounds "." or "-" and the gap after it, after the marks queued before. Anything else
    // sounds nothing. Completes when the mark and its gap have sounded (or were dropped).
    QCoro::Task<> playMark(QString mark, MorseAudioSettings settings);
    // Ends the sound at once, drops queued marks and the loop.
    QCoro::Task<> stop();
    // Cancels everything and releases the plugin player for good; later calls do nothing.
    QCoro::Task<> dispose();

    bool isPrepared() const;
    bool isDisposed() const;

private:
    static QCoro::Task<> _markAction(std::shared_ptr<detail::KeyToneLoop> loop, detail::SharedFuture preparation,
                                     Microseconds duration, Microseconds gap, int generation);

    std::shared_ptr<detail::KeyToneLoop> _loop;
};

} // namespace zavrin
