// The music catalogue at a station's size: for 100 000 and for 1 000 000
// songs (or the count given as argument), on a MUSICA.MDB made by an earlier
// version (without the search indexes), prints how long the catalogue editor
// takes to load, to find a song by code the first time and a later time and
// to propose a new code, how long the music search takes to open with every
// song and to scroll to the last one, the peak memory of all that; beside
// each, the same reads through the engine alone and on raw SQLite in the same
// run, and the ratio of those two. Then the search at the pace of typing,
// through the real form and its text box: the first key of a title builds
// the title's index (once), then every key of a title ("La noche", its first
// letter shared by every title), a performer and an album refreshes the list,
// a key at a time and at a key every 0.15 s, beside raw SQLite running the
// same statements on the file without the index. Targets: first search under
// 50 ms at 100 000 songs and under 100 ms at 1 000 000, peak under 60 MB and
// 150 MB, the search opening under 300 ms at 100 000; every key under 0.1 s
// and "La noche" typed at 0.15 s a key listed under 0.2 s after its last key.
// Build it optimised (CMAKE_BUILD_TYPE=Release).
#include "Measure.h"
#include "music/F_Buscar_Musica.h"
#include "music/F_Musica.h"

#include "station/Databases.h"
#include "station/ProgramFolder.h"
#include "station/SqlTexto.h"

#include "forms/Application.h"
#include "jet/Engine.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kInterpretes = 5000;
constexpr int kAlbunes = 10000;
constexpr int kNombresPorLista = 40;
constexpr int kFilasPorInsert = 1000;
constexpr int kFilasVisibles = 30;
constexpr int kMsEntreTeclas = 150;

// Every title begins "La ", then one of these words: "La n" narrows to three
// of eight, "La noche" to one.
const char* const kPalabras[] = {"noche", "niña", "nube", "ñapa", "luna", "canción", "vida", "mar"};

// Inserts filas rows through the engine, many per statement.
template <class Fila>
void Insertar(jet::Database& db, const QString& cabecera, int filas, Fila fila)
{
    for (int primera = 0; primera < filas; primera += kFilasPorInsert) {
        QStringList valores;
        for (int i = primera; i < std::min(filas, primera + kFilasPorInsert); ++i)
            valores << "(" + fila(i) + ")";
        db.Execute(cabecera + " VALUES " + valores.join(','));
    }
}

// A MUSICA.MDB as an earlier version made it: its tables, without the
// indexes of the searches. The lists through the engine (their indexes need
// its collation), the songs straight into SQLite, which is quicker at a
// million.
bool Llenar(int canciones)
{
    {
        jet::Database db = jet::DBEngine().OpenDatabase(MusicaPath());
        Insertar(db, "INSERT INTO INTERPRETE (NOMBRE)", kInterpretes,
                 [](int i) { return SqlTexto("Intérprete " + QString::number(i)); });
        Insertar(db, "INSERT INTO ALBUN (NOMBRE)", kAlbunes,
                 [](int i) { return SqlTexto("Albún " + QString::number(i)); });
        for (const QString tabla : {"ESTILOS", "TIPO", "RITMO"})
            Insertar(db, "INSERT INTO " + tabla + " (NOMBRE)", kNombresPorLista,
                     [&tabla](int i) { return SqlTexto(tabla + " " + QString::number(i)); });
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(MusicaPath()).constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const char* columna :
         {"TITULO", "INTERPRETE", "ALBUN", "ESTILO", "TIPO", "RITMO", "SLOT", "PRESENTACION1", "PRESENTACION2"})
        for (const char* orden : {"", "_LIKE"})
            sqlite3_exec(db, (std::string("DROP INDEX CATALOGO_") + columna + orden).c_str(), nullptr, nullptr,
                         nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO CATALOGO (CODIGO,TITULO,INTERPRETE,ALBUN,AÑO,SLOT,TIPO,RITMO,ESTILO,FICHERO,"
                       "DURACION_VER,INTRO,PRESENTACION1,PRESENTACION2,radiaciones,COMENTARIO,estilo_n,ritmo_n,tipo_n) "
                       "VALUES (?1,'La '||?2||' '||?1,'Intérprete '||(?1%5000),'Albún '||(?1%10000),1960+?1%60,'',"
                       "'TIPO '||(?1%40),'RITMO '||(?1%40),'ESTILOS '||(?1%40),'/musica/archivo/'||?1||'.mp3',"
                       "'00:03:30',?1%30,'-Vacio-','-Vacio-',0,'',?1%40,?1%40,?1%40)",
                       -1, &insert, nullptr);
    for (int codigo = 1; codigo <= canciones; ++codigo) {
        sqlite3_bind_int(insert, 1, codigo);
        sqlite3_bind_text(insert, 2, kPalabras[codigo % std::size(kPalabras)], -1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    const bool hecho = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return hecho;
}

// The same reads on a plain SQLite connection. The lists are ordered by a
// byte-wise stand-in for the engine's Spanish collation.
class SqliteSolo {
public:
    SqliteSolo()
    {
        sqlite3_open_v2(QFile::encodeName(MusicaPath()).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_create_collation(db_, "ES", SQLITE_UTF8, nullptr,
                                 [](void*, int la, const void* a, int lb, const void* b) {
                                     const int c = std::memcmp(a, b, size_t(std::min(la, lb)));
                                     return c != 0 ? c : la - lb;
                                 });
    }
    ~SqliteSolo() { sqlite3_close(db_); }

    // Steps up to filas rows (all when negative), reading every column.
    int Leer(const QByteArray& sql, int filas = -1, int parametro = 0)
    {
        sqlite3_stmt* consulta = nullptr;
        sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &consulta, nullptr);
        if (parametro)
            sqlite3_bind_int(consulta, 1, parametro);
        int leidas = 0;
        while ((filas < 0 || leidas < filas) && sqlite3_step(consulta) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(consulta); ++c)
                sqlite3_column_text(consulta, c);
            ++leidas;
        }
        sqlite3_finalize(consulta);
        return leidas;
    }

private:
    sqlite3* db_ = nullptr;
};

const char* const kCatalogo = "SELECT * FROM CATALOGO ORDER BY CODIGO";
const char* const kPorCodigo = "SELECT * FROM CATALOGO WHERE CODIGO=?";
const char* const kColumnas =
    "SELECT CODIGO,TITULO,INTERPRETE,ALBUN,DURACION_VER,AÑO,ESTILO,TIPO,RITMO,SLOT,FICHERO,PRESENTACION1,"
    "PRESENTACION2,INTRO FROM CATALOGO";
const QByteArray kBusqueda = QByteArray(kColumnas) + " ORDER BY CODIGO";
const QByteArray kBusquedaAlReves = QByteArray(kColumnas) + " ORDER BY CODIGO DESC";

// What is typed in each column of the search, and its entry in Combo.
struct Tecleo {
    const char* que;
    int entrada;
    const char* columna;
    QString texto;
};

const Tecleo kTecleos[] = {
    {"title", 1, "TITULO", QStringLiteral("La noche")},
    {"performer", 2, "INTERPRETE", QStringLiteral("Intérprete 12")},
    {"album", 3, "ALBUN", QStringLiteral("Albún 12")},
};

// The search's statement for a text in a column, as raw SQLite takes it: the
// rows it counts and the first screen of them.
double SoloTecla(SqliteSolo& solo, const char* columna, const QString& texto)
{
    const QByteArray patron = SqlTexto(texto + "%").toUtf8();
    const QByteArray donde = QByteArray(" WHERE ") + columna + " LIKE " + patron;
    return Milliseconds([&] {
        solo.Leer("SELECT count(*) FROM CATALOGO" + donde);
        solo.Leer(kColumnas + donde + " ORDER BY " + columna, kFilasVisibles);
    });
}

// A key as the window system gives it to the search's text box.
void Tecla(QWidget* caja, QChar letra, QEvent::Type tipo)
{
    const int codigo = letra == u'\b' ? int(Qt::Key_Backspace) : int(letra.toUpper().unicode());
    const Qt::KeyboardModifiers mayuscula = letra.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    QCoreApplication::postEvent(caja,
                                new QKeyEvent(tipo, codigo, mayuscula, letra == u'\b' ? QString() : QString(letra)));
}

// The list is up to date with the text in the box once the search's
// statement names that text.
bool AlDia(F_Buscar_Musica& busqueda)
{
    return busqueda.Data1.RecordSource.contains(SqlTexto(busqueda.Text1.Text() + "*"));
}

// Each key of texto typed alone, the list refreshed before the next one;
// the slowest, the first and the rest.
struct PorTecla {
    double primera = 0;
    double masLenta = 0;
};

PorTecla TeclearDeUnaEnUna(F_Buscar_Musica& busqueda, const QString& texto)
{
    PorTecla tiempos;
    QWidget* caja = busqueda.Text1.Widget();
    for (int i = 0; i < texto.size(); ++i) {
        const double ms = Milliseconds([&] {
            Tecla(caja, texto[i], QEvent::KeyPress);
            Tecla(caja, texto[i], QEvent::KeyRelease);
            while (busqueda.Text1.Text() != texto.left(i + 1) || !AlDia(busqueda))
                QApplication::processEvents();
        });
        if (i == 0)
            tiempos.primera = ms;
        else
            tiempos.masLenta = std::max(tiempos.masLenta, ms);
    }
    return tiempos;
}

// The keys of texto come every kMsEntreTeclas whether or not the program is
// busy, as a person types; how long after the last one the list shows the
// text's songs.
double TeclearAlPaso(F_Buscar_Musica& busqueda, const QString& texto)
{
    QWidget* caja = busqueda.Text1.Widget();
    QString final = busqueda.Text1.Text();
    for (const QChar letra : texto)
        final = letra == u'\b' ? final.chopped(1) : final + letra;
    std::atomic<qint64> ultima{0};
    QElapsedTimer reloj;
    reloj.start();
    std::thread persona([&] {
        for (int i = 0; i < texto.size(); ++i) {
            std::this_thread::sleep_until(std::chrono::steady_clock::now()
                                          + std::chrono::milliseconds(i == 0 ? 0 : kMsEntreTeclas));
            Tecla(caja, texto[i], QEvent::KeyPress);
            Tecla(caja, texto[i], QEvent::KeyRelease);
            if (i == texto.size() - 1)
                ultima = reloj.nsecsElapsed();
        }
    });
    while (ultima == 0 || busqueda.Text1.Text() != final || !AlDia(busqueda))
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(reloj.nsecsElapsed() - ultima) / 1e6;
    persona.join();
    return ms;
}

// Raw SQLite at the same pace: each key's statement when the key comes or
// when the one before it is done.
double SoloAlPaso(SqliteSolo& solo, const char* columna, const QString& texto)
{
    double libre = 0;
    for (int i = 0; i < texto.size(); ++i) {
        const double llega = double(i * kMsEntreTeclas);
        libre = std::max(libre, llega) + SoloTecla(solo, columna, texto.left(i + 1));
    }
    return libre - double((texto.size() - 1) * kMsEntreTeclas);
}

// The same reads through the engine alone, without the forms around them.
struct MotorSolo {
    jet::Database db = jet::DBEngine().OpenDatabase(MusicaPath());
    jet::Recordset catalogo;

    static void LeerCampos(jet::Recordset& filas)
    {
        for (int c = 0; c < filas.FieldCount(); ++c)
            filas.Fields(c).Value().toString();
    }
    void Buscar(int codigo)
    {
        catalogo.FindFirst("CODIGO=" + QString::number(codigo));
        LeerCampos(catalogo);
    }
    static void LeerFilas(jet::Recordset& filas, int desde, int hasta)
    {
        for (int r = std::max(desde, 0); r < hasta; ++r)
            for (int c = 0; c < filas.FieldCount(); ++c)
                filas.ValueAt(r, c).toString();
    }
};

struct Tiempos {
    double formulario;
    double motor;
    double solo;
};

void Linea(const char* que, const Tiempos& t, const char* objetivo = "")
{
    std::printf("  %-32s %9.1f ms %9.2f ms %9.2f ms %8.1f   %s\n", que, t.formulario, t.motor, t.solo,
                t.solo > 0 ? t.motor / t.solo : 0.0, objetivo);
}

int Medir(int argc, char** argv, int canciones)
{
    QTemporaryDir carpeta;
    qputenv("VARNOOK_DATA_DIR", carpeta.path().toUtf8());
    CreateMissingDatabases(carpeta.path());
    QElapsedTimer llenado;
    llenado.start();
    if (!Llenar(canciones)) {
        std::fprintf(stderr, "could not fill %s\n", qPrintable(MusicaPath()));
        return 1;
    }
    const double msLlenado = double(llenado.elapsed());

    // Raw SQLite on the file as it was made, without the search indexes.
    struct Solo {
        PorTecla porTecla;
        double alPaso;
    };
    std::vector<Solo> solos;
    {
        SqliteSolo solo;
        for (const Tecleo& tecleo : kTecleos) {
            Solo medido{};
            for (int i = 0; i < tecleo.texto.size(); ++i) {
                const double ms = SoloTecla(solo, tecleo.columna, tecleo.texto.left(i + 1));
                if (i == 0)
                    medido.porTecla.primera = ms;
                else
                    medido.porTecla.masLenta = std::max(medido.porTecla.masLenta, ms);
            }
            medido.alPaso = SoloAlPaso(solo, tecleo.columna, tecleo.texto);
            solos.push_back(medido);
        }
    }

    forms::Application aplicacion(argc, argv);
    const double antes = StatusMegabytes("VmRSS");
    ForgetPeak();

    F_Musica* editor = nullptr;
    const double carga = Milliseconds([&] { editor = &forms::Get<F_Musica>(); });
    F_Musica& f = *editor;
    double codigoFinal = canciones - 1;
    double codigoLuego = 2;
    const double primera = Milliseconds([&] { f.Buscar(codigoFinal); });
    const QString titulo = f.T_Titulo.Text();
    const double luego = Milliseconds([&] { f.Buscar(codigoLuego); });
    const double propuesta = Milliseconds([&] { f.B_Añadir.OnClick(); });
    const QString codigoPropuesto = f.T_Codigo.Text();

    F_Buscar_Musica* busqueda = nullptr;
    const double apertura = Milliseconds([&] {
        busqueda = &forms::Get<F_Buscar_Musica>();
        busqueda->Show();
        QApplication::processEvents();
    });
    QWidget* lista = busqueda->LISTA.Widget();
    const double alFinal = Milliseconds([&] {
        QKeyEvent fin(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(lista, &fin);
        QApplication::processEvents();
    });
    const QString ultima = busqueda->LISTA.TextMatrix(busqueda->LISTA.Row(), 1);
    const int filasLista = busqueda->LISTA.Rows() - 1;

    // Each column's first key builds its index, once; then its keys.
    struct Formulario {
        double indice;
        PorTecla porTecla;
        double alPaso;
        double borrado;
        int filas;
    };
    std::vector<Formulario> formularios;
    for (const Tecleo& tecleo : kTecleos) {
        Formulario medido{};
        busqueda->Combo.ListIndex(tecleo.entrada);
        medido.indice = TeclearDeUnaEnUna(*busqueda, tecleo.texto.left(1)).primera;
        busqueda->Text1.Text("");
        medido.porTecla = TeclearDeUnaEnUna(*busqueda, tecleo.texto);
        medido.filas = busqueda->LISTA.Rows() - 1;
        busqueda->Text1.Text("");
        medido.alPaso = TeclearAlPaso(*busqueda, tecleo.texto);
        medido.borrado = TeclearAlPaso(*busqueda, QString(tecleo.texto.size(), u'\b'));
        formularios.push_back(medido);
    }
    const double pico = StatusMegabytes("VmHWM");
    const double despues = StatusMegabytes("VmRSS");
    forms::UnloadAll();

    MotorSolo motor;
    const double motorCarga = Milliseconds([&] {
        motor.catalogo = motor.db.OpenRecordset(kCatalogo);
        MotorSolo::LeerCampos(motor.catalogo);
        for (const char* nombres :
             {"SELECT NOMBRE FROM ESTILOS ORDER BY NOMBRE", "SELECT NOMBRE FROM TIPO ORDER BY NOMBRE",
              "SELECT NOMBRE FROM RITMO ORDER BY NOMBRE"}) {
            jet::Recordset nombresLeidos = motor.db.OpenRecordset(nombres);
            MotorSolo::LeerFilas(nombresLeidos, 0, nombresLeidos.RecordCount());
        }
    });
    const double motorPrimera = Milliseconds([&] { motor.Buscar(canciones - 1); });
    const double motorLuego = Milliseconds([&] { motor.Buscar(2); });
    const double motorPropuesta = Milliseconds([&] {
        if (motor.catalogo.RecordCount() > 0) {
            motor.catalogo.MoveLast();
            motor.catalogo.Fields("CODIGO").Value().toString();
        }
    });
    jet::Recordset canciones14;
    const double motorApertura = Milliseconds([&] {
        canciones14 = motor.db.OpenRecordset(QString::fromUtf8(kBusqueda));
        MotorSolo::LeerFilas(canciones14, 0, std::min(canciones14.RecordCount(), kFilasVisibles));
    });
    const double motorFinal = Milliseconds([&] {
        const int todas = canciones14.RecordCount();
        MotorSolo::LeerFilas(canciones14, todas - kFilasVisibles, todas);
    });

    SqliteSolo solo;
    const double soloCarga = Milliseconds([&] {
        solo.Leer(kCatalogo, 1);
        for (const char* nombres :
             {"SELECT NOMBRE FROM ESTILOS ORDER BY NOMBRE", "SELECT NOMBRE FROM TIPO ORDER BY NOMBRE",
              "SELECT NOMBRE FROM RITMO ORDER BY NOMBRE"})
            solo.Leer(nombres);
    });
    const double soloPrimera = Milliseconds([&] { solo.Leer(kPorCodigo, -1, canciones - 1); });
    const double soloLuego = Milliseconds([&] { solo.Leer(kPorCodigo, -1, 2); });
    const double soloPropuesta = Milliseconds([&] {
        solo.Leer("SELECT count(*) FROM CATALOGO");
        solo.Leer("SELECT CODIGO FROM CATALOGO ORDER BY CODIGO DESC", 1);
    });
    // The search opens its rows anew, as its own connection would.
    SqliteSolo otro;
    const double soloApertura = Milliseconds([&] {
        otro.Leer("SELECT count(*) FROM CATALOGO");
        otro.Leer(kBusqueda, kFilasVisibles);
    });
    const double soloFinal = Milliseconds([&] { otro.Leer(kBusquedaAlReves, kFilasVisibles); });
    // Each key's statement through the engine alone, with the index built.
    std::vector<PorTecla> motores;
    for (const Tecleo& tecleo : kTecleos) {
        PorTecla medido;
        for (int i = 0; i < tecleo.texto.size(); ++i) {
            const QString sql = QString::fromUtf8(kColumnas) + " WHERE " + tecleo.columna + " LIKE "
                                + SqlTexto(tecleo.texto.left(i + 1) + "*") + " ORDER BY " + tecleo.columna;
            const double ms = Milliseconds([&] {
                jet::Recordset filas = motor.db.OpenRecordset(sql);
                MotorSolo::LeerFilas(filas, 0, std::min(filas.RecordCount(), kFilasVisibles));
            });
            if (i == 0)
                medido.primera = ms;
            else
                medido.masLenta = std::max(medido.masLenta, ms);
        }
        motores.push_back(medido);
    }

    const bool millon = canciones >= 1000000;
    std::printf("catalogue of %d songs, %d performers, %d albums (filled in %.1f s)\n", canciones, kInterpretes,
                kAlbunes, msLlenado / 1000);
    std::printf("  %-32s %12s %12s %12s %8s\n", "", "form", "engine", "raw SQLite", "engine/raw");
    Linea("catalogue editor load", {carga, motorCarga, soloCarga});
    Linea("first search by code", {primera, motorPrimera, soloPrimera},
          millon ? "(target < 100 ms)" : "(target < 50 ms)");
    Linea("later search by code", {luego, motorLuego, soloLuego});
    Linea("new code proposal", {propuesta, motorPropuesta, soloPropuesta});
    Linea("music search opening", {apertura, motorApertura, soloApertura}, millon ? "" : "(target < 300 ms)");
    Linea("music search to its last song", {alFinal, motorFinal, soloFinal});
    std::printf("  found \"%s\", proposed code %s, search lists %d songs, last %s\n", qPrintable(titulo),
                qPrintable(codigoPropuesto), filasLista, qPrintable(ultima));
    std::printf("  memory of the forms: %.1f MB before, %.1f MB after, peak %.1f MB %s\n", antes, despues, pico,
                millon ? "(target < 150 MB)" : "(target < 60 MB)");
    std::printf("  typing in the music search (raw SQLite: the same statement on the file without the index)\n");
    std::printf("  %-32s %12s %12s %12s\n", "", "form", "engine", "raw SQLite");
    for (size_t i = 0; i < std::size(kTecleos); ++i) {
        const Tecleo& tecleo = kTecleos[i];
        const Formulario& medido = formularios[i];
        const QByteArray que = QStringLiteral("\"%1\", by %2").arg(tecleo.texto, tecleo.que).toUtf8();
        std::printf("  %s lists %d songs\n", que.constData(), medido.filas);
        std::printf("  %-32s %9.1f ms\n", "    first key, building the index", medido.indice);
        std::printf("  %-32s %9.1f ms %9.1f ms %9.1f ms   (target < 100 ms)\n", "    first key",
                    medido.porTecla.primera, motores[i].primera, solos[i].porTecla.primera);
        std::printf("  %-32s %9.1f ms %9.1f ms %9.1f ms   (target < 100 ms)\n", "    slowest later key",
                    medido.porTecla.masLenta, motores[i].masLenta, solos[i].porTecla.masLenta);
        std::printf("  %-32s %9.1f ms %12s %9.1f ms   (target < 200 ms)\n", "    at 0.15 s a key, after the last",
                    medido.alPaso, "", solos[i].alPaso);
        std::printf("  %-32s %9.1f ms\n", "    erased at 0.15 s a key", medido.borrado);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    RunHeadless();
    if (argc > 1)
        return Medir(argc, argv, std::atoi(argv[1]));
    // Each size in a process of its own, so that each peak is its own.
    QCoreApplication programa(argc, argv);
    int resultado = 0;
    for (const char* canciones : {"100000", "1000000"}) {
        QProcess medida;
        medida.setProcessChannelMode(QProcess::ForwardedChannels);
        medida.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(canciones)});
        medida.waitForFinished(-1);
        resultado |= medida.exitCode();
    }
    return resultado;
}
