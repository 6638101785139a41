/*
 * Implements the recordset a form walks and edits. Every public method reaches its RecordsetData
 * through Opened, which throws once Close has run. Positions are those of the data's View, and
 * Delete maps them back to indexes of the source. A write goes through a mode set by AddNew or
 * Edit and values held per column in pending by SetFieldValue. Update then runs an INSERT or
 * UPDATE with those values as parameters and records the outcome in the data's changes, while
 * Delete writes at once. Moves and finds drop an unsaved AddNew or Edit. FindFirst asks SQLite
 * where the recordset reads one table, and asks the source itself otherwise.
 */
#include "jet/Recordset.h"

#include "ColumnValues.h"
#include "NarrowedCriteria.h"
#include "OpenTransaction.h"
#include "RecordsetData.h"
#include "jet/Error.h"
#include "jet/Rows.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <unordered_set>

namespace jet {

using detail::EditMode;
using detail::RecordsetData;

namespace {

// A closed recordset (d_ reset by Close) or a default-constructed one throws this single error
// here instead of being dereferenced.
RecordsetData& Opened(const std::unique_ptr<RecordsetData>& data)
{
    if (!data)
        throw Error(QStringLiteral("El conjunto de registros está cerrado."));
    return *data;
}

// The error names the recordset's own SQL as the statement at fault, through the connection that
// opened it.
Error Fault(const RecordsetData& data, const QString& problem)
{
    return data.connection->MakeError(problem, data.source->Sql());
}

// Doubles each inner double quote, so a"b becomes "a""b".
QString Quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Moving away from a row forgets an AddNew or Edit that was not saved.
void Forget(RecordsetData& data)
{
    data.mode = EditMode::None;
    // Clears each column's pending value but keeps the vector's size, since Insert, Rewrite,
    // Described and FieldValue index it by column.
    std::fill(data.pending.begin(), data.pending.end(), std::nullopt);
}

void RequireCurrent(RecordsetData& data)
{
    if (!data.HasCurrent())
        throw Fault(data, QStringLiteral("No hay registro activo."));
}

const detail::TableInfo& RequireUpdatable(const RecordsetData& data)
{
    if (!data.source->Table())
        throw Fault(data, QStringLiteral("No se puede actualizar: el conjunto de registros es de solo lectura."));
    return *data.source->Table();
}

// A value as a statement in the forms' dialect would write it.
QString Literal(const Value& value)
{
    // A text longer than this is cut and ends in an ellipsis, so a long memo does not swamp the
    // message: 70 characters show as the first 60 followed by U+2026.
    constexpr int longestShown = 60;
    switch (value.kind()) {
    case Value::Kind::Null: return QStringLiteral("NULL");
    case Value::Kind::Integer: return QString::number(value.toLongLong());
    case Value::Kind::Double: return QString::number(value.toDouble(), 'g', 15);
    case Value::Kind::DateTime: return QLatin1Char('#') + value.toString() + QLatin1Char('#');
    case Value::Kind::Text: break;
    }
    const QString text = value.toString();
    return QLatin1Char('\'') + (text.size() > longestShown ? text.left(longestShown) + QChar(0x2026) : text)
           + QLatin1Char('\'');
}

// The row being written, by the first column of the recordset.
QString WhereCurrent(RecordsetData& data)
{
    // The row is shown by the first column's current value, whether or not that column is the
    // table's key. The statement actually run finds the row by rowid.
    return QStringLiteral(" WHERE ") + data.source->Columns().front().name + QLatin1Char('=')
           + Literal(data.CurrentValues()[0]);
}

// What an Update or Delete writes, as the statement a form would have run,
// for the message when it fails. Made for every write: plain appends.
QString Described(RecordsetData& data, EditMode mode)
{
    const auto& columns = data.source->Columns();
    const QString& table = data.source->Table()->name;
    // EditMode::None stands for a delete. Delete passes it after Forget has cleared the mode.
    if (mode == EditMode::None)
        return QStringLiteral("DELETE FROM ") + table + WhereCurrent(data);
    QString names;  // A,B
    QString values;  // 1,'x' for an insert, A=1,B='x' for an update
    constexpr qsizetype usualLength = 120;
    values.reserve(usualLength);
    for (size_t i = 0; i < columns.size(); ++i) {
        // Only columns with a pending value appear, in column order. That is the same order in
        // which Write binds the values.
        if (!data.pending[i])
            continue;
        if (!names.isEmpty()) {
            names += QLatin1Char(',');
            values += QLatin1Char(',');
        }
        names += columns[i].name;
        if (mode == EditMode::Edit)
            values += columns[i].name + QLatin1Char('=');
        values += Literal(*data.pending[i]);
    }
    if (mode == EditMode::AddNew)
        return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names + QStringLiteral(") VALUES (")
               + values + QLatin1Char(')');
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + values + WhereCurrent(data);
}

// Runs a row's write with the pending values and then the row id, if any, as
// its parameters, inside the open transaction; errors name it as described.
std::shared_ptr<detail::Connection> Write(RecordsetData& data, const QString& sql, const QString& described,
                                          std::optional<long long> rowid)
{
    // The data goes along to choose the writing connection. `described` is the text that any error
    // from this write will name.
    const std::shared_ptr<detail::Connection> writer = detail::WritingConnection(data.connection, described, &data);
    {
        const detail::Statement statement = writer->PrepareCached(sql, described);
        // Parameters are numbered from 1 in column order, skipping columns with no pending value,
        // so they line up with the column lists that Insert and Rewrite build the same way. The
        // row id takes the next number: with values for columns 0 and 2, those are parameters 1
        // and 2 and the rowid is 3.
        int parameter = 1;
        for (const auto& value : data.pending)
            if (value)
                detail::BindValue(statement.get(), parameter++, *value);
        if (rowid)
            sqlite3_bind_int64(statement.get(), parameter, *rowid);
        // Step runs once: an INSERT, UPDATE or DELETE finishes in a single step.
        writer->Step(statement, described);
    }
    detail::Written(*writer, described);
    // The connection is returned so that Insert can ask it for the new row's id.
    return writer;
}

// Reads a newly inserted row back, so that the values are those the file holds.
std::vector<Value> StoredRow(RecordsetData& data, detail::Connection& writer, long long rowid)
{
    const auto& columns = data.source->Columns();
    QStringList names;
    for (const auto& column : columns)
        names << (column.tableColumn >= 0 ? Quoted(column.name) : QStringLiteral("NULL"));
    const QString table = data.source->Table()->name;
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?").arg(names.join(QLatin1Char(',')), Quoted(table));
    const detail::Statement statement = writer.PrepareCached(sql, data.source->Sql());
    sqlite3_bind_int64(statement.get(), 1, rowid);
    // The row is read on the connection that inserted it, where the new row can be seen.
    if (!writer.Step(statement, data.source->Sql()))
        throw Fault(data, QStringLiteral("El registro nuevo de %1 no se encuentra.").arg(table));
    std::vector<Value> row;
    for (int i = 0; i < int(columns.size()); ++i)
        row.push_back(detail::ReadColumn(statement.get(), i, columns[size_t(i)].kind));
    return row;
}

void Insert(RecordsetData& data)
{
    const auto& columns = data.source->Columns();
    QStringList names;
    QStringList marks;
    for (size_t i = 0; i < columns.size(); ++i)
        if (data.pending[i]) {
            names << Quoted(columns[i].name);
            marks << QStringLiteral("?");
        }
    const QString table = Quoted(data.source->Table()->name);
    // With no value set, the row is given every column's default.
    const QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    const std::shared_ptr<detail::Connection> writer =
        Write(data, sql, Described(data, EditMode::AddNew), std::nullopt);
    // The id is read right after the write, on the same connection.
    const long long rowid = writer->LastInsertRowid();
    // This is noted before the changes are updated, because that update may change it.
    const bool hadCurrent = data.HasCurrent();
    std::vector<Value> row = StoredRow(data, *writer, rowid);
    detail::RowChanges& changes = data.Changes();
    // `added` keeps the order of insertion, which FirstKeyMatching falls back on after the
    // source's rows. `written` holds the values as the file stored them.
    changes.added.push_back(rowid);
    changes.written[rowid] = std::move(row);
    // A recordset with no current row, such as an empty one or one past its end, moves to the new
    // row; otherwise the current row stays current.
    if (!hadCurrent)
        data.MoveToKey(rowid);
}

void Rewrite(RecordsetData& data)
{
    const auto& columns = data.source->Columns();
    std::vector<bool> written(columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
        written[i] = data.pending[i].has_value();
    // An Edit with no field set writes nothing and records no change.
    if (std::find(written.begin(), written.end(), true) == written.end())
        return;
    // A loop writes the same columns row after row: their statement is made once.
    if (written != data.lastUpdate.columns) {
        QStringList sets;
        for (size_t i = 0; i < columns.size(); ++i)
            if (written[i])
                sets << Quoted(columns[i].name) + QStringLiteral("=?");
        data.lastUpdate = {written, QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
                                        .arg(Quoted(data.source->Table()->name), sets.join(QLatin1Char(',')))};
    }
    // The row is written by rowid, and its new values are recorded under the same key.
    const long long rowid = data.CurrentKey();
    Write(data, data.lastUpdate.sql, Described(data, EditMode::Edit), rowid);
    const Value* before = data.CurrentValues();
    // The new values start from the row as shown now, with the pending values laid over it. The
    // row is not read back as Insert does.
    std::vector<Value> row(before, before + columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
        if (data.pending[i])
            row[i] = *data.pending[i];
    data.Changes().written[rowid] = std::move(row);
}

// Ids of the rows written through the recordset that now meet a condition.
std::vector<long long> WrittenMatching(RecordsetData& data, const QString& condition, const QString& criteria)
{
    QStringList ids;
    // The ids are numbers and are pasted straight into the SQL. The caller only comes here when
    // `written` is not empty, so the IN list is never empty.
    for (const auto& written : data.changes->written)
        ids << QString::number(written.first);
    const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE rowid IN (%2) AND (%3)")
                            .arg(Quoted(data.source->Table()->name), ids.join(QLatin1Char(',')), condition);
    // Where the writes can be seen, inside a transaction too.
    const std::shared_ptr<detail::Connection> reading = detail::ReadingConnection(data.connection);
    // Prepare is used rather than PrepareCached: the text changes with each set of ids and each
    // condition.
    const detail::Statement statement = reading->Prepare(sql, criteria);
    std::vector<long long> keys;
    while (reading->Step(statement, criteria))
        keys.push_back(sqlite3_column_int64(statement.get(), 0));
    return keys;
}

// The first row in the recordset's order whose values meet a condition: rows
// as they were opened are asked of SQLite, which uses an index where there is
// one, and rows written through the recordset as they stand now. Rows kept
// by id are read in order only to choose among several; rows read whole were
// asked of the file as it stands, which may hold rows the recordset has not.
std::optional<long long> FirstKeyMatching(RecordsetData& data, const QString& condition, const QString& criteria)
{
    detail::RowSource& source = *data.source;
    const detail::RowChanges& changes = *data.changes;
    // `removed` holds indexes into the source. They are turned into keys here so they can be
    // compared with the keys SQLite returns.
    std::unordered_set<long long> removed;
    for (const int index : changes.removed)
        removed.insert(source.Key(index));
    std::unordered_set<long long> matching;
    // A key written through the recordset is skipped here because WrittenMatching asks about its
    // current values below. A removed key is skipped because its row is gone.
    for (const long long key : source.KeysMatching(condition, criteria))
        if (!changes.written.count(key) && !removed.count(key))
            matching.insert(key);
    if (!changes.written.empty())
        for (const long long key : WrittenMatching(data, condition, criteria))
            matching.insert(key);
    if (matching.empty())
        return std::nullopt;
    // With one match and a source that reads by key, that key is the answer without walking any
    // rows. Otherwise the source is walked from index 0 and the first matching key that was not
    // removed wins.
    if (matching.size() == 1 && source.ReadsByKey())
        return *matching.begin();
    for (int index = 0; source.Has(index); ++index) {
        const long long key = source.Key(index);
        if (matching.count(key) && !removed.count(key))
            return key;
    }
    // Rows added through the recordset come after the source's rows, in the order they were added.
    for (const long long key : changes.added)
        if (matching.count(key))
            return key;
    return std::nullopt;
}

}  // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

Recordset::Recordset(std::unique_ptr<detail::RecordsetData> data) : d_(std::move(data))
{
}

bool Recordset::IsOpen() const
{
    return d_ != nullptr;
}

int Recordset::AbsolutePosition() const
{
    RecordsetData& data = Opened(d_);
    // Returns -1 when there is no current row.
    return data.HasCurrent() ? data.Position() : -1;
}

bool Recordset::EOF() const
{
    RecordsetData& data = Opened(d_);
    // With no current row, EOF holds only when the position lies past the view's last row.
    if (data.HasCurrent())
        return false;
    return !data.View().Has(data.Position());
}

int Recordset::RecordCount() const
{
    return Opened(d_).View().Count();
}

void Recordset::MoveFirst()
{
    RecordsetData& data = Opened(d_);
    Forget(data);
    data.MoveTo(0);
}

void Recordset::MoveNext()
{
    RecordsetData& data = Opened(d_);
    Forget(data);
    // After a Delete, the row that followed already stands at the deleted row's position. MoveNext
    // moves to that same position, because stepping one further would skip that row.
    if (data.currentDeleted) {
        data.MoveTo(data.Position());
        return;
    }
    // With no current row, as at the end, MoveNext throws instead of moving further.
    if (!data.HasCurrent())
        throw Fault(data, QStringLiteral("No hay registro activo: ya se llegó al final."));
    data.MoveTo(data.Position() + 1);
}

void Recordset::MoveLast()
{
    RecordsetData& data = Opened(d_);
    Forget(data);
    // An empty recordset moves to position 0: a count of 0 gives max(-1, 0).
    data.MoveTo(std::max(data.View().Count() - 1, 0));
}

int Recordset::FieldIndex(const QString& name) const
{
    const RecordsetData& data = Opened(d_);
    const auto& columns = data.source->Columns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    throw Fault(data, QStringLiteral("No se encuentra el campo «%1».").arg(name));
}

Field Recordset::Fields(const QString& name)
{
    return Field(*this, FieldIndex(name));
}

Field Recordset::Fields(int index)
{
    const RecordsetData& data = Opened(d_);
    if (index < 0 || index >= data.source->Width())
        throw Fault(data, QStringLiteral("No existe el campo número %1.").arg(index));
    return Field(*this, index);
}

int Recordset::FieldCount() const
{
    return Opened(d_).source->Width();
}

QString Recordset::FieldName(int column) const
{
    // at() throws std::out_of_range for a bad column, not a Fault.
    return Opened(d_).source->Columns().at(size_t(column)).name;
}

Value Recordset::ValueAt(int row, int column) const
{
    RecordsetData& data = Opened(d_);
    if (!data.View().Has(row) || column < 0 || column >= data.source->Width())
        throw Fault(data, QStringLiteral("No existe la fila %1, columna %2.").arg(row).arg(column));
    return data.View().ValuesAt(row)[column];
}

jet::Rows Recordset::Rows() const
{
    RecordsetData& data = Opened(d_);
    return jet::Rows(data.source, data.changes);
}

Value Recordset::FieldValue(int column) const
{
    RecordsetData& data = Opened(d_);
    // During Edit or AddNew, a value set for the column is shown first. In AddNew a column with no
    // value set shows Null, not the current row's value.
    if (data.mode != EditMode::None && data.pending[size_t(column)])
        return *data.pending[size_t(column)];
    if (data.mode == EditMode::AddNew)
        return Value();
    RequireCurrent(data);
    return data.CurrentValues()[column];
}

void Recordset::SetFieldValue(int column, const Value& value)
{
    RecordsetData& data = Opened(d_);
    const auto& info = data.source->Columns()[size_t(column)];
    // A value can only be set inside AddNew or Edit, and only for a column that maps to a table
    // column.
    if (data.mode == EditMode::None)
        throw Fault(data, QStringLiteral("Se asigna el campo %1 sin Edit ni AddNew.").arg(info.name));
    if (info.tableColumn < 0)
        throw Fault(data, QStringLiteral("El campo %1 no se puede actualizar.").arg(info.name));
    try {
        // The value is converted for the column now, so a bad value fails at the assignment rather
        // than at Update.
        data.pending[size_t(column)] = detail::ConvertForColumn(value, info.kind, info.written);
    } catch (const Error& error) {
        // The value and the column are the statement that failed.
        throw data.connection->MakeError(error.Text(), QString());
    }
}

void Recordset::AddNew()
{
    RecordsetData& data = Opened(d_);
    RequireUpdatable(data);
    Forget(data);
    // Unlike Edit, AddNew needs no current row.
    data.mode = EditMode::AddNew;
}

void Recordset::Edit()
{
    RecordsetData& data = Opened(d_);
    RequireUpdatable(data);
    RequireCurrent(data);
    Forget(data);
    data.mode = EditMode::Edit;
}

void Recordset::Update()
{
    RecordsetData& data = Opened(d_);
    if (data.mode == EditMode::AddNew)
        Insert(data);
    else if (data.mode == EditMode::Edit)
        Rewrite(data);
    else
        throw Fault(data, QStringLiteral("Update sin AddNew ni Edit."));
    // Forget runs only after a write succeeds. If Insert or Rewrite throws, the mode and the
    // pending values stay for another Update.
    Forget(data);
}

void Recordset::Delete()
{
    RecordsetData& data = Opened(d_);
    const detail::TableInfo& table = RequireUpdatable(data);
    RequireCurrent(data);
    // Forget clears the mode first, so Described below describes a DELETE.
    Forget(data);
    // Where the row stood is where the row after it will stand.
    const int position = data.Position();
    const long long rowid = data.CurrentKey();
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(Quoted(table.name));
    Write(data, sql, Described(data, EditMode::None), rowid);

    // The position is mapped to a source index before the changes are touched. An index the source
    // has marks a removed source row and is inserted in sorted order. Any other index is a row
    // added through the recordset, which is dropped from `added`.
    const int index = data.View().SourceIndex(position);
    detail::RowChanges& changes = data.Changes();
    changes.written.erase(rowid);
    if (data.source->Has(index))
        changes.removed.insert(std::upper_bound(changes.removed.begin(), changes.removed.end(), index), index);
    else
        changes.added.erase(std::find(changes.added.begin(), changes.added.end(), rowid));
    // Returning to the same position lands on the row that followed. currentDeleted tells MoveNext
    // not to step past it.
    data.MoveTo(position);
    data.currentDeleted = true;
}

void Recordset::FindFirst(const QString& criteria)
{
    RecordsetData& data = Opened(d_);
    Forget(data);
    // The criteria are translated to SQLite's SQL. The words as written go along with it to the
    // searches below.
    const QString condition = data.connection->Translate(criteria).sql;
    // A recordset without a table is searched by its source and moves by position. One on a table
    // is searched by row id and moves by key.
    if (!data.source->Table()) {
        const std::optional<int> found = data.source->FirstMatching(condition, criteria);
        // noMatch is set on every search. When nothing is found, the current row stays where it
        // was.
        data.noMatch = !found;
        if (found)
            data.MoveTo(*found);
        return;
    }
    const std::optional<long long> found =
        FirstKeyMatching(data, detail::NarrowedCriteria(condition, *data.source->Table()), criteria);
    data.noMatch = !found;
    if (found)
        data.MoveToKey(*found);
}

bool Recordset::NoMatch() const
{
    return Opened(d_).noMatch;
}

void Recordset::Close()
{
    // Destroys the data. After this, every method that goes through Opened throws; IsOpen returns
    // false.
    d_.reset();
}

}  // namespace jet
