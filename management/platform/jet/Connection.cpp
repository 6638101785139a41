/*
 * Wraps one SQLite connection to a database file given by a Windows-style path. OpenFile opens the
 * file, checks it, installs the SQL functions and registers the connection in a global list. It
 * also closes other connections of this program that hold an earlier file at the same path, and
 * sets the journal's flushing. Each connection remembers the identity (device and inode) of the
 * file it opened, so later work can tell when another file has taken that path. Statements are
 * prepared one-off or kept in a cache. Failures become Errors that name the database and the Jet
 * statement. The table and column schema is loaded lazily for name spelling and translation, and
 * reader connections are pooled.
 */
#include "Connection.h"

#include "FileFaults.h"
#include "OpenTransaction.h"
#include "Problems.h"
#include "SqlFunctions.h"
#include "SqliteFile.h"
#include "jet/Engine.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>

namespace jet::detail {

namespace {

// Second connections kept for the next recordsets, so that opening one costs
// no file opening.
constexpr size_t idleReadersKept = 4;

// Names as Windows finds them: "\" separates folders, case does not matter.
QString ResolvedPath(const QString& path)
{
    // Backslashes become slashes first; for example "C:\Datos\Alta.mdb" gives "C:/Datos/Alta.mdb".
    QString normal = QDir::fromNativeSeparators(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    QFileInfo info(normal);
    // A path that exists is kept. Otherwise the folder is searched for a name that differs only in
    // case, and the first match is taken. With no match, the normalized path is returned, so the
    // opening reports it.
    if (info.exists())
        return normal;
    const QDir folder = info.dir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return normal;
}

QString Folded(const QString& name)
{
    return name.toCaseFolded();
}

std::optional<FileIdentity> IdentityOf(const QString& path)
{
    struct stat entry {};
    if (::stat(QFile::encodeName(path).constData(), &entry) != 0)
        return std::nullopt;
    // The identity is the device and inode pair. It is absent when stat fails.
    return FileIdentity{entry.st_dev, entry.st_ino};
}

// Whether the file SQLite has open is no longer at the path it opened.
bool HasMoved(sqlite3* handle)
{
    int moved = 0;
    // The control's result is not checked: moved stays 0 unless SQLite sets it.
    sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved != 0;
}

// Opened while it cannot be written, a file in write-ahead-log mode makes
// the log and index it lacks with its own mode, and gives an empty one that
// mode too: read-only files that would keep every later write, and the next
// start, from writing it.
bool WouldMakeItsLogReadOnly(const QString& file)
{
    // A file without a readable SQLite header never counts.
    const std::optional<SqliteFile::Header> header = SqliteFile::HeaderOf(file);
    return header && header->writeAheadLog
           && (QFileInfo(file + QStringLiteral("-wal")).size() == 0
               || QFileInfo(file + QStringLiteral("-shm")).size() == 0);
}

// The connections of this program now open.
std::mutex openConnectionsMutex;
// Guarded by openConnectionsMutex. Each connection adds itself in its constructor and removes
// itself in its destructor.
std::vector<Connection*> openConnections;

// tail is what SQLite left unparsed after the first statement. Only white space and semicolons may
// remain, and a null tail counts as blank.
bool OnlyBlanks(const char* tail)
{
    while (tail && *tail) {
        if (!QChar(QLatin1Char(*tail)).isSpace() && *tail != ';')
            return false;
        ++tail;
    }
    return true;
}

}  // namespace

// The order of the tests decides overlapping names. "DATETIME" is DateTime, "BIGINT" is Integer,
// "VARCHAR(50)" is Text and "DOUBLE" is Real. A column with no declared type is Any.
ColumnKind KindOfDeclaredType(const char* declaredType)
{
    if (!declaredType)
        return ColumnKind::Any;
    const QString type = QString::fromUtf8(declaredType).toUpper();
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return ColumnKind::DateTime;
    if (type.contains(QLatin1String("INT")) || type.contains(QLatin1String("BIT"))
        || type.contains(QLatin1String("BOOL")))
        return ColumnKind::Integer;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"))
        || type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("MEMO")))
        return ColumnKind::Text;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
        || type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUM"))
        || type.contains(QLatin1String("DEC")) || type.contains(QLatin1String("CURRENCY")))
        return ColumnKind::Real;
    return ColumnKind::Any;
}

// A null type reads as an empty string, which stores no text. "INTEGER TEXT" does not store text
// because INT wins, while "NVARCHAR" does.
bool StoresText(const char* declaredType)
{
    // SQLite's rule for a column's affinity: INT first, then the texts.
    const QString type = QString::fromUtf8(declaredType).toUpper();
    return !type.contains(QLatin1String("INT"))
           && (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
               || type.contains(QLatin1String("TEXT")));
}

int TableInfo::IndexOf(const QString& column) const
{
    // Compares case-insensitively and gives the first match, or -1 when no column has that name.
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool TableInfo::StoresText(const QString& column) const
{
    const int index = IndexOf(column);
    return index >= 0 && columns[size_t(index)].storesText;
}

Statement::~Statement()
{
    // A moved-from Statement holds nothing to release.
    if (!statement_)
        return;
    // Owned statements are finalized. Cached ones are only reset, so they stay usable in cache_,
    // which finalizes them on Close.
    if (owned_)
        sqlite3_finalize(statement_);
    else
        sqlite3_reset(statement_);
}

Statement::Statement(Statement&& other) noexcept : statement_(other.statement_), owned_(other.owned_)
{
    // With statement_ null, the source's destructor does nothing; owned_ travels with the pointer.
    other.statement_ = nullptr;
}

// file_ is the canonical path, which is empty when the file cannot be found; identity_ is the file
// found at the path now.
Connection::Connection(sqlite3* handle, QString path)
    : handle_(handle), path_(std::move(path)), file_(QFileInfo(path_).canonicalFilePath()),
      identity_(IdentityOf(path_)), lockWaiter_(path_)
{
    if (file_.isEmpty())
        file_ = path_;
    // Told after SQLite opened the file: it is the one SQLite holds unless
    // another was put in its place in between.
    if (HasMoved(handle_))
        identity_.reset();
    // The lock waiter hooks into this handle.
    lockWaiter_.Install(handle_);
    const std::lock_guard lock(openConnectionsMutex);
    // The connection is registered last, once it is fully built.
    openConnections.push_back(this);
}

Connection::~Connection()
{
    {
        const std::lock_guard lock(openConnectionsMutex);
        openConnections.erase(std::remove(openConnections.begin(), openConnections.end(), this), openConnections.end());
    }
    // Close sets handle_ to null, so a connection already closed by ClearThePath is not closed
    // again.
    if (handle_)
        Close();
}

void Connection::Close()
{
    // Cached statements are finalized first; with statements still open, sqlite3_close_v2 would
    // keep the file open.
    for (sqlite3_stmt* statement : std::as_const(cache_))
        sqlite3_finalize(statement);
    cache_.clear();
    // When the engine does not copy logs on close, the checkpoint that SQLite runs on close is
    // turned off.
    if (!DBEngine().CopiesLogsOnClose()) {
        sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    } else if (writeAheadLog_ && Replaced()) {
        // What this program wrote to the log would be read as part of the
        // file put in its place: it goes into the file it belongs to, and
        // the log is emptied, unless another program is reading it now.
        sqlite3_busy_handler(handle_, nullptr, nullptr);
        // Without a busy handler the checkpoint gives up at once, rather than wait, when another
        // reader holds the log; its result is not checked.
        sqlite3_wal_checkpoint_v2(handle_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

std::shared_ptr<Connection> Connection::OpenFile(const QString& path, int flags)
{
    sqlite3* handle = nullptr;
    // SQLite may return a handle even when opening fails, so it is closed on the error path too.
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
    const QString file = SqliteFile::FileBehind(path);
    if (result != SQLITE_OK) {
        // The handle is null when SQLite could not allocate one; then the raw result code is used.
        const QString cause = CauseOfSqliteError(file, handle, handle ? sqlite3_extended_errcode(handle) : result, {});
        sqlite3_close_v2(handle);
        throw Error(QStringLiteral("No se puede abrir la base de datos «%1»: %2.").arg(path, cause));
    }
    // The connection asked for writing and got a read-only one. For a log-mode file whose log or
    // index is missing or empty, opening is refused rather than leave read-only log files behind.
    if ((flags & SQLITE_OPEN_READWRITE) && sqlite3_db_readonly(handle, "main") == 1 && WouldMakeItsLogReadOnly(file)) {
        sqlite3_close_v2(handle);
        const QString fault = WriteFault(file);
        throw Error(QStringLiteral("No se puede abrir la base de datos «%1»: %2.")
                        .arg(path, fault.isEmpty() ? QStringLiteral("no se puede escribir en ella") : fault));
    }
    // Extended codes let the error messages and IsStorageFault tell causes apart.
    sqlite3_extended_result_codes(handle, 1);
    InstallSqlFunctions(handle);
    std::shared_ptr<Connection> connection(new Connection(handle, path));
    // This runs before any statement. It closes other idle connections of this program that hold a
    // different file at the same path, and throws if any of them is busy.
    connection->ClearThePath();
    // The opening's own statements: a failure names the file, not them.
    connection->Run(QStringLiteral("PRAGMA schema_version"), QString());
    // A file in write-ahead-log mode stays whole after a power cut without a
    // disk flush per statement; other files keep SQLite's full flushing.
    const Statement mode = connection->Prepare(QStringLiteral("PRAGMA journal_mode"), QString());
    // A journal_mode query that returns no row leaves writeAheadLog_ false; "wal" is compared
    // case-insensitively.
    connection->writeAheadLog_ =
        connection->Step(mode, QString())
        && sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0)), "wal") == 0;
    if (connection->writeAheadLog_)
        connection->Run(QStringLiteral("PRAGMA synchronous=NORMAL"), QString());
    return connection;
}

std::shared_ptr<Connection> Connection::Open(const QString& path)
{
    const QString resolved = ResolvedPath(path);
    // Only a plain file is opened; the check runs on the resolved name.
    RequirePlainFile(resolved);
    return OpenFile(resolved, SQLITE_OPEN_READWRITE);
}

std::shared_ptr<Connection> Connection::Create(const QString& path)
{
    // Unlike Open, Create does not match the name's case, and an existing file is refused.
    const QString normal = QDir::fromNativeSeparators(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (QFileInfo::exists(normal))
        throw Error(QStringLiteral("Ya existe el archivo de base de datos «%1».").arg(path));
    return OpenFile(normal, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

Error Connection::MakeError(const QString& problem, const QString& jetSql) const
{
    // The problem is followed by the database path and, when given, the Jet statement, each on its
    // own line.
    QString text = problem + QStringLiteral("\nBase de datos: ") + path_;
    if (!jetSql.isEmpty())
        text += QStringLiteral("\nInstrucción: ") + jetSql;
    return Error(text);
}

QString Connection::PathProblem() const
{
    // With the connection closed, or the file's identity unknown since opening, the file counts as
    // replaced.
    if (!handle_ || !identity_)
        return ReplacedProblem(file_);
    const std::optional<FileIdentity> now = IdentityOf(path_);
    // errno comes from the stat just made. A missing file means it was replaced; any other failure
    // is a storage problem.
    if (!now && errno != ENOENT)
        return StorageProblem(CauseOfSystemError(errno, path_));
    // A different device or inode, or SQLite's own report of a moved file, means another file now
    // has the path.
    if (!now || !(*now == *identity_) || HasMoved(handle_))
        return ReplacedProblem(file_);
    return {};
}

bool Connection::OpenedReadOnly() const
{
    return sqlite3_db_readonly(handle_, "main") == 1;
}

sqlite3* Connection::Handle(const QString& jetSql) const
{
    if (!handle_)
        throw MakeError(ReplacedProblem(file_), jetSql);
    return handle_;
}

// A connection is idle with no pending reads, no open transaction, and no statement that is
// running or missing from the cache. For example, a live one-off Statement makes it busy.
bool Connection::Idle() const
{
    if (!pendingReads_.empty() || InTransaction())
        return false;
    for (sqlite3_stmt* statement = sqlite3_next_stmt(handle_, nullptr); statement;
         statement = sqlite3_next_stmt(handle_, statement))
        if (sqlite3_stmt_busy(statement) || std::find(cache_.cbegin(), cache_.cend(), statement) == cache_.cend())
            return false;
    return true;
}

void Connection::ClearThePath()
{
    const std::lock_guard lock(openConnectionsMutex);
    std::vector<Connection*> others;
    for (Connection* other : openConnections) {
        // A connection that holds the very same file, by identity, is left alone.
        const bool sameFile = other->identity_ && identity_ && *other->identity_ == *identity_;
        if (other != this && other->handle_ && other->file_ == file_ && !sameFile)
            others.push_back(other);
    }
    // Either all the others are idle and are closed, or none are and the opening fails.
    if (!std::all_of(others.begin(), others.end(), [](const Connection* other) { return other->Idle(); }))
        throw MakeError(ReplacedProblem(file_), QString());
    for (Connection* other : others)
        other->Close();
}

void Connection::RequireWritable(const QString& jetSql) const
{
    // A path problem is reported ahead of any write fault of the file.
    QString problem = PathProblem();
    if (problem.isEmpty()) {
        const QString fault = WriteFault(file_);
        if (fault.isEmpty())
            return;
        problem = StorageProblem(fault);
    }
    const Error error = MakeError(problem, jetSql);
    NoteStorageFault(error);
    throw error;
}

std::shared_ptr<Connection> Connection::ToWrite(const std::shared_ptr<Connection>& own, const QString& jetSql)
{
    own->RequireWritable(jetSql);
    // A connection opened writable is used as it is.
    if (!own->OpenedReadOnly())
        return own;
    // Opened while the file could not be written, it never will be: a new
    // connection writes, now that the file can be.
    std::shared_ptr<Connection> writer;
    try {
        // The path was just found to hold the same file, so reopening it by path reaches that
        // file.
        writer = OpenFile(own->path_, SQLITE_OPEN_READWRITE);
    } catch (const Error& error) {
        NoteStorageFault(error);
        throw;
    }
    if (writer->OpenedReadOnly()) {
        const Error error = writer->MakeError(StorageProblem(QStringLiteral("no se puede escribir en ella")), jetSql);
        NoteStorageFault(error);
        throw error;
    }
    return writer;
}

Error Connection::SqliteError(const QString& jetSql)
{
    // The extended code is read before anything else runs on the handle; the last lock wait goes
    // into the message.
    const int code = sqlite3_extended_errcode(handle_);
    Error error = MakeError(
        SpanishProblem(file_, handle_, code, QString::fromUtf8(sqlite3_errmsg(handle_)), lockWaiter_.LastWait()),
        jetSql);
    if (IsStorageFault(code))
        NoteStorageFault(error);
    return error;
}

Translation Connection::Translate(const QString& jetSql)
{
    try {
        // Names are resolved to their spelling in the schema, and a column counts as text only
        // when its table is known and stores text there.
        return detail::Translate(
            jetSql, [this](const QString& name) { return ResolveName(name); },
            [this](const QString& table, const QString& column) {
                const std::shared_ptr<const TableInfo> info = Table(table);
                return info && info->StoresText(column);
            });
    } catch (const Error& error) {
        // Translation errors are thrown again with the database path added.
        throw MakeError(error.Text(), QString());
    }
}

bool Connection::InTransaction() const
{
    // SQLite leaves autocommit mode while a transaction is open.
    return handle_ && sqlite3_get_autocommit(handle_) == 0;
}

std::shared_ptr<Connection> Connection::TakeReader(const QString& jetSql)
{
    // Opened by its path, a new reader would read another file than this one.
    if (const QString problem = PathProblem(); !problem.isEmpty())
        throw MakeError(problem, jetSql);
    // With no reader kept, a new connection is opened by the same path, and so goes through every
    // check of OpenFile.
    if (idleReaders_.empty())
        return OpenFile(path_, SQLITE_OPEN_READWRITE);
    std::shared_ptr<Connection> reader = std::move(idleReaders_.back());
    idleReaders_.pop_back();
    return reader;
}

void Connection::GiveBackReader(std::shared_ptr<Connection> reader)
{
    // Past four kept readers, this reference is dropped; the reader closes when its last owner
    // lets go.
    if (idleReaders_.size() < idleReadersKept)
        idleReaders_.push_back(std::move(reader));
}

void Connection::AddPendingRead(PendingRead* read)
{
    pendingReads_.push_back(read);
}

void Connection::RemovePendingRead(PendingRead* read)
{
    pendingReads_.erase(std::remove(pendingReads_.begin(), pendingReads_.end(), read), pendingReads_.end());
}

void Connection::FinishPendingReads()
{
    // The loop only stops once the list is empty, finishing the most recently added read first.
    while (!pendingReads_.empty())
        pendingReads_.back()->ReadAll();
}

Statement Connection::Prepare(const QString& sqliteSql, const QString& jetSql)
{
    FinishPendingReads();
    const QByteArray utf8 = sqliteSql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int result = sqlite3_prepare_v2(Handle(jetSql), utf8.constData(), int(utf8.size()), &statement, &tail);
    // Over is called after each SQLite call that may have waited for a lock.
    lockWaiter_.Over();
    if (result != SQLITE_OK)
        throw SqliteError(jetSql);
    // The statement is wrapped at once, so it is finalized if a check below throws.
    Statement owned(statement);
    if (!OnlyBlanks(tail))
        throw MakeError(QStringLiteral("Caracteres encontrados después del final de la instrucción SQL."), jetSql);
    // SQL made only of blanks or comments prepares without error and gives no statement.
    if (!statement)
        throw MakeError(QStringLiteral("La instrucción SQL está vacía."), jetSql);
    return owned;
}

Statement Connection::PrepareCached(const QString& sqliteSql, const QString& jetSql)
{
    FinishPendingReads();
    // The cache is keyed by the SQLite text. A hit gets its old bindings cleared, and its
    // Statement is not owned, so it is reset on release.
    if (sqlite3_stmt* statement = cache_.value(sqliteSql)) {
        sqlite3_clear_bindings(statement);
        return Statement(statement, false);
    }
    const QByteArray utf8 = sqliteSql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    // Only the first statement is prepared here; any text after it is not checked.
    const int result = sqlite3_prepare_v3(Handle(jetSql), utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                          &statement, nullptr);
    lockWaiter_.Over();
    if (result != SQLITE_OK)
        throw SqliteError(jetSql);
    cache_.insert(sqliteSql, statement);
    return Statement(statement, false);
}

bool Connection::Step(const Statement& statement, const QString& jetSql)
{
    const int result = sqlite3_step(statement.get());
    lockWaiter_.Over();
    // Each row gives true and the end of the statement gives false; any other result throws with
    // the connection's error.
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throw SqliteError(jetSql);
}

void Connection::Execute(const QString& jetSql)
{
    Execute(Translate(jetSql), jetSql);
}

void Connection::Execute(const Translation& translation, const QString& jetSql)
{
    Run(translation.sql, jetSql);
    // A statement that changes the tables marks the schema stale, so it is reloaded the next time
    // it is needed.
    if (translation.keyword == QLatin1String("CREATE") || translation.keyword == QLatin1String("DROP")
        || translation.keyword == QLatin1String("ALTER"))
        schemaLoaded_ = false;
}

void Connection::Run(const QString& sqliteSql, const QString& jetSql)
{
    const Statement statement = Prepare(sqliteSql, jetSql);
    // The statement is stepped to the end and its rows are discarded.
    while (Step(statement, jetSql)) {}
}

void Connection::Flush(const QString& jetSql)
{
    // With another journal the new pages go into the file itself, which needs
    // it to itself: writing them early would lock out its readers.
    if (!writeAheadLog_)
        return;
    // The flush's own result code is used for the error, since the connection's last error is not
    // changed by it.
    const int result = sqlite3_db_cacheflush(handle_);
    lockWaiter_.Over();
    if (result == SQLITE_OK)
        return;
    // The flush leaves the connection's own error as it was.
    Error error =
        MakeError(SpanishProblem(file_, handle_, result, QString::fromUtf8(sqlite3_errstr(result)), {}), jetSql);
    if (IsStorageFault(result))
        NoteStorageFault(error);
    throw error;
}

long long Connection::LastInsertRowid() const
{
    return sqlite3_last_insert_rowid(handle_);
}

void Connection::LoadSchema()
{
    tables_.clear();
    spellings_.clear();
    schemaLoaded_ = true;
    QStringList names;
    {
        // The table names are gathered in their own scope, so that statement is released before
        // the per-table queries run.
        const Statement tables =
            Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"), QString());
        while (Step(tables, QString()))
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0)));
    }
    for (const QString& name : names) {
        auto table = std::make_shared<TableInfo>();
        table->name = name;
        spellings_.insert(Folded(name), name);
        // The name is put inside double quotes as an identifier.
        const QString pragma = QStringLiteral("PRAGMA table_info(\"%1\")").arg(name);
        const Statement columns = Prepare(pragma, pragma);
        while (Step(columns, pragma)) {
            // table_info gives each column's name in column 1 and its declared type in column 2;
            // that type may be null.
            const auto column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1)));
            const auto type = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 2));
            table->columns.push_back({column, KindOfDeclaredType(type), StoresText(type)});
            spellings_.insert(Folded(column), column);
        }
        tables_.push_back(std::move(table));
    }
}

std::shared_ptr<const TableInfo> Connection::Table(const QString& name)
{
    if (!schemaLoaded_)
        LoadSchema();
    // Tables are searched case-insensitively; null is returned when none has the name.
    for (const auto& table : tables_)
        if (table->name.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    return nullptr;
}

QString Connection::ResolveName(const QString& name)
{
    if (!schemaLoaded_)
        LoadSchema();
    // A name the schema lacks comes back unchanged.
    return spellings_.value(Folded(name), name);
}

}  // namespace jet::detail
