#pragma once

// What the keyboard host's suites share: the host's outputs on fake plugins and a fake
// clock, a clipboard and haptics that record, and a screen that owns a pattern and applies
// the host's edits the way the real screens do.

#include "core/device/haptic_feedback.h"
#include "core/keyer/morse_pattern_editing.h"
#include "keyboard/keyboard_clipboard.h"
#include "keyboard/manual_morse_keyboard_host_state.h"

#include "fake_screen_inputs.h"

#include <QDir>
#include <QList>
#include <QStringList>

#include <coroutine>
#include <memory>

namespace zavrin::testing {

// Counts the haptic kinds the keyboard asks for.
class RecordingHaptics final : public HapticFeedback {
public:
    QStringList calls;
    void vibrate() override { calls << QStringLiteral("vibrate"); }
    void heavyImpact() override { calls << QStringLiteral("heavy"); }
    void mediumImpact() override { calls << QStringLiteral("medium"); }
    void lightImpact() override { calls << QStringLiteral("light"); }
    void selectionClick() override { calls << QStringLiteral("click"); }
};

// A clipboard whose reads answer at once, or, with `hold`, when the test answers them.
class FakeClipboard final : public KeyboardClipboard {
public:
    std::optional<QString> text;
    QStringList written;
    bool hold = false;
    int reads = 0;

    QCoro::Task<std::optional<QString>> readText() override
    {
        ++reads;
        if (hold) {
            auto answer = std::make_shared<std::optional<QString>>();
            // A local: g++ 12 mishandles a braced temporary inside a co_await expression.
            Held held{this, answer};
            co_await held;
            co_return std::optional<QString>(*answer);
        }
        co_return std::optional<QString>(text); // a copy: QCoro moves from lvalues
    }
    void setText(const QString &value) override
    {
        written << value;
        text = value;
    }

    qsizetype heldCount() const { return _held.size(); }
    // Answers the held read at index with the text.
    void answer(qsizetype index, const std::optional<QString> &value)
    {
        Pending pending = _held.takeAt(index);
        *pending.answer = value;
        pending.handle.resume();
    }

private:
    struct Pending {
        std::coroutine_handle<> handle;
        std::shared_ptr<std::optional<QString>> answer;
    };
    struct Held {
        FakeClipboard *clipboard;
        std::shared_ptr<std::optional<QString>> answer;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { clipboard->_held.append({h, answer}); }
        void await_resume() const noexcept {}
    };
    QList<Pending> _held;
};

// A screen's side of a host: owns the pattern and applies each edit with the pattern
// functions, as the keyer, translator and tap practice do.
class PatternOwner : public QObject {
public:
    explicit PatternOwner(ManualMorseKeyboardHostState &host)
        : _host(host)
    {
        connect(&host, &ManualMorseKeyboardHostState::mark, this, [this](const QString &mark) {
            edits << mark;
            set(pattern + mark);
        });
        connect(&host, &ManualMorseKeyboardHostState::letterGap, this, [this] {
            edits << QStringLiteral("letterGap");
            set(_appendMorseLetterGap(pattern));
        });
        connect(&host, &ManualMorseKeyboardHostState::wordGap, this, [this] {
            edits << QStringLiteral("wordGap");
            set(_appendMorseWordGap(pattern));
        });
        connect(&host, &ManualMorseKeyboardHostState::backspace, this, [this] {
            edits << QStringLiteral("backspace");
            if (!pattern.isEmpty())
                set(_backspaceMorsePattern(pattern));
        });
        connect(&host, &ManualMorseKeyboardHostState::paste, this, [this](const QString &pasted) {
            edits << QStringLiteral("paste ") + pasted;
            set(pasted);
        });
        connect(&host, &ManualMorseKeyboardHostState::clear, this, [this] {
            edits << QStringLiteral("clear");
            set(QString());
        });
        connect(&host, &ManualMorseKeyboardHostState::message, this,
                [this](const QString &key) { messages << key; });
    }

    void set(const QString &value)
    {
        pattern = value;
        _host.setPattern(value);
    }

    QString pattern;
    QStringList edits;
    QStringList messages;

private:
    ManualMorseKeyboardHostState &_host;
};

// Outputs, tone controllers, preferences and settings for one test; hosts made here are
// wired to all of them.
struct KeyboardHostHarness : FakeScreenInputs {
    RecordingHaptics haptics;
    FakeClipboard clipboard;
    detail::MorseKeyboardSettingsNotifier notifier;

    explicit KeyboardHostHarness(QVariantMap stored = {})
        : FakeScreenInputs(std::move(stored))
    {
    }

    // Wires a host to the fakes. Start it with start().
    void wire(ManualMorseKeyboardHostState &host)
    {
        host.setTimeSource(outputs.time);
        host.setPhoneTorchController(outputs.torch);
        host.setVibrationController(PlatformMorseVibrationController(outputs.queue));
        host.setHaptics(haptics);
        host.setClipboard(clipboard);
        host.setSettingsNotifier(notifier);
        host.setPlayer(&outputs.audio);
        host.setVibrationPlayer(&outputs.vibration);
        host.setManualKeyToneController(&sidetone);
        host.setFeedbackToneController(&dotDash);
        host.setWpm(20); // a unit of 60 ms
    }

    // A started host with its screen, settings loaded.
    struct Host {
        std::unique_ptr<ManualMorseKeyboardHostState> state;
        std::unique_ptr<PatternOwner> screen;
        ManualMorseKeyboardHostState *operator->() const { return state.get(); }
        ManualMorseKeyboardHostState &operator*() const { return *state; }
    };
    Host makeHost(bool active = true)
    {
        Host host{std::make_unique<ManualMorseKeyboardHostState>(), nullptr};
        wire(*host.state);
        host.state->setIsActive(active);
        host.screen = std::make_unique<PatternOwner>(*host.state);
        host.state->start();
        outputs.time.flush();
        return host;
    }

    // The audio plugin's calls by method.
    qsizetype audioCalls(const QString &method) const { return outputs.audioPlugin.methods().count(method); }
    qsizetype vibrations() const { return outputs.deviceCalls.count(QStringLiteral("vibration.vibrate")); }
};

} // namespace zavrin::testing
