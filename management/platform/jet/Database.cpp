/*
 * Each statement is translated on this connection, sorted by its first keyword and sent where it
 * belongs: reads go to the connection detail::ReadingConnection gives, changes go to the one
 * detail::WritingConnection gives and are then reported to detail::Written, and the rest run on
 * the database's own connection. Recordsets and query definitions are built over the same shared
 * connection. Close drops only this object's pointer, after which every call that reaches the
 * connection throws.
 */
#include "jet/Database.h"

#include "Connection.h"
#include "Meanwhile.h"
#include "OpenTransaction.h"
#include "RecordsetData.h"
#include "jet/Error.h"

#include <QStringList>

namespace jet {

namespace {

// Throws the closed-database error on a null pointer; every public call that uses the connection
// passes through here first.
detail::Connection& Opened(const std::shared_ptr<detail::Connection>& connection)
{
    if (!connection)
        throw Error(QStringLiteral("La base de datos está cerrada."));
    return *connection;
}

enum class Purpose { Reads, Writes, RunsHere };

// Statements that change the file take part in the open transaction; those
// that begin, end or configure a connection's own work stay on it.
Purpose PurposeOf(const QString& keyword)
{
    // The comparison is case-sensitive, so the keyword must come upper-cased, as Translate gives
    // it.
    static const QStringList writes = {QStringLiteral("INSERT"),  QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                       QStringLiteral("REPLACE"), QStringLiteral("CREATE"), QStringLiteral("DROP"),
                                       QStringLiteral("ALTER")};
    static const QStringList reads = {QStringLiteral("SELECT"), QStringLiteral("WITH"), QStringLiteral("VALUES")};
    if (writes.contains(keyword))
        return Purpose::Writes;
    if (reads.contains(keyword))
        return Purpose::Reads;
    return Purpose::RunsHere;
}

}  // namespace

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

Database::Database(std::shared_ptr<detail::Connection> connection) : connection_(std::move(connection))
{
}

bool Database::IsOpen() const
{
    return connection_ != nullptr;
}

QString Database::Name() const
{
    return Opened(connection_).Path();
}

bool Database::InPlace() const
{
    return !Opened(connection_).Replaced();
}

void Database::Execute(const QString& sql)
{
    // The purpose comes from the translated keyword, so translation runs on this connection before
    // the target connection is known.
    const detail::Translation translation = Opened(connection_).Translate(sql);
    switch (PurposeOf(translation.keyword)) {
    case Purpose::Reads: detail::ReadingConnection(connection_)->Execute(translation, sql); return;
    case Purpose::Writes: {
        // If the statement throws, Written is never reached.
        const std::shared_ptr<detail::Connection> writer = detail::WritingConnection(connection_, sql);
        writer->Execute(translation, sql);
        detail::Written(*writer, sql);
        return;
    }
    case Purpose::RunsHere: connection_->Execute(translation, sql); return;
    }
}

void Database::Execute(const QString& sql, const std::function<void()>& meanwhile)
{
    const detail::Translation translation = Opened(connection_).Translate(sql);
    // Only changes get the callback; everything else runs as the plain Execute would.
    if (PurposeOf(translation.keyword) != Purpose::Writes) {
        Execute(sql);
        return;
    }
    const std::shared_ptr<detail::Connection> writer = detail::WritingConnection(connection_, sql);
    {
        const detail::Statement statement = writer->Prepare(translation.sql, sql);
        const detail::Meanwhile calls(statement, meanwhile);
        while (writer->Step(statement, sql)) {}
    }
    detail::Written(*writer, sql);
}

Recordset Database::OpenRecordset(const QString& sql)
{
    // Called only for its check: it throws when the database is closed.
    Opened(connection_);
    return Recordset(detail::RecordsetData::Open(detail::ReadingConnection(connection_), sql));
}

QueryDef Database::CreateQueryDef(const QString& sql)
{
    Opened(connection_);
    return QueryDef(connection_, sql);
}

void Database::Close()
{
    // Drops only this object's share; the connection itself ends when no other holder keeps it.
    connection_.reset();
}

}  // namespace jet
