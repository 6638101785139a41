/*
 * Backs an MSFlexGrid with a table view whose grid rows count from 1, with row 0 as the header, so
 * grid row r is model row r - 1 while columns match one to one. Mouse events from the viewport,
 * and from the header through eventFilter, all go to Press, Move and Release in GridView
 * coordinates; these keep row/col and rowSel/colSel and raise the grid's events. BeginDrag arms a
 * drag that Move starts past the drag distance. From then on the pointer's moves raise DragOver on
 * the grid under it, and Release raises DragDrop, with the static dragSource shared by every view.
 * Files dropped from outside raise the OLE events only when oleDropMode is 1.
 */
#include "forms/GridView.h"

#include "forms/Dispatch.h"
#include "forms/Form.h"
#include "forms/MSFlexGrid.h"
#include "forms/MouseState.h"
#include "forms/Twips.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <algorithm>

namespace forms {

namespace {

// State codes passed to OnDragOver and OnOLEDragOver: entering, leaving and moving within a grid.
constexpr int dragEnter = 0;
constexpr int dragLeave = 1;
constexpr int dragOver = 2;

// Only local files are kept, with native separators, so a drop of web links alone yields an empty
// list.
QStringList FilesOf(const QMimeData* mime)
{
    QStringList files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            files << QDir::toNativeSeparators(url.toLocalFile());
    return files;
}

}  // namespace

// Shared by every GridView: set by BeginDrag and cleared when a drag ends or a pending one is
// released without moving.
Control* GridView::dragSource = nullptr;

// Qt neither edits nor selects here; the selection is set only by ShowSelection, from row/col and
// rowSel/colSel.
GridView::GridView(MSFlexGrid& grid, QWidget* parent) : QTableView(parent), grid_(grid)
{
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setDragEnabled(false);
    // Tab, Shift+Tab and Ctrl+Tab go on to the next or previous control;
    // the arrow keys move within the grid.
    setTabKeyNavigation(false);
    setAcceptDrops(true);
    setWordWrap(false);
    // MouseRow follows the pointer without a button held too.
    viewport()->setMouseTracking(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height of font height plus 4 pixels; keyPressEvent divides the viewport height by
    // it to size a page.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // A minimum of 0 lets a width of 0 twips hide a column.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // The header's events go through eventFilter, so the header row takes part as row 0.
    horizontalHeader()->viewport()->setAcceptDrops(true);
    horizontalHeader()->viewport()->installEventFilter(this);
    ResetAfterFill();
}

void GridView::ResetAfterFill()
{
    // Every column goes back to the default width, dropping any widths set before the fill.
    widthsTwips.assign(size_t(model_.Cols()), defaultWidthTwips);
    for (int c = 0; c < model_.Cols(); ++c)
        ApplyWidth(c);
    // With at least one data row the first one is current; a model of 1 row (the header alone)
    // gives row 0, and ShowSelection then clears.
    row = rowSel = model_.Rows() > 1 ? 1 : 0;
    col = colSel = model_.Cols() > 1 ? 1 : 0;
    ShowSelection();
}

void GridView::ApplyWidth(int c)
{
    // Widths are kept in twips and turned into pixels each time a column is sized.
    horizontalHeader()->resizeSection(c, detail::Pixels(widthsTwips[size_t(c)]));
}

void GridView::ShowSelection()
{
    QItemSelectionModel* selection = selectionModel();
    // Row 0 or a grid without data rows shows no selection at all.
    if (row < 1 || model_.Rows() < 2) {
        selection->clearSelection();
        return;
    }
    // Corners are sorted, and the grid row becomes the model row: row 3, rowSel 5, col 2, colSel 1
    // select model rows 2 to 4, columns 1 to 2.
    const QModelIndex first = model_.index(std::min(row, rowSel) - 1, std::min(col, colSel));
    const QModelIndex last = model_.index(std::max(row, rowSel) - 1, std::max(col, colSel));
    selection->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    // The current cell follows row/col without touching the selection just made.
    selection->setCurrentIndex(model_.index(row - 1, col), QItemSelectionModel::NoUpdate);
}

void GridView::TrackMouse(const QPoint& at)
{
    mouseAt_ = at;
}

int GridView::MouseRow() const
{
    // The last data row, or -1 when the model holds the header alone.
    const int lastRow = model_.Rows() > 1 ? model_.Rows() - 1 : -1;
    // A pointer that has not been over the grid yet rests below its rows.
    if (!mouseAt_)
        return lastRow;
    // Positions are in GridView pixels; above the viewport's top is the header, row 0.
    const int y = mouseAt_->y() - viewport()->geometry().top();
    if (y < 0)
        return 0;
    const int r = rowAt(y);
    // rowAt gives -1 below the last row, which then counts as the last row.
    return r >= 0 ? r + 1 : lastRow;
}

int GridView::MouseCol() const
{
    if (!mouseAt_)
        return 0;
    // columnAt gives -1 past the last column; callers check c >= 0.
    return columnAt(mouseAt_->x() - viewport()->geometry().left());
}

QPoint GridView::InGrid(QWidget* from, const QPointF& at) const
{
    // Viewport and header positions both land in GridView pixels, the frame TrackMouse and the
    // events use.
    return from->mapTo(const_cast<GridView*>(this), at.toPoint());
}

// Shift+press moves only the far corner of the selection; a press on the header or past the
// columns leaves the selection alone. The press point is kept for the drag distance and for
// Release.
void GridView::Press(QMouseEvent* event, const QPoint& at)
{
    TrackMouse(at);
    const int r = MouseRow();
    const int c = MouseCol();
    if (r >= 1 && c >= 0) {
        if (event->modifiers() & Qt::ShiftModifier) {
            rowSel = r;
            colSel = c;
        } else {
            row = rowSel = r;
            col = colSel = c;
        }
        ShowSelection();
    }
    pressed_ = true;
    pressAt_ = at;
    // X and Y are GridView pixels in twips, so a press on the header has a small Y.
    detail::Raise(grid_.OnMouseDown, detail::ButtonOf(event->button()), detail::ShiftOf(event->modifiers()),
                  float(detail::Twips(at.x())), float(detail::Twips(at.y())));
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    // A press on the viewport takes the focus to the grid itself.
    setFocus(Qt::MouseFocusReason);
    Press(event, InGrid(viewport(), event->position()));
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    Move(event, InGrid(viewport(), event->position()));
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    Release(InGrid(viewport(), event->position()));
}

void GridView::Move(QMouseEvent* event, const QPoint& at)
{
    // While a drag runs the pointer only carries the grid; the selection stays.
    if (dragging_) {
        DragTo(at);
        return;
    }
    // Without a button held, crossing the header on the way to the buttons
    // above the grid keeps the row the pointer was over.
    if (event->buttons() == Qt::NoButton && at.y() < viewport()->geometry().top())
        return;
    TrackMouse(at);
    if (dragPending_) {
        // The drag starts once the pointer has moved the system drag distance from the press
        // point, measured as the Manhattan length.
        if ((at - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
            StartDrag();
            DragTo(at);
        }
        return;
    }
    const int r = MouseRow();
    const int c = MouseCol();
    // Extends the selection only while the left button is held after a press on this grid and the
    // pointer reaches another cell.
    if (pressed_ && (event->buttons() & Qt::LeftButton) && r >= 1 && c >= 0 && (r != rowSel || c != colSel)) {
        rowSel = r;
        colSel = c;
        ShowSelection();
    }
}

void GridView::Release(const QPoint& at)
{
    if (dragging_) {
        EndDrag(at);
        return;
    }
    // A release without a press on this grid raises nothing.
    if (!pressed_)
        return;
    pressed_ = false;
    if (dragPending_) {
        // A drag that never moved ends with a drop where it began.
        dragPending_ = false;
        TrackMouse(at);
        detail::Raise(grid_.OnDragDrop, grid_, float(detail::Twips(at.x())), float(detail::Twips(at.y())));
        dragSource = nullptr;
        return;
    }
    // OnClick comes on release, after OnMouseDown on press.
    detail::Raise(grid_.OnClick);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double-click changes no selection; the press before it already did.
    TrackMouse(InGrid(viewport(), event->position()));
    detail::Raise(grid_.OnDblClick);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    const int lastRow = model_.Rows() - 1;
    const int lastCol = model_.Cols() - 1;
    // Rows that fit in the viewport, at least 1: a 200-pixel viewport with 20-pixel rows gives 10.
    const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
    int r = row;
    int c = col;
    switch (event->key()) {
    case Qt::Key_Up: --r; break;
    case Qt::Key_Down: ++r; break;
    case Qt::Key_Left: --c; break;
    case Qt::Key_Right: ++c; break;
    case Qt::Key_PageUp: r -= page; break;
    case Qt::Key_PageDown: r += page; break;
    case Qt::Key_Home: r = 1; break;
    case Qt::Key_End: r = lastRow; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return picks only when the grid has a DblClick handler and no modifier but the keypad
        // one is held; otherwise Qt handles the key.
        if (grid_.OnDblClick && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Held down, it picks once.
            if (!event->isAutoRepeat())
                Pick();
            return;
        }
        QTableView::keyPressEvent(event);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Plain Tab and Shift+Tab never get here: the window moves the focus.
        if (event->modifiers() & Qt::ControlModifier) {
            // Ctrl+Tab goes forward; Ctrl+Shift+Tab and Ctrl+Backtab go back.
            focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
            return;
        }
        QTableView::keyPressEvent(event);
        return;
    default: QTableView::keyPressEvent(event); return;
    }
    // A grid without data rows ignores the moving keys.
    if (lastRow < 1)
        return;
    // Up on row 1 gives 0, clamped back to 1; the keyboard never reaches column 0, and a grid with
    // one column still lands on 1.
    row = rowSel = std::clamp(r, 1, lastRow);
    col = colSel = std::clamp(c, 1, std::max(1, lastCol));
    ShowSelection();
    scrollTo(model_.index(row - 1, col));
}

// Return does on the current row what a double-click does on a row: the
// click that chooses it, then the double-click. An empty list gives nothing.
void GridView::Pick()
{
    // Same empty-list rule as ShowSelection.
    if (row < 1 || model_.Rows() < 2)
        return;
    detail::Raise(grid_.OnClick);
    // The click may have closed the form.
    if (grid_.Parent().Loaded())
        detail::Raise(grid_.OnDblClick);
}

// Arms a drag for the button already held; Move starts it once the pointer has gone far enough.
void GridView::BeginDrag()
{
    // Only a mouse button held on the grid can start a drag.
    if (!pressed_)
        return;
    dragSource = &grid_;
    dragPending_ = true;
}

// The grid's own drag stays inside its window: the pointer carries the
// grid, raising DragOver on the grids it passes and DragDrop where the
// button is let go.
void GridView::StartDrag()
{
    // Ends the press, so Move stops extending the selection; EndDrag restores the cursor.
    dragPending_ = false;
    pressed_ = false;
    dragging_ = true;
    dragTarget_ = nullptr;
    QApplication::setOverrideCursor(Qt::DragMoveCursor);
}

GridView* GridView::GridUnder(const QPoint& at) const
{
    // Looks only in this grid's own window and walks up from the widget under the point, so a
    // cell's child widget still finds its grid, this one included.
    QWidget* top = window();
    for (QWidget* w = top->childAt(mapTo(top, at)); w; w = w->parentWidget())
        if (auto* grid = dynamic_cast<GridView*>(w))
            return grid;
    return nullptr;
}

void GridView::DragTo(const QPoint& at)
{
    GridView* target = GridUnder(at);
    // Leaving a grid raises the leave state on it, with coordinates 0, 0.
    if (target != dragTarget_ && dragTarget_)
        detail::Raise(dragTarget_->grid_.OnDragOver, *dragSource, 0.0f, 0.0f, dragLeave);
    // A new target, even after none, gets the enter state; the same target gets the over state.
    const int state = target == dragTarget_ ? dragOver : dragEnter;
    dragTarget_ = target;
    if (!target)
        return;
    // Global coordinates carry the point into the target's own pixels.
    const QPoint there = target->mapFromGlobal(mapToGlobal(at));
    target->TrackMouse(there);
    detail::Raise(target->grid_.OnDragOver, *dragSource, float(detail::Twips(there.x())),
                  float(detail::Twips(there.y())), state);
}

void GridView::EndDrag(const QPoint& at)
{
    // Drag state is cleared before the drop is raised; dragSource stays set until the handler
    // returns.
    dragging_ = false;
    dragTarget_ = nullptr;
    QApplication::restoreOverrideCursor();
    if (GridView* target = GridUnder(at)) {
        const QPoint there = target->mapFromGlobal(mapToGlobal(at));
        target->TrackMouse(there);
        detail::Raise(target->grid_.OnDragDrop, *dragSource, float(detail::Twips(there.x())),
                      float(detail::Twips(there.y())));
    }
    dragSource = nullptr;
}

bool GridView::FilesEvent(QDropEvent* event, const QPoint& at, int state, bool drop)
{
    const QMimeData* mime = event->mimeData();
    // Returns false so the caller ignores the event and the drop is refused.
    if (oleDropMode != 1 || !mime->hasUrls())
        return false;
    // Accepted before raising, so the drag keeps going even if the handler does nothing.
    event->acceptProposedAction();
    TrackMouse(at);
    const float x = float(detail::Twips(at.x()));
    const float y = float(detail::Twips(at.y()));
    const QStringList dropped = FilesOf(mime);
    if (drop)
        detail::Raise(grid_.OnOLEDragDrop, dropped, x, y);
    else
        detail::Raise(grid_.OnOLEDragOver, dropped, x, y, state);
    return true;
}

void GridView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!FilesEvent(event, InGrid(viewport(), event->position()), dragEnter, false))
        event->ignore();
}

void GridView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!FilesEvent(event, InGrid(viewport(), event->position()), dragOver, false))
        event->ignore();
}

void GridView::dropEvent(QDropEvent* event)
{
    // The state is not used for a drop.
    if (!FilesEvent(event, InGrid(viewport(), event->position()), dragOver, true))
        event->ignore();
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    // The header row takes part in mouse and drop events as row 0.
    QWidget* header = horizontalHeader()->viewport();
    // Only the header's viewport is handled here.
    if (watched != header)
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        Press(mouse, InGrid(header, mouse->position()));
        // Returning true keeps the header from seeing the event.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        Release(InGrid(header, mouse->position()));
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        Move(mouse, InGrid(header, mouse->position()));
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const bool isDrop = event->type() == QEvent::Drop;
        const int state = event->type() == QEvent::DragEnter ? dragEnter : dragOver;
        // Same rule as the viewport's drops: refused unless FilesEvent took it.
        if (!FilesEvent(drop, InGrid(header, drop->position()), state, isDrop))
            drop->ignore();
        return true;
    }
    default: return QTableView::eventFilter(watched, event);
    }
}

}  // namespace forms
