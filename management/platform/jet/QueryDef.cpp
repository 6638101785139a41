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
    if (translation.keyword != QLatin1String("SELECT"))
        throw connection_->MakeError(QStringLiteral("Una consulta con parámetros ha de ser un SELECT."), sql);
    sqliteSql_ = translation.sql;
    const detail::Statement statement = connection_->PrepareCached(sqliteSql_, sql_);
    parameters_.resize(size_t(sqlite3_bind_parameter_count(statement.get())));
}

Value& QueryDef::Parameters(int index)
{
    if (index < 0 || index >= int(parameters_.size()))
        throw connection_->MakeError(QStringLiteral("La consulta no tiene el parámetro %1.").arg(index), sql_);
    return parameters_[size_t(index)];
}

Recordset QueryDef::OpenRecordset()
{
    const std::shared_ptr<detail::Connection> reading = detail::ReadingConnection(connection_);
    detail::Statement statement = reading->PrepareCached(sqliteSql_, sql_);
    for (size_t i = 0; i < parameters_.size(); ++i)
        detail::BindValue(statement.get(), int(i) + 1, parameters_[i]);
    return Recordset(detail::RecordsetData::OpenRead(reading, sql_, sqliteSql_, std::move(statement), parameters_));
}

}  // namespace jet
