/*
 * Tests the client picker as each of its openers shows it: the advertisers form's search button,
 * the contracts form's add-then-search path, or a direct modal show with Control_busqueda set by
 * hand. Each test inserts clients through ClientesPrueba and queues a callback that acts on the
 * picker while it is shown. It then checks what the picker listed, what it handed to the opener
 * and which forms remain loaded.
 */
#include "ClientesPrueba.h"
#include "station/Control_busqueda.h"
#include "traffic/F_Buscar_Clientes.h"
#include "traffic/F_Clientes.h"
#include "traffic/F_Publicidad.h"

#include "jet/Engine.h"

#include <QStringList>

namespace {

class F_Buscar_ClientesTest : public ClientesPrueba {
protected:
    // FindForm's result is checked for null, so a form that was never created counts as not
    // loaded.
    static bool Cargado(std::type_index form)
    {
        forms::Form* found = forms::detail::FindForm(form);
        return found && found->Loaded();
    }

    // Shows the picker as its opener of that value does: the advertisers
    // form for 1, the contracts form entering a new contract for 2; with any
    // other value, shown with no opener's receiver.
    static void Abrir(std::int16_t control_busqueda, std::function<void(F_Buscar_Clientes&)> usuario)
    {
        // The callback is queued before the opener is triggered, because the picker is shown
        // during that trigger.
        forms::test::WhenShown<F_Buscar_Clientes>(std::move(usuario));
        if (control_busqueda == 1) {
            EXPECT_TRUE(forms::test::Click(forms::Get<F_Clientes>().B_Buscar));
        } else if (control_busqueda == 2) {
            F_Publicidad& publicidad = forms::Get<F_Publicidad>();
            // Add is clicked only while enabled, so repeated calls, as in the loop of values
            // below, still reach Command1 when a contract is already being entered.
            if (publicidad.B_Añadir_p.Enabled()) {
                EXPECT_TRUE(forms::test::Click(publicidad.B_Añadir_p));
            }
            EXPECT_TRUE(forms::test::Click(publicidad.Command1));
        } else {
            // With no opener involved, the value is set here by hand before the modal show.
            Control_busqueda = control_busqueda;
            forms::Get<F_Buscar_Clientes>().Show(forms::vbModal);
        }
    }
};

TEST_F(F_Buscar_ClientesTest, ListsEveryAdvertiserByNameInSpanishOrderUnderItsHeadings)
{
    // Accents and case are mixed so that the expected order shows Spanish sorting: ábaco before
    // Abeto (a before e, the accent ignored) and Ñandú between Nube and Oca.
    const char* nombres[] = {"Oca", "Ñandú", "nata", "Zeta", "Nube", "ábaco", "Abeto"};
    int numero = 1;
    for (const char* nombre : nombres)
        Insertar(numero++, QString::fromUtf8(nombre));

    QStringList listados, cabeceras;
    int anchoNombre = 0, anchoFijo = 0;
    Abrir(1, [&](F_Buscar_Clientes& buscador) {
        // Row 0 holds the headings, so names start at row 1, and column 2 holds the name.
        for (int fila = 1; fila < buscador.LISTA.Rows(); ++fila)
            listados << buscador.LISTA.TextMatrix(fila, 2);
        for (int columna = 1; columna <= 7; ++columna)
            cabeceras << buscador.LISTA.TextMatrix(0, columna);
        anchoNombre = buscador.LISTA.ColWidth(2);
        anchoFijo = buscador.LISTA.ColWidth(0);
        EXPECT_EQ(buscador.Caption(), "Busqueda de Clientes");
    });
    EXPECT_EQ(listados, QStringList({"ábaco", "Abeto", "nata", "Nube", "Ñandú", "Oca", "Zeta"}));
    EXPECT_EQ(cabeceras,
              QStringList({"Código", "Nombre", "Teléfono", "Dirección", "N.I.F", "Población", "Comentario"}));
    EXPECT_EQ(anchoNombre, 3000);
    EXPECT_EQ(anchoFijo, 1);
}

// A Dorna.MDB made by an earlier version has no indexes of names: the picker
// builds them as it opens, and lists as before.
TEST_F(F_Buscar_ClientesTest, OnAnOlderFileThePickerBuildsTheIndexOfNames)
{
    Insertar(1, "Oca");
    Insertar(2, "Ñandú");
    Insertar(3, "nata");
    Execute(DornaPath(), "DROP INDEX CLIENTES_NOMBRE");
    Execute(DornaPath(), "DROP INDEX CLIENTES_NOMBRE_LIKE");
    QStringList listados;
    Abrir(1, [&](F_Buscar_Clientes& buscador) {
        for (int fila = 1; fila < buscador.LISTA.Rows(); ++fila)
            listados << buscador.LISTA.TextMatrix(fila, 2);
    });
    // The rebuilt index still sorts Ñ after N, giving nata, Ñandú, Oca.
    EXPECT_EQ(listados, QStringList({"nata", "Ñandú", "Oca"}));
    // Both indexes must reappear under their original names once the picker has opened.
    EXPECT_EQ(Rows(DornaPath(), "SELECT name FROM sqlite_master WHERE name LIKE 'CLIENTES_NOMBRE*' ORDER BY name"),
              QStringList({"CLIENTES_NOMBRE", "CLIENTES_NOMBRE_LIKE"}));
}

TEST_F(F_Buscar_ClientesTest, APickForTheContractsFormFillsItsLabelsAndCreatesNoAdvertisersForm)
{
    Insertar(3, "Tres");
    Insertar(4, "L'Escala");
    F_Publicidad& publicidad = forms::Get<F_Publicidad>();
    Abrir(2, [](F_Buscar_Clientes& buscador) {
        // Three rows are expected: the heading row plus the two clients.
        ASSERT_EQ(buscador.LISTA.Rows(), 3);
        forms::test::DblClick(buscador.LISTA, 1);  // "L'Escala" sorts first
    });
    EXPECT_EQ(publicidad.T_Cliente.Caption(), "4");
    EXPECT_EQ(publicidad.L_Cliente_Nombre.Caption(), "L'Escala");
    // The pick closes the picker itself.
    EXPECT_FALSE(Cargado(typeid(F_Buscar_Clientes)));
    EXPECT_FALSE(Cargado(typeid(F_Clientes)));  // nothing left to keep the program running
    EXPECT_TRUE(forms::test::Errors().empty());
}

TEST_F(F_Buscar_ClientesTest, ANewContractGetsItsAdvertiserFromThePickerAndIsSaved)
{
    Insertar(3, "Tres");
    Insertar(4, "L'Escala");
    F_Publicidad& publicidad = forms::Get<F_Publicidad>();
    // A new contract is started first; Command1 then opens the picker with Control_busqueda 2,
    // which is checked below.
    ASSERT_TRUE(forms::test::Click(publicidad.B_Añadir_p));
    forms::test::WhenShown<F_Buscar_Clientes>([](F_Buscar_Clientes& buscador) {
        forms::test::DblClick(buscador.LISTA, 2);  // "Tres"
    });
    ASSERT_TRUE(forms::test::Click(publicidad.Command1));
    EXPECT_EQ(Control_busqueda, 2);
    EXPECT_EQ(publicidad.T_Cliente.Caption(), "3");
    EXPECT_EQ(publicidad.L_Cliente_Nombre.Caption(), "Tres");

    publicidad.L_Cuña.Caption("cuña.wav");  // a spot already chosen
    ASSERT_TRUE(forms::test::Click(publicidad.B_Guardar_p));
    jet::Recordset rs =
        jet::DBEngine().OpenDatabase(DornaPath()).OpenRecordset("SELECT CLIENTE,CLIENTE_NOMBRE FROM PUBLICIDAD");
    ASSERT_EQ(rs.RecordCount(), 1);
    // The saved contract carries both the code and the name that the picker handed over.
    EXPECT_EQ(rs.Fields("CLIENTE").Value().toInt(), 3);
    EXPECT_EQ(rs.Fields("CLIENTE_NOMBRE").Value().toString(), "Tres");
    EXPECT_FALSE(Cargado(typeid(F_Clientes)));
    EXPECT_TRUE(forms::test::Errors().empty());
}

TEST_F(F_Buscar_ClientesTest, WhileOpenFromTheAdvertisersFormItKeepsThatFormDisabled)
{
    Insertar(3, "Tres");
    F_Clientes& clientes = forms::Get<F_Clientes>();
    bool habilitadoDurante = true;
    Abrir(1, [&](F_Buscar_Clientes& buscador) {
        // Read inside the callback while the picker is still shown; after it closes, the form is
        // enabled again.
        habilitadoDurante = clientes.Enabled();
        forms::test::DblClick(buscador.LISTA, 1);
    });
    EXPECT_FALSE(habilitadoDurante);
    EXPECT_TRUE(clientes.Enabled());
    EXPECT_EQ(clientes.T_Nombre.Text(), "Tres");
    // The pick fills the advertisers form from the stored record, comment included.
    EXPECT_EQ(clientes.T_Comentario.Text(), "c3");
}

TEST_F(F_Buscar_ClientesTest, APickForNoOpenerHandsNothingOver)
{
    F_Publicidad& publicidad = forms::Get<F_Publicidad>();
    Insertar(3, "Tres");
    // Control_busqueda 0 names no opener, so the double click closes the picker and fills no form.
    Abrir(0, [](F_Buscar_Clientes& buscador) { forms::test::DblClick(buscador.LISTA, 1); });
    EXPECT_EQ(publicidad.T_Cliente.Caption(), "");
    EXPECT_FALSE(Cargado(typeid(F_Clientes)));
    EXPECT_FALSE(Cargado(typeid(F_Buscar_Clientes)));

    // Opened by the contracts form, which gave its receiver, and the value
    // changed before the pick.
    for (std::int16_t valor : {0, 3, -1}) {
        SCOPED_TRACE(valor);
        // Each value is set after the contracts form has shown the picker, so the value at pick
        // time, not at opening, decides whether anything is handed over.
        Abrir(2, [valor](F_Buscar_Clientes& buscador) {
            Control_busqueda = valor;
            forms::test::DblClick(buscador.LISTA, 1);
            // The picker closes even when it hands nothing over.
            EXPECT_FALSE(buscador.Loaded());
        });
        EXPECT_EQ(publicidad.T_Cliente.Caption(), "");
        EXPECT_EQ(publicidad.L_Cliente_Nombre.Caption(), "");
    }
    // None of these paths loads the advertisers form.
    EXPECT_FALSE(Cargado(typeid(F_Clientes)));
}

}  // namespace
