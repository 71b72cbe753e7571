#pragma once

#include "graphics_start.h"
#include "plugin_registry.h"

#include <QQuickView>

#include <memory>

namespace zavrin::host {

// The one main window. It opens at the size and place of its description below, not at
// the size App's root item would like, and owns the plugins for its whole life.
class MainAppWindow final : public QQuickView {
    Q_OBJECT

public:
    static constexpr QSize defaultSize{420, 860};   // logical pixels
    static constexpr QPoint defaultPosition{80, 60};

    MainAppWindow();
    ~MainAppWindow() override;

    // Starts the engine and loads App, then registers the plugins; the frame is put back
    // after App is in place.
    void awakeFromNib();

    const PluginRegistry &plugins() const { return _plugins; }

    // Shows the window in front and active, out of the task bar if it was minimised: what a
    // second start of the program asks for.
    void bringToFront();

private:
    explicit MainAppWindow(QQmlEngine *engine);
    // An engine that has started compiling App's QML on its loader thread.
    static QQmlEngine *_engineLoadingApp();
    void _startDriverWarmUp();

    PluginRegistry _plugins;
    std::unique_ptr<GraphicsDriverWarmUp> _driverWarmUp;
};

} // namespace zavrin::host
