// jet::CauseOfSystemError(error, path): why a call of the system on path
// failed, said in the program's language as the end of a sentence that names
// the file or folder at fault, never as a bare number: "la carpeta «/srv»
// está en un disco de solo lectura", "«/srv/datos» es un enlace que forma un
// círculo con otros enlaces".
//
//   if (::mkdir(name, 0777) != 0)
//       throw jet::Error("No se puede crear la carpeta «" + path + "»: " + jet::CauseOfSystemError(errno, path) + ".");
//
// error is the errno value the call left; the causes that lie on the way to
// path (a folder that is missing or cannot be entered, a link that leads
// nowhere) are looked for on the disk as it is now.
#pragma once

#include <QString>

namespace jet {

QString CauseOfSystemError(int error, const QString& path);

}  // namespace jet
