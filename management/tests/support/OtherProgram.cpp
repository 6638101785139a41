/*
 * Opens its own SQLite connection to a database file and registers the program's two text
 * collations on it. It then runs statements straight through SQLite, giving back either the raw
 * result code or column 0 of each row as a number. The connection closes when the object is
 * destroyed.
 */
#include "support/OtherProgram.h"

#include "FoldedCollation.h"
#include "SpanishCollation.h"

#include <QFile>

#include <sqlite3.h>

OtherProgram::OtherProgram(const QString& path)
{
    // Opens without SQLITE_OPEN_CREATE, so the file must already exist.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr);
    // As the program's collation extension gives them, to write to a table with an index on text.
    sqlite3_create_collation(handle_, "ES", SQLITE_UTF8, nullptr, jet::detail::CollateSpanish);
    sqlite3_create_collation(handle_, "ESLIKE", SQLITE_UTF8, nullptr, jet::detail::CollateFolded);
}

OtherProgram::~OtherProgram()
{
    sqlite3_close_v2(handle_);
}

int OtherProgram::Run(const char* sql)
{
    return sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr);
}

QStringList OtherProgram::Numbers(const char* select)
{
    QStringList numbers;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle_, select, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        numbers << QString::number(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    return numbers;
}
