// The programming editor's day boxes lie beyond the lower edge of its top
// strip, where nobody sees them: the keyboard never reaches them, and the
// flags that opening a programming writes into them are the ones "Bloques"
// stores. Real key events on the shown editor; the test seam answers its
// message boxes and runs the programming search.

#include "UserInput.h"

#include "../programming/EditorPrueba.h"

#include "programming/F_Buscar_Programacion.h"

#include "forms/TestSeam.h"

#include <string>
#include <vector>

namespace {

namespace ft = forms::test;

class HiddenDays : public EditorPrueba {
protected:
    // Programming P, Monday, Wednesday and Sunday on, with one song, opened
    // with the keyboard through the programming search.
    static F_Programacion& Abierta()
    {
        Programacion("P", "1,0,1,0,0,0,1");
        Fila("P", QTime(12, 0), "MUS", "Tema", "00:03:00", QTime(12, 3), "/audio/tema.wav");
        Bloque(QTime(8, 0), 30);
        Bloque(QTime(10, 0), 60);
        F_Programacion& f = forms::Get<F_Programacion>();
        EXPECT_TRUE(user::Shown(f));
        ft::WhenShown<F_Buscar_Programacion>([](F_Buscar_Programacion& b) {
            ASSERT_TRUE(user::Shown(b));
            ASSERT_TRUE(user::TabTo(b.LISTA));
            user::Press(Qt::Key_Return);
        });
        EXPECT_TRUE(user::TabTo(f.B_Buscar));
        user::Press(Qt::Key_Return);
        EXPECT_EQ(f.Caption(), "Programación [P]");
        return f;
    }

    // The day boxes' flags, Monday first.
    static std::string Dias(const F_Programacion& f)
    {
        std::string dias;
        for (const forms::CheckBox* dia : {&f.L, &f.M, &f.MI, &f.J, &f.V, &f.S, &f.D})
            dias += std::to_string(dia->Value());
        return dias;
    }

    // The editor's controls by name, the day boxes by their captions.
    static std::vector<user::Named> Controles(F_Programacion& f)
    {
        return {{"B_Añadir", &f.B_Añadir}, {"B_Buscar", &f.B_Buscar}, {"B_Eliminar", &f.B_Eliminar},
                {"Lunes", &f.L},           {"Martes", &f.M},          {"Mercoles", &f.MI},
                {"Jueves", &f.J},          {"Viernes", &f.V},         {"Sabados", &f.S},
                {"Domingos", &f.D},        {"Command6", &f.Command6}, {"LISTA", &f.LISTA},
                {"Command2", &f.Command2}, {"Command9", &f.Command9}, {"Command5", &f.Command5},
                {"Command1", &f.Command1}, {"Command3", &f.Command3}, {"Command4", &f.Command4},
                {"Command7", &f.Command7}, {"Command8", &f.Command8}};
    }
};

TEST_F(HiddenDays, TabAndShiftTabPassTheDayBoxesBy)
{
    F_Programacion& f = Abierta();
    const std::vector<std::string> chain = {"B_Buscar", "B_Eliminar", "Command6", "LISTA",    "Command2", "Command9",
                                            "Command5", "Command1",   "Command4", "Command7", "Command8", "B_Añadir"};
    const std::vector<user::Named> controles = Controles(f);
    f.B_Añadir.SetFocus();
    std::vector<std::string> forward;
    for (size_t i = 0; i < chain.size(); ++i) {
        user::Press(Qt::Key_Tab);
        forward.push_back(user::Focused(controles));
    }
    EXPECT_EQ(forward, chain);
    std::vector<std::string> backward;
    for (size_t i = 0; i < chain.size(); ++i) {
        user::Press(Qt::Key_Tab, Qt::ShiftModifier);
        backward.push_back(user::Focused(controles));
    }
    const std::vector<std::string> reversed = {"Command8", "Command7",   "Command4", "Command1",
                                               "Command5", "Command9",   "Command2", "LISTA",
                                               "Command6", "B_Eliminar", "B_Buscar", "B_Añadir"};
    EXPECT_EQ(backward, reversed);
    EXPECT_EQ(Dias(f), "1010001");
}

TEST_F(HiddenDays, SpaceAfterTabbingToWhereTheBoxesLieChangesNoFlagAndBloquesStoresTheProgrammingsDays)
{
    F_Programacion& f = Abierta();
    // Back from "Salir" over the boxes: Space presses "Eliminar", which asks first.
    ASSERT_TRUE(user::TabTo(f.Command6));
    user::Press(Qt::Key_Tab, Qt::ShiftModifier);
    ft::AnswerMsgBox(forms::vbNo);
    user::Press(Qt::Key_Space);
    EXPECT_EQ(Prompts(), QStringList({"Esta operación eliminará toda la programación\r\nDesea continuar"}));
    EXPECT_EQ(Dias(f), "1010001");
    EXPECT_FALSE(ft::Click(f.L));

    ASSERT_TRUE(user::TabTo(f.Command2));
    user::Press(Qt::Key_Return);
    EXPECT_EQ(Filas("SELECT HORA,LUNES,MARTES,MIERCOLES,JUEVES,VIERNES,SABADO,DOMINGO FROM PROGRAMACION "
                    "WHERE PROGRAMACION='P' AND TIPO='BLO' ORDER BY HORA"),
              QStringList({"08:00:00 1 0 1 0 0 0 1", "10:00:00 1 0 1 0 0 0 1"}));
    EXPECT_EQ(Filas("SELECT LUNES,MARTES,MIERCOLES,JUEVES,VIERNES,SABADO,DOMINGO FROM PROGRAMACION_NOMBRE"),
              QStringList({"1 0 1 0 0 0 1"}));
}

}  // namespace
