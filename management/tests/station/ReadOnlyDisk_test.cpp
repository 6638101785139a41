// A read-only disk, as these tests mount a folder where only they see it: the
// start and the opening of a database name the disk as the cause, not a
// missing file nor a read-only file or folder, and nothing changes; the
// rotation names, only read, are read from it.
#include "support/ErrorOf.h"
#include "support/FolderContents.h"

#include "station/Databases.h"

#include "jet/Engine.h"
#include "jet/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/mount.h>

namespace {

// The folder, as a read-only disk holds it, while it lives.
class ReadOnlyDisk {
public:
    explicit ReadOnlyDisk(const QString& folder) : folder_(QFile::encodeName(folder))
    {
        mounted_ = ::mount(folder_.constData(), folder_.constData(), nullptr, MS_BIND, nullptr) == 0
                   && ::mount(nullptr, folder_.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyDisk() { ::umount2(folder_.constData(), MNT_DETACH); }
    ReadOnlyDisk(const ReadOnlyDisk&) = delete;
    ReadOnlyDisk& operator=(const ReadOnlyDisk&) = delete;

    bool Mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_;
};

}  // namespace

TEST(ReadOnlyDisk, TheStartNamesTheDiskAndChangesNothing)
{
    struct Case {
        const char* what;
        bool made;  // the disk holds the three files
        QString under;  // the program folder, within the disk's
        QStringList lines;  // %1 is the disk's folder
    };
    const Case cases[] = {
        {"the files on it",
         true,
         "",
         {"El archivo «%1/Dorna.MDB» está en un disco de solo lectura.",
          "El archivo «%1/MUSICA.MDB» está en un disco de solo lectura."}},
        {"an empty folder on it",
         false,
         "",
         {"No se puede crear la base de datos «%1/Dorna.MDB»: la carpeta «%1» está en un disco de solo lectura."}},
        {"the program folder to be made on it",
         false,
         "/datos",
         {"No se puede crear la carpeta de datos «%1/datos»: la carpeta «%1» está en un disco de solo lectura."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        if (c.made)
            CreateMissingDatabases(folder.path());
        const auto before = FolderContents(folder.path());
        {
            const ReadOnlyDisk disk(folder.path());
            ASSERT_TRUE(disk.Mounted());
            EXPECT_EQ(ErrorOf([&] { CreateMissingDatabases(folder.path() + c.under); }).toStdString(),
                      (c.lines.join('\n').arg(folder.path()) + "\nEl programa termina sin modificar ningún archivo.")
                          .toStdString());
        }
        EXPECT_EQ(FolderContents(folder.path()), before);
        EXPECT_EQ(ErrorOf([&] { CreateMissingDatabases(folder.path() + c.under); }), QString());
    }
}

// No database is open: there is no log or index beside the files, which
// could not be made.
TEST(ReadOnlyDisk, ADatabaseToWriteIsNotOpenedNamingTheDiskAndOneOnlyReadIsRead)
{
    QTemporaryDir folder;
    CreateMissingDatabases(folder.path());
    jet::DBEngine()
        .OpenDatabase(folder.filePath("CONTINUIDAD.MDB"))
        .Execute(QStringLiteral("INSERT INTO NOMBRE (NOMBRE) VALUES ('Noche')"));
    const auto before = FolderContents(folder.path());
    const ReadOnlyDisk disk(folder.path());
    ASSERT_TRUE(disk.Mounted());

    EXPECT_EQ(ErrorOf([&] { jet::DBEngine().OpenDatabase(folder.filePath("Dorna.MDB")); }).toStdString(),
              QString("No se puede abrir la base de datos «%1/Dorna.MDB»: el archivo «%1/Dorna.MDB» está en un disco "
                      "de solo lectura.")
                  .arg(folder.path())
                  .toStdString());
    jet::Recordset names =
        jet::DBEngine().OpenDatabase(folder.filePath("CONTINUIDAD.MDB")).OpenRecordset("SELECT NOMBRE FROM NOMBRE");
    EXPECT_EQ(names.RecordCount(), 1);
    names.Close();
    EXPECT_EQ(FolderContents(folder.path()), before);
}
