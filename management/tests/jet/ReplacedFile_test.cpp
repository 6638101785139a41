// Another program puts another file at a database's path, or takes the file
// away, while the program has it open, as restoring a backup does: nothing
// more is written to the file the program had, nothing of that file is read
// as part of the new one, and what was saved before stays with the file it
// was saved in.
#include "support/ErrorOf.h"
#include "support/StationFixture.h"

#include "jet/Engine.h"
#include "jet/Error.h"
#include "jet/Transaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

jet::Database Open(const QString& path)
{
    return jet::DBEngine().OpenDatabase(path);
}

void Insert(jet::Database& database, int numero)
{
    database.Execute(QStringLiteral("INSERT INTO CLIENTES (NUMERO,NOMBRE) VALUES (%1,'Cliente %1')").arg(numero));
}

QStringList Numbers(const QString& path)
{
    jet::Database database = Open(path);
    jet::Recordset rows = database.OpenRecordset(QStringLiteral("SELECT NUMERO FROM CLIENTES ORDER BY NUMERO"));
    QStringList numbers;
    for (int row = 0; row < rows.RecordCount(); ++row)
        numbers << rows.ValueAt(row, 0).toString();
    return numbers;
}

QByteArray Hash(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A program folder whose Dorna.MDB does not hold advertiser 555, and beside
// it a copy that does: what another program puts in its place. With no
// connection open the file holds all its rows, so the copy is whole.
struct Station {
    Station()
    {
        MakeProgramFolder(folder.path());
        {
            jet::Database database = Open(dorna);
            Insert(database, 555);
        }
        EXPECT_FALSE(QFile::exists(dorna + QStringLiteral("-wal")));
        EXPECT_TRUE(QFile::copy(dorna, copy));
        Open(dorna).Execute(QStringLiteral("DELETE FROM CLIENTES WHERE NUMERO=555"));
    }

    // Another program moves a file over another.
    static void Move(const QString& from, const QString& to)
    {
        ASSERT_EQ(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
    }

    // The file at the path and the log beside it, as they are.
    QByteArray Written() const { return Hash(dorna) + Hash(dorna + QStringLiteral("-wal")); }

    // What the error of a write or an opening starts with.
    QString Replaced() const
    {
        return QStringLiteral("Otro programa ha sustituido o quitado el archivo «%1» mientras este programa lo tenía "
                              "abierto, y no se escribe nada en él. Cierre el formulario y vuelva a abrirlo para "
                              "trabajar con el archivo que hay ahora.\nBase de datos: %2")
            .arg(QFileInfo(folder.path()).canonicalFilePath() + QStringLiteral("/Dorna.MDB"), dorna);
    }

    QTemporaryDir folder;
    QString dorna = folder.filePath(QStringLiteral("Dorna.MDB"));
    QString copy = folder.filePath(QStringLiteral("copia.mdb"));
};

using Step = std::function<void(jet::Database&, std::optional<jet::Transaction>&, jet::Recordset&)>;

}  // namespace

TEST(ReplacedFile, EveryWriteToAReplacedFileIsRefusedAndWritesNothing)
{
    struct Case {
        const char* what;
        Step before;  // with the file still in place
        Step write;  // after it was replaced
        QString statement;  // as the error names it
    };
    const Case cases[] = {
        {"a statement", [](auto&, auto&, auto&) {}, [](auto& db, auto&, auto&) { Insert(db, 2); },
         "INSERT INTO CLIENTES (NUMERO,NOMBRE) VALUES (2,'Cliente 2')"},
        {"a new row of a recordset opened before",
         [](auto& db, auto&, auto& rows) { rows = db.OpenRecordset("SELECT NUMERO,NOMBRE FROM CLIENTES"); },
         [](auto&, auto&, auto& rows) {
             rows.AddNew();
             rows.Fields("NUMERO") = 2;
             rows.Update();
         },
         "INSERT INTO CLIENTES (NUMERO) VALUES (2)"},
        {"the first write of a transaction", [](auto&, auto& transaction, auto&) { transaction.emplace(); },
         [](auto& db, auto& transaction, auto&) {
             Insert(db, 2);
             transaction->Commit();
         },
         "INSERT INTO CLIENTES (NUMERO,NOMBRE) VALUES (2,'Cliente 2')"},
        {"the commit of a transaction that wrote before",
         [](auto& db, auto& transaction, auto&) {
             transaction.emplace();
             Insert(db, 2);
         },
         [](auto&, auto& transaction, auto&) { transaction->Commit(); },
         "COMMIT, que guardaba:\nINSERT INTO CLIENTES (NUMERO,NOMBRE) VALUES (2,'Cliente 2')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Station station;
        jet::Database database = Open(station.dorna);
        Insert(database, 1);
        std::optional<jet::Transaction> transaction;
        jet::Recordset rows;
        c.before(database, transaction, rows);
        Station::Move(station.copy, station.dorna);
        const QByteArray written = station.Written();

        EXPECT_EQ(ErrorOf([&] { c.write(database, transaction, rows); }).toStdString(),
                  (station.Replaced() + "\nInstrucción: " + c.statement).toStdString());
        EXPECT_EQ(station.Written(), written) << "the new file or the log beside it was written";

        // Closing the replaced file empties the log that advertiser 1 went
        // to: it is not read as part of the new file.
        const QByteArray file = Hash(station.dorna);
        transaction.reset();
        rows.Close();
        database.Close();
        EXPECT_EQ(Hash(station.dorna), file);
        EXPECT_EQ(QFileInfo(station.dorna + QStringLiteral("-wal")).size(), 0);
        EXPECT_EQ(Numbers(station.dorna), QStringList{"555"});
    }
}

// Two files at one path would share the log beside it: the new one is opened
// only once the program no longer reads the old one, whose connections then
// close, and it is read alone.
TEST(ReplacedFile, TheNewFileIsOpenedOnlyOnceTheOldOneIsNoLongerReadThenAlone)
{
    Station station;
    jet::Database database = Open(station.dorna);
    {
        jet::Transaction transaction;
        for (int numero = 1; numero <= 3000; ++numero)
            Insert(database, numero);
        transaction.Commit();
    }
    // More rows than a list reads at once: the rest are read as they are shown.
    jet::Recordset reading = database.OpenRecordset(QStringLiteral("SELECT NUMERO FROM CLIENTES"));
    Station::Move(station.copy, station.dorna);

    EXPECT_EQ(ErrorOf([&] { Open(station.dorna); }).toStdString(), station.Replaced().toStdString());
    EXPECT_EQ(reading.RecordCount(), 3000) << "the old file is read on as it was";
    reading.Close();

    EXPECT_EQ(Numbers(station.dorna), QStringList{"555"});
    EXPECT_FALSE(database.InPlace());
    EXPECT_EQ(ErrorOf([&] { database.OpenRecordset(QStringLiteral("SELECT NUMERO FROM CLIENTES")); }).toStdString(),
              (station.Replaced() + "\nInstrucción: SELECT NUMERO FROM CLIENTES").toStdString());
}

// A file moved away keeps what was saved in it before: it goes from the log,
// which stays beside the name the file had, into the file once the program
// closes it, and the log is left empty.
TEST(ReplacedFile, AFileTakenAwayGetsWhatWasSavedInItWhenClosed)
{
    Station station;
    jet::Database database = Open(station.dorna);
    Insert(database, 1);
    const QString elsewhere = station.folder.filePath(QStringLiteral("Dorna antigua.MDB"));
    Station::Move(station.dorna, elsewhere);

    const QString failure = ErrorOf([&] { Insert(database, 2); });
    EXPECT_TRUE(failure.startsWith(station.Replaced())) << failure.toStdString();
    database.Close();
    EXPECT_EQ(Numbers(elsewhere), QStringList{"1"});
    EXPECT_EQ(QFileInfo(station.dorna + QStringLiteral("-wal")).size(), 0);
}
