// One open SQLite file with what the engine keeps about it: the table and
// column names and kinds (for names in any case and for converting written
// values), and the prepared statements it writes rows with.
#pragma once

#include "Dialect.h"
#include "LockWaiter.h"
#include "jet/Error.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace jet::detail {

enum class ColumnKind { Any, Integer, Real, Text, DateTime };

ColumnKind KindOfDeclaredType(const char* declaredType);
// Whether SQLite keeps every value written to such a column as text.
bool StoresText(const char* declaredType);

struct TableColumn {
    QString name;
    ColumnKind kind;
    bool storesText;
};

struct TableInfo {
    QString name;
    std::vector<TableColumn> columns;

    int IndexOf(const QString& column) const;  // -1 when absent
    bool StoresText(const QString& column) const;
};

class Statement {
public:
    explicit Statement(sqlite3_stmt* statement = nullptr, bool owned = true) : statement_(statement), owned_(owned) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;

    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
    bool owned_;
};

// Which file a path names: another file put at the path has another.
struct FileIdentity {
    dev_t device;
    ino_t inode;

    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

// A recordset still reading its rows from an open statement.
class PendingRead {
public:
    virtual void ReadAll() = 0;

protected:
    ~PendingRead() = default;
};

class Connection {
public:
    static std::shared_ptr<Connection> Open(const QString& path);
    static std::shared_ptr<Connection> Create(const QString& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& Path() const { return path_; }
    // The file itself, whatever path or spelling it was opened by.
    const QString& File() const { return file_; }

    // The connection a write on own's file goes to: own, or a new one where
    // own was opened while the file could not be written. Throws, naming the
    // cause, when the file cannot be written now or is no longer the one own
    // opened; the open transaction is then spoilt.
    static std::shared_ptr<Connection> ToWrite(const std::shared_ptr<Connection>& own, const QString& jetSql);
    // The same checks, on this connection: before its changes are committed.
    void RequireWritable(const QString& jetSql) const;
    // Why the path no longer leads to the file opened: another file is
    // there, or none, or a folder on the way cannot be reached any more;
    // empty when it leads there.
    QString PathProblem() const;
    bool Replaced() const { return !PathProblem().isEmpty(); }

    Translation Translate(const QString& jetSql);
    // Prepares SQLite text; errors name jetSql, the statement as written.
    Statement Prepare(const QString& sqliteSql, const QString& jetSql);
    // The same, kept prepared for the life of the connection (row writes).
    Statement PrepareCached(const QString& sqliteSql, const QString& jetSql);
    // Steps once: true for a row, false when done; throws on failure.
    bool Step(const Statement& statement, const QString& jetSql);
    void Execute(const QString& jetSql);
    void Execute(const Translation& translation, const QString& jetSql);
    // SQLite text run to its end; errors name jetSql.
    void Run(const QString& sqliteSql, const QString& jetSql);
    // Writes the pages changed so far in the transaction to the log, so that
    // a full disk is met now (a file in write-ahead-log mode).
    void Flush(const QString& jetSql);
    long long LastInsertRowid() const;

    // Files in write-ahead-log mode let a recordset read its rows as they are
    // asked for: its open statement blocks no writer. Outside a transaction
    // it reads through a second connection that keeps the file as it stood
    // (its own read transaction) while this one writes. Inside one it must
    // see the transaction's changes, so it reads here, and any other
    // statement on this connection first reads the pending rows to the end.
    bool ReadsLazily() const { return writeAheadLog_; }
    bool InTransaction() const;
    // jetSql: the statement the reader is for, which a failure names.
    std::shared_ptr<Connection> TakeReader(const QString& jetSql);
    void GiveBackReader(std::shared_ptr<Connection> reader);
    void AddPendingRead(PendingRead* read);
    void RemovePendingRead(PendingRead* read);

    // Kept by recordsets; a schema reload makes new ones.
    std::shared_ptr<const TableInfo> Table(const QString& name);
    Error MakeError(const QString& problem, const QString& jetSql) const;

private:
    Connection(sqlite3* handle, QString path);
    static std::shared_ptr<Connection> OpenFile(const QString& path, int flags);
    bool OpenedReadOnly() const;
    // The open file; throws once it was closed for another file at its path.
    sqlite3* Handle(const QString& jetSql) const;
    // Holds no statement, transaction or read under way.
    bool Idle() const;
    // Before this connection first reads: the other connections of this
    // program to another file that stood at the same path are closed, for
    // the two files would share one log and its index; every later use of
    // them fails naming the cause. Throws when one of them is still reading.
    void ClearThePath();
    // Closes the file; on a file another program replaced, what this
    // program left in the log goes into that file and the log is emptied.
    void Close();
    void LoadSchema();
    QString ResolveName(const QString& name);
    Error SqliteError(const QString& jetSql);
    void FinishPendingReads();

    sqlite3* handle_;  // null once closed for another file at the path
    QString path_;
    QString file_;
    std::optional<FileIdentity> identity_;  // none when it could not be told at the opening
    LockWaiter lockWaiter_;
    bool writeAheadLog_ = false;
    std::vector<PendingRead*> pendingReads_;
    std::vector<std::shared_ptr<Connection>> idleReaders_;
    bool schemaLoaded_ = false;
    std::vector<std::shared_ptr<const TableInfo>> tables_;
    QHash<QString, QString> spellings_;  // case-folded name -> name in the file
    QHash<QString, sqlite3_stmt*> cache_;
};

}  // namespace jet::detail
