// The indexes the searches read a text column from: a search for the rows
// whose text begins with what was typed reads them as a range of an index,
// in the Spanish order of texts, and counts them in another, with case
// folded, rather than reading every row of the table. A database file made
// now has them all; a file made by an earlier version gets a column's the
// first time a search needs them, with the waiting window shown while they
// are built (seconds on a catalogue of a million songs), and nothing else in
// the file changes.
//
//   EnsureSearchIndex(MusicaPath(), "CATALOGO", "TITULO");  // before a search by title
#pragma once

#include <QString>
#include <QStringList>

// The CREATE INDEX statements of the file of that name (Dorna.MDB, MUSICA.MDB).
QStringList SearchIndexes(const QString& fileName);

// Builds the indexes of a column a search reads, where the file lacks them;
// a column without any (a number, say) needs nothing. A file that cannot
// take them (full, locked) is searched without them.
void EnsureSearchIndex(const QString& path, const QString& table, const QString& column);
