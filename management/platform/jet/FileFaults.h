// Why a database file could not be read, written or made, said in the
// program's language as the end of a sentence that names the file or folder
// at fault: "el disco está lleno", "la carpeta «/srv/datos» es de solo
// lectura". The start and the statements of the forms name a file's faults
// in these words.
//
//   throw Error("No se puede leer la base de datos «" + path + "»: " + CauseOfSqliteError(file, handle, code, waited) +
//   ".");
#pragma once

#include "jet/SystemError.h"

#include <QString>
#include <chrono>
#include <sys/types.h>

struct sqlite3;

namespace jet {
class Error;
}

namespace jet::detail {

enum class Access { Read, Write };

// What keeps this program from reading (or writing) path now, a file or a
// folder; empty when nothing does. A folder is written by making files in it.
QString AccessFault(const QString& path, Access access);

// What keeps this program from writing the database file now, with the log,
// index and journal beside it (and the folder, where one of the first two
// would have to be made); empty when nothing does.
QString WriteFault(const QString& file);

// code is the extended result code of the call that failed on handle (which
// may be null when the file could not be opened at all); file, the database
// file the call worked on; waited, how long that call waited for another
// program's lock.
QString CauseOfSqliteError(const QString& file, sqlite3* handle, int code, std::chrono::milliseconds waited);

// A fault of the file or the disk, not of the statement: whatever the form
// does with it, nothing of the action can be written.
bool IsStorageFault(int code);

// What stands at a path that is no plain file, as said after "es": "una carpeta".
QString KindOf(mode_t mode);

// "No se puede leer la base de datos «path»: cause."
Error Unreadable(const QString& path, const QString& cause);

// Throws, naming path and the cause, unless path names a plain file (or a
// link to one): a named pipe would block whoever opens it, and whatever
// stands at the name is never replaced.
void RequirePlainFile(const QString& path);

// Another program put another file where the database was, or took it away,
// while this program had it open.
QString ReplacedProblem(const QString& file);

}  // namespace jet::detail
