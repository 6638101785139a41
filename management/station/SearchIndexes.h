// The indexes the searches read a text column from, in the Spanish order of
// texts: a search for the rows whose text begins with what was typed reads
// them as a range of the index, not every row of the table. A database file
// made now has them all; a file made by an earlier version gets each one the
// first time a search needs it, with the waiting window shown while it is
// built (seconds on a catalogue of a million songs), and nothing else in the
// file changes.
//
//   EnsureSearchIndex(MusicaPath(), "CATALOGO", "TITULO");  // before a search by title
#pragma once

#include <QString>
#include <QStringList>

// The CREATE INDEX statements of the file of that name (Dorna.MDB, MUSICA.MDB).
QStringList SearchIndexes(const QString& fileName);

// Builds the index of a column a search reads, where the file lacks it; a
// column without one (a number, say) needs nothing. A file that cannot take
// the index (full, locked) is searched without it.
void EnsureSearchIndex(const QString& path, const QString& table, const QString& column);
