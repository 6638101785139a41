/*
 * Searches the CATALOGO table of musica.mdb. Combo chooses the column to search. Every change to
 * Text1 rebuilds the query with a LIKE filter and an ordering on that column, then refreshes
 * Data1, which feeds the LISTA grid. Double-clicking a result row hands its CODIGO to Receptor1 or
 * Receptor2, as Control_busqueda chooses, and unloads the form; unloading closes the recordset.
 */
#include "music/F_Buscar_Musica.h"

#include "station/Control_busqueda.h"
#include "station/ProgramFolder.h"
#include "station/SearchIndexes.h"
#include "station/SqlTexto.h"

namespace {

const QString Columnas = QStringLiteral(
    "SELECT CODIGO,TITULO,INTERPRETE,ALBUN,DURACION_VER,AÑO,ESTILO,TIPO,RITMO,SLOT,FICHERO,PRESENTACION1,"
    "PRESENTACION2,INTRO");

// The leading bar leaves column 0 untitled, so the 14 headings fall on columns 1 to 14 in
// Columnas' order.
const QString Cabecera = QStringLiteral(
    "|<Código|<Título|<Interprete|<Albún|>Duración|>Año|<Estilo|<Tipo|<Ritmo|<Slot|<Fichero|<Presentacion 1"
    "|<Presentacion 2|>Intro");

// The entries of Combo in their order, with the column each one searches and
// the pieces of SQL text it filters and sorts by.
struct Busqueda {
    const char* entrada;
    const char* columna;
    const char* filtro;
    const char* orden;
};
// Listed in Combo's order, since Combo.ListIndex indexes this table. DURACION_VER and FICHERO have
// no entry.
const Busqueda busquedas[] = {
    {"Codigo", "CODIGO", "WHERE CODIGO LIKE ", " ORDER BY CODIGO"},
    {"Título", "TITULO", "WHERE TITULO LIKE ", " ORDER BY TITULO"},
    {"Interprete", "INTERPRETE", "WHERE INTERPRETE LIKE ", " ORDER BY INTERPRETE"},
    {"Albún", "ALBUN", "WHERE ALBUN LIKE ", " ORDER BY ALBUN"},
    {"Año", "AÑO", "WHERE AÑO LIKE ", " ORDER BY AÑO"},
    {"Estilo", "ESTILO", "WHERE ESTILO LIKE ", " ORDER BY ESTILO"},
    {"Tipo", "TIPO", "WHERE TIPO LIKE ", " ORDER BY TIPO"},
    {"Ritmo", "RITMO", "WHERE RITMO LIKE ", " ORDER BY RITMO"},
    {"Slot", "SLOT", "WHERE SLOT LIKE ", " ORDER BY SLOT"},
    {"Presentacion 1", "PRESENTACION1", "WHERE PRESENTACION1 LIKE ", " ORDER BY PRESENTACION1"},
    {"Presentacion 2", "PRESENTACION2", "WHERE PRESENTACION2 LIKE ", " ORDER BY PRESENTACION2"},
    {"Intro", "INTRO", "WHERE INTRO LIKE ", " ORDER BY INTRO"},
};

}  // namespace

F_Buscar_Musica::F_Buscar_Musica()
{
    Combo.OnClick = [this] { Combo_Click(); };
    Text1.OnChange = [this] { Text1_Change(); };
    LISTA.OnDblClick = [this] { LISTA_DblClick(); };
    Command1.OnClick = [this] { Command1_Click(); };
}

void F_Buscar_Musica::Design()
{
    Caption("Buscar");
    Width(15600);
    Height(7200);
    Frame1.Move(120, 60, 13800, 720);
    Label1.Caption("Buscar por");
    Label1.Move(120, 300, 1100, 255);
    Combo.Move(1260, 240, 2400, 315);
    Text1.Move(3780, 240, 9840, 315);
    Command1.Caption("Salir");
    Command1.Move(14100, 240, 1300, 375);
    LISTA.Move(120, 900, 15360, 6180);
    LISTA.DataSource(Data1);
}

void F_Buscar_Musica::Form_Load()
{
    Data1.DatabaseName = ProgramFolder() + "\\musica.mdb";
    Data1.RecordSource = Columnas + " FROM CATALOGO ORDER BY CODIGO";
    Data1.Refresh();
    for (const Busqueda& busqueda : busquedas)
        Combo.AddItem(QString::fromUtf8(busqueda.entrada));
    Combo.ListIndex(0);
    // Applies the grid's headings and widths once the first query has filled it.
    Form_Resize();
}

void F_Buscar_Musica::Form_Resize()
{
    FormatoLista();
}

void F_Buscar_Musica::FormatoLista()
{
    LISTA.FormatString(Cabecera);
    // Fifteen widths for columns 0 to 14; a width of 1 keeps column 0 out of sight.
    const int anchos[] = {1, 800, 4000, 4000, 4000, 800, 800, 800, 800, 800, 800, 4000, 4000, 4000, 800};
    for (int columna = 0; columna <= 14; ++columna)
        LISTA.ColWidth(columna, anchos[columna]);
}

void F_Buscar_Musica::Combo_Click()
{
    Text1.Text("");
}

void F_Buscar_Musica::Text1_Change()
{
    QString sql = Columnas + " FROM CATALOGO ";
    const int indice = Combo.ListIndex();
    // The typed text is quoted: an apostrophe is looked for, not a broken statement.
    if (indice >= 0) {
        EnsureSearchIndex(MusicaPath(), "CATALOGO", QString::fromUtf8(busquedas[indice].columna));
        // Choosing "Título" and typing Ami filters on TITULO LIKE the quoted text Ami*. With * as
        // the Access wildcard, titles beginning with Ami match, sorted by title.
        sql += QString::fromUtf8(busquedas[indice].filtro) + SqlTexto(Text1.Text() + "*")
               + QString::fromUtf8(busquedas[indice].orden);
    }
    Data1.RecordSource = sql;
    Data1.Refresh();
    // After the refresh the headings are set again and column 0 is narrowed; the other widths are
    // not reapplied here.
    LISTA.FormatString(Cabecera);
    LISTA.ColWidth(0, 1);
}

void F_Buscar_Musica::LISTA_DblClick()
{
    const int fila = LISTA.Row();
    // Row 0 holds the headings. When it is the only row, or no data row is chosen, nothing is
    // passed on.
    if (LISTA.Rows() == 1 || fila < 1)
        return;
    // Column 1 holds CODIGO; text that is not a number converts to 0.
    const double codigo = LISTA.TextMatrix(fila, 1).toDouble();
    // Only 1 and 2 pick a receiver, and a receiver that is unset is skipped; the form unloads in
    // every case.
    switch (Control_busqueda) {
    case 1:
        if (Receptor1)
            Receptor1(codigo);
        break;
    case 2:
        if (Receptor2)
            Receptor2(codigo);
        break;
    default: break;
    }
    Unload();
}

void F_Buscar_Musica::Command1_Click()
{
    Unload();
}

void F_Buscar_Musica::Form_Unload()
{
    Data1.Recordset().Close();
}
