// File modes as an ordinary user meets them (this program runs as one): what
// keeps the program from writing a database is named, the file or the
// folder; nothing is made beside a file the program cannot write, where
// SQLite would make its log and index read-only as well and so keep the next
// start from writing the file; and a permission given back is seen by the
// next write of the same database.
#include "support/ErrorOf.h"
#include "support/FolderContents.h"
#include "support/StationFixture.h"

#include "station/Databases.h"

#include "jet/Engine.h"
#include "jet/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>

namespace {

void SetMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

QString Canonical(const QString& folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

const QString insert = QStringLiteral("INSERT INTO CLIENTES (NUMERO,NOMBRE) VALUES (1,'Uno')");

}  // namespace

// Another database of the program is open and wrote to the log beside the file.
TEST(Permissions, WhatKeepsAWriteOutIsNamedAndTheNextWriteGoesThroughOnceItIsGivenBack)
{
    struct Case {
        const char* what;
        const char* changed;  // within the folder; "" for the folder itself
        mode_t mode;  // then given back its own
        bool openedAfter;  // the database that writes, else opened before
        QString cause;  // %1 is the folder
    };
    const Case cases[] = {
        {"Dorna.MDB made read-only", "Dorna.MDB", 0444, false, "el archivo «%1/Dorna.MDB» es de solo lectura"},
        {"Dorna.MDB opened while read-only", "Dorna.MDB", 0444, true, "el archivo «%1/Dorna.MDB» es de solo lectura"},
        {"the log made read-only", "Dorna.MDB-wal", 0444, false, "el archivo «%1/Dorna.MDB-wal» es de solo lectura"},
        {"the folder closed", "", 0600, false, "no hay permiso para entrar en la carpeta «%1»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        MakeProgramFolder(folder.path());
        const QString dorna = folder.filePath(QStringLiteral("Dorna.MDB"));
        jet::Database open = jet::DBEngine().OpenDatabase(dorna);
        open.Execute(QStringLiteral("INSERT INTO CLIENTES (NUMERO,NOMBRE) VALUES (5,'Cinco')"));
        jet::Database database;
        if (!c.openedAfter)
            database = jet::DBEngine().OpenDatabase(dorna);
        const QString changed = *c.changed ? folder.filePath(QString::fromUtf8(c.changed)) : folder.path();
        const mode_t own = QFileInfo(changed).isDir() ? 0755 : 0644;
        SetMode(changed, c.mode);
        if (c.openedAfter) {
            database = jet::DBEngine().OpenDatabase(dorna);
            EXPECT_EQ(database.OpenRecordset(QStringLiteral("SELECT NUMERO FROM CLIENTES")).RecordCount(), 1);
        }

        EXPECT_EQ(ErrorOf([&] { database.Execute(insert); }).toStdString(),
                  ("No se puede usar la base de datos: " + c.cause.arg(Canonical(folder.path()))
                   + ".\nBase de datos: " + dorna + "\nInstrucción: " + insert)
                      .toStdString());
        SetMode(changed, own);
        EXPECT_EQ(ErrorOf([&] { database.Execute(insert); }).toStdString(), "");
        EXPECT_EQ(open.OpenRecordset(QStringLiteral("SELECT NUMERO FROM CLIENTES")).RecordCount(), 2);
        // Nothing is left beside the file that keeps the next start from writing it.
        database.Close();
        open.Close();
        EXPECT_EQ(ErrorOf([&] { CreateMissingDatabases(folder.path()); }), QString());
    }
}

// No database of the program is open: no log or index beside the files.
TEST(Permissions, WhatKeepsADatabaseFromOpeningIsNamedAndNothingIsMadeBesideIt)
{
    struct Case {
        const char* what;
        const char* changed;  // within the folder; "" for the folder itself
        mode_t mode;  // then given back its own
        QString text;  // %1 is the folder
    };
    const Case cases[] = {
        {"Dorna.MDB read-only", "Dorna.MDB", 0444,
         "No se puede abrir la base de datos «%1/Dorna.MDB»: el archivo «%1/Dorna.MDB» es de solo lectura."},
        {"the folder read-only", "", 0555,
         "No se puede usar la base de datos: la carpeta «%1» es de solo lectura.\nBase de datos: %1/Dorna.MDB"},
        {"Dorna.MDB unreadable", "Dorna.MDB", 0200,
         "No se puede abrir la base de datos «%1/Dorna.MDB»: no hay permiso para leer «%1/Dorna.MDB»."},
        {"the folder closed", "", 0600,
         "No se puede leer la base de datos «%1/Dorna.MDB»: no hay permiso para entrar en la carpeta «%1»."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        MakeProgramFolder(folder.path());
        const QString changed = *c.changed ? folder.filePath(QString::fromUtf8(c.changed)) : folder.path();
        const mode_t own = QFileInfo(changed).isDir() ? 0755 : 0644;
        const auto before = FolderContents(folder.path());
        SetMode(changed, c.mode);

        const QString dorna = folder.filePath(QStringLiteral("Dorna.MDB"));
        EXPECT_EQ(ErrorOf([&] { jet::DBEngine().OpenDatabase(dorna); }).toStdString(),
                  c.text.arg(folder.path()).toStdString());
        SetMode(changed, own);
        EXPECT_EQ(FolderContents(folder.path()), before);
        EXPECT_EQ(ErrorOf([&] { jet::DBEngine().OpenDatabase(dorna).Execute(insert); }), QString());
        EXPECT_EQ(ErrorOf([&] { CreateMissingDatabases(folder.path()); }), QString());
    }
}
