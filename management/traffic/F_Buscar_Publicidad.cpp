/*
 * Contract search form. Text1_Change builds a LIKE query for the Combo entry's column, matching
 * the typed text as a prefix and sorting by that column, and refreshes LISTA. Before building the
 * query it makes sure the column's search index exists. Command2 lists contracts whose period has
 * ended, and Command3 deletes them and every past DIAS row after a Yes. A double-click passes the
 * chosen contract number to Receptor1 or Receptor2 by Control_busqueda and unloads the form.
 * Titulos restores the headings after each refresh.
 */
#include "traffic/F_Buscar_Publicidad.h"

#include "station/Control_busqueda.h"
#include "station/ProgramFolder.h"
#include "station/SearchIndexes.h"
#include "station/SqlTexto.h"

#include "forms/MsgBox.h"
#include "jet/Engine.h"

#include <iterator>

namespace {

// What each entry of Combo searches: its column, the condition before the
// search text and the order after it.
struct Busqueda {
    const char* Entrada;
    const char* Columna;
    const char* Condicion;
    const char* Orden;
};

// The order here is Combo's index order, because Form_Load adds the entries in this order.
const Busqueda Busquedas[] = {
    {"Nº Contrato", "ORDEN", "WHERE ORDEN LIKE ", " ORDER BY ORDEN"},
    {"Cuña", "NOMBRE", "WHERE NOMBRE LIKE ", " ORDER BY NOMBRE"},
    {"Campaña", "CAMPAÑA", "WHERE CAMPAÑA LIKE ", " ORDER BY CAMPAÑA"},
    {"Locutor", "VOZ", "WHERE VOZ LIKE ", " ORDER BY VOZ"},
};

}  // namespace

F_Buscar_Publicidad::F_Buscar_Publicidad()
{
    Combo.OnClick = [this] { Combo_Click(); };
    Text1.OnChange = [this] { Text1_Change(); };
    Command2.OnClick = [this] { Command2_Click(); };
    Command3.OnClick = [this] { Command3_Click(); };
    Command1.OnClick = [this] { Command1_Click(); };
    LISTA.OnDblClick = [this] { LISTA_DblClick(); };
}

void F_Buscar_Publicidad::Design()
{
    Caption("BUSCAR PUBLICIDAD");
    Width(11400);
    Height(6600);

    Frame1.Move(120, 60, 11160, 1080);
    Label1.Caption("Buscar por");
    Label1.Move(240, 300, 1100, 255);
    Combo.Move(1400, 240, 1900, 315);
    Text1.Move(3420, 240, 3000, 315);
    Command2.Caption("Ver Contratos Finalizados");
    Command2.Move(6600, 180, 2700, 375);
    Command3.Caption("Eliminar Finalizados");
    Command3.Move(6600, 600, 2700, 375);
    Command1.Caption("Salir");
    Command1.Move(9600, 180, 1300, 375);

    LISTA.Move(120, 1260, 11160, 5220);
    LISTA.Rows(2);
    LISTA.Cols(8);
    LISTA.DataSource(Data1);
}

void F_Buscar_Publicidad::Form_Load()
{
    const int Anchos[][2] = {{0, 1}, {2, 3000}, {3, 1500}, {4, 2500}, {5, 2500}, {6, 1000}, {7, 1000}};
    for (const auto& Ancho : Anchos)
        LISTA.ColWidth(Ancho[0], Ancho[1]);
    for (const Busqueda& Entrada : Busquedas)
        Combo.AddItem(QString::fromUtf8(Entrada.Entrada));
    // Choosing the entry runs the search, which needs the database named.
    Data1.DatabaseName = DornaPath();
    // Fires Combo_Click and so runs the first search.
    Combo.ListIndex(0);
    Data1.RecordSource = "SELECT ORDEN,NOMBRE,DURACION_MOSTRAR,CAMPAÑA,VOZ FROM PUBLICIDAD";
    Data1.Refresh();
}

void F_Buscar_Publicidad::Form_Resize()
{
    Titulos();
}

void F_Buscar_Publicidad::Combo_Click()
{
    Text1.Text("");
    Text1_Change();
}

void F_Buscar_Publicidad::Text1_Change()
{
    QString Condicion;
    const int Posicion = Combo.ListIndex();
    // With no entry chosen (index -1), Condicion stays empty and every contract is listed
    // unfiltered.
    if (Posicion >= 0 && Posicion < static_cast<int>(std::size(Busquedas))) {
        const Busqueda& Elegida = Busquedas[Posicion];
        // Runs before the query, so on a file that lacks the column's index, the first search on
        // that column creates it.
        EnsureSearchIndex(DornaPath(), "PUBLICIDAD", QString::fromUtf8(Elegida.Columna));
        // The search text is quoted: an apostrophe in it is searched, not SQL.
        Condicion =
            QString::fromUtf8(Elegida.Condicion) + SqlTexto(Text1.Text() + "*") + QString::fromUtf8(Elegida.Orden);
    }
    Data1.RecordSource = "SELECT ORDEN,NOMBRE,DURACION_MOSTRAR,CAMPAÑA,VOZ FROM PUBLICIDAD " + Condicion;
    Data1.Refresh();
    Titulos();
}

void F_Buscar_Publicidad::Command2_Click()
{
    Data1.RecordSource = QString("SELECT  ORDEN,NOMBRE,DURACION_MOSTRAR,") + "CAMPAÑA,VOZ FROM PUBLICIDAD"
                         + " WHERE PERIODO < DATE() ORDER BY PERIODO ";
    Data1.Refresh();
    Titulos();
}

void F_Buscar_Publicidad::Command3_Click()
{
    // Any answer other than Yes deletes nothing.
    if (forms::MsgBox("¿Desea eliminar los contratos finalizados?", forms::vbYesNo + forms::vbQuestion) != forms::vbYes)
        return;
    jet::Database Db = jet::DBEngine().OpenDatabase(DornaPath());
    Db.Execute("DELETE * FROM PUBLICIDAD WHERE PERIODO < DATE()");
    // Removes past days of every contract, not only those of the deleted ones.
    Db.Execute("DELETE * FROM DIAS WHERE DIA< DATE()");
    Db.Close();
    // Reruns whatever RecordSource was last set, so after Command2 the list shows the now-empty
    // finished query.
    Data1.Refresh();
    Titulos();
}

void F_Buscar_Publicidad::Command1_Click()
{
    Unload();
}

void F_Buscar_Publicidad::LISTA_DblClick()
{
    // Only the heading row is present.
    if (LISTA.Rows() <= 1)
        return;
    const QString Contrato = LISTA.TextMatrix(LISTA.Row(), 1);
    if (Control_busqueda == 1 && Receptor1)
        Receptor1(jet::Value(Contrato).toInt(), jet::Value(Contrato).toDouble());
    if (Control_busqueda == 2 && Receptor2)
        Receptor2(jet::Value(Contrato).toInt());
    Unload();
}

void F_Buscar_Publicidad::Titulos()
{
    // In the format string, > right-aligns a column and < left-aligns it.
    LISTA.FormatString("|>Nº Contrato|<Cuña|>Duracion|<Campaña|<Locutor");
    LISTA.ColWidth(0, 1);
}
