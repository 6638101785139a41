// Moving through a form and pressing its buttons with the keyboard alone,
// and which window has the keyboard: real key events on the shown widgets.

#include "Keyboard.h"

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/DTPicker.h"
#include "forms/Form.h"
#include "forms/Frame.h"
#include "forms/Label.h"
#include "forms/MSFlexGrid.h"
#include "forms/TestSeam.h"
#include "forms/TextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ft = forms::test;

namespace {

// The form whose keyboard behaviour the tests check. Each clickable button records its name in
// pressed, so a test can see which OnClick ran and how often. The tests expect the Tab chain to
// follow the order of these members. That chain leaves out the labels, the disabled and hidden
// buttons, the out-of-sight check box and the contents of the disabled frame.
class Teclado : public forms::Form {
public:
    Teclado()
    {
        // Each handler appends its button's name. An empty pressed after a key means no OnClick
        // ran, and two entries would mean a double press. B_Oculto has no handler because it can
        // never be reached.
        B_Guardar.OnClick = [this] { pressed.push_back("B_Guardar"); };
        B_Salir.OnClick = [this] { pressed.push_back("B_Salir"); };
        B_Eliminar.OnClick = [this] { pressed.push_back("B_Eliminar"); };
    }

    forms::Label Label1{*this};
    forms::TextBox T_Nombre{*this};
    forms::Label Label2{*this};
    forms::TextBox T_Comentario{*this, forms::Lines::Multi};
    forms::MSFlexGrid LISTA{*this};
    forms::Frame Frame1{*this};
    // These controls belong to Frame1, so their Move coordinates are measured inside the frame, as
    // the comment on Recortada also shows.
    forms::DTPicker T_Dia{Frame1};
    forms::CheckBox C_Prioritario{Frame1};
    forms::CheckBox C_Fuera{Frame1};
    forms::CommandButton B_Eliminar{Frame1};
    forms::CommandButton B_Oculto{Frame1};
    forms::ComboBox Combo{*this, forms::ComboStyle::DropDownList};
    forms::CommandButton B_Guardar{*this};
    forms::CommandButton B_Salir{*this};
    forms::Frame Frame2{*this};
    forms::TextBox T_Apagado{Frame2};

    // Filled in click order; tests that press several keys clear it before each case.
    std::vector<std::string> pressed;

private:
    // Sets every size and position. A change here can move a control into or out of sight, and so
    // change the Tab chain the tests expect.
    void Design() override
    {
        Width(9000);
        Height(6000);
        Label1.Caption("Nombre");
        Label1.Move(120, 120, 900, 255);
        T_Nombre.Move(1080, 120, 3000, 315);
        Label2.Caption("Comentario");
        Label2.Move(120, 540, 900, 255);
        T_Comentario.Move(1080, 540, 3000, 900);
        LISTA.Move(120, 1560, 4000, 1800);
        // Three columns and five rows. The grid test's target cell, row 3 and column 2, counts
        // from 0, so it lies inside these bounds.
        LISTA.Cols(3);
        LISTA.Rows(5);
        Frame1.Move(4320, 120, 4500, 2400);
        T_Dia.Move(120, 240, 1800, 315);
        C_Prioritario.Caption("Sat");
        C_Prioritario.Move(120, 720, 1200, 255);
        // Beyond the frame's lower edge: the frame draws none of it.
        C_Fuera.Caption("Fuera");
        // The top at 2460 lies below the frame's height of 2400, so no part of the box shows.
        C_Fuera.Move(120, 2460, 1200, 255);
        B_Eliminar.Caption("Eliminar");
        B_Eliminar.Move(120, 1200, 1200, 375);
        // Disabled, so Tab skips it even though it is in sight.
        B_Eliminar.Enabled(false);
        B_Oculto.Caption("Oculto");
        B_Oculto.Move(1440, 1200, 1200, 375);
        // Hidden, so it is out of the chain as well.
        B_Oculto.Visible(false);
        Combo.Move(120, 3600, 2000, 315);
        Combo.AddItem("Uno");
        B_Guardar.Caption("Guardar");
        B_Guardar.Move(2400, 3600, 1200, 375);
        B_Salir.Caption("Salir");
        B_Salir.Move(3720, 3600, 1200, 375);
        Frame2.Move(120, 4200, 4500, 900);
        T_Apagado.Move(120, 240, 1800, 315);
        // Only the frame is disabled, not T_Apagado itself, yet the tests expect T_Apagado never
        // to get the focus.
        Frame2.Enabled(false);
    }
};

// A second window, used to check that the keyboard moves to it and back. Its Text1 is expected to
// take the focus when it is shown.
class Otra : public forms::Form {
public:
    forms::TextBox Text1{*this};
    forms::CommandButton Command1{*this};

private:
    void Design() override
    {
        Width(4000);
        Height(2000);
        Text1.Move(120, 120, 1500, 315);
        Command1.Move(120, 600, 1200, 375);
    }
};

// Its first control lies beyond the right edge of its frame.
class Recortada : public forms::Form {
public:
    // The frame is 1500 wide and Command1 starts at x 1560, so Text1 is the only control in sight
    // and the only Tab stop.
    forms::Frame Frame1{*this};
    forms::CommandButton Command1{Frame1};
    forms::TextBox Text1{*this};

private:
    void Design() override
    {
        Width(4000);
        Height(2000);
        Frame1.Move(120, 120, 1500, 600);
        Command1.Move(1560, 120, 1200, 375);
        Text1.Move(120, 900, 1500, 315);
    }
};

// Every test starts with Teclado shown and the focus on T_Nombre, so the first Tab lands on
// T_Comentario.
class KeyboardFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        Teclado& f = forms::Get<Teclado>();
        f.Show();
        // The focus is set only after the window is exposed. If the window never appears, the
        // assertion ends the test before any key is sent.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.Surface()));
        f.T_Nombre.SetFocus();
        ASSERT_TRUE(f.T_Nombre.Widget()->hasFocus());
    }

    static Teclado& Form() { return forms::Get<Teclado>(); }

    // The control with the focus, by name.
    static std::string Focused()
    {
        Teclado& f = Form();
        // The entries are checked in this order and the first match wins. A control counts as
        // focused when the focus widget is its own widget or lies inside it.
        const std::pair<const char*, forms::Control*> controls[] = {
            {"T_Nombre", &f.T_Nombre},
            {"T_Comentario", &f.T_Comentario},
            {"LISTA", &f.LISTA},
            {"T_Dia", &f.T_Dia},
            {"C_Prioritario", &f.C_Prioritario},
            {"C_Fuera", &f.C_Fuera},
            {"B_Eliminar", &f.B_Eliminar},
            {"B_Oculto", &f.B_Oculto},
            {"Combo", &f.Combo},
            {"B_Guardar", &f.B_Guardar},
            {"B_Salir", &f.B_Salir},
            {"T_Apagado", &f.T_Apagado},
        };
        QWidget* focus = QApplication::focusWidget();
        for (const auto& [name, control] : controls) {
            QWidget* w = control->Widget();
            if (focus && (focus == w || w->isAncestorOf(focus)))
                return name;
        }
        // Both fallbacks differ from every control name, so a failed EXPECT_EQ shows which case
        // happened.
        return focus ? "a widget of no control" : "nothing";
    }

    // Built before SetUp runs and destroyed after the test ends, so it spans every key the test
    // sends.
    ft::Seam seam_;
};

TEST_F(KeyboardFocus, TabAndShiftTabGoThroughEveryControlTheUserCanReachInTabOrder)
{
    // The chain has eight stops, so eight Tabs from T_Nombre go all the way round and end on
    // T_Nombre again.
    const std::vector<std::string> chain = {"T_Comentario", "LISTA",     "T_Dia",   "C_Prioritario",
                                            "Combo",        "B_Guardar", "B_Salir", "T_Nombre"};
    std::vector<std::string> forward;
    for (size_t i = 0; i < chain.size(); ++i) {
        Press(Qt::Key_Tab);
        forward.push_back(Focused());
    }
    EXPECT_EQ(forward, chain);

    std::vector<std::string> backward;
    for (size_t i = 0; i < chain.size(); ++i) {
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        backward.push_back(Focused());
    }
    // The same stops read backwards from T_Nombre, which is again the last one reached.
    const std::vector<std::string> reversed = {"B_Salir", "B_Guardar", "Combo",        "C_Prioritario",
                                               "T_Dia",   "LISTA",     "T_Comentario", "T_Nombre"};
    EXPECT_EQ(backward, reversed);
}

TEST_F(KeyboardFocus, AControlBeyondTheEdgeOfItsFrameIsReachedOnlyOnceTheFrameShowsIt)
{
    Teclado& f = Form();
    // Nine Tabs: one more than the eight stops while C_Fuera is hidden, and exactly the nine stops
    // once it shows. Either way, every reachable stop is passed.
    const auto round = [] {
        std::vector<std::string> stops;
        for (int i = 0; i < 9; ++i) {
            Press(Qt::Key_Tab);
            stops.push_back(Focused());
        }
        return stops;
    };
    const std::vector<std::string> outOfSight = round();
    EXPECT_EQ(std::count(outOfSight.begin(), outOfSight.end(), "C_Fuera"), 0);
    // Nor does the user's click; the form's code still sets it.
    EXPECT_FALSE(ft::Click(f.C_Fuera));
    // Setting Value from code still works while the box is out of sight.
    f.C_Fuera.Value(1);
    EXPECT_EQ(f.C_Fuera.Value(), 1);

    // A frame grown to show it puts it back in the chain, after C_Prioritario.
    f.Frame1.Height(2880);
    // The focus goes back to T_Nombre so the second round starts where the first one did.
    f.T_Nombre.SetFocus();
    const std::vector<std::string> inSight = round();
    EXPECT_EQ(inSight, std::vector<std::string>({"T_Comentario", "LISTA", "T_Dia", "C_Prioritario", "C_Fuera", "Combo",
                                                 "B_Guardar", "B_Salir", "T_Nombre"}));
    EXPECT_TRUE(ft::Click(f.C_Fuera));
}

TEST_F(KeyboardFocus, AMultiLineBoxTakesNoTabCharacter)
{
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "T_Comentario");
    // Types into whichever widget holds the focus, which can be a widget inside the control.
    QTest::keyClicks(QApplication::focusWidget(), "Verano");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "LISTA");
    // The text is unchanged after the Tab, so the Tab left the box rather than going into its
    // text.
    EXPECT_EQ(Form().T_Comentario.Text(), "Verano");
    Press(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), "T_Comentario");
    // Return still starts a new line.
    Press(Qt::Key_End, Qt::ControlModifier);
    Press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "otra");
    EXPECT_EQ(Form().T_Comentario.Text(), "Verano\notra");
}

TEST_F(KeyboardFocus, ArrowsMoveWithinAGridAndEveryKindOfTabLeavesIt)
{
    Teclado& f = Form();
    struct Case {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* reached;
    };
    // Plain and Ctrl variants must all leave the grid. Tab goes forward to T_Dia, and Shift or
    // Backtab goes back to T_Comentario.
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "T_Dia"},
        {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier, "T_Comentario"},
        {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, "T_Comentario"},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, "T_Dia"},
        {"Ctrl+Shift+Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, "T_Comentario"},
        {"Ctrl+Shift+Backtab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "T_Comentario"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        f.LISTA.SetFocus();
        // The start cell is reset for each case, so the two Down presses and one Right press
        // always lead from row 1, column 1 to row 3, column 2.
        f.LISTA.Row(1);
        f.LISTA.Col(1);
        Press(Qt::Key_Down);
        Press(Qt::Key_Down);
        Press(Qt::Key_Right);
        // This check comes before the leaving key, so it proves that the arrows moved the cell
        // without moving the focus.
        EXPECT_EQ(f.LISTA.Row(), 3);
        EXPECT_EQ(f.LISTA.Col(), 2);
        Press(c.key, c.modifiers);
        EXPECT_EQ(Focused(), c.reached);
        // Leaving the grid keeps its current cell.
        EXPECT_EQ(f.LISTA.Row(), 3);
        EXPECT_EQ(f.LISTA.Col(), 2);
    }
}

TEST_F(KeyboardFocus, ReturnEnterAndSpacePressTheFocusedButtonOnly)
{
    Teclado& f = Form();
    struct Case {
        const char* keys;
        forms::Control* focused;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> pressed;
    };
    const Case cases[] = {
        {"Return on Guardar", &f.B_Guardar, Qt::Key_Return, Qt::NoModifier, {"B_Guardar"}},
        {"Enter on Salir", &f.B_Salir, Qt::Key_Enter, Qt::KeypadModifier, {"B_Salir"}},
        {"Space on Guardar", &f.B_Guardar, Qt::Key_Space, Qt::NoModifier, {"B_Guardar"}},
        // No button is pressed from elsewhere: there is no default button.
        {"Return in a text box", &f.T_Nombre, Qt::Key_Return, Qt::NoModifier, {}},
        {"Return in the grid", &f.LISTA, Qt::Key_Return, Qt::NoModifier, {}},
        {"Return on the check box", &f.C_Prioritario, Qt::Key_Return, Qt::NoModifier, {}},
        {"Ctrl+Return on Guardar", &f.B_Guardar, Qt::Key_Return, Qt::ControlModifier, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        f.pressed.clear();
        // The focus is set on the case's control, so a press in the next line can only come from
        // that control or from a default button.
        c.focused->SetFocus();
        Press(c.key, c.modifiers);
        EXPECT_EQ(f.pressed, c.pressed);
    }
    // After every case the check box still reads 0, so neither Return nor any other key in the
    // list changed it.
    EXPECT_EQ(f.C_Prioritario.Value(), 0);
}

TEST_F(KeyboardFocus, AReturnHeldDownPressesTheButtonOnce)
{
    Teclado& f = Form();
    f.B_Guardar.SetFocus();
    QWidget* button = QApplication::focusWidget();
    QTest::keyPress(button, Qt::Key_Return);
    for (int repeats = 0; repeats < 3; ++repeats) {
        // The last argument marks these events as auto-repeats, as sent while a key is held down.
        // Only one entry in pressed is expected despite them.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(button, &repeat);
    }
    QTest::keyRelease(button, Qt::Key_Return);
    EXPECT_EQ(f.pressed, std::vector<std::string>({"B_Guardar"}));
}

TEST_F(KeyboardFocus, AWindowShownGivesTheFocusToItsFirstControlInSight)
{
    Recortada& r = forms::Get<Recortada>();
    r.Show();
    // Waiting for the window to become active, not just exposed, lets the form hand the focus out
    // before the check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(r.Surface()));
    EXPECT_EQ(QApplication::focusWidget(), r.Text1.Widget());
    Press(Qt::Key_Tab);
    // Text1 is the only stop in sight, so Tab goes round and comes back to it.
    EXPECT_EQ(QApplication::focusWidget(), r.Text1.Widget());
}

TEST_F(KeyboardFocus, TheWindowShownLastTakesTheKeyboardAndGivesItBackWhenItGoes)
{
    Teclado& f = Form();
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "T_Comentario");
    Otra& otra = forms::Get<Otra>();
    otra.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(otra.Surface()));
    EXPECT_EQ(QApplication::activeWindow(), otra.Surface());
    EXPECT_EQ(QApplication::focusWidget(), otra.Text1.Widget());

    otra.Unload();
    // When Otra closes, Teclado becomes active again with the focus on T_Comentario, the control
    // that had it before.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.Surface()));
    EXPECT_EQ(Focused(), "T_Comentario");

    // A form hidden and shown again takes it once more.
    otra.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(otra.Surface()));
    otra.Hide();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.Surface()));
    // Tab lands on LISTA, which shows that T_Comentario still held the focus after Hide, just as
    // after Unload.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "LISTA");
}

}  // namespace
