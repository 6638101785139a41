/*
 * Imitates a person at the keyboard and mouse for the tests, sending QTest and Qt events to the
 * widgets behind forms controls. Typing, SelectAll and Press reach whichever widget has focus, so
 * a test clicks or tabs to a box first. The grid helpers compute points in the table view's
 * viewport coordinates, which MoveTo, ClickAt, DoubleClickAt, Drag and DropFiles then use. Both
 * drop helpers share one drag enter, move and drop sequence.
 */
#include "UserInput.h"

#include "forms/Control.h"
#include "forms/DTPicker.h"
#include "forms/Form.h"
#include "forms/MSFlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QUrl>

namespace user {

namespace {

QTableView* View(forms::MSFlexGrid& grid)
{
    return static_cast<QTableView*>(grid.Widget());
}

QWidget* Viewport(forms::MSFlexGrid& grid)
{
    // Cell, Header and BelowTheRows give viewport coordinates, so the grid's mouse events go to
    // the viewport.
    return View(grid)->viewport();
}

// What another program drags over target and drops at a point of it.
void Drop(QWidget* target, const QMimeData& data, const QPoint& at)
{
    // Enter, move and drop go in the order a real drag delivers them, with the copy action and no
    // buttons or modifiers.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

}  // namespace

bool Shown(forms::Form& form)
{
    form.Show();
    // True only once the window is exposed, so a test can assert on it before clicking.
    return QTest::qWaitForWindowExposed(form.Surface()->window());
}

void Click(forms::Control& control)
{
    QTest::mouseClick(control.Widget(), Qt::LeftButton);
}

void ClickInto(forms::DTPicker& picker, int character)
{
    auto* edit = picker.Widget()->findChild<QLineEdit*>();
    // Width of the first character characters; with "abc" and 2, the click lands just after "ab",
    // two pixels in from the contents edge.
    const int x = edit->fontMetrics().horizontalAdvance(edit->text().left(character));
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->contentsRect().left() + 2 + x, edit->height() / 2));
}

void SelectAll()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
}

void Type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // With a null widget QTest chooses the receiver itself, so the key goes where a keyboard's
    // would.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

bool TabTo(forms::Control& control)
{
    QWidget* target = control.Widget();
    // Bounds the search: a control that never takes focus gives false instead of an endless loop.
    constexpr int roundOfAnyForm = 40;
    for (int tabs = 0; tabs < roundOfAnyForm && !target->hasFocus(); ++tabs)
        Press(Qt::Key_Tab);
    return target->hasFocus();
}

std::string Focused(const std::vector<Named>& controls)
{
    QWidget* focus = QApplication::focusWidget();
    // Focus inside a control's widget counts as that control, as with the line edit inside a
    // picker.
    for (const auto& [name, control] : controls)
        if (focus && (focus == control->Widget() || control->Widget()->isAncestorOf(focus)))
            return name;
    return focus ? std::string("a ") + focus->metaObject()->className() + " of no control listed" : "nothing";
}

QPoint Cell(forms::MSFlexGrid& grid, int row, int col)
{
    QTableView* view = View(grid);
    // Rows passed here count from 1 and model rows from 0, so row 1 is model row 0.
    return view->visualRect(view->model()->index(row - 1, col)).center();
}

QPoint Header(forms::MSFlexGrid& grid, int col)
{
    QTableView* view = View(grid);
    const int x = view->columnViewportPosition(col) + view->columnWidth(col) / 2;
    // The header sits above the viewport, so a negative y of half its height lands on it.
    return QPoint(x, -view->horizontalHeader()->height() / 2);
}

QPoint BelowTheRows(forms::MSFlexGrid& grid)
{
    QTableView* view = View(grid);
    const int rows = view->model()->rowCount();
    // With no rows the point is 5 pixels below the viewport top; otherwise 5 below the last row's
    // bottom edge.
    const int y = rows == 0 ? 0 : view->rowViewportPosition(rows - 1) + view->rowHeight(rows - 1);
    return QPoint(view->columnViewportPosition(1) + 5, y + 5);
}

void MoveTo(forms::MSFlexGrid& grid, const QPoint& at)
{
    QTest::mouseMove(Viewport(grid), at);
}

void ClickAt(forms::MSFlexGrid& grid, const QPoint& at)
{
    QTest::mouseClick(Viewport(grid), Qt::LeftButton, {}, at);
}

void DoubleClickAt(forms::MSFlexGrid& grid, const QPoint& at)
{
    // As the window system delivers it: the first click, then the second
    // press as a double-click and its release. QTest's double-click alone
    // would leave out the click that chooses the row.
    QWidget* viewport = Viewport(grid);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

void DropFiles(forms::MSFlexGrid& grid, const QStringList& files, const QPoint& at)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    // Files travel as local file URLs, as a file manager drags them.
    data.setUrls(urls);
    Drop(Viewport(grid), data, at);
}

void DropText(forms::Control& control, const QString& text)
{
    QMimeData data;
    data.setText(text);
    Drop(control.Widget(), data, control.Widget()->rect().center());
}

void Drag(forms::MSFlexGrid& grid, const QPoint& from, const QPoint& to)
{
    QWidget* viewport = Viewport(grid);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    constexpr int steps = 8;
    // Eight steps give the view a motion to follow; the last, i = 8, lands exactly on to.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(viewport, from + (to - from) * i / steps);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

}  // namespace user
