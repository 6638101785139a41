/*
 * Holds a recordset's state around a row source: its connection, a change set shared with earlier
 * snapshots, its current row and any pending edit. Open and OpenRead differ only in how the source
 * is opened, and both finish through Holding. The current row is known either by position or,
 * while position_ is -1, by key alone; Position turns the key into a position when it is asked
 * for.
 */
#include "RecordsetData.h"

#include "OpenTransaction.h"

#include <algorithm>

namespace jet::detail {

std::unique_ptr<RecordsetData> RecordsetData::Holding(std::shared_ptr<Connection> connection,
                                                      std::shared_ptr<RowSource> source)
{
    std::unique_ptr<RecordsetData> data(new RecordsetData);
    data->source = std::move(source);
    data->connection = std::move(connection);
    data->changes = std::make_shared<RowChanges>();
    // The source must be set before this line, because pending needs one slot per column of it.
    data->pending.resize(size_t(data->source->Width()));
    return data;
}

std::unique_ptr<RecordsetData> RecordsetData::Open(std::shared_ptr<Connection> connection, const QString& sql)
{
    std::shared_ptr<RowSource> source = RowSource::Open(connection, sql);
    return Holding(std::move(connection), std::move(source));
}

std::unique_ptr<RecordsetData> RecordsetData::OpenRead(std::shared_ptr<Connection> connection, const QString& sql,
                                                       const QString& sqliteSql, Statement statement,
                                                       std::vector<Value> parameters)
{
    std::shared_ptr<RowSource> source =
        RowSource::OpenRead(connection, sql, sqliteSql, std::move(statement), std::move(parameters));
    return Holding(std::move(connection), std::move(source));
}

RecordsetData::~RecordsetData()
{
    ForgetRecordset(this);
}

void RecordsetData::Restore(const Saved& saved)
{
    changes = saved.changes;
    position_ = saved.position;
    currentKey_ = saved.currentKey;
    currentDeleted = saved.currentDeleted;
    mode = EditMode::None;
    // Restoring also drops any AddNew or Edit in progress, along with its unwritten values.
    std::fill(pending.begin(), pending.end(), std::nullopt);
}

RowChanges& RecordsetData::Changes()
{
    // The changes are copied before writing while a Saved or an earlier Row still shares them, so
    // those keep seeing the old state.
    if (changes.use_count() > 1)
        changes = std::make_shared<RowChanges>(*changes);
    return *changes;
}

bool RecordsetData::HasCurrent()
{
    // A row known only by its key counts as present without a lookup.
    return !currentDeleted && (position_ < 0 || View().Has(position_));
}

int RecordsetData::Position()
{
    if (position_ < 0) {
        const std::optional<int> found = View().PositionOf(currentKey_);
        if (!found)
            throw connection->MakeError(QStringLiteral("El registro activo ya no está en el conjunto de registros."),
                                        source->Sql());
        // The found position is cached, so later calls skip the search.
        position_ = *found;
    }
    return position_;
}

long long RecordsetData::CurrentKey()
{
    return position_ < 0 ? currentKey_ : View().KeyAt(position_);
}

const Value* RecordsetData::CurrentValues()
{
    return position_ < 0 ? View().ValuesOfKey(currentKey_) : View().ValuesAt(position_);
}

void RecordsetData::MoveTo(int newPosition)
{
    position_ = newPosition;
    currentDeleted = false;
}

void RecordsetData::MoveToKey(long long key)
{
    position_ = -1;
    currentKey_ = key;
    currentDeleted = false;
}

}  // namespace jet::detail
