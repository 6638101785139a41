// FindFirst's criteria as SQLite can answer them from an index: a column
// LIKE a pattern also bounds the column to the texts that can match it
// (LikeRange.h).
#pragma once

#include "Connection.h"

#include <QString>

namespace jet::detail {

// condition: translated SQL; anything but a LIKE on a column of the table
// comes back unchanged.
QString NarrowedCriteria(const QString& condition, const TableInfo& table);

}  // namespace jet::detail
