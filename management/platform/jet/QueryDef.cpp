/*
 * Holds a forms-dialect query, translated once, with one value slot for each SQLite parameter. It
 * runs the query either as a recordset (SELECT) or as a write. The constructor translates and
 * prepares the SQL only to learn the parameter count and whether the keyword is SELECT. Parameters
 * fills the slots, and OpenRecordset or Execute prepare the statement again on the reading or
 * writing connection and bind the slots in order.
 */
#include "jet/QueryDef.h"

#include "ColumnValues.h"
#include "Connection.h"
#include "OpenTransaction.h"
#include "RecordsetData.h"
#include "jet/Error.h"

#include <sqlite3.h>

namespace jet {

QueryDef::QueryDef(std::shared_ptr<detail::Connection> connection, const QString& sql)
    : connection_(std::move(connection)), sql_(sql)
{
    const detail::Translation translation = connection_->Translate(sql);
    sqliteSql_ = translation.sql;
    select_ = translation.keyword == QLatin1String("SELECT");
    const detail::Statement statement = connection_->PrepareCached(sqliteSql_, sql_);
    // Every slot starts as a default Value; one that is never set is bound as whatever that
    // default binds to.
    parameters_.resize(size_t(sqlite3_bind_parameter_count(statement.get())));
}

Value& QueryDef::Parameters(int index)
{
    // Indexes here start at 0 while SQLite's start at 1, so slot i is bound as parameter i+1. An
    // index outside the count throws instead of growing the list.
    if (index < 0 || index >= int(parameters_.size()))
        throw connection_->MakeError(QStringLiteral("La consulta no tiene el parámetro %1.").arg(index), sql_);
    return parameters_[size_t(index)];
}

Recordset QueryDef::OpenRecordset()
{
    if (!select_)
        throw connection_->MakeError(QStringLiteral("Solo una consulta SELECT se abre como conjunto de registros."),
                                     sql_);
    const std::shared_ptr<detail::Connection> reading = detail::ReadingConnection(connection_);
    detail::Statement statement = reading->PrepareCached(sqliteSql_, sql_);
    for (size_t i = 0; i < parameters_.size(); ++i)
        detail::BindValue(statement.get(), int(i) + 1, parameters_[i]);
    // The parameter values go to the recordset data as well as into the bound statement.
    return Recordset(detail::RecordsetData::OpenRead(reading, sql_, sqliteSql_, std::move(statement), parameters_));
}

void QueryDef::Execute()
{
    if (select_)
        throw connection_->MakeError(QStringLiteral("Una consulta SELECT no se ejecuta: se abre."), sql_);
    const std::shared_ptr<detail::Connection> writer = detail::WritingConnection(connection_, sql_);
    {
        const detail::Statement statement = writer->PrepareCached(sqliteSql_, sql_);
        for (size_t i = 0; i < parameters_.size(); ++i)
            detail::BindValue(statement.get(), int(i) + 1, parameters_[i]);
        // Step is called until it returns false, which runs the write to its end. The statement's
        // block closes before Written is told of the write.
        while (writer->Step(statement, sql_)) {}
    }
    detail::Written(*writer, sql_);
}

}  // namespace jet
