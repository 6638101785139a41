#include "jet/FilesAsFound.h"

#include "SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <sqlite3.h>

namespace jet {

namespace {

using detail::SqliteFile;

bool HoldsNoRow(SqliteFile& file)
{
    const QStringList tables = file.Tables();
    for (const QString& table : tables)
        if (file.HasRow(SqliteFile::FirstRowOf(table)))
            return false;
    return true;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The log's header: its page size and the two salts that every frame of the
// log as it stands now repeats (a frame of an earlier round of the log has
// others).
constexpr qint64 logHeaderSize = 32;
constexpr qint64 frameHeaderSize = 24;

// Whether a change was committed in a frame of the log that reaches past
// offset.
bool CommitsPast(const QByteArray& log, qint64 offset)
{
    if (log.size() < logHeaderSize)
        return false;
    const auto word = [&log](qint64 at) { return qFromBigEndian<quint32>(log.constData() + at); };
    const qint64 frameSize = frameHeaderSize + word(8);
    // Frames follow the header one after another, whole.
    const qint64 first = logHeaderSize + std::max<qint64>(0, offset - logHeaderSize) / frameSize * frameSize;
    for (qint64 frame = first; frame + frameHeaderSize <= log.size(); frame += frameSize) {
        const bool ofThisRound = word(frame + 8) == word(16) && word(frame + 12) == word(20);
        // A frame that ends a transaction holds the size of the file after it.
        if (ofThisRound && word(frame + 4) != 0)
            return true;
    }
    return false;
}

}  // namespace

FilesAsFound::FilesAsFound(const QString& path) : path_(SqliteFile::FileBehind(path))
{
    const QFileInfo file(path_);
    file_ = file.exists();
    emptyFile_ = file_ && file.size() == 0;
    const QFileInfo log(path_ + QStringLiteral("-wal"));
    log_ = log.exists();
    logSize_ = log.size();
    index_ = QFileInfo::exists(path_ + QStringLiteral("-shm"));
    if (index_)
        indexBytes_ = Bytes(path_ + QStringLiteral("-shm"));
}

void FilesAsFound::TakeAwayWhatWasMade() const noexcept
{
    const QString log = path_ + QStringLiteral("-wal");
    const QString index = path_ + QStringLiteral("-shm");
    try {
        const QFileInfo file(path_);
        const bool madeFile = fileMade_ && !file_ && file.exists();
        const bool filledFile = fileMade_ && emptyFile_ && file.size() > 0;
        const bool madeLog = !log_ && QFileInfo::exists(log);
        const bool madeIndex = !index_ && QFileInfo::exists(index);
        const bool logGrew = log_ && QFileInfo(log).size() > logSize_;
        const bool indexChanged = index_ && Bytes(index) != indexBytes_;
        if (!madeFile && !filledFile && !madeLog && !madeIndex && !logGrew && !indexChanged)
            return;
        if (!file.exists()) {
            // Nothing can read what lies beside a file that is not there.
            if (madeIndex)
                QFile::remove(index);
            if (madeLog && QFileInfo(log).size() == 0)
                QFile::remove(log);
            return;
        }
        SqliteFile sqlite = SqliteFile::Open(path_, SQLITE_OPEN_READWRITE, detail::LockWaits::No);
        if (log_)
            sqlite3_db_config(sqlite.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Taken before the file is first read, the exclusive lock keeps the
        // log's index in this program's memory, and it is held until the
        // file is closed: while it is, no other program has the file open or
        // can open it.
        sqlite.Execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        sqlite.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
        if (madeIndex)
            QFile::remove(index);
        // An index is rebuilt from its log by the next program to open the
        // file alone, whatever it holds: put back as it was, it changes nothing.
        if (indexChanged) {
            QFile found(index);
            if (found.open(QIODevice::WriteOnly | QIODevice::Truncate))
                found.write(indexBytes_);
        }
        // What the work given up wrote after the log as it was, it never
        // committed; another program's change would stay.
        if (logGrew && !CommitsPast(Bytes(log), logSize_))
            QFile::resize(log, logSize_);
        if ((madeFile || filledFile) && HoldsNoRow(sqlite)) {
            if (madeFile) {
                // Its log goes with it: SQLite leaves the log of a file gone.
                QFile::remove(path_);
                if (!log_)
                    QFile::remove(log);
            } else {
                QFile::resize(path_, 0);
            }
        }
        sqlite.Execute(QStringLiteral("ROLLBACK"));
        // Closing it takes away the log SQLite made, once no page is left in it.
    } catch (...) {
        // What another program holds, or what cannot be read, stays: none of
        // it keeps a later start from working.
    }
}

}  // namespace jet
