/*
 * Reads and writes plain text on Qt's application clipboard, through one shared object that
 * system() creates on its first call.
 */
#include "keyboard/keyboard_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zavrin {

namespace {

class SystemKeyboardClipboard final : public KeyboardClipboard {
public:
    QCoro::Task<std::optional<QString>> readText() override
    {
        // The clipboard or its mime data can be null; both cases read as no text, like data
        // without text.
        const QClipboard *clipboard = QGuiApplication::clipboard();
        const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
        if (!data || !data->hasText())
            co_return std::nullopt;
        co_return data->text();
    }

    void setText(const QString &text) override
    {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    }
};

} // namespace

KeyboardClipboard &KeyboardClipboard::system()
{
    static SystemKeyboardClipboard clipboard;
    return clipboard;
}

} // namespace zavrin
