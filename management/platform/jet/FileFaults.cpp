/*
 * Turns system error numbers and SQLite result codes met on a database into Spanish causes a user
 * can act on, and checks that a path names a plain file. CauseOfSystemError is the core: for a
 * path missing or denied, it first walks the folders from the root down (FaultOnTheWay) so the
 * first folder that blocks the way is named, and only then judges the path itself. AccessFault and
 * WriteFault use access() to find what may not be read or written among the file, its -wal, -shm
 * and -journal companions and its folder. CauseOfSqliteError uses them and the system error SQLite
 * kept to name the real cause. Unreadable and RequirePlainFile wrap causes into thrown Errors.
 */
#include "FileFaults.h"

#include "jet/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jet {

namespace {

QByteArray Name(const QString& path)
{
    // The bytes the system calls expect for this path, in Qt's encoding for file names.
    return QFile::encodeName(path);
}

QString Absolute(const QString& path)
{
    // Relative paths are taken from the current folder, and cleanPath drops "." and ".." parts and
    // doubled separators, so the parent found from it is a real folder.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString FolderOf(const QString& path)
{
    return QFileInfo(Absolute(path)).path();
}

bool IsFolder(const QString& path)
{
    struct stat entry {};
    // stat follows links, so a link to a folder counts as a folder; any failure of stat gives
    // false.
    return ::stat(Name(path).constData(), &entry) == 0 && S_ISDIR(entry.st_mode);
}

bool Allowed(const QString& path, int mode)
{
    // On failure access leaves errno set, and several callers read errno right after this call.
    return ::access(Name(path).constData(), mode) == 0;
}

// "el archivo «x»", "la carpeta «x»", or "«x»" for anything else or nothing.
QString Named(const QString& path)
{
    struct stat entry {};
    // When stat fails, as for a link to nothing, the name is given bare, in quotes.
    if (::stat(Name(path).constData(), &entry) == 0) {
        if (S_ISDIR(entry.st_mode))
            return QStringLiteral("la carpeta «%1»").arg(path);
        if (S_ISREG(entry.st_mode))
            return QStringLiteral("el archivo «%1»").arg(path);
    }
    return QStringLiteral("«%1»").arg(path);
}

QString NameTooLong(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // NAME_MAX bounds one name in bytes, so the encoded length is compared: a last name over it is
    // blamed alone, otherwise the whole path is.
    if (Name(name).size() > NAME_MAX)
        return QStringLiteral("el nombre «%1» es demasiado largo").arg(name);
    return QStringLiteral("el camino «%1» es demasiado largo").arg(path);
}

// Why path, which the system did not find (error ENOENT, ELOOP or
// ENAMETOOLONG), is not there.
QString NotThere(int error, const QString& path, bool folder)
{
    if (error == ENAMETOOLONG)
        return NameTooLong(path);
    if (error == ELOOP)
        return QStringLiteral("«%1» es un enlace que forma un círculo con otros enlaces").arg(path);
    // lstat does not follow links: what it finds, when the earlier call found nothing, is either a
    // link to nothing or something that appeared after that call.
    struct stat entry {};
    if (::lstat(Name(path).constData(), &entry) == 0) {
        if (S_ISLNK(entry.st_mode))
            return QStringLiteral("«%1» es un enlace a «%2», que no existe").arg(path, QFile::symLinkTarget(path));
        return QStringLiteral("«%1» no estaba en ese momento").arg(path);
    }
    return (folder ? QStringLiteral("la carpeta «%1» no existe") : QStringLiteral("«%1» no existe")).arg(path);
}

// The folders from the top down to the one path lies in.
QStringList FoldersAbove(const QString& path)
{
    QStringList folders;
    // Starts at the folder of the absolute path and climbs until a folder is its own parent, the
    // root; prepending keeps the root first, so "/home/a/db" gives "/", "/home", "/home/a".
    for (QString folder = FolderOf(path);; folder = QFileInfo(folder).path()) {
        folders.prepend(folder);
        if (QFileInfo(folder).path() == folder)
            return folders;
    }
}

// What keeps the folder path lies in from being reached: a folder above it
// that is missing, is no folder or cannot be entered, a link on the way that
// leads nowhere or in a circle, a name too long; empty when it can be reached.
QString FaultOnTheWay(const QString& path)
{
    for (const QString& folder : FoldersAbove(path)) {
        struct stat entry {};
        // Errors other than missing, circular or too long are not explained here: the empty result
        // lets the caller fall back to its own cause.
        if (::stat(Name(folder).constData(), &entry) != 0) {
            const int error = errno;
            if (error == ENOENT || error == ELOOP || error == ENAMETOOLONG)
                return NotThere(error, folder, true);
            return {};
        }
        if (!S_ISDIR(entry.st_mode))
            return QStringLiteral("«%1» no es una carpeta").arg(folder);
        // Only EACCES counts as refused entry; another failure of access passes to the next
        // folder.
        if (!Allowed(folder, X_OK) && errno == EACCES)
            return QStringLiteral("no hay permiso para entrar en la carpeta «%1»").arg(folder);
    }
    return {};
}

// Why the system denied this program what it asked of path, which it can reach.
QString Denied(const QString& path)
{
    // Enter, read and write are checked in that order, and the first one missing is named.
    if (IsFolder(path)) {
        if (!Allowed(path, X_OK))
            return QStringLiteral("no hay permiso para entrar en la carpeta «%1»").arg(path);
        if (!Allowed(path, R_OK))
            return QStringLiteral("no hay permiso para leer la carpeta «%1»").arg(path);
        if (!Allowed(path, W_OK))
            return QStringLiteral("la carpeta «%1» es de solo lectura").arg(path);
    } else if (QFileInfo::exists(path)) {
        if (!Allowed(path, R_OK))
            return QStringLiteral("no hay permiso para leer «%1»").arg(path);
        if (!Allowed(path, W_OK))
            return QStringLiteral("el archivo «%1» es de solo lectura").arg(path);
    } else if (!Allowed(FolderOf(path), W_OK | X_OK) && errno == EACCES) {
        // What is not there would be made in its folder.
        return QStringLiteral("la carpeta «%1» es de solo lectura").arg(FolderOf(path));
    }
    // Reached when every check passes, as when the refusal comes from something access does not
    // test.
    return QStringLiteral("no hay permiso para usar «%1»").arg(path);
}

QString ReadOnlyDisk(const QString& path)
{
    if (QFileInfo::exists(path))
        return Named(path) + QStringLiteral(" está en un disco de solo lectura");
    return QStringLiteral("la carpeta «%1» está en un disco de solo lectura").arg(FolderOf(path));
}

}  // namespace

QString CauseOfSystemError(int error, const QString& path)
{
    switch (error) {
    case ENOENT:
    case ELOOP:
    case ENAMETOOLONG:
    case ENOTDIR: {
        // A folder on the way that cannot be reached comes first, since the path itself cannot be
        // judged until its folders are reached.
        const QString onTheWay = FaultOnTheWay(path);
        if (!onTheWay.isEmpty())
            return onTheWay;
        // Every folder above is reachable, so the fault lies in the last part of the path.
        if (error == ENOTDIR)
            return QStringLiteral("una parte del camino «%1» no es una carpeta").arg(path);
        return NotThere(error, path, false);
    }
    case EACCES:
    case EPERM: {
        const QString onTheWay = FaultOnTheWay(path);
        return onTheWay.isEmpty() ? Denied(path) : onTheWay;
    }
    case EROFS: return ReadOnlyDisk(path);
    case ENOSPC: return QStringLiteral("el disco está lleno");
    case EDQUOT: return QStringLiteral("se ha llenado la cuota de disco del usuario");
    case EFBIG: return Named(path) + QStringLiteral(" ha llegado al mayor tamaño que admite el disco");
    case EMFILE: return QStringLiteral("el programa tiene abiertos todos los archivos que el sistema le deja abrir");
    case ENFILE: return QStringLiteral("el sistema tiene abiertos todos los archivos que admite");
    case ENOMEM: return QStringLiteral("no queda memoria");
    case EIO: return QStringLiteral("el disco falla al leer o escribir %1").arg(Named(path));
    case EISDIR: return QStringLiteral("«%1» es una carpeta").arg(path);
    case EEXIST: return QStringLiteral("ya hay algo llamado «%1»").arg(path);
    case ENOTEMPTY: return QStringLiteral("la carpeta «%1» no está vacía").arg(path);
    case EMLINK: return QStringLiteral("la carpeta «%1» no admite más entradas").arg(FolderOf(path));
    case EBUSY:
    case ETXTBSY: return QStringLiteral("el sistema está usando %1").arg(Named(path));
    case ENOLCK:
        return QStringLiteral("no se puede bloquear %1: el sistema no tiene más bloqueos o el disco no los admite")
            .arg(Named(path));
    case EINVAL:
    case ENOSYS:
    case EOPNOTSUPP: return QStringLiteral("el disco donde está «%1» no admite lo que se le pide").arg(path);
    case EXDEV: return QStringLiteral("«%1» está en otro disco").arg(path);
    case ENXIO:
    case ENODEV: return QStringLiteral("«%1» es un dispositivo que no está disponible").arg(path);
    case EOVERFLOW: return QStringLiteral("%1 es demasiado grande para el programa").arg(Named(path));
    case ESTALE:
    case ETIMEDOUT:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ECONNREFUSED: return QStringLiteral("el disco de red donde está «%1» no responde").arg(path);
    case EAGAIN: return QStringLiteral("el sistema no puede hacerlo ahora con «%1»").arg(path);
    case EINTR: return QStringLiteral("el sistema interrumpió lo que se hacía con «%1»").arg(path);
    default:
        // Rare enough to have no words of its own: the system's name for it.
        if (const char* name = ::strerrorname_np(error))
            return QStringLiteral("el sistema no lo permite con «%1» (%2)").arg(path, QString::fromLatin1(name));
        return QStringLiteral("el sistema no lo permite con «%1»").arg(path);
    }
}

namespace detail {

QString AccessFault(const QString& path, Access access)
{
    // Using a folder means entering it, so folders need X_OK besides the read or write right; the
    // result is empty when access allows it all.
    const int mode = (access == Access::Read ? R_OK : W_OK) | (IsFolder(path) ? X_OK : 0);
    if (Allowed(path, mode))
        return {};
    return CauseOfSystemError(errno, path);
}

// Looks for the first thing SQLite would be refused when writing: the file itself, then each
// companion that exists, and the folder only when a companion may have to be made in it; empty
// when nothing is refused.
QString WriteFault(const QString& file)
{
    for (const Access access : {Access::Read, Access::Write})
        if (const QString fault = AccessFault(file, access); !fault.isEmpty())
            return fault;
    bool besideMade = false;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString beside = file + QLatin1String(suffix);
        if (!QFileInfo::exists(beside)) {
            // A missing -wal or -shm may have to be made in the folder, a missing -journal does
            // not count; so with -wal there and -shm missing the folder is checked, and with both
            // there it is not.
            besideMade = besideMade || std::strcmp(suffix, "-journal") != 0;
            continue;
        }
        for (const Access access : {Access::Read, Access::Write})
            if (const QString fault = AccessFault(beside, access); !fault.isEmpty())
                return fault;
    }
    return besideMade ? AccessFault(FolderOf(file), Access::Write) : QString();
}

namespace {

// "10", "0,3": whole seconds, or tenths under ten seconds.
QString Seconds(std::chrono::milliseconds waited)
{
    // Examples: 300 ms gives "0,3", 2500 gives "2,5", 3000 gives "3", 12400 gives "12"; the comma
    // is the Spanish decimal sign.
    const double seconds = double(waited.count()) / 1000;
    if (waited.count() % 1000 == 0 || seconds >= 10)
        return QString::number(qRound(seconds));
    return QString::number(seconds, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A system error that may come of what the disk, the files or the folder
// allow, whichever file SQLite was working on.
bool OfAccess(int system)
{
    return system == EACCES || system == EPERM || system == EROFS || system == ENOENT;
}

QString ReplacedCause(const QString& file)
{
    return QStringLiteral(
               "otro programa ha sustituido o quitado el archivo «%1» mientras este programa lo tenía abierto")
        .arg(file);
}

// A system error met on one of the files of a database, which SQLite does
// not name.
QString CauseOfErrorOnTheFiles(const QString& file, int system)
{
    // ENOENT while the database file itself exists means one of its companions is the file that
    // went missing.
    if (system == ENOENT && QFileInfo::exists(file))
        return QStringLiteral("ha desaparecido uno de los archivos que la acompañan («%1-wal», «%1-shm»)").arg(file);
    return CauseOfSystemError(system, file);
}

}  // namespace

QString CauseOfSqliteError(const QString& file, sqlite3* handle, int code, std::chrono::milliseconds waited)
{
    // For faults of the disk SQLite keeps what the system said.
    const int system = handle ? sqlite3_system_errno(handle) : 0;
    // Extended codes keep the primary code in the low byte, so SQLITE_IOERR_READ & 0xff is
    // SQLITE_IOERR and takes that branch.
    switch (code & 0xff) {
    case SQLITE_FULL: return CauseOfSystemError(ENOSPC, file);
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        // The error of the last call that failed need not be the cause: a
        // read-only disk fails the opening of an index that is not there.
        if ((code & 0xff) == SQLITE_CANTOPEN || OfAccess(system))
            if (const QString fault = WriteFault(file); !fault.isEmpty())
                return fault;
        // system is zero when there is no handle or SQLite recorded no system error.
        if (system != 0)
            return CauseOfErrorOnTheFiles(file, system);
        if ((code & 0xff) == SQLITE_IOERR)
            return CauseOfSystemError(EIO, file);
        return QStringLiteral("no se puede abrir «%1»").arg(file);
    case SQLITE_READONLY:
        // Compared whole, since these extended codes need their own words and not the generic
        // read-only one.
        if (code == SQLITE_READONLY_ROLLBACK)
            return QStringLiteral("quedó a medio modificar y, al ser de solo lectura, no se puede reparar");
        if (code == SQLITE_READONLY_DBMOVED)
            return ReplacedCause(file);
        // For other read-only failures, the first file or folder that cannot be written is named
        // when there is one.
        if (const QString fault = WriteFault(file); !fault.isEmpty())
            return fault;
        return QStringLiteral("se abrió solo para leer, cuando no se podía escribir en ella");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        if (const QString fault = WriteFault(file); !fault.isEmpty())
            return fault;
        return CauseOfSystemError(EACCES, file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // A zero wait means no waiting for the lock was done, so no time is given.
        if (waited.count() == 0)
            return QStringLiteral("otro programa la tiene bloqueada");
        return QStringLiteral("otro programa la tiene bloqueada y no la ha liberado en %1 segundos")
            .arg(Seconds(waited));
    case SQLITE_NOMEM: return CauseOfSystemError(ENOMEM, file);
    case SQLITE_CORRUPT: return QStringLiteral("está dañada");
    case SQLITE_NOTADB: return QStringLiteral("no es una base de datos");
    case SQLITE_PROTOCOL:
        return QStringLiteral("los bloqueos de «%1» no funcionan como deben (¿está en un disco de red?)").arg(file);
    case SQLITE_NOLFS: return QStringLiteral("el disco donde está «%1» no admite archivos tan grandes").arg(file);
    default:
        // Nothing the user can mend: SQLite's own words for whoever looks into it.
        return QStringLiteral("error %1 de SQLite (%2)")
            .arg(code)
            .arg(QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code)));
    }
}

// True for codes of the disk, the locks, memory and the state of the file, judged by the low byte
// as in CauseOfSqliteError.
bool IsStorageFault(int code)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS: return true;
    default: return false;
    }
}

QString KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("una carpeta");
    if (S_ISFIFO(mode))
        return QStringLiteral("una tubería con nombre (FIFO)");
    if (S_ISSOCK(mode))
        return QStringLiteral("un socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("un dispositivo");
    // Whatever the tests above do not name.
    return QStringLiteral("un archivo especial");
}

Error Unreadable(const QString& path, const QString& cause)
{
    // cause is a lower-case piece of a sentence; this puts it after the path and ends it with a
    // period.
    return Error(QStringLiteral("No se puede leer la base de datos «%1»: %2.").arg(path, cause));
}

void RequirePlainFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    // lstat first, so a link is seen as a link and not as what it leads to; a missing path whose
    // folders are all reachable gets the plain not-found message.
    if (::lstat(name.constData(), &entry) != 0) {
        const int error = errno;
        if (error == ENOENT && FaultOnTheWay(path).isEmpty())
            throw Error(QStringLiteral("No se encuentra el archivo de base de datos «%1».").arg(path));
        throw Unreadable(path, CauseOfSystemError(error, path));
    }
    if (S_ISLNK(entry.st_mode)) {
        const QString target = QFileInfo(path).symLinkTarget();
        struct stat file {};
        // stat follows the link; its failures are explained for the target, since that is what
        // could not be reached.
        if (::stat(name.constData(), &file) != 0) {
            const int error = errno;
            if (error == ELOOP)
                throw Error(QStringLiteral("«%1» es un enlace que no lleva a ningún archivo: forma un círculo con "
                                           "otros enlaces.")
                                .arg(path));
            if (error == ENOENT && FaultOnTheWay(target).isEmpty())
                throw Error(QStringLiteral("«%1» es un enlace a «%2», que no existe.").arg(path, target));
            throw Unreadable(path, CauseOfSystemError(error, target));
        }
        if (!S_ISREG(file.st_mode))
            throw Error(QStringLiteral("«%1» es un enlace a «%2», que es %3, no un archivo de base de datos.")
                            .arg(path, target, KindOf(file.st_mode)));
        return;
    }
    // Not a link and not a regular file: a folder, a FIFO, a socket or a device is refused by
    // kind.
    if (!S_ISREG(entry.st_mode))
        throw Error(QStringLiteral("«%1» es %2, no un archivo de base de datos.").arg(path, KindOf(entry.st_mode)));
}

QString ReplacedProblem(const QString& file)
{
    QString problem =
        ReplacedCause(file)
        + QStringLiteral(", y no se escribe nada en él. Cierre el formulario y vuelva a abrirlo para trabajar con "
                         "el archivo que hay ahora.");
    // The cause starts a sentence of its own here, so its first letter is made upper case.
    problem[0] = problem[0].toUpper();
    return problem;
}

}  // namespace detail

}  // namespace jet
