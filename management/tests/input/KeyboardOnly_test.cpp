// The traffic forms worked with the keyboard alone, as a user does: Tab
// from control to control, Return on the buttons, dates typed and the
// calendar opened and closed with keys. Real key events on the shown forms;
// the test seam answers the file dialog and runs the modal forms' scripts.

#include "UserInput.h"

#include "../traffic/BloquesFixture.h"

#include "menu/F_Menu.h"
#include "traffic/Asignar.h"
#include "traffic/F_BLoques.h"
#include "traffic/F_Buscar_BLoques.h"
#include "traffic/F_Buscar_Clientes.h"
#include "traffic/F_Buscar_Publicidad.h"
#include "traffic/F_Clientes.h"
#include "traffic/F_Publicidad.h"
#include "traffic/Periodo.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTest>

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Readable failures.
inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << "{" << texts.join(", ").toStdString() << "}";
}

namespace {

namespace ft = forms::test;

using Stop = user::Named;

// The controls of a form in tab order, as the user meets them.
struct Chain {
    // The form whose surface TabStops scans, and the one unloaded once its checks are done.
    forms::Form* form;
    // The order Tab must follow, starting at the first stop. Each name appears in failure output,
    // and the whole list also serves as the lookup table for user::Focused.
    std::vector<Stop> stops;
};

// What the keyboard can reach in window: every control shown and enabled
// that takes the focus by Tab.
std::set<QWidget*> TabStops(QWidget* window)
{
    // Holds raw widget pointers, so comparing it with the listed set compares identities, not
    // names.
    std::set<QWidget*> stops;
    // findChildren reaches nested descendants too, so controls inside frames are counted.
    // isVisibleTo is judged against window itself, so a control that is hidden, or inside a hidden
    // frame, is excluded. A widget with a focus proxy passes the focus on, so only the proxy is
    // counted and a composite control never appears twice.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops.insert(w);
    return stops;
}

// Uses EXPECT rather than ASSERT because a gtest ASSERT can only be used in a function that
// returns void, and this one returns a reference.
template <class F>
F& ShownForm()
{
    F& f = forms::Get<F>();
    EXPECT_TRUE(user::Shown(f));
    return f;
}

class KeyboardOnly : public BloquesFixture {
protected:
    // Contract 12 with its spot, saved; the contracts form showing it.
    static F_Publicidad& ContratoMostrado()
    {
        // Saves contract 12, then loads it into the shown contracts form and filters on it, so
        // Asignar and Dias work on contract 12.
        Guardar({12, "spot.wav", "Verano", "Ana"});
        F_Publicidad& f = ShownForm<F_Publicidad>();
        std::int32_t orden = 12;
        f.Buscar(orden);
        double filtro = 12;
        f.Filtrar(filtro);
        return f;
    }

    // Dates stored for contract 12, in order; an empty list means no day was stored.
    static QStringList Dias() { return Filas("SELECT DIA FROM DIAS WHERE CONTRATO=12 ORDER BY DIA"); }

    // Asignar for contract 12 shown, the focus on its date picker.
    static Asignar& DiasDelContrato()
    {
        // Both the contracts form's order box and Asignar's contract caption name 12 before
        // Asignar is shown.
        forms::Get<F_Publicidad>().T_Orden.Text("12");
        Asignar& a = forms::Get<Asignar>();
        a.L_Contrato.Caption("12");
        EXPECT_TRUE(user::Shown(a));
        // Puts the keyboard on the date picker, so the F4, arrow, Escape and Return presses in the
        // test go to it.
        EXPECT_TRUE(user::TabTo(a.DTPicker1));
        return a;
    }
};

TEST_F(KeyboardOnly, TabGoesRoundEveryControlOfEachTrafficFormTheUserCanReach)
{
    // A block and a client, so the block and client searches have a row to list.
    Bloque(QTime(10, 0), 0);
    Sql("INSERT INTO CLIENTES (NUMERO,NOMBRE,TELEFONO,DIRECCION,NIF,COMENTARIO,POBLACION) "
        "VALUES (1,'Bar Sol','','','','','')");
    // Each entry pairs a name for the trace with a function that opens one form, in the state its
    // name gives, and returns its chain. The idle and entering or adding states differ because
    // Añadir enables the boxes.
    const std::pair<const char*, std::function<Chain()>> forms[] = {
        {"F_Menu",
         [] {
             F_Menu& f = ShownForm<F_Menu>();
             return Chain{&f,
                          {{"Clientes", &f.Command1},
                           {"Bloques Publicitarios", &f.Command4},
                           {"Publicidad", &f.Command3},
                           {"Herramientas", &f.Command10},
                           {"Música", &f.Command8},
                           {"Informes", &f.Command12},
                           {"Ayuda", &f.Command7},
                           {"Acerca de..", &f.Command11},
                           {"Salir", &f.Command5}}};
         }},
        {"F_Clientes idle",
         [] {
             F_Clientes& f = ShownForm<F_Clientes>();
             return Chain{&f,
                          {{"B_Añadir", &f.B_Añadir},
                           {"B_Buscar", &f.B_Buscar},
                           {"B_Cancelar", &f.B_Cancelar},
                           {"B_Salir", &f.B_Salir}}};
         }},
        {"F_Clientes entering",
         [] {
             F_Clientes& f = ShownForm<F_Clientes>();
             // Añadir switches the form to entry. The idle chain of four buttons then grows to
             // include the seven boxes and Guardar.
             ft::Click(f.B_Añadir);
             return Chain{&f,
                          {{"T_Codigo", &f.T_Codigo},
                           {"T_Nombre", &f.T_Nombre},
                           {"T_Telefonos", &f.T_Telefonos},
                           {"T_Direccion", &f.T_Direccion},
                           {"T_Nif", &f.T_Nif},
                           {"T_Poblacion", &f.T_Poblacion},
                           {"T_Comentario", &f.T_Comentario},
                           {"B_Añadir", &f.B_Añadir},
                           {"B_Guardar", &f.B_Guardar},
                           {"B_Cancelar", &f.B_Cancelar},
                           {"B_Salir", &f.B_Salir}}};
         }},
        {"F_Buscar_Clientes",
         [] {
             F_Buscar_Clientes& f = ShownForm<F_Buscar_Clientes>();
             return Chain{&f, {{"LISTA", &f.LISTA}}};
         }},
        {"F_Publicidad idle",
         [] {
             F_Publicidad& f = ShownForm<F_Publicidad>();
             return Chain{&f,
                          {{"B_Añadir_p", &f.B_Añadir_p},
                           {"B_Buscar_P", &f.B_Buscar_P},
                           {"B_Cancelar_P", &f.B_Cancelar_P},
                           {"Command2", &f.Command2}}};
         }},
        {"F_Publicidad adding",
         [] {
             F_Publicidad& f = ShownForm<F_Publicidad>();
             ft::Click(f.B_Añadir_p);
             return Chain{&f,
                          {{"T_Orden", &f.T_Orden},
                           {"Command1", &f.Command1},
                           {"T_Campaña", &f.T_Campaña},
                           {"Command3", &f.Command3},
                           {"Command5", &f.Command5},
                           {"T_Voz", &f.T_Voz},
                           {"T_Comentario", &f.T_Comentario},
                           {"Lista1", &f.Lista1},
                           {"Poner_p", &f.Poner_p},
                           {"Quitar_P", &f.Quitar_P},
                           {"lista2", &f.lista2},
                           {"lista3", &f.lista3},
                           {"B_Guardar_p", &f.B_Guardar_p},
                           {"B_Cancelar_P", &f.B_Cancelar_P},
                           {"Command2", &f.Command2}}};
         }},
        {"F_Buscar_Publicidad",
         [] {
             F_Buscar_Publicidad& f = ShownForm<F_Buscar_Publicidad>();
             return Chain{&f,
                          {{"Combo", &f.Combo},
                           {"Text1", &f.Text1},
                           {"Command2", &f.Command2},
                           {"Command3", &f.Command3},
                           {"Command1", &f.Command1},
                           {"LISTA", &f.LISTA}}};
         }},
        {"Asignar",
         [] {
             Asignar& f = ShownForm<Asignar>();
             return Chain{&f,
                          {{"LISTA", &f.LISTA},
                           {"DTPicker1", &f.DTPicker1},
                           {"Command1", &f.Command1},
                           {"Command3", &f.Command3},
                           {"Command2", &f.Command2}}};
         }},
        {"Periodo",
         [] {
             Periodo& f = ShownForm<Periodo>();
             return Chain{&f,
                          {{"T_Inicio", &f.T_Inicio},
                           {"T_Final", &f.T_Final},
                           {"Command1", &f.Command1},
                           {"Command2", &f.Command2}}};
         }},
        {"F_BLoques adding",
         [] {
             F_BLoques& f = ShownForm<F_BLoques>();
             ft::Click(f.B_Añadir);
             return Chain{&f,
                          {{"B_Añadir", &f.B_Añadir},
                           {"B_Guardar", &f.B_Guardar},
                           {"B_Cancelar", &f.B_Cancelar},
                           {"B_Salir", &f.B_Salir},
                           {"T_hora", &f.T_hora},
                           {"T_Duracion", &f.T_Duracion},
                           {"C_Prioritario", &f.C_Prioritario},
                           {"Command1", &f.Command1},
                           {"Command2", &f.Command2},
                           {"LISTA", &f.LISTA}}};
         }},
        {"F_Buscar_BLoques",
         [] {
             F_Buscar_BLoques& f = ShownForm<F_Buscar_BLoques>();
             return Chain{&f, {{"LISTA", &f.LISTA}}};
         }},
    };
    for (const auto& [name, open] : forms) {
        SCOPED_TRACE(name);
        const Chain chain = open();
        const std::vector<Stop>& stops = chain.stops;
        // The list names every control the keyboard can reach, none twice.
        std::set<QWidget*> listed;
        // Collects into a set so a control listed twice collapses to one; the size check below
        // catches that case.
        for (const Stop& stop : stops)
            listed.insert(stop.second->Widget());
        // Equal sets mean no reachable control is missing from the list and no listed control is
        // out of reach.
        EXPECT_EQ(listed, TabStops(chain.form->Surface()));
        EXPECT_EQ(listed.size(), stops.size());

        // Starting on stop 0, the i-th Tab must land on stops[i % size], so the last Tab wraps
        // back to the start. With 4 stops, focus goes 1, 2, 3, 0.
        stops.front().second->SetFocus();
        std::vector<std::string> forward, expected;
        for (size_t i = 1; i <= stops.size(); ++i) {
            user::Press(Qt::Key_Tab);
            forward.push_back(user::Focused(stops));
            expected.push_back(stops[i % stops.size()].first);
        }
        EXPECT_EQ(forward, expected);
        std::vector<std::string> backward, reversed;
        // The forward loop ended back on stop 0, so Shift+Tab number i lands on stops[size - i].
        // With 4 stops, that gives 3, 2, 1, 0.
        for (size_t i = 1; i <= stops.size(); ++i) {
            user::Press(Qt::Key_Tab, Qt::ShiftModifier);
            backward.push_back(user::Focused(stops));
            reversed.push_back(stops[stops.size() - i].first);
        }
        EXPECT_EQ(backward, reversed);
        // Unloaded so that the next entry's Get loads and shows a fresh form in a known state.
        chain.form->Unload();
    }
}

TEST_F(KeyboardOnly, EscapeOnTheOpenCalendarOfAsignarStoresNoDay)
{
    ContratoMostrado();
    Asignar& a = DiasDelContrato();
    // The calendar popup is its own top-level window, and its visibility tells whether the popup
    // is open.
    QWidget* calendar = static_cast<QDateTimeEdit*>(a.DTPicker1.Widget())->calendarWidget()->window();
    const std::pair<const char*, std::vector<Qt::Key>> moves[] = {
        {"nothing", {}},
        {"to the next day", {Qt::Key_Right}},
        {"to the next week", {Qt::Key_Down}},
    };
    // Each move opens the popup with F4, moves or does nothing, then leaves with Escape. The
    // picker must still show today and must store nothing.
    for (const auto& [name, keys] : moves) {
        SCOPED_TRACE(name);
        user::Press(Qt::Key_F4);
        ASSERT_TRUE(calendar->isVisible());
        for (Qt::Key key : keys)
            user::Press(key);
        user::Press(Qt::Key_Escape);
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_EQ(a.DTPicker1.Value().date(), QDate::currentDate());
    }
    EXPECT_TRUE(Dias().isEmpty());
    EXPECT_TRUE(Prompts().isEmpty()) << Prompts().join('|').toStdString();

    // Return chooses: the day shown, then the day moved to.
    user::Press(Qt::Key_Down, Qt::AltModifier);
    user::Press(Qt::Key_Return);
    user::Press(Qt::Key_F4);
    user::Press(Qt::Key_Right);
    user::Press(Qt::Key_Return);
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(Dias(), QStringList({hoy.toString("dd/MM/yyyy"), hoy.addDays(1).toString("dd/MM/yyyy")}));
}

TEST_F(KeyboardOnly, ReturnOnTheFocusedButtonPressesIt)
{
    F_Clientes& f = ShownForm<F_Clientes>();
    ASSERT_TRUE(user::TabTo(f.B_Añadir));
    user::Press(Qt::Key_Return);
    // "Añadir" proposes the number and gives its box the focus.
    EXPECT_EQ(f.T_Codigo.Text(), "1");
    EXPECT_TRUE(f.T_Codigo.Widget()->hasFocus());
    // Return in a box presses nothing.
    user::Press(Qt::Key_Return);
    EXPECT_TRUE(f.B_Guardar.Enabled());
    EXPECT_TRUE(Prompts().isEmpty());
    ASSERT_TRUE(user::TabTo(f.B_Cancelar));
    // Keypad Enter on Cancelar counts as pressing it: the code box empties and Guardar is disabled
    // again.
    user::Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(f.T_Codigo.Text(), "");
    EXPECT_FALSE(f.B_Guardar.Enabled());
}

TEST_F(KeyboardOnly, TheWholeTrafficPathWithTheKeyboard)
{
    // A spot of 30000 that the contracts form shows as 00:00:30 and that is stored as 30.
    const QString cuña = Wav("spot.wav", 30000);
    // Three days ahead, so the day has not yet passed when the menu loads again at the end of the
    // test.
    const QDate dia = QDate::currentDate().addDays(3);
    F_Menu& menu = ShownForm<F_Menu>();
    // The first window has the keyboard, on its first button.
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.Surface()));
    ASSERT_TRUE(menu.Command1.Widget()->hasFocus());
    // Back from each form the menu has the keyboard again.
    const auto backInTheMenu = [&menu] { return QTest::qWaitForWindowActive(menu.Surface()); };

    // Registered before the Return that opens the form, since the form is shown modally from the
    // menu's first button.
    ft::WhenShown<F_Clientes>([](F_Clientes& f) {
        ASSERT_TRUE(user::Shown(f));
        ASSERT_TRUE(user::TabTo(f.B_Añadir));
        user::Press(Qt::Key_Return);
        user::Press(Qt::Key_Tab);
        user::Type("Bar Sol");
        ASSERT_TRUE(user::TabTo(f.T_Comentario));
        user::Type("Paga al contado");
        ASSERT_TRUE(user::TabTo(f.B_Guardar));
        user::Press(Qt::Key_Return);
        ASSERT_TRUE(user::TabTo(f.B_Salir));
        user::Press(Qt::Key_Return);
    });
    // Command1 still holds the focus, as checked at the start, so Return here opens the clients
    // form.
    user::Press(Qt::Key_Return);
    ASSERT_TRUE(backInTheMenu());
    EXPECT_EQ(Filas("SELECT NUMERO,NOMBRE,COMENTARIO FROM CLIENTES"), QStringList({"1 Bar Sol Paga al contado"}));

    ft::WhenShown<F_BLoques>([](F_BLoques& f) {
        ASSERT_TRUE(user::Shown(f));
        ASSERT_TRUE(user::TabTo(f.B_Añadir));
        user::Press(Qt::Key_Return);
        ASSERT_TRUE(f.T_hora.Widget()->hasFocus());
        user::Type("10:00:00");
        ASSERT_TRUE(user::TabTo(f.B_Guardar));
        user::Press(Qt::Key_Return);
        ASSERT_TRUE(user::TabTo(f.B_Salir));
        user::Press(Qt::Key_Return);
    });
    ASSERT_TRUE(user::TabTo(menu.Command4));
    user::Press(Qt::Key_Return);
    ASSERT_TRUE(backInTheMenu());
    EXPECT_EQ(Filas("SELECT HORA,TIEMPO FROM BLOQUES"), QStringList({"10:00:00 0"}));

    // Queued before the form that shows the file dialog opens, so the seam answers that dialog
    // with the spot file.
    ft::ChooseFile(cuña);
    ft::WhenShown<F_Publicidad>([&dia](F_Publicidad& f) {
        ASSERT_TRUE(user::Shown(f));
        ASSERT_TRUE(user::TabTo(f.B_Añadir_p));
        user::Press(Qt::Key_Return);
        ASSERT_TRUE(f.T_Orden.Widget()->hasFocus());
        EXPECT_EQ(f.T_Orden.Text(), "1");

        // The advertiser, picked in its search with Return.
        ft::WhenShown<F_Buscar_Clientes>([](F_Buscar_Clientes& b) {
            ASSERT_TRUE(user::Shown(b));
            ASSERT_TRUE(user::TabTo(b.LISTA));
            user::Press(Qt::Key_Return);
        });
        ASSERT_TRUE(user::TabTo(f.Command1));
        user::Press(Qt::Key_Return);
        // Waits until the contracts form is active again after the search closes, before reading
        // what the search handed back and sending it more keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.Surface()));
        EXPECT_EQ(f.T_Cliente.Caption(), "1");

        ASSERT_TRUE(user::TabTo(f.T_Campaña));
        user::Type("Verano");
        ASSERT_TRUE(user::TabTo(f.Command5));
        user::Press(Qt::Key_Return);
        // Derived from the chosen file: 30000 shows as 00:00:30.
        EXPECT_EQ(f.L_Duracion.Caption(), "00:00:30");
        ASSERT_TRUE(user::TabTo(f.T_Voz));
        user::Type("Ana");
        // In the adding state, Tab from T_Voz reaches T_Comentario and the next Tab reaches
        // Lista1, as the adding chain lists them.
        user::Press(Qt::Key_Tab);
        user::Type("Tres cunas");
        user::Press(Qt::Key_Tab);
        EXPECT_TRUE(f.Lista1.Widget()->hasFocus());
        ASSERT_TRUE(user::TabTo(f.B_Guardar_p));
        user::Press(Qt::Key_Return);

        // Its broadcast day typed, then chosen in the calendar.
        ft::WhenShown<Asignar>([&dia](Asignar& a) {
            ASSERT_TRUE(user::Shown(a));
            ASSERT_TRUE(user::TabTo(a.DTPicker1));
            // The typed date becomes the day F4 opens the calendar on, and Return keeps that day.
            // Command2 then closes Asignar.
            user::Type(dia.toString("dd/MM/yyyy"));
            user::Press(Qt::Key_F4);
            user::Press(Qt::Key_Return);
            ASSERT_TRUE(user::TabTo(a.Command2));
            user::Press(Qt::Key_Return);
        });
        ASSERT_TRUE(user::TabTo(f.Command3));
        user::Press(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.Surface()));
        EXPECT_EQ(f.T_Periodo1.Value().date(), dia);

        // Placed in the block at ten.
        ASSERT_TRUE(user::TabTo(f.Lista1));
        // Home selects the first row of Lista1, which is the only block, the one at 10:00.
        user::Press(Qt::Key_Home);
        ASSERT_TRUE(user::TabTo(f.Poner_p));
        user::Press(Qt::Key_Return);
        EXPECT_EQ(f.L_Pases.Caption(), "1");
        ASSERT_TRUE(user::TabTo(f.Command2));
        user::Press(Qt::Key_Return);
    });
    ASSERT_TRUE(user::TabTo(menu.Command3));
    user::Press(Qt::Key_Return);
    ASSERT_TRUE(backInTheMenu());

    // Command5 is Salir; it unloads the menu, which ends the session.
    ASSERT_TRUE(user::TabTo(menu.Command5));
    user::Press(Qt::Key_Return);
    EXPECT_FALSE(menu.Loaded());
    // Records every modal showing in order. Each search or Asignar comes right after the form that
    // opened it.
    EXPECT_EQ(QStringList(ft::ShownModally().begin(), ft::ShownModally().end()),
              QStringList({"F_Clientes", "F_BLoques", "F_Publicidad", "F_Buscar_Clientes", "Asignar"}));
    EXPECT_TRUE(Prompts().isEmpty()) << Prompts().join('|').toStdString();

    // The next start keeps the spot in its block until its broadcast day has passed.
    forms::Get<F_Menu>();
    const QString d = dia.toString("dd/MM/yyyy");
    EXPECT_EQ(Filas("SELECT ORDEN,CLIENTE,CLIENTE_NOMBRE,CAMPAÑA,PERIODO,NOMBRE,DURACION_MOSTRAR,VOZ,COMENTARIO "
                    "FROM PUBLICIDAD"),
              QStringList({"1 1 Bar Sol Verano " + d + " spot.wav 00:00:30 Ana Tres cunas"}));
    EXPECT_EQ(Filas("SELECT DIA FROM DIAS WHERE CONTRATO=1"), QStringList({d}));
    // The placement holds order 1, the 10:00 block, 30 seconds and the broadcast day, and the
    // block's time rises from 0 to 30.
    EXPECT_EQ(Filas("SELECT ORDEN,BLOQUE,TIEMPO,FECHA1 FROM PUBLICIDAD_CONTENIDO"),
              QStringList({"1 10:00:00 30 " + d}));
    EXPECT_EQ(Filas("SELECT HORA,TIEMPO,TIEMPO_VER FROM BLOQUES"), QStringList({"10:00:00 30 00:00:30"}));
}

}  // namespace
