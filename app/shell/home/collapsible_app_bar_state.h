#pragma once

#include "core/time/time_source.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace zavrin {

// What a scrollable in the body reports, as the scaffold reads it.
struct ScrollNotification {
    enum class Kind { start, update, overscroll, end };

    Kind kind = Kind::update;
    int depth = 0;            // 0 for the body's own scrollable; nested ones are deeper
    bool vertical = true;
    double pixels = 0;        // logical pixels scrolled from the top
    double minScrollExtent = 0;
    double maxScrollExtent = 0;
    double delta = 0;         // update: scroll delta; overscroll: the overscroll
    bool fromDrag = false;    // the user's finger or pointer moved it
};

// Hides the app bar while the user reads down the body and brings it back on a clear
// scroll up, a pull at the top, a destination switch or content that cannot scroll.
class CollapsibleAppBarState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY collapsedChanged)
    Q_PROPERTY(bool compensating READ compensating WRITE setCompensating NOTIFY compensatingChanged)
    Q_PROPERTY(int revealToken READ revealToken WRITE setRevealToken NOTIFY revealTokenChanged)

public:
    static constexpr double collapseDistance = 28;     // logical pixels scrolled down
    static constexpr double expandDistance = 84;       // logical pixels scrolled up
    static constexpr double bottomTolerance = 2;       // logical pixels above the end
    static constexpr Microseconds collapseCoolDown{180'000};
    static constexpr double scrollCompensation = 56;   // the app bar's height
    static constexpr double compensationThreshold = 0.5;

    explicit CollapsibleAppBarState(QObject *parent = nullptr);
    explicit CollapsibleAppBarState(TimeSource &time, QObject *parent = nullptr);

    bool collapsed() const { return _collapsed; }
    bool compensating() const { return _compensating; }
    void setCompensating(bool value);
    int revealToken() const { return _revealToken; }
    // A different token (a destination tap) shows the app bar.
    void setRevealToken(int token);

    double downAccumulator() const { return _downAccumulator; }
    double upAccumulator() const { return _upAccumulator; }

    void handleBodyScroll(const ScrollNotification &notification);

    // QML's form of handleBodyScroll; kind is 0 start, 1 update, 2 overscroll, 3 end.
    Q_INVOKABLE void handleScroll(int kind, double pixels, double minScrollExtent, double maxScrollExtent,
                                  double delta, bool fromDrag, int depth = 0, bool vertical = true);

    // Where the scrollable that caused a collapse should jump once the body has grown by
    // the app bar's height, or NaN when it is close enough already.
    Q_INVOKABLE double compensationTarget(double pixels, double minScrollExtent) const;

signals:
    void collapsedChanged();
    void compensatingChanged();
    void revealTokenChanged();
    // Emitted on a collapse that a scroll caused; the view moves that scrollable up by
    // the app bar's height after the next frame so that the content stays in place.
    void compensationRequested();

private:
    void _showAppBar();
    void _collapse();
    void _resetScrollAccumulator();
    void _handleTopEdgeScroll(const ScrollNotification &notification);
    void _setCollapsed(bool value);

    TimeSource &_time;
    bool _collapsed = false;
    bool _compensating = false;
    int _revealToken = 0;
    double _downAccumulator = 0;
    double _upAccumulator = 0;
    std::optional<Microseconds> _collapsedAt;
};

} // namespace zavrin
