/*
 * Keeps which of three views is shown. Selecting by name compares against viewName and ends in the
 * enum overload, so the haptic click and the signal come only with a real change.
 */
#include "learn_screen_state.h"

namespace zavrin {

QString LearnScreenState::viewName(LearnView view)
{
    switch (view) {
    case LearnView::type: return QStringLiteral("type");
    case LearnView::course: return QStringLiteral("course");
    // Shares the return below, which also covers a value outside the enum.
    case LearnView::listen: break;
    }
    return QStringLiteral("listen");
}

LearnScreenState::LearnScreenState(QObject *parent)
    : QObject(parent)
    , _haptics(&HapticFeedback::platform())
{
}

void LearnScreenState::selectView(LearnView view)
{
    if (view == _view)
        return;
    _haptics->selectionClick();
    _view = view;
    emit viewChanged();
}

void LearnScreenState::selectView(const QString &name)
{
    if (name == viewName(LearnView::listen))
        selectView(LearnView::listen);
    else if (name == viewName(LearnView::type))
        selectView(LearnView::type);
    else if (name == viewName(LearnView::course))
        selectView(LearnView::course);
}

} // namespace zavrin
