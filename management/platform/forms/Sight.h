#pragma once

#include <QPointer>

#include <utility>
#include <vector>

class QWidget;

namespace forms::detail {

// Whether the user can see any of widget: it is shown, and some of it lies
// within each container it sits in, up to its window. A control placed
// beyond the edge of its frame is drawn nowhere.
bool InSight(const QWidget& widget);

// While it lives, the widgets of window that are out of sight take no focus,
// so that Tab passes them by as it passes hidden and disabled ones; they get
// their focus back as it goes.
class OutOfSightUnfocused {
public:
    explicit OutOfSightUnfocused(QWidget& window);
    ~OutOfSightUnfocused();
    OutOfSightUnfocused(const OutOfSightUnfocused&) = delete;
    OutOfSightUnfocused& operator=(const OutOfSightUnfocused&) = delete;

private:
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> unfocused_;
};

}  // namespace forms::detail
