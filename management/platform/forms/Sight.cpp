#include "forms/Sight.h"

#include <QRect>
#include <QWidget>

namespace forms::detail {

bool InSight(const QWidget& widget)
{
    const QWidget* window = widget.window();
    if (!widget.isVisibleTo(window))
        return false;
    // What is left of the widget once each container has cut away what lies beyond its edges.
    QRect seen = widget.rect();
    for (const QWidget* w = &widget; w != window; w = w->parentWidget()) {
        seen = seen.translated(w->pos()).intersected(w->parentWidget()->rect());
        if (seen.isEmpty())
            return false;
    }
    return true;
}

OutOfSightUnfocused::OutOfSightUnfocused(QWidget& window)
{
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // A widget that hands its focus to another one follows that one's
        // policy; setting its own would overwrite the other's.
        if (w->focusPolicy() == Qt::NoFocus || w->focusProxy() || InSight(*w))
            continue;
        unfocused_.emplace_back(w, w->focusPolicy());
        w->setFocusPolicy(Qt::NoFocus);
    }
}

OutOfSightUnfocused::~OutOfSightUnfocused()
{
    for (const auto& [widget, policy] : unfocused_)
        if (widget)
            widget->setFocusPolicy(policy);
}

}  // namespace forms::detail
