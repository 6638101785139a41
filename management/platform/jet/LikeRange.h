// A column LIKE a pattern, written so that SQLite can answer it from an index
// on the column in the Spanish order: a pattern that begins with plain
// characters ("La n*", as the searches write it) also bounds the column to
// the range of that order that every text matching it lies in, so that only
// the rows in the range are matched; a pattern of stars alone is any value.
// The rows are those the LIKE alone gives.
#pragma once

#include <QString>

namespace jet::detail {

// column: the column as the statement names it; textColumn: whether it
// stores texts (a range of texts would leave out numbers); pattern: as
// written between the quotes, unquoted. Empty when nothing is gained.
QString NarrowedLike(const QString& column, bool textColumn, const QString& pattern);

}  // namespace jet::detail
