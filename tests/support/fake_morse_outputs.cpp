/*
 * Scripts the torch and vibration plugins so that their calls land in one list in the order made,
 * while the test's flags decide how the torch answers.
 */
#include "fake_morse_outputs.h"

#include "engine/method_channel.h"

namespace zavrin::testing {

FakeMorseOutputs::FakeMorseOutputs()
{
    torchPlugin.answer = [this](const QString &method, const QVariant &) -> QVariant {
        // Recorded before the flags are looked at, so an enable that throws is still in the list.
        deviceCalls << QStringLiteral("torch.") + method;
        if (method == u"isAvailable")
            return torchAvailable;
        if (method == u"enable" && torchEnableFails)
            throw PlatformException(QStringLiteral("torch"), QStringLiteral("busy"));
        return {};
    };
    vibrationPlugin.answer = [this](const QString &method, const QVariant &) {
        deviceCalls << QStringLiteral("vibration.") + method;
        return QVariant(true);
    };
}

} // namespace zavrin::testing
