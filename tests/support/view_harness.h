#pragma once

// The window a view test shows its screen in, offscreen, and what the screen is given: the
// English texts and, from the home page, the players and key tones on fakes. The test writes
// only its screen and its own steps.

#include "l10n/app_localizations.h"

#include "fake_screen_inputs.h"
#include "shown_items.h"

#include <QByteArray>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace zavrin::testing {

// An ApplicationWindow 420 wide that holds the test's QML. The window has the required
// properties `texts`, `audioPlayer`, `vibration`, `sidetone` and `dotDash`; a line
// SCREEN_INPUTS in an object of the test's QML binds that object's texts, player,
// vibrationPlayer, manualKeyToneController and feedbackToneController to them, as the home page
// binds every screen's.
class ViewWindow {
public:
    ViewWindow();
    ~ViewWindow();
    ViewWindow(const ViewWindow &) = delete;
    ViewWindow &operator=(const ViewWindow &) = delete;

    std::unique_ptr<AppLocalizations> texts; // English

    // Loads the window without letting the event loop run, so that the test can set up its
    // screen before anything the screen started goes on. `imports` names the modules `body`
    // uses beyond QtQuick and QtQuick.Controls; `body` holds the window's content and any
    // properties of its own, whose required ones `properties` gives, with the screen inputs.
    void load(const QByteArray &imports, const QByteArray &body, const QVariantMap &properties, int height = 860);
    // Waits until the window is on the (offscreen) screen.
    void waitUntilShown();
    // Closes the window; what it left for later goes too, before the fakes it used.
    void close();

    QQuickWindow *window() const { return _window; }

    // The first visible item of the name, popups and the keyboard panel included.
    QQuickItem *find(const QString &name) const { return findShownItem(_window, name); }
    // The same, with a warning when none shows.
    QQuickItem *item(const QString &name) const;
    QString textOf(const QString &name) const;
    // Waits for the item to show, then clicks its centre.
    void click(const QString &name);
    void click(QQuickItem *target);

private:
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QQuickWindow *_window = nullptr;
};

// A view test's window with the screen inputs it hands out: FakeScreenInputs, or a suite's
// own fakes built on them.
template <typename Inputs = FakeScreenInputs>
class ViewHarness : public Inputs, public ViewWindow {
public:
    using Inputs::Inputs;
    ~ViewHarness() { close(); }

    // The window with this screen (see ViewWindow); `properties` are the body's own.
    void load(const QByteArray &imports, const QByteArray &body, int height = 860, QVariantMap properties = {})
    {
        properties.insert({
            {QStringLiteral("audioPlayer"), QVariant::fromValue<QObject *>(&this->outputs.audio)},
            {QStringLiteral("vibration"), QVariant::fromValue<QObject *>(&this->outputs.vibration)},
            {QStringLiteral("sidetone"), QVariant::fromValue<QObject *>(&this->sidetone)},
            {QStringLiteral("dotDash"), QVariant::fromValue<QObject *>(&this->dotDash)},
        });
        ViewWindow::load(imports, body, properties, height);
    }
    // The same, waiting until it is shown.
    void show(const QByteArray &imports, const QByteArray &body, int height = 860, QVariantMap properties = {})
    {
        load(imports, body, height, std::move(properties));
        waitUntilShown();
    }
};

} // namespace zavrin::testing
