/*
 * Builds each test's program folder by copying three databases that are made once per run, and
 * points VARNOOK_DATA_DIR at that folder. It gives the fixtures helpers to run statements, read
 * rows as joined text, write tone files and check the message boxes and errors the test seam
 * recorded. SetUp must run before any helper that reads the folder. StationFixture also sets
 * Control_busqueda to 0, so every test starts with no search opened.
 */
#include "support/StationFixture.h"

#include "support/ToneFile.h"

#include "station/Control_busqueda.h"
#include "station/Databases.h"

#include "forms/MsgBox.h"
#include "jet/Engine.h"

#include <QFile>

namespace {

// Creating the databases takes longer than copying them.
const QTemporaryDir& Template()
{
    // The function-local static is built on the first call and kept until the program ends, so
    // CreateMissingDatabases runs once and every later folder copies its files.
    static const QTemporaryDir made = [] {
        QTemporaryDir fresh;
        CreateMissingDatabases(fresh.path());
        return fresh;
    }();
    return made;
}

}  // namespace

void MakeProgramFolder(const QString& folder)
{
    // QFile::copy does not overwrite, so the target folder must not already hold these files.
    for (const char* name : {"Dorna.MDB", "MUSICA.MDB", "CONTINUIDAD.MDB"})
        ASSERT_TRUE(QFile::copy(Template().filePath(QString::fromUtf8(name)), folder + u'/' + QString::fromUtf8(name)))
            << name;
    // The variable is only set after all three copies succeed, because a failed ASSERT returns
    // from this function first.
    qputenv("VARNOOK_DATA_DIR", folder.toUtf8());
}

void ProgramFolderFixture::SetUp()
{
    ASSERT_TRUE(folder_.isValid());
    // ASSERT_NO_FATAL_FAILURE stops SetUp when a copy failed inside MakeProgramFolder.
    ASSERT_NO_FATAL_FAILURE(MakeProgramFolder(folder_.path()));
}

QString ProgramFolderFixture::Wav(const QString& file, long long milliseconds) const
{
    const QString path = Path(file);
    EXPECT_TRUE(soundtest::WriteTone(path, {soundtest::Kind::Wav, milliseconds, 8000, 1})) << file.toStdString();
    return path;
}

void ProgramFolderFixture::Execute(const QString& database, const QString& sql)
{
    jet::DBEngine().OpenDatabase(database).Execute(sql);
}

QStringList ProgramFolderFixture::Rows(jet::Database& database, const QString& select, QChar separator)
{
    QStringList rows;
    jet::Recordset recordset = database.OpenRecordset(select);
    for (int row = 0; row < recordset.RecordCount(); ++row) {
        QStringList values;
        for (int column = 0; column < recordset.FieldCount(); ++column)
            values << recordset.ValueAt(row, column).toString();
        rows << values.join(separator);
    }
    return rows;
}

QStringList ProgramFolderFixture::Rows(const QString& database, const QString& select, QChar separator)
{
    jet::Database opened = jet::DBEngine().OpenDatabase(database);
    return Rows(opened, select, separator);
}

StationFixture::StationFixture()
{
    Control_busqueda = 0;
}

QStringList StationFixture::Prompts()
{
    QStringList prompts;
    for (const forms::test::Message& message : forms::test::Messages())
        prompts << message.Prompt;
    return prompts;
}

void StationFixture::ExpectOnlyDatabaseErrorsShown()
{
    QStringList shown;
    for (const forms::test::Message& message : forms::test::Messages())
        if (message.Buttons == forms::vbCritical)
            shown << message.Prompt;
    // Compares, in order, the recorded errors with the prompts of the vbCritical boxes, so an
    // error that was never shown fails the test, and so does an extra critical box.
    EXPECT_EQ(QStringList(forms::test::Errors().begin(), forms::test::Errors().end()), shown);
}

void StationFixture::ExpectNoUntrappedErrors()
{
    const auto& errors = forms::test::Errors();
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
}
