#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace zavrin {

// The clipboard as the Morse keyboard uses it: plain text in and out. Reading is
// asynchronous, as it is on platforms whose clipboard asks another program; tests
// substitute one that answers when they say.
class KeyboardClipboard {
public:
    virtual ~KeyboardClipboard() = default;

    // The clipboard's plain text; none when it holds no text. May fail.
    virtual QCoro::Task<std::optional<QString>> readText() = 0;
    virtual void setText(const QString &text) = 0;

    // The system clipboard (QGuiApplication::clipboard()).
    static KeyboardClipboard &system();
};

} // namespace zavrin
