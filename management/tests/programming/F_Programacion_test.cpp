/*
 * Exercises the programming editor F_Programacion against its fixture's station database. The
 * tests cover opening a programming by name, deleting it or single rows, and adding rows from
 * files, drops, catalogue songs, blocks and the music search, together with the start and end
 * times each row gets. Rows are seeded with Programacion and Fila, and results are read both from
 * the LISTA grid, through Grid, and from the PROGRAMACION table. Message boxes, file dialogs and
 * modal forms are answered or recorded by the forms::test helpers, which are primed before the
 * click that raises them.
 */
#include "EditorPrueba.h"

#include "music/F_Buscar_Musica.h"
#include "music/F_Musica.h"
#include "programming/F_Programacion_Propiedades.h"
#include "station/Control_busqueda.h"

#include "jet/Engine.h"

#include "forms/MsgBox.h"

namespace ft = forms::test;

namespace {

class F_Programacion_test : public EditorPrueba {
protected:
    // Reads grid rows from 1 onward, skipping the header, and joins columns 1 to 5 (start, type,
    // description, length, end) with "|". Column 0 and the hidden column 6 are left out.
    static QStringList Grid(F_Programacion& f)
    {
        QStringList filas;
        for (int r = 1; r < f.LISTA.Rows(); ++r) {
            QStringList celdas;
            for (int c = 1; c <= 5; ++c)
                celdas << f.LISTA.TextMatrix(r, c);
            filas << celdas.join('|');
        }
        return filas;
    }

    static const QString& Consulta()
    {
        static const QString sql = "SELECT PROGRAMACION,HORA,TIPO,DESCRIPCION,TIEMPO_VER,FIN,FICHERO FROM PROGRAMACION "
                                   "ORDER BY HORA,DESCRIPCION";
        return sql;
    }
};

TEST_F(F_Programacion_test, LoadsWithNothingOpen)
{
    F_Programacion& f = forms::Get<F_Programacion>();
    // "[Ninguna]" is the caption while no programming is open.
    EXPECT_EQ(f.Caption(), "Programación [Ninguna]");
    EXPECT_TRUE(f.Programacion_Nombre.isEmpty());
    EXPECT_FALSE(f.Frame2.Enabled());
    EXPECT_FALSE(f.B_Eliminar.Enabled());
    EXPECT_FALSE(f.Command3.Visible());
    EXPECT_EQ(f.LISTA.Rows(), 1);
    // In the format string, '<' marks a left-aligned column and '>' a right-aligned one.
    EXPECT_EQ(f.LISTA.FormatString(), "|<Inicio|<Tipo|<Descripción|>Tiempo|>Fin");
    EXPECT_EQ(f.LISTA.ColWidth(3), 4900);
    // Column 6 is kept at width 1, out of sight.
    EXPECT_EQ(f.LISTA.ColWidth(6), 1);
    // The day boxes lie below the frame's visible area.
    EXPECT_GE(f.L.Top(), f.Frame1.Height());
    // Click reports false: with nothing open, the Ficheros button takes no click.
    EXPECT_FALSE(ft::Click(f.Command1));
}

TEST_F(F_Programacion_test, BuscarOpensAndRefreshesEveryProgramming)
{
    // The day string sets the seven day boxes, checked below in the order L, M, MI, J, V, S, D.
    Programacion("Mañanas", "1,0,1,0,1,0,1");
    Sql("INSERT INTO PROGRAMAS (HORA,NOMBRE,REALIZACION,TIEMPO,TIEMPO_VER) VALUES "
        "(#10:00:00#,'Magazine','',3600,'01:00:00')");
    Sql("INSERT INTO BLOQUES (HORA,NOMBRE,DURACION,PRIORITARIO,TIEMPO,TIEMPO_VER) VALUES "
        "(#09:00:00#,'',#00:05:00#,0,0,'x')");
    // The publicity content's dates lie three days ahead, yet its 45 seconds still count toward
    // the block's length after the refresh.
    const QString dentro_de_tres_dias = SqlFecha(QDate::currentDate().addDays(3));
    Sql("INSERT INTO PUBLICIDAD_CONTENIDO (ORDEN,BLOQUE,NUMERO,FICHERO,NOMBRE,TIEMPO,TIEMPO_VER,FECHA1,FECHA2) "
        "VALUES (1,#09:00:00#,1,'a.wav','a',45,'00:00:45',"
        + dentro_de_tres_dias + "," + dentro_de_tres_dias + ")");
    // This FIC row starts at 10:00, the same start as the program in PROGRAMAS, and so does the
    // Tardes row.
    Fila("Mañanas", QTime(10, 0), "FIC", "suelto.wav", "00:00:10", QTime(10, 0, 10), "suelto.wav");
    Fila("Mañanas", QTime(9, 0), "BLO", "", "00:00:00", QTime(9, 0), "BLOQUE");
    Fila("Tardes", QTime(10, 0), "ROT", "Rock", "Indefinido", QTime(10, 0), "ROTACION");

    // The lower-case name still finds "Mañanas", and the stored spelling is the one kept.
    F_Programacion& f = Abrir("mañanas");
    EXPECT_EQ(f.Programacion_Nombre, "Mañanas");
    EXPECT_EQ(f.Caption(), "Programación [Mañanas]");
    EXPECT_TRUE(f.Frame2.Enabled());
    EXPECT_TRUE(f.B_Eliminar.Enabled());
    EXPECT_EQ(QList<int>({f.L.Value(), f.M.Value(), f.MI.Value(), f.J.Value(), f.V.Value(), f.S.Value(), f.D.Value()}),
              QList<int>({1, 0, 1, 0, 1, 0, 1}));
    // Rows come back ordered by start. The block row gets its content's 00:00:45 and ends at
    // 09:00:45. The FIC row takes the program's 01:00:00 in place of its own 00:00:10 and ends at
    // 10:00 + 1 h = 11:00:00.
    EXPECT_EQ(Grid(f), QStringList({"09:00:00|BLO||00:00:45|09:00:45", "10:00:00|FIC|suelto.wav|01:00:00|11:00:00"}));
    // The refresh joins on the start alone, in every programming.
    EXPECT_EQ(Filas("SELECT TIEMPO_VER,FIN FROM PROGRAMACION WHERE PROGRAMACION='Tardes'"),
              QStringList({"01:00:00 11:00:00"}));
}

TEST_F(F_Programacion_test, BuscarOfAnUnknownNameChangesNothing)
{
    // The quote in the name checks that the lookup handles an apostrophe.
    Programacion("L'Alba");
    // An unknown name leaves the form as it was, with nothing open.
    F_Programacion& f = Abrir("Otra");
    EXPECT_TRUE(f.Programacion_Nombre.isEmpty());
    EXPECT_FALSE(f.Frame2.Enabled());
    EXPECT_EQ(f.Caption(), "Programación [Ninguna]");
    Abrir("L'Alba");
    EXPECT_EQ(f.Programacion_Nombre, "L'Alba");
}

TEST_F(F_Programacion_test, DeletingTheProgrammingAsksThenLeavesNinguna)
{
    Programacion("L'Alba");
    Programacion("Tardes");
    Fila("L'Alba", QTime(8, 0), "ROT", "Rock", "Indefinido", QTime(8, 0), "ROTACION");
    Fila("Tardes", QTime(8, 0), "ROT", "Pop", "Indefinido", QTime(8, 0), "ROTACION");
    F_Programacion& f = Abrir("L'Alba");

    // Answered No first: the question is asked, and both names remain.
    ft::AnswerMsgBox(forms::vbNo);
    EXPECT_TRUE(ft::Click(f.B_Eliminar));
    ASSERT_EQ(ft::Messages().size(), 1u);
    EXPECT_EQ(ft::Messages()[0].Prompt, "Esta operación eliminará toda la programación\r\nDesea continuar");
    EXPECT_EQ(ft::Messages()[0].Buttons, forms::vbYesNo + forms::vbCritical);
    EXPECT_EQ(Filas("SELECT NOMBRE FROM PROGRAMACION_NOMBRE ORDER BY NOMBRE").size(), 2);

    // Answered Yes: the name and every row of that programming go, leaving Tardes and its row.
    ft::AnswerMsgBox(forms::vbYes);
    EXPECT_TRUE(ft::Click(f.B_Eliminar));
    EXPECT_EQ(Filas("SELECT NOMBRE FROM PROGRAMACION_NOMBRE"), QStringList({"Tardes"}));
    EXPECT_EQ(Filas("SELECT PROGRAMACION FROM PROGRAMACION"), QStringList({"Tardes"}));
    EXPECT_EQ(f.Caption(), "Programacion [Ninguna]");
    EXPECT_EQ(f.LISTA.Rows(), 1);
    EXPECT_FALSE(f.B_Eliminar.Enabled());
    // Frame2 stays enabled after deletion, so rows can still be added.
    EXPECT_TRUE(f.Frame2.Enabled());

    // Rows added now are filed under "Ninguna".
    ft::ChooseFile(Wav("a.wav", 1000));
    EXPECT_TRUE(ft::Click(f.Command1));
    EXPECT_EQ(Filas("SELECT PROGRAMACION FROM PROGRAMACION WHERE TIPO='FIC'"), QStringList({"Ninguna"}));
}

TEST_F(F_Programacion_test, DeletingAnEmptyProgrammingDoesNothing)
{
    Programacion("Vacia");
    F_Programacion& f = Abrir("Vacia");
    // A programming with no rows gets no question and, as the next check shows, its name is kept.
    EXPECT_TRUE(ft::Click(f.B_Eliminar));
    EXPECT_TRUE(ft::Messages().empty());
    EXPECT_EQ(Filas("SELECT NOMBRE FROM PROGRAMACION_NOMBRE"), QStringList({"Vacia"}));
}

TEST_F(F_Programacion_test, DeletingARowSelectsTheOneInItsPlace)
{
    struct Caso {
        const char* nombre;
        int filas, borrada, seleccionada;
    };
    // Each case gives the row count, the grid row clicked and the row selected afterwards.
    // Deleting the last of three selects the new last row, 2. Deleting a middle row selects row 2,
    // which now holds what was row 3. With the only row gone, no selection is checked.
    for (const Caso& c :
         {Caso{"the only row", 1, 1, -1}, Caso{"the last of three", 3, 3, 2}, Caso{"a middle row", 3, 2, 2}}) {
        SCOPED_TRACE(c.nombre);
        // Clears every programming row, so that each case starts from its own rows alone.
        Sql("DELETE * FROM PROGRAMACION");
        Programacion("P");
        for (int i = 0; i < c.filas; ++i)
            Fila("P", QTime(8 + i, 0), "ROT", QString("R%1").arg(i + 1), "Indefinido", QTime(8 + i, 0), "ROTACION");
        F_Programacion& f = Abrir("P");
        EXPECT_TRUE(ft::Click(f.LISTA, c.borrada));
        EXPECT_TRUE(ft::Click(f.Command4));
        // Rows counts the header, so one data row fewer leaves exactly c.filas.
        EXPECT_EQ(f.LISTA.Rows(), c.filas);
        EXPECT_EQ(
            Filas("SELECT DESCRIPCION FROM PROGRAMACION WHERE DESCRIPCION=" + SqlTexto(QString("R%1").arg(c.borrada))),
            QStringList());
        if (c.seleccionada > 0) {
            EXPECT_EQ(f.LISTA.Row(), c.seleccionada);
            // The selection spans columns 1 to 5, the whole visible row.
            EXPECT_EQ(f.LISTA.Col(), 1);
            EXPECT_EQ(f.LISTA.ColSel(), 5);
        }
        // Unloaded so that the next Abrir loads the form afresh.
        f.Unload();
    }
    // With no rows the button does nothing.
    F_Programacion& f = Abrir("P");
    EXPECT_TRUE(ft::Click(f.Command4));
    EXPECT_TRUE(ft::Errors().empty());
}

TEST_F(F_Programacion_test, DeletingOneOfTwoRowsAtTheSameStartDeletesOne)
{
    Programacion("P");
    Fila("P", QTime(10, 0), "ROT", "A", "Indefinido", QTime(10, 0), "ROTACION");
    Fila("P", QTime(10, 0), "ROT", "B", "Indefinido", QTime(10, 0), "ROTACION");
    F_Programacion& f = Abrir("P");
    // Header plus two rows that share the 10:00 start.
    EXPECT_EQ(f.LISTA.Rows(), 3);
    EXPECT_TRUE(ft::Click(f.LISTA, 2));
    EXPECT_TRUE(ft::Click(f.Command4));
    // Only the clicked row goes, even though its start matches the other row's.
    EXPECT_EQ(Filas("SELECT HORA FROM PROGRAMACION").size(), 1);
}

TEST_F(F_Programacion_test, FicherosStartsAtTheEndOfTheRowLastUnderThePointer)
{
    Programacion("P", "1,1,0,0,0,0,1");
    F_Programacion& f = Abrir("P");
    // Wav's second argument is a length in milliseconds: 90000 gives 00:01:30. With an empty grid
    // the row starts at 00:00:00 and ends at 00:01:30.
    const QString a = Wav("Cuña año.wav", 90000);
    ft::ChooseFile(a);
    EXPECT_TRUE(ft::Click(f.Command1));
    EXPECT_EQ(Grid(f), QStringList({"00:00:00|FIC|Cuña año.wav|00:01:30|00:01:30"}));
    // The new row copies the open programming's days: 1 1 0 1 for Monday, Tuesday, Wednesday and
    // Sunday.
    EXPECT_EQ(Filas("SELECT FICHERO,LUNES,MARTES,MIERCOLES,DOMINGO FROM PROGRAMACION"), QStringList({a + " 1 1 0 1"}));

    // Twice over the same row: both start at its end, nothing refused.
    EXPECT_TRUE(ft::OLEDragOver(f.LISTA, {a}, 1));
    for (int i = 0; i < 2; ++i) {
        ft::ChooseFile(Wav("b.wav", 2000));
        EXPECT_TRUE(ft::Click(f.Command1));
    }
    // Both b.wav rows start at 00:01:30, a's end, and last 2 s. This path does not refuse a
    // repeated start.
    EXPECT_EQ(Filas("SELECT HORA,FIN FROM PROGRAMACION WHERE DESCRIPCION='b.wav'"),
              QStringList({"00:01:30 00:01:32", "00:01:30 00:01:32"}));
    EXPECT_TRUE(ft::Messages().empty());
}

TEST_F(F_Programacion_test, FicherosEndsQuietlyOnCancelAndOnTheHeader)
{
    Programacion("P");
    Fila("P", QTime(8, 0), "ROT", "R", "Indefinido", QTime(8, 0), "ROTACION");
    Fila("P", QTime(9, 0), "FIC", "x", "00:00:10", QTime(9, 0, 10), "x");
    F_Programacion& f = Abrir("P");
    ft::CancelFileDialog();
    // A cancelled dialog adds no row and shows no message.
    EXPECT_TRUE(ft::Click(f.Command1));
    // The header's "Fin" is no start time.
    EXPECT_TRUE(ft::OLEDragOver(f.LISTA, {}, 0));
    ft::ChooseFile(Wav("a.wav", 1000));
    EXPECT_TRUE(ft::Click(f.Command1));
    // After hovering over the header a file is still added, and the cancelled dialog left only
    // this one FIC row.
    EXPECT_EQ(Filas("SELECT TIPO FROM PROGRAMACION"), QStringList({"ROT", "FIC"}));
    EXPECT_TRUE(ft::Messages().empty());
    EXPECT_TRUE(ft::Errors().empty());
}

TEST_F(F_Programacion_test, FicherosOfAnUnreadableFileAddsARowWithoutLength)
{
    Programacion("P");
    F_Programacion& f = Abrir("P");
    const QString ruta = Path("no es audio.wav");
    // Four bytes of text are not audio: the user is told "Fichero invalido", yet a row is still
    // added, with no length and an end equal to its start, 00:00:00.
    QFile texto(ruta);
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("nada");
    texto.close();
    ft::ChooseFile(ruta);
    EXPECT_TRUE(ft::Click(f.Command1));
    ASSERT_EQ(ft::Messages().size(), 1u);
    EXPECT_EQ(ft::Messages()[0].Prompt, "Fichero invalido");
    EXPECT_EQ(Grid(f), QStringList({"00:00:00|FIC|no es audio.wav||00:00:00"}));
}

TEST_F(F_Programacion_test, AnEndPastMidnightIsTheTimeOfDayAfter)
{
    Programacion("P");
    Fila("P", QTime(23, 0), "ROT", "R", "Indefinido", QTime(23, 59), "ROTACION");
    F_Programacion& f = Abrir("P");
    EXPECT_TRUE(ft::OLEDragOver(f.LISTA, {}, 1));
    // The ROT row ends at 23:59. A 120000 ms file that starts there ends two minutes later, stored
    // as the time of day 00:01:00.
    ft::ChooseFile(Wav("a.wav", 120000));
    EXPECT_TRUE(ft::Click(f.Command1));
    EXPECT_EQ(Filas("SELECT HORA,FIN FROM PROGRAMACION WHERE TIPO='FIC'"), QStringList({"23:59:00 00:01:00"}));
}

TEST_F(F_Programacion_test, DropAddsTheFirstFileUnlessTheStartIsTaken)
{
    Programacion("P");
    F_Programacion& f = Abrir("P");
    const QString a = Wav("a.wav", 90000), b = Wav("b.wav", 1000), c = Wav("c.wav", 1000);
    // Of the three dropped files only a is added, starting at 00:00:00 in the empty grid.
    EXPECT_TRUE(ft::OLEDragDrop(f.LISTA, {a, b, c}, 1));
    EXPECT_EQ(Grid(f), QStringList({"00:00:00|FIC|a.wav|00:01:30|00:01:30"}));
    // b dropped on a's row starts at a's end, 00:01:30, and ends at 00:01:31.
    EXPECT_TRUE(ft::OLEDragDrop(f.LISTA, {b}, 1));
    EXPECT_EQ(Filas("SELECT HORA FROM PROGRAMACION WHERE DESCRIPCION='b.wav'"), QStringList({"00:01:30"}));

    // Another programming already has a row at 00:01:31, the end of b.
    Fila("Otra", QTime(0, 1, 31), "ROT", "R", "Indefinido", QTime(0, 1, 31), "ROTACION");
    // c dropped on b's row would start at 00:01:31, which Otra's row already uses, so it is
    // refused: the start check covers every programming.
    EXPECT_TRUE(ft::OLEDragDrop(f.LISTA, {c}, 2));
    ASSERT_EQ(ft::Messages().size(), 1u);
    EXPECT_EQ(ft::Messages()[0].Prompt, "Imposible poner la misma hora de inicio");
    EXPECT_EQ(ft::Messages()[0].Buttons, forms::vbOKOnly);
    // The header row takes nothing.
    EXPECT_TRUE(ft::OLEDragDrop(f.LISTA, {c}, 0));
    EXPECT_EQ(Filas("SELECT HORA FROM PROGRAMACION WHERE DESCRIPCION='c.wav'"), QStringList());
    EXPECT_EQ(ft::Messages().size(), 1u);
}

TEST_F(F_Programacion_test, DragFeedbackShowsTheEndUnderThePointer)
{
    Programacion("P");
    Fila("P", QTime(8, 0), "ROT", "R", "Indefinido", QTime(8, 0, 5), "ROTACION");
    F_Programacion& f = Abrir("P");
    // While a drag hovers over row 1, Label1 shows that row's end.
    EXPECT_TRUE(ft::OLEDragOver(f.LISTA, {}, 1));
    EXPECT_EQ(f.Label1.Caption(), "08:00:05");
    // Over the header, Label1 goes back to "Fin".
    EXPECT_TRUE(ft::DragOver(f.LISTA, f.LISTA, 0));
    EXPECT_EQ(f.Label1.Caption(), "Fin");
}

TEST_F(F_Programacion_test, MusicaAppendsAfterTheLastRowWithTheMeasuredEnd)
{
    Programacion("P");
    Fila("P", QTime(8, 0), "FIC", "x", "00:00:10", QTime(8, 0, 10), "x");
    Fila("P", QTime(9, 0), "ROT", "R", "Indefinido", QTime(9, 0), "ROTACION");
    // The file lasts 185000 ms, 00:03:05, while the catalogue says 00:03:00.
    const QString cancion = Wav("canción.wav", 185000);
    Execute(MusicaPath(), "INSERT INTO CATALOGO (CODIGO,TITULO,FICHERO,DURACION_VER) VALUES (12,'La del ''Pilar''',"
                              + SqlTexto(cancion) + ",'00:03:00')");
    F_Programacion& f = Abrir("P");
    double codigo = 12;
    // Musica takes the code as a double, by reference.
    f.Musica(codigo);
    // The song goes after the last row, the 09:00 ROT that ends at 09:00. It shows the catalogue's
    // 00:03:00 and its title with the quotes, but ends at 09:00:00 + 00:03:05 = 09:03:05, from the
    // measured file.
    EXPECT_EQ(Grid(f).last(), "09:00:00|MUS|La del 'Pilar'|00:03:00|09:03:05");
    EXPECT_EQ(Filas("SELECT FICHERO FROM PROGRAMACION WHERE TIPO='MUS'"), QStringList({cancion}));
    codigo = 13;
    // Code 13 is not in the catalogue, so no row is added: the header and three rows remain.
    f.Musica(codigo);
    EXPECT_EQ(f.LISTA.Rows(), 4);
}

TEST_F(F_Programacion_test, ASongAfterAProgramPastMidnightStartsAtItsTimeOfDay)
{
    Programacion("P");
    Sql("INSERT INTO PROGRAMAS (HORA,NOMBRE,REALIZACION,TIEMPO,TIEMPO_VER) VALUES "
        "(#23:30:00#,'Noche','',3600,'01:00:00')");
    // The program runs from 23:30 to 00:30 the next day.
    Fila("P", QTime(23, 30), "PRO", "Noche", "01:00:00", QTime(0, 30), "PROGRAMA");
    Execute(MusicaPath(), "INSERT INTO CATALOGO (CODIGO,TITULO,FICHERO,DURACION_VER) VALUES (1,'Tema',"
                              + SqlTexto(Wav("t.wav", 60000)) + ",'00:01:00')");
    // The refresh stores the engine's own sum, a day after day zero.
    F_Programacion& f = Abrir("P");
    double codigo = 1;
    f.Musica(codigo);
    // The song starts at the program's end as a time of day, 00:30:00, and ends one minute later.
    EXPECT_EQ(Filas("SELECT HORA,FIN FROM PROGRAMACION WHERE TIPO='MUS'"), QStringList({"00:30:00 00:31:00"}));
}

TEST_F(F_Programacion_test, BloquesReplacesTheBlockRowsOfTheOpenProgramming)
{
    Programacion("P");
    Fila("P", QTime(8, 0), "ROT", "R", "Indefinido", QTime(8, 0), "ROTACION");
    // A block row in Otra shows that the button leaves other programmings alone.
    Fila("Otra", QTime(8, 0), "BLO", "", "00:00:00", QTime(8, 0), "BLOQUE");
    F_Programacion& f = Abrir("P");
    // After the opening's refresh, which would total these spotless blocks to zero.
    Sql("INSERT INTO BLOQUES (HORA,NOMBRE,DURACION,PRIORITARIO,TIEMPO,TIEMPO_VER) VALUES "
        "(#08:00:00#,'Mañana',#00:05:00#,0,90,'00:01:30')");
    Sql("INSERT INTO BLOQUES (HORA,NOMBRE,DURACION,PRIORITARIO,TIEMPO,TIEMPO_VER) VALUES "
        "(#23:59:00#,'',#00:05:00#,0,120,'00:02:00')");
    // Monday is ticked so that the day values carried into block rows can be checked.
    f.L.Value(1);
    // Clicked twice: the block rows are replaced, not duplicated.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(ft::Click(f.Command2));
    // Each BLOQUES row becomes one P row with its name, its TIEMPO_VER, and an end equal to start
    // plus length, so 23:59 + 00:02:00 wraps to 00:01:00. Otra's row keeps empty day fields, and
    // P's ROT row survives.
    EXPECT_EQ(Filas("SELECT PROGRAMACION,HORA,TIPO,DESCRIPCION,TIEMPO_VER,FIN,FICHERO,LUNES,MARTES FROM PROGRAMACION "
                    "WHERE TIPO='BLO' ORDER BY PROGRAMACION,HORA"),
              QStringList({"Otra 08:00:00 BLO  00:00:00 08:00:00 BLOQUE  ",
                           "P 08:00:00 BLO Mañana 00:01:30 08:01:30 BLOQUE 1 0",
                           "P 23:59:00 BLO  00:02:00 00:01:00 BLOQUE 1 0"}));
    EXPECT_EQ(Filas("SELECT TIPO FROM PROGRAMACION WHERE PROGRAMACION='P' AND TIPO='ROT'").size(), 1);

    Sql("DELETE * FROM BLOQUES WHERE HORA=#23:59:00#");
    // Once its block is gone from BLOQUES, a further click removes its row.
    EXPECT_TRUE(ft::Click(f.Command2));
    EXPECT_EQ(Filas("SELECT HORA FROM PROGRAMACION WHERE PROGRAMACION='P' AND TIPO='BLO'"), QStringList({"08:00:00"}));
}

TEST_F(F_Programacion_test, PropiedadesOpensTheMoveDialogExceptForBlocksAndPrograms)
{
    Programacion("P");
    Fila("P", QTime(8, 0), "BLO", "", "00:01:00", QTime(8, 1), "BLOQUE");
    Fila("P", QTime(9, 0), "PRO", "Magazine", "01:00:00", QTime(10, 0), "PROGRAMA");
    Fila("P", QTime(11, 0), "MUS", "Canción", "00:03:00", QTime(11, 3), "c.wav");
    F_Programacion& f = Abrir("P");
    // Rows 1 and 2 are the block and the program, for which Command7 opens nothing.
    for (int fila : {1, 2}) {
        EXPECT_TRUE(ft::Click(f.LISTA, fila));
        EXPECT_TRUE(ft::Click(f.Command7));
    }
    EXPECT_TRUE(ft::ShownModally().empty());

    ft::WhenShown<F_Programacion_Propiedades>([](F_Programacion_Propiedades& p) {
        EXPECT_EQ(p.L_Nombre.Caption(), "Canción");
        EXPECT_EQ(p.T_Inicio.Value().time(), QTime(11, 0));
        EXPECT_EQ(p.L_Duracion.Caption(), "00:03:00");
        EXPECT_EQ(p.L_Fin.Caption(), "11:03:00");
        // Inicio_Anterior holds the start the row had when the dialog opened.
        EXPECT_EQ(p.Inicio_Anterior, QTime(11, 0));
    });
    // A double-click on the song row, row 3, opens the dialog modally.
    EXPECT_TRUE(ft::DblClick(f.LISTA, 3));
    ASSERT_EQ(ft::ShownModally().size(), 1u);
    EXPECT_EQ(ft::ShownModally()[0], "F_Programacion_Propiedades");
}

TEST_F(F_Programacion_test, MusicaButtonRoutesTheSearchToThisForm)
{
    Programacion("P");
    F_Programacion& f = Abrir("P");
    // The Música button sets Control_busqueda to 2, routing a pick to this form, and shows the
    // search modally.
    EXPECT_TRUE(ft::Click(f.Command5));
    EXPECT_EQ(Control_busqueda, 2);
    ASSERT_EQ(ft::ShownModally().size(), 1u);
    EXPECT_EQ(ft::ShownModally()[0], "F_Buscar_Musica");
}

TEST_F(F_Programacion_test, ASongPickedInTheMusicSearchIsAddedHereAndLeavesTheCatalogueEditorAlone)
{
    Execute(MusicaPath(), "INSERT INTO CATALOGO (CODIGO,TITULO,FICHERO,DURACION_VER) "
                          "VALUES (8,'Ocho','-Vacio-','00:02:00')");
    Programacion("Mañanas", "1,1,1,1,1,0,0");
    F_Programacion& programacion = Abrir("Mañanas");
    // Set to the catalogue editor's value first, to show that the button overrides it.
    Control_busqueda = 1;
    // Row 1 is song 8, the only song in the catalogue.
    ft::WhenShown<F_Buscar_Musica>([](F_Buscar_Musica& buscador) { ASSERT_TRUE(ft::DblClick(buscador.LISTA, 1)); });
    ASSERT_TRUE(ft::Click(programacion.Command5));  // "Música"
    EXPECT_EQ(Control_busqueda, 2);
    // After the pick, neither the search nor the catalogue editor is left loaded.
    for (std::type_index form : {std::type_index(typeid(F_Buscar_Musica)), std::type_index(typeid(F_Musica))}) {
        forms::Form* cargado = forms::detail::FindForm(form);
        EXPECT_FALSE(cargado && cargado->Loaded());
    }
    jet::Recordset filas = jet::DBEngine()
                               .OpenDatabase(DornaPath())
                               .OpenRecordset("SELECT * FROM PROGRAMACION WHERE PROGRAMACION='Mañanas'");
    // Exactly one MUS row, titled "Ocho", was added to Mañanas.
    ASSERT_EQ(filas.RecordCount(), 1);
    EXPECT_EQ(filas.Fields("DESCRIPCION").Value().toString(), "Ocho");
    EXPECT_EQ(filas.Fields("TIPO").Value().toString(), "MUS");
}

TEST_F(F_Programacion_test, ASongPickedForTheCatalogueEditorAddsNothingHere)
{
    Execute(MusicaPath(), "INSERT INTO CATALOGO (CODIGO,TITULO,FICHERO,DURACION_VER) "
                          "VALUES (8,'Ocho','-Vacio-','00:02:00')");
    Programacion("Mañanas");
    F_Programacion& programacion = Abrir("Mañanas");
    // Both editors have opened the search once, each giving its receiver.
    ASSERT_TRUE(ft::Click(programacion.Command5));
    F_Musica& catalogo = forms::Get<F_Musica>();
    ft::WhenShown<F_Buscar_Musica>([](F_Buscar_Musica& buscador) { ASSERT_TRUE(ft::DblClick(buscador.LISTA, 1)); });
    // The catalogue editor then opens it, and the value ends at 1. The pick goes to that editor
    // alone, and PROGRAMACION stays empty.
    ASSERT_TRUE(ft::Click(catalogo.B_Buscar));
    EXPECT_EQ(Control_busqueda, 1);
    EXPECT_EQ(catalogo.T_Titulo.Text(), "Ocho");
    EXPECT_TRUE(Filas("SELECT HORA FROM PROGRAMACION").isEmpty());
}

}  // namespace
