/*
 * Tests the contract search form against a database seeded through BloquesFixture. They cover the
 * opening list, the prefix search for each Combo entry, index building on a file that lacks the
 * indexes, quoting of the search text, and the hand-off of a double-clicked contract by
 * Control_busqueda. They also cover listing and deleting finished contracts. The forms are modal,
 * so each test registers its ft::WhenShown callback before the click or Show that opens the form,
 * and checks the result after that call returns. The helpers read LISTA from row 1, because row 0
 * holds the headings.
 */
#include "BloquesFixture.h"

#include "traffic/F_BLoques.h"
#include "traffic/F_Buscar_Publicidad.h"
#include "traffic/F_Publicidad.h"

#include "station/Control_busqueda.h"

#include "forms/MsgBox.h"

#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace ft = forms::test;

class F_Buscar_PublicidadTest : public BloquesFixture {
protected:
    using BloquesFixture::Guardar;
    // Saves each contract in turn. The using declaration keeps the fixture's single-contract
    // Guardar visible, since this overload would otherwise hide it.
    static void Guardar(std::initializer_list<Contrato> contratos)
    {
        for (const Contrato& c : contratos)
            Guardar(c);
    }

    // Adds a DIAS row for the contract on today's date moved by dia days, so -1 is yesterday and 3
    // is three days ahead.
    static void Dia(int contrato, int dia)
    {
        Sql(QString("INSERT INTO DIAS (CONTRATO,DIA) VALUES (%1,%2)")
                .arg(contrato)
                .arg(SqlFecha(QDate::currentDate().addDays(dia))));
    }

    // The contract numbers listed, top to bottom.
    static QStringList Listados(F_Buscar_Publicidad& b)
    {
        QStringList ordenes;
        // Row 0 is the heading row, and column 1 holds the contract number because column 0 is the
        // narrow one.
        for (int fila = 1; fila < b.LISTA.Rows(); ++fila)
            ordenes << b.LISTA.TextMatrix(fila, 1);
        return ordenes;
    }

    static int Fila(F_Buscar_Publicidad& b, const QString& orden)
    {
        // indexOf gives -1 for a missing contract, which becomes row 0, the heading row. A
        // contract at list index i is on grid row i + 1.
        return static_cast<int>(Listados(b).indexOf(orden)) + 1;
    }

    // Both openers have given their receivers (the contracts form's search
    // closed without a pick); the blocks form opens the search,
    // Control_busqueda becomes valor and the user double-clicks contract orden.
    static void Elegir(std::int16_t valor, const QString& orden)
    {
        // Runs first, so the contracts form has also handed the search its receiver before the
        // blocks form opens it at the last step.
        ASSERT_TRUE(ft::Click(forms::Get<F_Publicidad>().B_Buscar_P));
        // Registered before the click that shows the form. Setting Control_busqueda inside the
        // callback overrides the value the opener set, so the pick sees valor.
        ft::WhenShown<F_Buscar_Publicidad>([valor, orden](F_Buscar_Publicidad& b) {
            Control_busqueda = valor;
            ASSERT_TRUE(ft::DblClick(b.LISTA, Fila(b, orden)));
            // The pick unloads the form whatever value it handled.
            EXPECT_FALSE(b.Loaded());
        });
        ASSERT_TRUE(ft::Click(forms::Get<F_BLoques>().Command1));
    }
};

// The numbers 1, 10, 2 and 21 make prefix and numeric order differ: "1" matches 1 and 10, while
// the full list sorts 1, 2, 10, 21. "Ana" and "Ana María" share a prefix for the voice search.
const std::initializer_list<Contrato> Cuatro = {
    {1, "verano.mp3", "Verano", "Luis", 5},
    {10, "ofertas.mp3", "Ofertas", "Ana", 5},
    {2, "navidad.mp3", "Navidad", "Ana María", 5},
    {21, "vermut.mp3", "Vermut", "Pedro", 5},
};

TEST_F(F_Buscar_PublicidadTest, OpensOnEveryContractSearchingByNumber)
{
    Guardar(Cuatro);
    // Runs while the modal Show below is still open.
    ft::WhenShown<F_Buscar_Publicidad>([](F_Buscar_Publicidad& b) {
        EXPECT_EQ(b.Caption(), "BUSCAR PUBLICIDAD");
        EXPECT_EQ(b.Combo.ListIndex(), 0);
        EXPECT_EQ(b.Combo.Text(), "Nº Contrato");
        EXPECT_EQ(b.Text1.Text(), "");
        EXPECT_EQ(Listados(b).size(), 4);
        const int fila = Fila(b, "2");
        EXPECT_EQ(b.LISTA.TextMatrix(fila, 2), "navidad.mp3");
        EXPECT_EQ(b.LISTA.TextMatrix(fila, 3), "00:00:30");
        EXPECT_EQ(b.LISTA.TextMatrix(fila, 4), "Navidad");
        EXPECT_EQ(b.LISTA.TextMatrix(fila, 5), "Ana María");
        // Heading row, as Titulos sets it.
        EXPECT_EQ(b.LISTA.TextMatrix(0, 1), "Nº Contrato");
        EXPECT_EQ(b.LISTA.TextMatrix(0, 5), "Locutor");
    });
    // Returns only after the callback has run and the form has closed.
    forms::Get<F_Buscar_Publicidad>().Show(forms::vbModal);
    EXPECT_FALSE(forms::Get<F_Buscar_Publicidad>().Visible());
}

TEST_F(F_Buscar_PublicidadTest, EachFieldIsSearchedByPrefixAndSortedByIt)
{
    Guardar(Cuatro);
    struct Caso {
        int entrada;
        const char* texto;
        QStringList ordenes;
    };
    // Entries are 0 number, 1 Cuña, 2 Campaña, 3 Locutor. "o" on Cuña gives only ofertas.mp3
    // because verano.mp3 holds an o but does not start with one. "ana" gives Ana (10) before Ana
    // María (2), ignoring case. Empty text on Locutor lists everything sorted by VOZ: Ana, Ana
    // María, Luis, Pedro, which is 10, 2, 1, 21.
    const Caso casos[] = {
        {0, "1", {"1", "10"}},
        {0, "2", {"2", "21"}},
        {0, "", {"1", "2", "10", "21"}},
        {1, "ver", {"1", "21"}},
        {1, "o", {"10"}},
        {2, "Ve", {"1", "21"}},
        {2, "Navidad", {"2"}},
        {3, "ana", {"10", "2"}},
        {3, "", {"10", "2", "1", "21"}},
        {3, "x", {}},
    };
    F_Buscar_Publicidad& b = forms::Get<F_Buscar_Publicidad>();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QString("%1 '%2'").arg(caso.entrada).arg(caso.texto).toStdString());
        // Choosing the entry clears the text before the new text is typed.
        ASSERT_TRUE(ft::Choose(b.Combo, caso.entrada));
        ft::Type(b.Text1, caso.texto);
        EXPECT_EQ(Listados(b), caso.ordenes);
    }
}

// A Dorna.MDB made by an earlier version lacks the indexes of the text
// fields: each field's first search builds its own two, and lists as before.
TEST_F(F_Buscar_PublicidadTest, OnAnOlderFileEachTextFieldsFirstSearchBuildsItsIndex)
{
    Guardar(Cuatro);
    // Removes both indexes of each text field, leaving PUBLICIDAD as an older file would have it.
    for (const char* campo : {"NOMBRE", "CAMPAÑA", "VOZ"})
        for (const char* orden : {"", "_LIKE"})
            Sql(QString("DROP INDEX PUBLICIDAD_") + QString::fromUtf8(campo) + orden);
    // Lists the table's own indexes by name, leaving out the ones SQLite makes itself.
    const QString indices = "SELECT name FROM sqlite_master WHERE tbl_name='PUBLICIDAD' AND type='index' "
                            "AND name NOT LIKE 'sqlite*' ORDER BY name";
    F_Buscar_Publicidad& b = forms::Get<F_Buscar_Publicidad>();
    QStringList hechos;
    for (const auto& [entrada, texto, ordenes] :
         {std::tuple{1, "ver", QStringList{"1", "21"}}, std::tuple{2, "Ve", QStringList{"1", "21"}},
          std::tuple{3, "ana", QStringList{"10", "2"}}}) {
        ASSERT_TRUE(ft::Choose(b.Combo, entrada));
        ASSERT_TRUE(ft::Type(b.Text1, texto));
        EXPECT_EQ(Listados(b), ordenes) << texto;
        // A snapshot after each search, so the list shows what that search added.
        hechos << Filas(indices).join(' ');
    }
    // The Cuña search leaves only the NOMBRE pair. Each later search adds its own field's pair,
    // with names sorted.
    EXPECT_EQ(hechos,
              QStringList({"PUBLICIDAD_NOMBRE PUBLICIDAD_NOMBRE_LIKE",
                           "PUBLICIDAD_CAMPAÑA PUBLICIDAD_CAMPAÑA_LIKE PUBLICIDAD_NOMBRE PUBLICIDAD_NOMBRE_LIKE",
                           "PUBLICIDAD_CAMPAÑA PUBLICIDAD_CAMPAÑA_LIKE PUBLICIDAD_NOMBRE "
                           "PUBLICIDAD_NOMBRE_LIKE PUBLICIDAD_VOZ PUBLICIDAD_VOZ_LIKE"}));
}

TEST_F(F_Buscar_PublicidadTest, ChoosingAnotherFieldClearsTheText)
{
    Guardar(Cuatro);
    F_Buscar_Publicidad& b = forms::Get<F_Buscar_Publicidad>();
    ASSERT_TRUE(ft::Type(b.Text1, "2"));
    ASSERT_EQ(Listados(b), (QStringList{"2", "21"}));
    // Campaña order: Navidad, Ofertas, Verano, Vermut, which is 2, 10, 1, 21.
    ASSERT_TRUE(ft::Choose(b.Combo, 2));
    EXPECT_EQ(b.Text1.Text(), "");
    EXPECT_EQ(Listados(b), (QStringList{"2", "10", "1", "21"}));
}

TEST_F(F_Buscar_PublicidadTest, AQuoteInTheTextIsSearchedLikeAnyOtherCharacter)
{
    Guardar(Cuatro);
    // A fifth contract with an apostrophe in every text field.
    Guardar({30, "d'or.mp3", "L'Hospitalet", "O'Neill"});
    F_Buscar_Publicidad& b = forms::Get<F_Buscar_Publicidad>();
    struct Caso {
        int entrada;
        const char* texto;
        QStringList ordenes;
    };
    // "'" on the number field and on Campaña matches nothing. "''" on Locutor must not act as one
    // escaped quote matching O'Neill, and "[" on Campaña must not start a pattern.
    for (const Caso& caso : {Caso{0, "'", {}}, Caso{1, "d'", {"30"}}, Caso{2, "L'H", {"30"}}, Caso{2, "'", {}},
                             Caso{3, "O'", {"30"}}, Caso{3, "''", {}}, Caso{2, "[", {}}}) {
        SCOPED_TRACE(caso.texto);
        ASSERT_TRUE(ft::Choose(b.Combo, caso.entrada));
        ft::Type(b.Text1, caso.texto);
        EXPECT_EQ(Listados(b), caso.ordenes);
    }
    // The form is still loaded and all five contracts remain after every case.
    EXPECT_TRUE(b.Loaded());
    EXPECT_EQ(Filas("SELECT ORDEN FROM PUBLICIDAD").size(), 5);
}

TEST_F(F_Buscar_PublicidadTest, PickForTheContractsFormLoadsTheContractAndItsBlocks)
{
    Guardar(Cuatro);
    // Two placements of contract 2, which are the two PUBLICIDAD_CONTENIDO rows checked at the
    // end.
    Colocar(QTime(8, 0), 2, 1, 30);
    Colocar(QTime(10, 0), 2, 1, 30);
    F_Publicidad& p = forms::Get<F_Publicidad>();

    ft::WhenShown<F_Buscar_Publicidad>([](F_Buscar_Publicidad& b) {
        ASSERT_TRUE(ft::DblClick(b.LISTA, Fila(b, "2")));
        EXPECT_FALSE(b.Loaded());
    });
    ASSERT_TRUE(ft::Click(p.B_Buscar_P));
    // The contracts form opens the search with value 1.
    EXPECT_EQ(Control_busqueda, 1);

    EXPECT_EQ(p.T_Orden.Text(), "2");
    EXPECT_EQ(p.T_Campaña.Text(), "Navidad");
    EXPECT_EQ(p.L_Cuña.Caption(), "navidad.mp3");
    // A heading row plus the two placements.
    EXPECT_EQ(p.lista2.Rows(), 3);
    EXPECT_EQ(p.L_Pases.Caption(), "2");
    // Loading the contract leaves its placements untouched.
    EXPECT_EQ(Filas("SELECT ORDEN FROM PUBLICIDAD_CONTENIDO").size(), 2);
}

TEST_F(F_Buscar_PublicidadTest, PickForTheBlocksFormAppendsTheSpotToTheShownBlock)
{
    Guardar(Cuatro);
    // An empty 10:00 block, shown by BuscarBLoques on the next lines.
    Bloque(QTime(10, 0), 0);
    F_BLoques& f = forms::Get<F_BLoques>();
    QTime diez(10, 0);
    f.BuscarBLoques(diez);

    ft::WhenShown<F_Buscar_Publicidad>(
        [](F_Buscar_Publicidad& b) { ASSERT_TRUE(ft::DblClick(b.LISTA, Fila(b, "21"))); });
    ASSERT_TRUE(ft::Click(f.Command1));
    EXPECT_EQ(Control_busqueda, 2);
    // Only the search was shown, and no message box or other form appeared.
    EXPECT_EQ(ft::ShownModally(), std::vector<QString>{"F_Buscar_Publicidad"});

    EXPECT_EQ(Filas("SELECT ORDEN,BLOQUE,NUMERO,TIEMPO FROM PUBLICIDAD_CONTENIDO"), QStringList{"21 10:00:00 2 30"});
    // The block's length and its text both move from 0 to the spot's 30 seconds.
    EXPECT_EQ(Filas("SELECT TIEMPO,TIEMPO_VER FROM BLOQUES"), QStringList{"30 00:00:30"});
    EXPECT_EQ(f.L_Total.Caption(), "00:00:30");
}

TEST_F(F_Buscar_PublicidadTest, PickWithAnyOtherValueHandsTheContractToNobody)
{
    Guardar(Cuatro);
    Bloque(QTime(10, 0), 0);
    QTime diez(10, 0);
    forms::Get<F_BLoques>().BuscarBLoques(diez);
    // Values other than 1 and 2, including a negative one, reach neither receiver.
    for (std::int16_t valor : {0, 3, -1}) {
        SCOPED_TRACE(valor);
        Elegir(valor, "2");
        // Each round leaves the block, the contents and the contracts form as they were.
        EXPECT_TRUE(Filas("SELECT ORDEN FROM PUBLICIDAD_CONTENIDO").isEmpty());
        EXPECT_EQ(Filas("SELECT TIEMPO FROM BLOQUES"), QStringList{"0"});
        EXPECT_EQ(forms::Get<F_Publicidad>().T_Orden.Text(), "");
    }
}

TEST_F(F_Buscar_PublicidadTest, FinishedContractsAreListedOldestFirstAndDeletedWithEveryPastDay)
{
    Guardar({{1, "a.mp3", "A", "Ana", -1},
             {2, "b.mp3", "B", "Ana", -7},
             {3, "c.mp3", "C", "Ana", 0},
             {4, "d.mp3", "D", "Ana", 1}});
    // Past days for contracts 1, 3 and 4, plus days of contract 3 for today and three days ahead.
    for (auto [contrato, dia] : {std::pair{1, -1}, {3, -2}, {3, 0}, {3, 3}, {4, -1}})
        Dia(contrato, dia);
    F_Buscar_Publicidad& b = forms::Get<F_Buscar_Publicidad>();

    ASSERT_TRUE(ft::Click(b.Command2));
    // Only periods before today are listed, oldest first: 2 (-7) and then 1 (-1). Contract 3 ends
    // today, so it is not finished.
    EXPECT_EQ(Listados(b), (QStringList{"2", "1"}));

    // The answer is queued before the click that asks the question.
    ft::AnswerMsgBox(forms::vbNo);
    ASSERT_TRUE(ft::Click(b.Command3));
    EXPECT_EQ(ft::Messages().back().Prompt, "¿Desea eliminar los contratos finalizados?");
    EXPECT_EQ(ft::Messages().back().Buttons, forms::vbYesNo + forms::vbQuestion);
    // Answering No leaves all four contracts and all five days.
    EXPECT_EQ(Filas("SELECT ORDEN FROM PUBLICIDAD").size(), 4);
    EXPECT_EQ(Filas("SELECT CONTRATO FROM DIAS").size(), 5);

    ft::AnswerMsgBox(forms::vbYes);
    ASSERT_TRUE(ft::Click(b.Command3));
    // Contracts 1 and 2 go. DIAS loses every day before today whatever its contract, so only
    // contract 3's days for today and later survive.
    EXPECT_EQ(Filas("SELECT ORDEN FROM PUBLICIDAD ORDER BY ORDEN"), (QStringList{"3", "4"}));
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(Filas("SELECT CONTRATO,DIA FROM DIAS ORDER BY DIA"),
              (QStringList{"3 " + hoy.toString("dd/MM/yyyy"), "3 " + hoy.addDays(3).toString("dd/MM/yyyy")}));
    // Refresh reruns the finished-contracts query, which now finds none.
    EXPECT_TRUE(Listados(b).isEmpty());

    // Typing returns to the search.
    ASSERT_TRUE(ft::Type(b.Text1, "4"));
    // Text1_Change replaces the finished query with the number search.
    EXPECT_EQ(Listados(b), QStringList{"4"});
}

}  // namespace
