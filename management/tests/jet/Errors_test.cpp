// Faults come back as jet::Error whose text names what failed; shared files
// wait for a lock instead of failing at once.
#include "StationFolder.h"

#include "jet/Engine.h"
#include "jet/Error.h"
#include "support/ErrorOf.h"
#include "support/OtherProgram.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <exception>
#include <functional>
#include <ostream>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// One case of the statement suite: the statement is opened as a recordset on the fixture's dorna
// database. Each text in named must then be found in the error's text.
struct Fault {
    const char* name;
    QString statement;
    QStringList named;  // every one must appear in the error text
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Fault& c, std::ostream* out)
{
    *out << c.name;
}

// Each Fault value runs as its own test on a fresh StationFolder fixture, so one case's failure
// leaves the next case's folder untouched.
class Faults : public StationFolder, public ::testing::WithParamInterface<Fault> {};

}  // namespace

// The statement must throw jet::Error. Its text must hold every named piece and also the name of
// the file it ran on, Dorna.MDB.
TEST_P(Faults, ErrorNamesWhatFailed)
{
    const Fault& c = GetParam();
    try {
        dorna.OpenRecordset(c.statement);
        // Reached only when OpenRecordset returned without throwing.
        FAIL() << "no error for " << c.statement.toStdString();
    } catch (const jet::Error& error) {
        for (const QString& name : c.named)
            EXPECT_TRUE(error.Text().contains(name)) << error.what();
        EXPECT_TRUE(error.Text().contains(QStringLiteral("Dorna.MDB"))) << error.what();
    }
}

// The last lambda names each instance by its Fault name, e.g.
// Statements/Faults.MissingTable/MissingTable. Google Test takes only letters, digits and
// underscores there, and a new case needs a name no other case has.
INSTANTIATE_TEST_SUITE_P(
    Statements, Faults,
    ::testing::Values(Fault{"MissingTable",
                            QStringLiteral("SELECT * FROM BLOQUE"),
                            {QStringLiteral("BLOQUE"), QStringLiteral("SELECT * FROM BLOQUE")}},
                      Fault{"MissingColumn", QStringLiteral("SELECT HORAS FROM BLOQUES"), {QStringLiteral("HORAS")}},
                      Fault{"BadSql", QStringLiteral("SELECT FROM WHERE"), {QStringLiteral("SELECT FROM WHERE")}},
                      Fault{"SecondStatement",
                            QStringLiteral("SELECT * FROM BLOQUES; DELETE FROM BLOQUES"),
                            {QStringLiteral("DELETE FROM BLOQUES")}},
                      Fault{"BadTimeLiteral",
                            QStringLiteral("SELECT * FROM BLOQUES WHERE HORA=#25:61:00#"),
                            {QStringLiteral("#25:61:00#")}},
                      Fault{"UnknownDateAddInterval",
                            QStringLiteral("SELECT DateAdd('x', 1, #10:00:00#)"),
                            {QStringLiteral("intervalo no válido"), QStringLiteral("DateAdd('x'")}},
                      Fault{"OpenApostrophe",
                            QStringLiteral("SELECT * FROM CLIENTES WHERE NOMBRE='O'Neill'"),
                            {QStringLiteral("O'Neill")}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

using Files = StationFolder;

// The error for a file that is not there holds its full path. Opening must not create the file in
// its place.
TEST_F(Files, MissingFileIsNamed)
{
    const QString path = Path(QStringLiteral("NoEsta.MDB"));
    try {
        jet::DBEngine().OpenDatabase(path);
        FAIL();
    } catch (const jet::Error& error) {
        EXPECT_TRUE(error.Text().contains(path)) << error.what();
    }
    // Checked after the catch, so a failed open that still left an empty file behind is caught
    // too.
    EXPECT_FALSE(QFile::exists(path));
}

// Each way a path can fail to lead to a database file is said in words that
// name the part of the path at fault, never as the system's number.
TEST_F(Files, WhyAPathLeadsToNoDatabaseIsSaidInWordsNamingThePartAtFault)
{
    // make prepares the folder before the open, opened is the path relative to the folder, and
    // text is the whole expected error message.
    struct Case {
        const char* what;
        std::function<void(const QDir&)> make;
        QString opened;  // within the folder
        QString text;  // %1 is the folder
    };
    const Case cases[] = {
        {"a missing file", [](const QDir&) {}, "NoEsta.MDB",
         "No se encuentra el archivo de base de datos «%1/NoEsta.MDB»."},
        {"a missing folder", [](const QDir&) {}, "datos/Dorna.MDB",
         "No se puede leer la base de datos «%1/datos/Dorna.MDB»: la carpeta «%1/datos» no existe."},
        {"a link to a folder that is not there",
         [](const QDir& d) { QFile::link(d.filePath("perdida"), d.filePath("datos")); }, "datos/Dorna.MDB",
         "No se puede leer la base de datos «%1/datos/Dorna.MDB»: «%1/datos» es un enlace a «%1/perdida», que no "
         "existe."},
        {"a loop of links",
         [](const QDir& d) {
             // a names b and b names a, so following either link never reaches a real folder.
             QFile::link(d.filePath("a"), d.filePath("b"));
             QFile::link(d.filePath("b"), d.filePath("a"));
         },
         "a/Dorna.MDB",
         "No se puede leer la base de datos «%1/a/Dorna.MDB»: «%1/a» es un enlace que forma un círculo con otros "
         "enlaces."},
        {"a name too long", [](const QDir&) {}, QString(300, 'x') + "/Dorna.MDB",
         "No se puede leer la base de datos «%1/" + QString(300, 'x') + "/Dorna.MDB»: el nombre «" + QString(300, 'x')
             + "» es demasiado largo."},
        {"a file where a folder should be",
         [](const QDir& d) {
             // Opening for writing creates an empty file named notas. The QFile closes when the
             // lambda ends, so the path has a plain file where a folder is expected.
             QFile notes(d.filePath("notas"));
             notes.open(QIODevice::WriteOnly);
         },
         "notas/Dorna.MDB", "No se puede leer la base de datos «%1/notas/Dorna.MDB»: «%1/notas» no es una carpeta."},
        {"a folder where the file should be", [](const QDir& d) { d.mkdir("Carpeta.MDB"); }, "Carpeta.MDB",
         "«%1/Carpeta.MDB» es una carpeta, no un archivo de base de datos."},
    };
    // All cases share one folder and run in array order. The missing-folder case must run before
    // the link case, which creates a link named datos.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(QDir(Folder()));
        // QString::arg replaces every %1, so a message that names the folder twice gets the same
        // folder in both places.
        EXPECT_EQ(ErrorOf([&] { jet::DBEngine().OpenDatabase(Path(c.opened)); }).toStdString(),
                  c.text.arg(Folder()).toStdString());
    }
}

// Running out of descriptors must be reported as a sentence, not as the system's error number.
TEST_F(Files, TooManyOpenFilesIsSaidInWords)
{
    // Every descriptor the system would give the program next is refused.
    rlimit kept{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &kept), 0);
    // dup returns the lowest free descriptor, and closing it at once leaves that number as the
    // next one an open would get. If 0–9 are in use, free is 10, and a limit of 10 allows only
    // 0–9, so the database's next open is refused.
    const int free = ::dup(0);
    ::close(free);
    rlimit reached = kept;
    // Only the soft limit is lowered. The hard limit stays as it was, so the saved limits can be
    // set back.
    reached.rlim_cur = rlim_t(free);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &reached), 0);
    // The error is read once descriptors can be had again: the sanitizers
    // need one to look at an object.
    std::exception_ptr thrown;
    // Any exception is kept as it is. Its text is read only after the limit is restored.
    try {
        jet::DBEngine().OpenDatabase(Path(QStringLiteral("CONTINUIDAD.MDB")));
    } catch (...) {
        thrown = std::current_exception();
    }
    ::setrlimit(RLIMIT_NOFILE, &kept);
    // Rethrowing inside ErrorOf reads the error text now that descriptors are free. If nothing was
    // thrown, the lambda just returns and the comparison below fails.
    const QString text = ErrorOf([&] {
        if (thrown)
            std::rethrow_exception(thrown);
    });
    EXPECT_EQ(text, "No se puede abrir la base de datos «" + Path(QStringLiteral("CONTINUIDAD.MDB"))
                        + "»: el programa tiene abiertos todos los archivos que el sistema le deja abrir.");
}

TEST_F(Files, FileThatIsNoDatabaseIsNamed)
{
    // A file of 4096 'x' bytes has the database name but no database header, so opening it must
    // fail and the error must name the path.
    const QString path = Path(QStringLiteral("texto.MDB"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    try {
        jet::DBEngine().OpenDatabase(path);
        FAIL();
    } catch (const jet::Error& error) {
        EXPECT_TRUE(error.Text().contains(path)) << error.what();
    }
}

// Damage that comes after the start's check, met while reading rows.
TEST_F(Files, DamagedFileIsNamedInSpanish)
{
    // The ñ in the file name checks that a non-ASCII path comes through whole in the error text.
    const QString path = Path(QStringLiteral("dañada.MDB"));
    {
        // The inner block closes the database before its bytes are overwritten below.
        jet::Database database = jet::DBEngine().CreateDatabase(path);
        database.Execute(QStringLiteral("CREATE TABLE DOS (NOMBRE TEXT)"));
        // One transaction for 300 rows of 300 characters, about 90 KB, which is enough to fill
        // many 4096-byte blocks of the file.
        database.Execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < 300; ++i)
            database.Execute(
                QStringLiteral("INSERT INTO DOS (NOMBRE) VALUES ('%1')").arg(QString(300, QChar('a' + i % 26))));
        database.Execute(QStringLiteral("COMMIT"));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // 5 × 4096 = 20480: the sixth block is overwritten, past the start of the file. Opening
    // therefore succeeds, and the damage is met only when its rows are read.
    file.seek(5 * 4096);
    file.write(QByteArray(4096, '\x5a'));
    file.close();
    try {
        // Every field of every row is read so the damaged block is reached. If the loop ends
        // without an error, the test fails.
        jet::Recordset rows = jet::DBEngine().OpenDatabase(path).OpenRecordset(QStringLiteral("SELECT * FROM DOS"));
        for (rows.MoveFirst(); !rows.EOF(); rows.MoveNext())
            rows.Fields(0).Value();
        FAIL() << "the damage went unnoticed";
    } catch (const jet::Error& error) {
        EXPECT_TRUE(error.Text().contains(QStringLiteral("dañada"))) << error.what();
        EXPECT_TRUE(error.Text().contains(path)) << error.what();
    }
}

// Both spellings must open the file stored as Dorna.MDB, with case ignored and a leading backslash
// taken as a separator. Name() must give the name as it is on disk.
TEST_F(Files, NamesAreMatchedAsOnWindows)
{
    for (const QString& name : {QStringLiteral("dorna.mdb"), QStringLiteral("\\DORNA.mdb")}) {
        jet::Database database = jet::DBEngine().OpenDatabase(Folder() + (name.startsWith('\\') ? "" : "/") + name);
        EXPECT_TRUE(database.Name().endsWith(QStringLiteral("/Dorna.MDB"))) << database.Name().toStdString();
    }
}

// CreateDatabase must throw rather than replace a database that already exists.
TEST_F(Files, CreatingOverAnExistingFileIsRefused)
{
    EXPECT_THROW(jet::DBEngine().CreateDatabase(Path(QStringLiteral("Dorna.MDB"))), jet::Error);
}

TEST_F(Files, LockedDatabaseIsWaitedFor)
{
    // BEGIN EXCLUSIVE on a second connection keeps dorna from writing until the thread commits
    // about 300 ms later.
    jet::Database holder = jet::DBEngine().OpenDatabase(Path(QStringLiteral("Dorna.MDB")));
    holder.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder.Execute(QStringLiteral("COMMIT"));
    });
    // The insert must wait for the commit and succeed, not fail at once.
    EXPECT_NO_THROW(dorna.Execute(QStringLiteral("INSERT INTO CLIENTES (NUMERO,NOMBRE) VALUES (1,'Uno')")));
    // Joined before holder goes out of scope, because the thread uses holder by reference.
    release.join();
}

namespace {

// What a watcher of lock waits is told, in order.
class WaitLog final : public jet::LockWaitObserver {
public:
    // Registers itself with the engine when built and unregisters when destroyed, so the engine
    // never keeps a pointer to a dead log. Copying is deleted so only one object registers and
    // unregisters.
    WaitLog() { jet::DBEngine().WatchLockWaits(this); }
    ~WaitLog() { jet::DBEngine().WatchLockWaits(nullptr); }
    WaitLog(const WaitLog&) = delete;
    WaitLog& operator=(const WaitLog&) = delete;

    void LockWaitStarted(const QString& path) override { told.push_back("started " + path); }
    // Only the count of these calls is kept. Their path and elapsed time are not.
    void LockWaitGoesOn(const QString&, std::chrono::milliseconds) override { ++goesOn; }
    void LockWaitEnded() override { told.push_back(QStringLiteral("ended")); }

    std::vector<QString> told;
    int goesOn = 0;
};

}  // namespace

// log is built first, so it watches from the start. Locals are destroyed in reverse, so it stops
// watching last.
TEST_F(Files, TheWaitForALockIsToldToItsWatcherFromStartToEnd)
{
    WaitLog log;
    jet::Database holder = jet::DBEngine().OpenDatabase(Path(QStringLiteral("Dorna.MDB")));
    // BEGIN IMMEDIATE takes the write lock, so dorna's insert has to wait for the commit.
    holder.Execute(QStringLiteral("BEGIN IMMEDIATE"));
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder.Execute(QStringLiteral("COMMIT"));
    });
    dorna.Execute(QStringLiteral("INSERT INTO CLIENTES (NUMERO,NOMBRE) VALUES (1,'Uno')"));
    release.join();
    // Exactly one wait: its start names dorna's file, then its end. Progress calls do not appear
    // in told.
    EXPECT_EQ(log.told, std::vector<QString>({"started " + dorna.Name(), "ended"}));
    // A wait of about 300 ms must report progress more than three times.
    EXPECT_GT(log.goesOn, 3);
    // With no lock held, the second insert must add nothing to told.
    dorna.Execute(QStringLiteral("INSERT INTO CLIENTES (NUMERO,NOMBRE) VALUES (2,'Dos')"));
    EXPECT_EQ(log.told.size(), 2u) << "told of a wait that did not happen";
}

TEST_F(Files, ALockHeldPastTheWaitFailsNamingTheFileTheWaitAndTheStatement)
{
    // While this object lives the wait for a lock is limited, and the message below gives it as
    // 0,3 segundos.
    const ShortLockWait wait(std::chrono::milliseconds(300));
    jet::Database holder = jet::DBEngine().OpenDatabase(Path(QStringLiteral("Dorna.MDB")));
    holder.Execute(QStringLiteral("BEGIN IMMEDIATE"));
    const QString insert = QStringLiteral("INSERT INTO CLIENTES (NUMERO,NOMBRE) VALUES (1,'Uno')");
    const auto started = std::chrono::steady_clock::now();
    try {
        dorna.Execute(insert);
        FAIL() << "written past another program's lock";
    } catch (const jet::Error& error) {
        // The failure must not come before the wait has run out.
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
        for (const QString& named :
             {QStringLiteral("otro programa la tiene bloqueada y no la ha liberado en 0,3 segundos"),
              Path(QStringLiteral("Dorna.MDB")), insert})
            EXPECT_TRUE(error.Text().contains(named)) << error.what();
    }
    // After the commit the same insert succeeds, so the failed attempt left nothing locked.
    holder.Execute(QStringLiteral("COMMIT"));
    EXPECT_NO_THROW(dorna.Execute(insert));
}
