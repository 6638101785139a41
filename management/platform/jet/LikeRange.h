// A column LIKE a pattern, written so that SQLite can answer it from indexes
// on the column: a pattern that begins with plain characters ("La n*", as
// the searches write it) also bounds the column to the range of the Spanish
// order (collation ES) that every text matching it lies in, so that only the
// rows in the range are matched and they come in that order; a pattern of
// stars alone is any value. To count the rows, a pattern of plain characters
// and stars is exactly a range of the order ESLIKE (case folded, all else
// kept), with nothing to match row by row. Either way the rows are those the
// LIKE alone gives.
#pragma once

#include <QString>

namespace jet::detail {

struct NarrowedLike {
    QString inOrder;  // for the rows in the column's order; empty when nothing is gained
    QString toCount;  // for counting them; the same when nothing better
};

// column: the column as the statement names it; textColumn: whether it
// stores texts (a range of texts would leave out numbers); pattern: as
// written between the quotes, unquoted.
NarrowedLike Narrowed(const QString& column, bool textColumn, const QString& pattern);

}  // namespace jet::detail
