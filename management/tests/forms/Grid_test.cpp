/*
 * Tests forms::MSFlexGrid as a form uses it, mostly through a jet::DataControl it is bound to.
 * GridTest makes a database file in a temporary folder with one table, SPOTS, of four rows. Loaded
 * points a form's data control at a query and refreshes it, and that refresh is what fills the
 * grid. The grid shows row 0 as headers and column 0 as an empty fixed column. The cases check
 * headers, FormatString, widths in twips, row moves, range errors and selection. DragForm records
 * what its drag and drop handlers receive; GridMouseTest and GridKeyTest send real Qt mouse and
 * key events to the grid's view.
 */
#include "forms/Form.h"
#include "forms/MSFlexGrid.h"
#include "forms/TestSeam.h"

#include "jet/DataControl.h"
#include "jet/Engine.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace ft = forms::test;

namespace {

// A form with a single grid whose rows come from its data control.
class GridForm : public forms::Form {
public:
    forms::MSFlexGrid Grid{*this};
    jet::DataControl Data;

private:
    // Only binds the grid; the rows appear when Data.Refresh runs, as Loaded does.
    void Design() override { Grid.DataSource(Data); }
};

// A database of one table, filled with the rows a case needs.
class GridTest : public ::testing::Test {
protected:
    // Four rows, ORDEN 1 to 4, so a grid showing them all has 5 rows: the header row and one per
    // row.
    void SetUp() override
    {
        // An ASSERT in SetUp stops the case when the temporary folder could not be made, before
        // any database is created in it.
        ASSERT_TRUE(folder_.isValid());
        path_ = folder_.filePath("grid.mdb");
        jet::Database db = jet::DBEngine().CreateDatabase(path_);
        db.Execute("CREATE TABLE SPOTS (ORDEN INTEGER, NOMBRE TEXT, TIEMPO_VER TEXT)");
        db.Execute("INSERT INTO SPOTS VALUES (1, 'uno', '00:00:10')");
        db.Execute("INSERT INTO SPOTS VALUES (2, 'dos', '00:00:20')");
        db.Execute("INSERT INTO SPOTS VALUES (3, 'tres', '00:00:30')");
        db.Execute("INSERT INTO SPOTS VALUES (4, 'cuatro', '00:00:40')");
    }

    // Each call refreshes the data control, and a refresh forgets headers, widths and edited cells
    // (see EveryRefreshRereadsRowsAndForgetsHeadersAndWidths). Cases that loop over Loaded
    // therefore start every pass from the plain query result.
    GridForm& Loaded(const QString& source)
    {
        GridForm& form = forms::Get<GridForm>();
        form.Data.DatabaseName = path_;
        form.Data.RecordSource = source;
        form.Data.Refresh();
        return form;
    }

    // Starts at row 1 to skip the header row, so a grid of the four SPOTS rows gives a list of
    // four texts.
    QStringList Column(forms::MSFlexGrid& grid, int col)
    {
        QStringList texts;
        for (int r = 1; r < grid.Rows(); ++r)
            texts << grid.TextMatrix(r, col);
        return texts;
    }

    // Declared first, so it is built before the temporary folder and destroyed after the folder
    // and its database are removed.
    ft::Seam seam_;
    QTemporaryDir folder_;
    QString path_;
};

// Two fields give 3 columns: the empty fixed column 0, then ORDEN and NOMBRE under their names.
// The current cell starts at the first data row and first field, (1, 1).
TEST_F(GridTest, RefreshShowsFieldsFromColumnOneUnderTheirNames)
{
    forms::MSFlexGrid& grid = Loaded("SELECT ORDEN,NOMBRE FROM SPOTS ORDER BY ORDEN").Grid;
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), "ORDEN");
    EXPECT_EQ(grid.TextMatrix(0, 2), "NOMBRE");
    EXPECT_EQ(grid.TextMatrix(1, 0), "");
    EXPECT_EQ(Column(grid, 2), QStringList({"uno", "dos", "tres", "cuatro"}));
    EXPECT_EQ(grid.TextMatrix(4, 1), "4");
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
}

// With no rows only the header remains, and the current row falls back to 0.
TEST_F(GridTest, QueryWithoutRowsLeavesOnlyTheHeaderRow)
{
    forms::MSFlexGrid& grid = Loaded("SELECT ORDEN FROM SPOTS WHERE ORDEN = -1").Grid;
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.TextMatrix(0, 1), "ORDEN");
}

// The row is deleted through another connection, so the refresh must reread the table rather than
// reuse the grid's cells. It leaves 3 data rows plus the header, the field's own title, the
// query's text instead of "cambiado" and no format string.
TEST_F(GridTest, EveryRefreshRereadsRowsAndForgetsHeadersAndWidths)
{
    GridForm& form = Loaded("SELECT ORDEN,NOMBRE FROM SPOTS");
    form.Grid.FormatString("|>Nº|<Cuña");
    form.Grid.ColWidth(2, 3000);
    form.Grid.TextMatrix(1, 2, "cambiado");
    jet::DBEngine().OpenDatabase(path_).Execute("DELETE FROM SPOTS WHERE ORDEN = 1");
    form.Data.Refresh();
    EXPECT_EQ(form.Grid.Rows(), 4);
    EXPECT_EQ(form.Grid.TextMatrix(0, 2), "NOMBRE");
    EXPECT_EQ(form.Grid.TextMatrix(1, 2), "dos");
    EXPECT_NE(form.Grid.ColWidth(2), 3000);
    EXPECT_EQ(form.Grid.FormatString(), "");
}

// Each "|" separates a column's title, and a leading "<" or ">" marks alignment and is dropped
// from the title. An empty first piece leaves column 0 blank, and spaces after a title are kept.
// Titles beyond the fields add columns: "|<Descripción|<Duración||" has five pieces, so 5 columns.
// Fields past the last title keep their names, such as NOMBRE. "Fijo|sin marca" has no marks, so
// its titles are taken whole.
TEST_F(GridTest, FormatStringSetsHeadersAlignmentAndAtLeastItsColumns)
{
    struct Case {
        const char* format;
        int cols;
        QStringList headers;
    };
    const Case cases[] = {
        {"|<Nombre", 3, {"", "Nombre", "NOMBRE"}},
        {"|>Emisiones    ", 3, {"", "Emisiones    ", "NOMBRE"}},
        {"|<Descripción|<Duración||", 5, {"", "Descripción", "Duración", "", ""}},
        {"|>Nº contrato|<Descripcion|>Tiempo", 4, {"", "Nº contrato", "Descripcion", "Tiempo"}},
        {"Fijo|sin marca", 3, {"Fijo", "sin marca", "NOMBRE"}},
    };
    for (const Case& c : cases) {
        GridForm& form = Loaded("SELECT ORDEN,NOMBRE FROM SPOTS");
        form.Grid.FormatString(QString::fromUtf8(c.format));
        SCOPED_TRACE(c.format);
        EXPECT_EQ(form.Grid.FormatString(), QString::fromUtf8(c.format));
        ASSERT_EQ(form.Grid.Cols(), c.cols);
        for (int col = 0; col < c.cols; ++col)
            EXPECT_EQ(form.Grid.TextMatrix(0, col), c.headers[col]);
        // Cells keep their data; the marks never reach a cell.
        EXPECT_EQ(form.Grid.TextMatrix(1, 1), "1");
    }
}

// The trailing spaces make column 2's title longer than "Nº", so it comes out wider. Column 0 has
// an empty title and comes out narrower than column 1. An explicit ColWidth then overrides the
// title's width.
TEST_F(GridTest, FormatStringSizesEachColumnToItsTitleUntilColWidthSetsIt)
{
    GridForm& form = Loaded("SELECT ORDEN,NOMBRE FROM SPOTS");
    form.Grid.FormatString("|>Nº|<Emisiones         ");
    EXPECT_GT(form.Grid.ColWidth(2), form.Grid.ColWidth(1));
    EXPECT_LT(form.Grid.ColWidth(0), form.Grid.ColWidth(1));
    form.Grid.ColWidth(2, 1300);
    EXPECT_EQ(form.Grid.ColWidth(2), 1300);
}

// Row 0 is read from the header data; grid row r is model row r - 1, because the model holds no
// header row.
TEST_F(GridTest, FormatStringMarksAlignTheColumnCells)
{
    GridForm& form = Loaded("SELECT ORDEN,NOMBRE FROM SPOTS");
    forms::MSFlexGrid& grid = form.Grid;
    auto alignment = [&grid](int row, int col) {
        auto* view = static_cast<QAbstractItemView*>(grid.Widget());
        const QVariant value = row == 0 ? view->model()->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole)
                                        : view->model()->index(row - 1, col).data(Qt::TextAlignmentRole);
        return value.value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    // Before any mark: numbers right, text left.
    EXPECT_EQ(alignment(1, 1), Qt::AlignRight);
    EXPECT_EQ(alignment(1, 2), Qt::AlignLeft);
    // The marks swap the defaults of the number and text columns, and the header cell follows its
    // column's mark too.
    grid.FormatString("|<Nº|>Nombre");
    EXPECT_EQ(alignment(1, 1), Qt::AlignLeft);
    EXPECT_EQ(alignment(1, 2), Qt::AlignRight);
    EXPECT_EQ(alignment(0, 2), Qt::AlignRight);
}

// Widths are returned exactly as set, even 1 twip for the fixed column. The view gets pixels: 2700
// twips show as 180 pixels, 15 twips a pixel, and column 0 is not shown at all.
TEST_F(GridTest, ColWidthIsKeptInTwips)
{
    forms::MSFlexGrid& grid = Loaded("SELECT ORDEN,NOMBRE FROM SPOTS").Grid;
    grid.ColWidth(0, 1);
    grid.ColWidth(1, 1000);
    grid.ColWidth(2, 2700);
    EXPECT_EQ(grid.ColWidth(0), 1);
    EXPECT_EQ(grid.ColWidth(1), 1000);
    EXPECT_EQ(grid.ColWidth(2), 2700);
    auto* view = static_cast<QTableView*>(grid.Widget());
    EXPECT_EQ(view->columnWidth(0), 0);  // the fixed column does not show
    EXPECT_EQ(view->columnWidth(2), 180);
}

// RowPosition takes row out and puts it at position; the rows between shift by one toward the gap.
// For {1, 3}, "uno" leaves row 1, "dos" and "tres" move up to 1 and 2, and "uno" lands at 3. {2,
// 2} changes nothing. Each pass reloads the query, so every case starts from the ORDEN order.
TEST_F(GridTest, RowPositionMovesOneRowAndShiftsTheRowsBetween)
{
    struct Case {
        int row;
        int position;
        QStringList names;
    };
    const Case cases[] = {
        {1, 3, {"dos", "tres", "uno", "cuatro"}},
        {4, 1, {"cuatro", "uno", "dos", "tres"}},
        {2, 2, {"uno", "dos", "tres", "cuatro"}},
        {3, 4, {"uno", "dos", "cuatro", "tres"}},
    };
    for (const Case& c : cases) {
        forms::MSFlexGrid& grid = Loaded("SELECT ORDEN,NOMBRE FROM SPOTS ORDER BY ORDEN").Grid;
        // The move is made between Redraw(false) and Redraw(true), the way a form batches changes;
        // the check is of the grid after drawing resumes.
        grid.Redraw(false);
        grid.RowPosition(c.row, c.position);
        grid.Redraw(true);
        EXPECT_EQ(Column(grid, 2), c.names) << c.row << " to " << c.position;
        EXPECT_EQ(grid.TextMatrix(c.position, 1), QString::number(c.row));
    }
}

// With 5 rows and 3 columns, valid rows are 0 to 4 and columns 0 to 2. Row 0 is the header and
// cannot be moved, and a target of 9 is past the end.
TEST_F(GridTest, RowNumbersOutsideTheGridAreErrors)
{
    forms::MSFlexGrid& grid = Loaded("SELECT ORDEN,NOMBRE FROM SPOTS").Grid;
    EXPECT_THROW(grid.TextMatrix(5, 1), std::out_of_range);
    EXPECT_THROW(grid.TextMatrix(1, 3), std::out_of_range);
    EXPECT_THROW(grid.RowPosition(0, 2), std::out_of_range);
    EXPECT_THROW(grid.RowPosition(1, 9), std::out_of_range);
    EXPECT_THROW(grid.Row(-1), std::out_of_range);
}

// RowSel and ColSel set the selection's far corner without moving the current cell. Text still
// reads (3, 1), the ORDEN of row 3, not the corner at column 2.
TEST_F(GridTest, SelectionKeepsRowAndItsFarCorner)
{
    forms::MSFlexGrid& grid = Loaded("SELECT ORDEN,NOMBRE,TIEMPO_VER FROM SPOTS").Grid;
    grid.Row(3);
    grid.RowSel(3);
    grid.ColSel(2);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.RowSel(), 3);
    EXPECT_EQ(grid.ColSel(), 2);
    EXPECT_EQ(grid.Text(), "3");
}

// A grid with no data source starts as 2 by 2, and Rows and Cols resize it freely. Shrinking to 1
// row pulls the current row back to 0, the only row left.
TEST_F(GridTest, UnboundGridTakesRowsColsAndCells)
{
    forms::MSFlexGrid& grid = forms::Get<GridForm>().Grid;
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    grid.Cols(8);
    grid.Rows(3);
    grid.TextMatrix(2, 7, "x");
    EXPECT_EQ(grid.TextMatrix(2, 7), "x");
    grid.Rows(1);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Row(), 0);
}

// The handlers of a grid that reorders its rows by dragging one onto another.
class DragForm : public forms::Form {
public:
    // MouseDown stores the pressed row in Tag and starts a drag. Grid's DragDrop reads Tag back
    // and moves that row to the one under the pointer, so it depends on MouseDown having run
    // first.
    DragForm()
    {
        Grid.OnMouseDown = [this](int, int, float, float) {
            Grid.Tag(QString::number(Grid.MouseRow()));
            Grid.Drag(forms::vbBeginDrag);
        };
        Grid.OnDragDrop = [this](forms::Control& source, float, float) {
            sources.push_back(&source);
            // Row 0 is the header: the drop is still recorded in sources but moves nothing.
            if (Grid.MouseRow() == 0)
                return;
            Grid.RowPosition(Grid.Tag().toInt(), Grid.MouseRow());
        };
        // Records the state with the row under the pointer; the tests see 0 on entering, 2 while
        // moving over the grid and 1 on leaving.
        Grid.OnDragOver = [this](forms::Control&, float, float, int state) {
            overs.push_back({state, Grid.MouseRow()});
        };
        Grid.OnOLEDragDrop = [this](const QStringList& files, float, float) {
            dropped = files;
            dropRow = Grid.MouseRow();
        };
        Other.OnDragDrop = [this](forms::Control& source, float, float) {
            sources.push_back(&source);
            otherDropRow = Other.MouseRow();
        };
    }
    forms::MSFlexGrid Grid{*this};
    forms::MSFlexGrid Other{*this};
    jet::DataControl Data;
    std::vector<forms::Control*> sources;
    // DragOver events of Grid: the state, and the row under the pointer.
    std::vector<std::pair<int, int>> overs;
    QStringList dropped;
    int dropRow = -1;
    int otherDropRow = -1;

private:
    // The form is 10000 twips wide and Other sits at x 6500, 3000 twips wide. GridMouseTest puts
    // Grid at 0 with a width of 6000, so the two grids never overlap. OLEDropMode(1) is what lets
    // Grid take files from outside the program.
    void Design() override
    {
        Width(10000);
        Height(5000);
        Other.Move(6500, 0, 3000, 3000);
        Other.Rows(3);
        Grid.DataSource(Data);
        Grid.OLEDropMode(1);
    }
};

// ft::MouseDown runs the handler for row 1, so Tag is "1". Dropping onto row 3 then moves "uno" to
// row 3. The second drop, onto the header, is still counted, hence two sources.
TEST_F(GridTest, DraggingARowOntoAnotherMovesItThere)
{
    DragForm& form = forms::Get<DragForm>();
    form.Data.DatabaseName = path_;
    form.Data.RecordSource = "SELECT ORDEN,NOMBRE FROM SPOTS ORDER BY ORDEN";
    form.Data.Refresh();
    ASSERT_TRUE(ft::MouseDown(form.Grid, 1));
    EXPECT_EQ(form.Grid.Tag(), "1");
    ASSERT_TRUE(ft::DragDrop(form.Grid, form.Grid, 3));
    EXPECT_EQ(Column(form.Grid, 2), QStringList({"dos", "tres", "uno", "cuatro"}));
    ASSERT_TRUE(ft::DragDrop(form.Grid, form.Grid, 0));  // onto the header: nothing
    EXPECT_EQ(Column(form.Grid, 2), QStringList({"dos", "tres", "uno", "cuatro"}));
    ASSERT_EQ(form.sources.size(), 2u);
    EXPECT_EQ(form.sources[0], &form.Grid);
    EXPECT_TRUE(ft::Errors().empty());
}

// The handler receives the file list and the row under the drop point, 2, through MouseRow.
TEST_F(GridTest, FilesDroppedFromTheFileManagerReachTheGridWithTheirRow)
{
    DragForm& form = forms::Get<DragForm>();
    form.Data.DatabaseName = path_;
    form.Data.RecordSource = "SELECT ORDEN FROM SPOTS";
    form.Data.Refresh();
    ASSERT_TRUE(ft::OLEDragDrop(form.Grid, {"/música/a.mp3", "/música/b.wav"}, 2));
    EXPECT_EQ(form.dropped, QStringList({"/música/a.mp3", "/música/b.wav"}));
    EXPECT_EQ(form.dropRow, 2);
}

// Mouse events as the window system delivers them to the grid's cells.
class GridMouseTest : public GridTest {
protected:
    // Unlike Loaded, shows the form so its view has real geometry for events to land on.
    DragForm& Shown()
    {
        DragForm& form = forms::Get<DragForm>();
        form.Data.DatabaseName = path_;
        form.Data.RecordSource = "SELECT ORDEN,NOMBRE FROM SPOTS ORDER BY ORDEN";
        form.Data.Refresh();
        form.Grid.Move(0, 0, 6000, 4000);
        form.Show();
        return form;
    }

    // Press and double click carry the left button as held; a release carries none, as the window
    // system reports it. Grid row r is model row r - 1, and events go to the viewport, where the
    // view takes its mouse input.
    static void Send(forms::MSFlexGrid& grid, QEvent::Type type, int row, int col)
    {
        auto* view = static_cast<QTableView*>(grid.Widget());
        const QRect cell = view->visualRect(view->model()->index(row - 1, col));
        const QPointF at = cell.center();
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
};

// The press selects (3, 2), and MouseDown stores 3 and starts a drag. Releasing without moving
// drops on the grid itself at row 3, so RowPosition(3, 3) leaves the order unchanged.
TEST_F(GridMouseTest, PressSelectsTheCellAndAPlainClickOfADraggingGridDropsOnItself)
{
    DragForm& form = Shown();
    Send(form.Grid, QEvent::MouseButtonPress, 3, 2);
    EXPECT_EQ(form.Grid.Row(), 3);
    EXPECT_EQ(form.Grid.Col(), 2);
    EXPECT_EQ(form.Grid.Tag(), "3");  // MouseDown ran with MouseRow 3
    Send(form.Grid, QEvent::MouseButtonRelease, 3, 2);
    ASSERT_EQ(form.sources.size(), 1u);
    EXPECT_EQ(form.sources[0], &form.Grid);
    EXPECT_EQ(Column(form.Grid, 2), QStringList({"uno", "dos", "tres", "cuatro"}));
    EXPECT_TRUE(ft::Errors().empty());
}

// Without a MouseDown handler no drag starts, so the press and release make a Click and the double
// click makes one DblClick. Nothing is dropped.
TEST_F(GridMouseTest, ClickAndDoubleClickOfAGridThatDoesNotDrag)
{
    DragForm& form = Shown();
    form.Grid.OnMouseDown = nullptr;
    int clicks = 0;
    int doubles = 0;
    form.Grid.OnClick = [&clicks] { ++clicks; };
    form.Grid.OnDblClick = [&doubles] { ++doubles; };
    Send(form.Grid, QEvent::MouseButtonPress, 2, 1);
    Send(form.Grid, QEvent::MouseButtonRelease, 2, 1);
    Send(form.Grid, QEvent::MouseButtonDblClick, 2, 1);
    Send(form.Grid, QEvent::MouseButtonRelease, 2, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(form.Grid.Row(), 2);
    EXPECT_TRUE(form.sources.empty());
}

// Model row 3 is grid row 4, which is the row the drop reports. The drag enter must be accepted
// for the drop to follow.
TEST_F(GridMouseTest, FilesDroppedOnARowFromOutsideTheProgram)
{
    DragForm& form = Shown();
    auto* view = static_cast<QTableView*>(form.Grid.Widget());
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/música/a.mp3")});
    const QPoint at = view->visualRect(view->model()->index(3, 1)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &files, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    EXPECT_EQ(form.dropped, QStringList({"/música/a.mp3"}));
    EXPECT_EQ(form.dropRow, 4);
}

// Points of the grid's viewport where the real pointer goes.
QPoint CellPoint(forms::MSFlexGrid& grid, int row, int col = 1)
{
    // Grid row maps to model row row - 1; the default column 1 is the first field.
    auto* view = static_cast<QTableView*>(grid.Widget());
    return view->visualRect(view->model()->index(row - 1, col)).center();
}

// A point 5 pixels below the bottom edge of the last row, inside column 1. With no rows it is 5
// pixels below the viewport's top.
QPoint BelowTheRows(forms::MSFlexGrid& grid)
{
    auto* view = static_cast<QTableView*>(grid.Widget());
    const int rows = view->model()->rowCount();
    const int y = rows == 0 ? 0 : view->rowViewportPosition(rows - 1) + view->rowHeight(rows - 1);
    return QPoint(view->columnViewportPosition(1) + 5, y + 5);
}

QWidget* Viewport(forms::MSFlexGrid& grid)
{
    return static_cast<QTableView*>(grid.Widget())->viewport();
}

// Below the rows MouseRow reports the last row, 4, both before the pointer arrives and after it
// moves there. The header does not reset it, so the row last pointed at stays 2 while crossing it.
TEST_F(GridMouseTest, MouseRowFollowsThePointerWithoutAButtonAndKeepsItAcrossTheHeader)
{
    DragForm& form = Shown();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Grid.Widget()->window()));
    // Before the pointer has been over the grid it rests below the rows.
    EXPECT_EQ(form.Grid.MouseRow(), 4);
    EXPECT_EQ(form.Grid.MouseCol(), 0);
    QTest::mouseMove(Viewport(form.Grid), CellPoint(form.Grid, 3, 2));
    EXPECT_EQ(form.Grid.MouseRow(), 3);
    EXPECT_EQ(form.Grid.MouseCol(), 2);
    QTest::mouseMove(Viewport(form.Grid), CellPoint(form.Grid, 2));
    EXPECT_EQ(form.Grid.MouseRow(), 2);
    // On the way up to the form's buttons the pointer crosses the header.
    auto* header = static_cast<QTableView*>(form.Grid.Widget())->horizontalHeader();
    QTest::mouseMove(header->viewport(), QPoint(20, header->height() / 2));
    EXPECT_EQ(form.Grid.MouseRow(), 2);
    QTest::mouseMove(Viewport(form.Grid), BelowTheRows(form.Grid));
    EXPECT_EQ(form.Grid.MouseRow(), 4);
    EXPECT_EQ(form.Grid.Row(), 1);  // moving selects nothing
    EXPECT_TRUE(form.sources.empty());
}

// With only the header row there is no row under the pointer, so MouseRow is -1. In the seam's
// drops, row 1 stands for the area below the header and gives -1, while row 0 gives the header
// itself.
TEST_F(GridMouseTest, BelowTheHeaderOfAnEmptyGridThereIsNoRow)
{
    DragForm& form = Shown();
    form.Data.RecordSource = "SELECT ORDEN FROM SPOTS WHERE ORDEN=0";
    form.Data.Refresh();
    ASSERT_EQ(form.Grid.Rows(), 1);
    EXPECT_EQ(form.Grid.MouseRow(), -1);  // before the pointer came, too
    QTest::mouseMove(Viewport(form.Grid), BelowTheRows(form.Grid));
    EXPECT_EQ(form.Grid.MouseRow(), -1);
    // The seam puts the pointer where a real one can be: row 1 of an empty
    // grid is the area below its header.
    ASSERT_TRUE(ft::OLEDragDrop(form.Grid, {"/música/a.mp3"}, 1));
    EXPECT_EQ(form.dropRow, -1);
    ASSERT_TRUE(ft::OLEDragDrop(form.Grid, {"/música/a.mp3"}, 0));
    EXPECT_EQ(form.dropRow, 0);
}

// The move goes in four steps from row 1 to row 3, so DragOver is raised on entering (state 0) and
// then over the rows, ending at row 3 with state 2. The drop moves "uno" to row 3.
TEST_F(GridMouseTest, PressMoveAndReleaseDragARowOntoAnother)
{
    DragForm& form = Shown();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Grid.Widget()->window()));
    QWidget* viewport = Viewport(form.Grid);
    const QPoint from = CellPoint(form.Grid, 1, 2);
    const QPoint to = CellPoint(form.Grid, 3, 2);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(viewport, from + (to - from) * step / 4);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    ASSERT_EQ(form.sources.size(), 1u);
    EXPECT_EQ(form.sources[0], &form.Grid);
    EXPECT_EQ(Column(form.Grid, 2), QStringList({"dos", "tres", "uno", "cuatro"}));
    // DragOver came first on entering, then while moving over the rows.
    ASSERT_GE(form.overs.size(), 2u);
    EXPECT_EQ(form.overs.front().first, 0);
    EXPECT_EQ(form.overs.back(), std::make_pair(2, 3));
    EXPECT_TRUE(ft::Errors().empty());
}

// The target is Other's row 2, mapped through global coordinates into Grid's viewport, so the
// release happens outside Grid. Other's handler gets Grid as source. Grid's rows stay in order,
// and its last DragOver is the leave, state 1.
TEST_F(GridMouseTest, ARowDraggedOntoAnotherGridOfTheFormIsDroppedThere)
{
    DragForm& form = Shown();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Grid.Widget()->window()));
    QWidget* viewport = Viewport(form.Grid);
    const QPoint from = CellPoint(form.Grid, 2);
    const QPoint to = viewport->mapFromGlobal(Viewport(form.Other)->mapToGlobal(CellPoint(form.Other, 2)));
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, from + QPoint(0, 20));
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    ASSERT_EQ(form.sources.size(), 1u);
    EXPECT_EQ(form.sources[0], &form.Grid);
    EXPECT_EQ(form.otherDropRow, 2);
    // Leaving the grid told it so.
    ASSERT_FALSE(form.overs.empty());
    EXPECT_EQ(form.overs.back().first, 1);
    EXPECT_EQ(Column(form.Grid, 2), QStringList({"uno", "dos", "tres", "cuatro"}));
}

// Keys as the window system delivers them to the grid with the focus.
class GridKeyTest : public GridTest {
protected:
    // The wait for an active window comes before SetFocus, so the key events reach the grid's
    // view. Each handler records the row that is current when it is raised.
    GridForm& Shown(const QString& source)
    {
        GridForm& form = Loaded(source);
        form.Grid.Move(0, 0, 6000, 4000);
        form.Grid.OnClick = [this, &form] { events << "Click " + QString::number(form.Grid.Row()); };
        form.Grid.OnDblClick = [this, &form] { events << "DblClick " + QString::number(form.Grid.Row()); };
        form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.Surface()));
        form.Grid.SetFocus();
        return form;
    }

    // Sends to whatever widget has focus; the next case checks that this is the grid's view.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // The grid's events, each with the current row when it was raised.
    QStringList events;
};

// Return, and the keypad's Enter with KeypadModifier, raise Click then DblClick on the current
// row. Arrows and End only move it, and Return with Ctrl, Shift or Alt raises nothing. Each case
// resets to row 1 and clears events first.
TEST_F(GridKeyTest, ReturnOnTheCurrentRowIsAClickAndADoubleClickOnIt)
{
    GridForm& form = Shown("SELECT ORDEN,NOMBRE FROM SPOTS ORDER BY ORDEN");
    struct Case {
        const char* keys;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> presses;
        QStringList events;
    };
    const Case cases[] = {
        {"Return on the first row", {{Qt::Key_Return, Qt::NoModifier}}, {"Click 1", "DblClick 1"}},
        {"Down, Down, Return",
         {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}},
         {"Click 3", "DblClick 3"}},
        {"End, the keypad's Enter",
         {{Qt::Key_End, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}},
         {"Click 4", "DblClick 4"}},
        // The arrows choose a row and raise nothing.
        {"Down, Up", {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier}}, {}},
        {"Ctrl+Return", {{Qt::Key_Return, Qt::ControlModifier}}, {}},
        {"Shift+Return", {{Qt::Key_Return, Qt::ShiftModifier}}, {}},
        {"Alt+Return", {{Qt::Key_Return, Qt::AltModifier}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        form.Grid.Row(1);
        events.clear();
        for (const auto& [key, modifiers] : c.presses)
            Press(key, modifiers);
        EXPECT_EQ(events, c.events);
    }
    EXPECT_TRUE(ft::Errors().empty());
}

TEST_F(GridKeyTest, AReturnHeldDownPicksOnceAndAnEmptyListGivesNothing)
{
    GridForm& form = Shown("SELECT ORDEN,NOMBRE FROM SPOTS ORDER BY ORDEN");
    QWidget* grid = QApplication::focusWidget();
    ASSERT_EQ(grid, form.Grid.Widget());
    QTest::keyPress(grid, Qt::Key_Return);
    // The last constructor argument marks these presses as auto-repeats; they must add nothing to
    // the single Click and DblClick of the first press.
    for (int repeats = 0; repeats < 3; ++repeats) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(grid, &repeat);
    }
    QTest::keyRelease(grid, Qt::Key_Return);
    EXPECT_EQ(events, QStringList({"Click 1", "DblClick 1"}));

    events.clear();
    // With only the header row there is no row to pick, so none of these keys raises an event.
    form.Data.RecordSource = "SELECT ORDEN FROM SPOTS WHERE ORDEN=0";
    form.Data.Refresh();
    ASSERT_EQ(form.Grid.Rows(), 1);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_End, Qt::Key_Enter})
        Press(key);
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
}

TEST_F(GridKeyTest, TheRowTheArrowsChooseIsShownAsAClickedRowIs)
{
    GridForm& form = Shown("SELECT ORDEN,NOMBRE FROM SPOTS ORDER BY ORDEN");
    auto* view = static_cast<QTableView*>(form.Grid.Widget());
    // The click on row 3 gives the selection the arrows are expected to reproduce. Two Downs from
    // row 1 reach the same row, with the same selected indexes and current index.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellPoint(form.Grid, 3));
    const QModelIndexList clicked = view->selectionModel()->selectedIndexes();
    ASSERT_FALSE(clicked.isEmpty());
    form.Grid.Row(1);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(view->selectionModel()->selectedIndexes(), clicked);
    EXPECT_EQ(view->currentIndex(), clicked.front());
    EXPECT_EQ(form.Grid.Row(), 3);
}

}  // namespace
