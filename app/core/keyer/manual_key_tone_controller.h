#pragma once

#include "core/keyer/key_tone_worker.h"
#include "core/morse/morse_audio_settings.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

namespace zavrin {

namespace detail {
class KeyToneLoop;
}

// The sidetone of the manual key: on while the key is held, off when it is released. The
// tone is a muted loop prepared ahead (once per frequency), so a press costs one volume
// call. One per app, owned by the home page and shared by every keyboard; dispose() when the
// app goes. Actions that change the loop run one after another; a failing one is reported
// ("Manual key audio action failed") and fails its caller, and the next one starts afresh.
class ManualKeyToneController : public QObject {
    Q_OBJECT

public:
    static const QString failureReason;

    explicit ManualKeyToneController(std::shared_ptr<KeyToneWorker> worker = KeyToneWorker::background(),
                                     QObject *parent = nullptr);
    ~ManualKeyToneController() override;

    // Makes sure a muted loop at the settings' frequency runs; free when it already does.
    QCoro::Task<> prepare(MorseAudioSettings settings);
    // Tone on, preparing first when needed.
    QCoro::Task<> press(MorseAudioSettings settings);
    // Tone off. A release before the press's preparation finished keeps the tone silent.
    QCoro::Task<> release();
    // Drops the loop: stops the player and deletes the file.
    QCoro::Task<> stop();
    // Releases the plugin player for good; later calls do nothing.
    QCoro::Task<> dispose();

    bool isPrepared() const;
    bool isPressed() const;
    bool isDisposed() const;

private:
    static QCoro::Task<> _press(std::shared_ptr<detail::KeyToneLoop> loop, MorseAudioSettings settings);

    std::shared_ptr<detail::KeyToneLoop> _loop;
};

} // namespace zavrin
