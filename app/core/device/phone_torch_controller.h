#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace zavrin {

// The phone's torch, used to flash Morse. Every operation fails when there is no torch or
// no torch plugin. The desktop host's torch plugin is a lamp the screens draw from their
// flash players' state.
class PhoneTorchController {
public:
    virtual ~PhoneTorchController() = default;
    virtual QCoro::Task<bool> isAvailable() const = 0;
    virtual QCoro::Task<> enable() const = 0;
    virtual QCoro::Task<> disable() const = 0;
};

// Direct access to the torch plugin over its channel.
class PluginPhoneTorchController final : public PhoneTorchController {
public:
    static inline const QString channelName = QStringLiteral("zavrin/phone_torch");

    QCoro::Task<bool> isAvailable() const override;
    QCoro::Task<> enable() const override;
    QCoro::Task<> disable() const override;
};

// The torch as the screens use it: each failure is reported to crash reporting with its
// reason and passed on, so the screen can say "Phone flash unavailable".
class CrashReportingPhoneTorchController final : public PhoneTorchController {
public:
    explicit CrashReportingPhoneTorchController(const PhoneTorchController &plugin = pluginInstance());

    QCoro::Task<bool> isAvailable() const override;
    QCoro::Task<> enable() const override;
    QCoro::Task<> disable() const override;

    // The one instance the app shares.
    static const CrashReportingPhoneTorchController &shared();
    static const PluginPhoneTorchController &pluginInstance();

private:
    const PhoneTorchController &_plugin;
};

} // namespace zavrin
