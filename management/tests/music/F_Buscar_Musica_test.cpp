/*
 * Drives the music search form through its catalogue fixture, checking what it lists, how the
 * chosen column and the typed text filter and order the list, and where a double-clicked song
 * goes. Each test seeds songs with Cancion, sets the global Control_busqueda, registers a callback
 * with ft::WhenShown and then shows the search. The callback does the user's work while the search
 * is up and stores what it saw in captured locals, which are asserted after the search has closed.
 * In these tests a pick reaches the catalogue editor only when the editor opened the search and
 * Control_busqueda is 1 at the moment of the pick.
 */
#include "CatalogoPrueba.h"
#include "music/F_Buscar_Musica.h"
#include "music/F_Musica.h"
#include "station/Control_busqueda.h"

#include "jet/Engine.h"
#include "support/OtherProgram.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

namespace ft = forms::test;

namespace {

// Adds two ways of opening the search to the catalogue fixture, either bare or from the editor's
// B_Buscar, and a way to ask whether a form is still up without loading it.
class F_Buscar_MusicaTest : public CatalogoPrueba {
protected:
    // Shows the search with Control_busqueda set, and no opener's receiver.
    static void Abrir(std::int16_t control_busqueda, std::function<void(F_Buscar_Musica&)> usuario)
    {
        // Set before showing, though the pick tests show the value is read when a song is picked,
        // so a callback may still change it.
        Control_busqueda = control_busqueda;
        // Registered before Show because the modal Show only returns once the search is closed,
        // and the callback is what closes it.
        ft::WhenShown<F_Buscar_Musica>(std::move(usuario));
        forms::Get<F_Buscar_Musica>().Show(forms::vbModal);
    }

    // The catalogue editor opens the search, and the user works in it.
    static F_Musica& AbrirDesdeElEditor(std::function<void(F_Buscar_Musica&)> usuario)
    {
        // Taken first so that the same editor instance is clicked here and inspected by the
        // caller.
        F_Musica& editor = forms::Get<F_Musica>();
        ft::WhenShown<F_Buscar_Musica>(std::move(usuario));
        // EXPECT_TRUE rather than ASSERT_TRUE, since ASSERT_* cannot appear in a function that
        // returns a value.
        EXPECT_TRUE(ft::Click(editor.B_Buscar));
        return editor;
    }

    static bool Cargado(std::type_index form)
    {
        // Uses FindForm rather than forms::Get, so the check never creates a form. A form that was
        // never made counts as not loaded.
        forms::Form* found = forms::detail::FindForm(form);
        return found && found->Loaded();
    }
};

TEST_F(F_Buscar_MusicaTest, ListsEverySongByCodeWithItsFourteenColumns)
{
    // Song 12 fills every listed column with distinct text, so each cell of its row can be matched
    // to its header. It is inserted before song 3 to show that the list follows code order, not
    // insertion order.
    Cancion(12, {{"TITULO", "'Doce'"},
                 {"INTERPRETE", "'Ana'"},
                 {"ALBUN", "'Uno'"},
                 {"DURACION_VER", "'00:03:05'"},
                 {"AÑO", "1999"},
                 {"ESTILO", "'Pop'"},
                 {"TIPO", "'Lenta'"},
                 {"RITMO", "'Alto'"},
                 {"SLOT", "'S1'"},
                 {"FICHERO", "'/m/doce.mp3'"},
                 {"PRESENTACION1", "'/p/1.wav'"},
                 {"PRESENTACION2", "'/p/2.wav'"},
                 {"INTRO", "7"}});
    // Song 3 keeps the fixture's defaults; only its code is checked.
    Cancion(3);
    QStringList fila, cabeceras, entradas, codigos;
    std::vector<int> anchos;
    int seleccionada = -1;
    Abrir(1, [&](F_Buscar_Musica& buscador) {
        EXPECT_EQ(buscador.Caption(), "Buscar");
        EXPECT_EQ(buscador.Label1.Caption(), "Buscar por");
        EXPECT_EQ(buscador.Command1.Caption(), "Salir");
        for (int i = 0; i < buscador.Combo.ListCount(); ++i)
            entradas << buscador.Combo.List(i);
        seleccionada = buscador.Combo.ListIndex();
        codigos = Columna1(buscador.LISTA);
        // Row 0 holds the headers and row 2 is song 12, because song 3 sorts first.
        for (int columna = 0; columna <= 14; ++columna) {
            cabeceras << buscador.LISTA.TextMatrix(0, columna);
            anchos.push_back(buscador.LISTA.ColWidth(columna));
            fila << buscador.LISTA.TextMatrix(2, columna);
        }
    });
    // The combo offers 12 of the 14 visible columns. Duración and Fichero appear in the list but
    // cannot be searched.
    EXPECT_EQ(entradas, QStringList({"Codigo", "Título", "Interprete", "Albún", "Año", "Estilo", "Tipo", "Ritmo",
                                     "Slot", "Presentacion 1", "Presentacion 2", "Intro"}));
    EXPECT_EQ(seleccionada, 0);
    // "3" before "12" shows that codes sort as numbers; text order would put "12" first.
    EXPECT_EQ(codigos, QStringList({"3", "12"}));
    EXPECT_EQ(cabeceras,
              QStringList({"", "Código", "Título", "Interprete", "Albún", "Duración", "Año", "Estilo", "Tipo", "Ritmo",
                           "Slot", "Fichero", "Presentacion 1", "Presentacion 2", "Intro"}));
    EXPECT_EQ(anchos,
              std::vector<int>({1, 800, 4000, 4000, 4000, 800, 800, 800, 800, 800, 800, 4000, 4000, 4000, 800}));
    // mid(1) drops column 0, which has width 1 and stays out of sight, leaving the 14 cells in
    // header order.
    EXPECT_EQ(fila.mid(1), QStringList({"12", "Doce", "Ana", "Uno", "00:03:05", "1999", "Pop", "Lenta", "Alto", "S1",
                                        "/m/doce.mp3", "/p/1.wav", "/p/2.wav", "7"}));
    ExpectNoUntrappedErrors();
}

TEST_F(F_Buscar_MusicaTest, TypingListsTheSongsWhoseColumnBeginsWithTheTextSortedByIt)
{
    // The titles mix upper and lower case, one performer has a doubled quote for SQL, and one
    // style is NULL, so the cases below can exercise case, quoting and NULLs.
    Cancion(1, {{"TITULO", "'ayer'"}, {"AÑO", "1999"}, {"INTRO", "15"}, {"ESTILO", "NULL"}});
    Cancion(10, {{"TITULO", "'Zorro'"}, {"AÑO", "2001"}, {"INTRO", "1"}, {"INTERPRETE", "'O''Hara'"}});
    Cancion(12, {{"TITULO", "'Amor'"}, {"AÑO", "1985"}, {"INTRO", "21"}, {"ESTILO", "'Pop'"}});
    Cancion(100, {{"TITULO", "'Alba'"}, {"AÑO", "2010"}, {"INTRO", "10"}, {"INTERPRETE", "'Oasis'"}});
    Cancion(2, {{"TITULO", "'Bravo'"}, {"AÑO", "1990"}, {"INTRO", "0"}, {"ESTILO", "'Rock'"}});
    struct Caso {
        int entrada;
        const char* tecleado;
        QStringList codigos;
    };
    // Each case picks a combo index (0 code, 1 title, 2 performer, 4 year, 5 style, 11 intro),
    // types a prefix and expects the codes in that column's order. For intro, "1" matches the
    // values 1, 10 and 15 (songs 10, 100 and 1), sorted as numbers; 21 is left out because it only
    // contains a 1. "o'" shows that a typed apostrophe matches O'Hara regardless of case.
    const Caso casos[] = {
        {0, "1", {"1", "10", "12", "100"}},
        {1, "a", {"100", "12", "1"}},  // Alba, Amor, ayer
        {2, "o'", {"10"}},
        {2, "O", {"10", "100"}},  // O'Hara, Oasis
        {4, "19", {"12", "2", "1"}},  // 1985, 1990, 1999
        {11, "1", {"10", "100", "1"}},  // 1, 10, 15: not 21 nor 0
        {5, "", {"10", "100", "12", "2"}},  // a Null style does not match
        {1, "q", {}},
    };
    Abrir(1, [&](F_Buscar_Musica& buscador) {
        for (const Caso& caso : casos) {
            ASSERT_TRUE(ft::Choose(buscador.Combo, caso.entrada));
            ASSERT_TRUE(ft::Type(buscador.Text1, "-"));  // every case starts from a change
            ASSERT_TRUE(ft::Type(buscador.Text1, QString::fromUtf8(caso.tecleado)));
            // The streamed index and text name the failing case in the message.
            EXPECT_EQ(Columna1(buscador.LISTA), caso.codigos) << caso.entrada << " " << caso.tecleado;
            // Checked after every refill, because rebuilding the rows must keep the headers and
            // the hidden column 0.
            EXPECT_EQ(buscador.LISTA.TextMatrix(0, 2), "Título");
            EXPECT_EQ(buscador.LISTA.ColWidth(0), 1);
        }
    });
    ExpectNoUntrappedErrors();
}

TEST_F(F_Buscar_MusicaTest, ChoosingAnotherColumnEmptiesTheBoxAndListsAgain)
{
    // Titles run opposite to codes, so a relist by title can be told apart from the opening order
    // by code.
    Cancion(1, {{"TITULO", "'Zeta'"}});
    Cancion(2, {{"TITULO", "'Alfa'"}});
    QStringList antes, despues;
    // Starts as "-" so that an untouched value would show.
    QString texto = "-";
    Abrir(1, [&](F_Buscar_Musica& buscador) {
        // With the combo still on Codigo, "2" narrows the list to song 2.
        ASSERT_TRUE(ft::Type(buscador.Text1, "2"));
        antes = Columna1(buscador.LISTA);
        // Choosing Título empties Text1, and the empty text then lists every title.
        ASSERT_TRUE(ft::Choose(buscador.Combo, 1));
        texto = buscador.Text1.Text();
        despues = Columna1(buscador.LISTA);
    });
    EXPECT_EQ(antes, QStringList({"2"}));
    EXPECT_EQ(texto, "");
    EXPECT_EQ(despues, QStringList({"2", "1"}));  // every title, sorted by title
    ExpectNoUntrappedErrors();
}

TEST_F(F_Buscar_MusicaTest, APickFromTheCatalogueEditorShowsThatSongThere)
{
    Cancion(5, {{"TITULO", "'Cinco'"}});
    Cancion(6, {{"TITULO", "'Seis'"}});
    F_Musica& editor = forms::Get<F_Musica>();
    bool cerrado = false;
    ft::WhenShown<F_Buscar_Musica>([&](F_Buscar_Musica& buscador) {
        // Row 2 is song 6, since the rows follow the codes 5 and 6 below the header.
        ASSERT_TRUE(ft::DblClick(buscador.LISTA, 2));
        // Read inside the callback: the search has already unloaded itself by the time the
        // double-click returns.
        cerrado = !buscador.Loaded();
    });
    ASSERT_TRUE(ft::Click(editor.B_Buscar));
    EXPECT_TRUE(cerrado);
    // The search is the last form shown modally, so the pick opened no further dialog.
    EXPECT_EQ(ft::ShownModally().back(), "F_Buscar_Musica");
    EXPECT_EQ(editor.T_Codigo.Text(), "6");
    EXPECT_EQ(editor.T_Titulo.Text(), "Seis");
    // The editor treats the picked song as loaded, which enables deleting it.
    EXPECT_TRUE(editor.B_Eliminar.Enabled());
    ExpectNoUntrappedErrors();
}

TEST_F(F_Buscar_MusicaTest, APickWithAnyOtherRouteHandsTheSongToNobodyAndCloses)
{
    Cancion(8);
    // With Control_busqueda 0 and no opener, the pick unloads the search and loads no editor to
    // receive the song.
    Abrir(0, [](F_Buscar_Musica& buscador) { ASSERT_TRUE(ft::DblClick(buscador.LISTA, 1)); });
    EXPECT_FALSE(Cargado(typeid(F_Buscar_Musica)));
    EXPECT_FALSE(Cargado(typeid(F_Musica)));

    // Opened by the editor, which gave its receiver, and the value changed
    // before the pick: the editor gets nothing either.
    for (std::int16_t valor : {0, 3, -1}) {
        SCOPED_TRACE(valor);
        F_Musica& editor = AbrirDesdeElEditor([valor](F_Buscar_Musica& buscador) {
            // Changed inside the search, after the editor's click, so only the value at pick time
            // decides the route.
            Control_busqueda = valor;
            ASSERT_TRUE(ft::DblClick(buscador.LISTA, 1));
            EXPECT_FALSE(buscador.Loaded());
        });
        // The editor stays as it was before the search: no code, and Eliminar disabled.
        EXPECT_EQ(editor.T_Codigo.Text(), "");
        EXPECT_FALSE(editor.B_Eliminar.Enabled());
    }
    ExpectNoUntrappedErrors();
}

TEST_F(F_Buscar_MusicaTest, SalirClosesTheSearchHandingNothingOver)
{
    Cancion(8);
    bool cerrado = false;
    Abrir(1, [&](F_Buscar_Musica& buscador) {
        // Command1 is the "Salir" button whose caption the first test checks.
        ASSERT_TRUE(ft::Click(buscador.Command1));
        cerrado = !buscador.Loaded();
    });
    EXPECT_TRUE(cerrado);
    // Closing without a pick loads no editor.
    EXPECT_FALSE(Cargado(typeid(F_Musica)));
    ExpectNoUntrappedErrors();
}

TEST_F(F_Buscar_MusicaTest, InALargeCatalogueTheEndKeyReachesTheLastSongAndADoubleClickPicksIt)
{
    // More songs than a list keeps at once.
    constexpr int canciones = 6000;
    // Songs are written straight into the catalogue file, in six statements of 1000 rows each,
    // inside one transaction.
    jet::Database musica = jet::DBEngine().OpenDatabase(MusicaPath());
    musica.Execute("BEGIN");
    // primera takes the values 1, 1001, …, 5001, so each code from 1 to 6000 is inserted once.
    for (int primera = 1; primera <= canciones; primera += 1000) {
        QStringList filas;
        for (int codigo = primera; codigo < primera + 1000; ++codigo)
            filas << QStringLiteral("(%1,'Canción %1')").arg(codigo);
        musica.Execute("INSERT INTO CATALOGO (CODIGO,TITULO) VALUES " + filas.join(','));
    }
    musica.Execute("COMMIT");
    QStringList mostradas;
    AbrirDesdeElEditor([&](F_Buscar_Musica& buscador) {
        // The grid's widget is driven with raw Qt key and mouse events, as a real user would drive
        // it.
        auto* vista = static_cast<QTableView*>(buscador.LISTA.Widget());
        // End moves the current row to the last song and scrolls the view there.
        QTest::keyClick(vista, Qt::Key_End);
        QApplication::processEvents();  // drawn: the last rows are read
        // Model row n-1 holds song n, so this reads the titles of songs 5997 to 6000 from column
        // 2.
        for (int fila = canciones - 3; fila <= canciones; ++fila)
            mostradas << vista->model()->data(vista->model()->index(fila - 1, 2)).toString();
        // The last song's cell must lie inside the viewport before its centre is clicked, or the
        // double-click would land on another row.
        const QRect celda = vista->visualRect(vista->model()->index(canciones - 1, 2));
        ASSERT_TRUE(vista->viewport()->rect().contains(celda.center()));
        QTest::mouseDClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    });
    EXPECT_EQ(mostradas, QStringList({"Canción 5997", "Canción 5998", "Canción 5999", "Canción 6000"}));
    EXPECT_FALSE(Cargado(typeid(F_Buscar_Musica)));
    EXPECT_EQ(forms::Get<F_Musica>().T_Codigo.Text(), "6000");
    EXPECT_EQ(forms::Get<F_Musica>().T_Titulo.Text(), "Canción 6000");
    ExpectNoUntrappedErrors();
}

TEST_F(F_Buscar_MusicaTest, EachShowingListsTheWholeCatalogueByCodeAgain)
{
    Cancion(2, {{"TITULO", "'B'"}});
    Cancion(1, {{"TITULO", "'A'"}});
    // The first showing is left filtered by title on "B", so that the second showing proves the
    // reset.
    Abrir(1, [](F_Buscar_Musica& buscador) {
        ft::Choose(buscador.Combo, 1);
        ft::Type(buscador.Text1, "B");
    });
    QStringList codigos;
    int entrada = -1;
    Abrir(1, [&](F_Buscar_Musica& buscador) {
        // A fresh showing lists codes 1 and 2 in code order, with the combo back on Codigo.
        codigos = Columna1(buscador.LISTA);
        entrada = buscador.Combo.ListIndex();
    });
    EXPECT_EQ(codigos, QStringList({"1", "2"}));
    EXPECT_EQ(entrada, 0);
    ExpectNoUntrappedErrors();
}

// The keys of text, queued for the search's box as the window system queues
// the keys typed while the list was being filled.
void Queued(F_Buscar_Musica& buscador, const QString& text)
{
    for (const QChar letra : text) {
        // Qt key codes for letters are the uppercase code points, so the key comes from the
        // uppercase letter while the event text keeps the letter as typed. A space maps to
        // Qt::Key_Space the same way.
        const int tecla = letra.toUpper().unicode();
        // Press and release are posted rather than sent, so they wait in the queue until events
        // are processed.
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(buscador.Text1.Widget(),
                                        new QKeyEvent(tipo, tecla, Qt::NoModifier, QString(letra)));
    }
    // qWait runs the event loop, which delivers every queued key before the test reads the list.
    QTest::qWait(50);
}

TEST_F(F_Buscar_MusicaTest, KeysQueuedWhileTheListWasBusyRefreshItOnceForTheTextTheyLeave)
{
    // "la n" matches "La nube" and "La noche" but neither "Luna" nor "Las olas". Title order puts
    // noche (3) before nube (1).
    Cancion(1, {{"TITULO", "'La nube'"}});
    Cancion(2, {{"TITULO", "'Luna'"}});
    Cancion(3, {{"TITULO", "'La noche'"}});
    Cancion(4, {{"TITULO", "'Las olas'"}});
    int refrescos = 0;
    QStringList codigos;
    Abrir(1, [&](F_Buscar_Musica& buscador) {
        // The column is chosen before connecting, so the refresh that this change causes is not
        // counted.
        ASSERT_TRUE(ft::Choose(buscador.Combo, 1));
        QObject::connect(&buscador.Data1, &jet::DataControl::Refreshed, [&refrescos] { ++refrescos; });
        Queued(buscador, "la n");
        codigos = Columna1(buscador.LISTA);
    });
    // Four queued keys give a single refresh, for the final text "la n".
    EXPECT_EQ(refrescos, 1);
    EXPECT_EQ(codigos, QStringList({"3", "1"}));
    ExpectNoUntrappedErrors();
}

// A MUSICA.MDB made by an earlier version has no indexes of titles: the
// first search by title builds them, with the waiting window up, and changes
// nothing else in the file; the next ones find them there.
TEST_F(F_Buscar_MusicaTest, OnAnOlderFileTheFirstSearchByTitleBuildsItsIndexOnce)
{
    Cancion(1, {{"TITULO", "'Ayer'"}});
    Cancion(2, {{"TITULO", "'Alba'"}});
    Cancion(3, {{"TITULO", "'Bravo'"}});
    // Dropping both title indexes makes the file look like one made by an earlier version.
    Ejecutar("DROP INDEX CATALOGO_TITULO");
    Ejecutar("DROP INDEX CATALOGO_TITULO_LIKE");
    const QString esquema = "SELECT type,name,sql FROM sqlite_master ORDER BY name";
    const QString canciones = "SELECT * FROM CATALOGO ORDER BY CODIGO";
    // Schema and rows are captured first, to show that the search adds only the two indexes.
    const QStringList antes = Rows(MusicaPath(), esquema);
    const QStringList filas = Rows(MusicaPath(), canciones);
    QString primera = "-";
    QString segunda = "-";
    QStringList codigos;
    Abrir(1, [&](F_Buscar_Musica& buscador) {
        ASSERT_TRUE(ft::Choose(buscador.Combo, 1));
        // A zero-delay timer fires on the next pass of the event loop, which comes while the
        // search is busy, so it captures the waiting window's text at that moment.
        QTimer::singleShot(0, [&primera] { primera = ft::WaitingWindowText(); });
        ASSERT_TRUE(ft::Type(buscador.Text1, "a"));
        codigos = Columna1(buscador.LISTA);
        // The same probe on the second search finds no waiting window, because the indexes now
        // exist.
        QTimer::singleShot(0, [&segunda] { segunda = ft::WaitingWindowText(); });
        ASSERT_TRUE(ft::Type(buscador.Text1, "b"));
        QTest::qWait(50);
    });
    EXPECT_TRUE(primera.startsWith("Preparando la búsqueda en MUSICA.MDB…")) << primera.toStdString();
    EXPECT_EQ(segunda, "");
    // "a" matches Alba and Ayer, listed by title.
    EXPECT_EQ(codigos, QStringList({"2", "1"}));
    QStringList conIndice = antes;
    conIndice << "index|CATALOGO_TITULO|CREATE INDEX CATALOGO_TITULO ON CATALOGO (TITULO)"
              << "index|CATALOGO_TITULO_LIKE|CREATE INDEX CATALOGO_TITULO_LIKE ON CATALOGO (TITULO COLLATE ESLIKE)";
    // Both lists are sorted so that the comparison ignores where the two new entries fall.
    conIndice.sort();
    QStringList despues = Rows(MusicaPath(), esquema);
    despues.sort();
    EXPECT_EQ(despues, conIndice);
    // Every song row reads exactly as before.
    EXPECT_EQ(Rows(MusicaPath(), canciones), filas);
    ExpectNoUntrappedErrors();
}

TEST_F(F_Buscar_MusicaTest, AnOlderFileThatCannotTakeTheIndexIsSearchedWithoutIt)
{
    Cancion(1, {{"TITULO", "'Ayer'"}});
    Cancion(2, {{"TITULO", "'Bravo'"}});
    Ejecutar("DROP INDEX CATALOGO_TITULO");
    Ejecutar("DROP INDEX CATALOGO_TITULO_LIKE");
    const ShortLockWait espera(std::chrono::milliseconds(300));
    OtherProgram otro(MusicaPath());
    // BEGIN IMMEDIATE in another connection takes SQLite's reserved lock, so this program can
    // still read the file but cannot write the indexes to it.
    ASSERT_EQ(otro.Run("BEGIN IMMEDIATE"), SQLITE_OK);
    QStringList codigos;
    Abrir(1, [&](F_Buscar_Musica& buscador) {
        ASSERT_TRUE(ft::Choose(buscador.Combo, 1));
        ASSERT_TRUE(ft::Type(buscador.Text1, "b"));
        codigos = Columna1(buscador.LISTA);
    });
    // Rolled back after the search, so the file is released before it is inspected.
    otro.Run("ROLLBACK");
    // Without the index, the search by title still lists Bravo for "b".
    EXPECT_EQ(codigos, QStringList({"2"}));
    EXPECT_EQ(Rows(MusicaPath(), "SELECT name FROM sqlite_master WHERE name LIKE 'CATALOGO_TITULO*'"), QStringList());
    // The failed index build showed no message box.
    EXPECT_EQ(Prompts(), QStringList());
    ExpectNoUntrappedErrors();
}

}  // namespace
