/*
 * Opens a SQLite handle with extended result codes, an optional LockWaiter, and the shared
 * functions and collations, then runs statements on it. Each call that may have waited tells the
 * waiter its wait is over. Each failing result becomes a SqliteFailure built from the file behind
 * the path and the waiter's last wait. Two static helpers work without a handle: FileBehind
 * resolves the file SQLite works on, and HeaderOf reads the file's first bytes directly.
 */
#include "SqliteFile.h"

#include "FileFaults.h"
#include "LockWaiter.h"
#include "SqlFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace jet::detail {

SqliteFile SqliteFile::Open(const QString& path, int flags, LockWaits waits)
{
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
    // The handle is owned before the result is checked, so a handle SQLite allocated on failure is
    // closed when the throw destroys file.
    SqliteFile file(handle, path);
    if (opened != SQLITE_OK)
        throw SqliteFailure{handle ? sqlite3_extended_errcode(handle) : opened,
                            CauseOfSqliteError(FileBehind(path), handle, opened, {})};
    sqlite3_extended_result_codes(handle, 1);
    if (waits == LockWaits::AsTheEngine) {
        file.waiter_ = std::make_unique<LockWaiter>(path);
        file.waiter_->Install(handle);
    }
    InstallSqlFunctions(handle);
    return file;
}

SqliteFile::SqliteFile(sqlite3* handle, QString path) : handle_(handle), path_(std::move(path))
{
}

SqliteFile::~SqliteFile()
{
    // The handle goes before the waiter it calls.
    sqlite3_close_v2(handle_);
}

SqliteFile::SqliteFile(SqliteFile&& other) noexcept
    : handle_(other.handle_), path_(std::move(other.path_)), waiter_(std::move(other.waiter_))
{
    // Only the new object closes the handle; sqlite3_close_v2 does nothing with the null left
    // here.
    other.handle_ = nullptr;
}

void SqliteFile::WaitOver()
{
    if (waiter_)
        waiter_->Over();
}

SqliteFailure SqliteFile::Failure(int code) const
{
    return {code, CauseOfSqliteError(FileBehind(path_), handle_, code,
                                     waiter_ ? waiter_->LastWait() : std::chrono::milliseconds(0))};
}

void SqliteFile::Execute(const QString& sql)
{
    const int result = sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    WaitOver();
    if (result != SQLITE_OK)
        throw Failure(result);
}

QStringList SqliteFile::Rows(const QString& sql, int most)
{
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(handle_, sql.toUtf8().constData(), -1, &raw, nullptr);
    WaitOver();
    if (prepared != SQLITE_OK)
        throw Failure(prepared);
    // Finalized on every exit, including the throws below.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    QStringList rows;
    int result = SQLITE_ROW;
    // The limit is checked before stepping, so HasRow steps at most once; stopping at the limit
    // leaves result at SQLITE_ROW, which counts as success.
    while ((most < 0 || rows.size() < most) && (result = sqlite3_step(raw)) == SQLITE_ROW) {
        WaitOver();
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    }
    WaitOver();
    if (result != SQLITE_DONE && result != SQLITE_ROW)
        throw Failure(result);
    return rows;
}

QStringList SqliteFile::Column(const QString& sql)
{
    return Rows(sql, -1);
}

bool SqliteFile::HasRow(const QString& sql)
{
    return !Rows(sql, 1).isEmpty();
}

QStringList SqliteFile::Tables()
{
    return Column(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
}

QString SqliteFile::FirstRowOf(const QString& table)
{
    // Doubled quotes keep any name a single identifier: a"b becomes "a""b".
    return QStringLiteral("SELECT * FROM \"%1\" LIMIT 1")
        .arg(QString(table).replace(QLatin1Char('"'), QLatin1String("\"\"")));
}

QString SqliteFile::FileBehind(const QString& path)
{
    const QFileInfo file(path);
    // canonicalFilePath follows links only to an existing file; a dangling link gives its target,
    // and anything else its absolute path.
    if (file.exists())
        return file.canonicalFilePath();
    if (file.isSymLink())
        return file.symLinkTarget();
    return file.absoluteFilePath();
}

std::optional<SqliteFile::Header> SqliteFile::HeaderOf(const QString& file)
{
    const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    // 100 bytes: a shorter file is not taken for a database, though a header is still returned.
    char bytes[100] = {};
    const ssize_t got = ::read(descriptor, bytes, sizeof bytes);
    // errno is saved across close so the caller sees the error of the read.
    const int error = errno;
    ::close(descriptor);
    errno = error;
    if (got < 0)
        return std::nullopt;
    static const char magic[] = "SQLite format 3";  // with its closing zero byte
    Header header;
    header.database = got == sizeof bytes && std::equal(magic, magic + sizeof magic, bytes);
    header.writeAheadLog = header.database && bytes[18] == 2;
    return header;
}

}  // namespace jet::detail
