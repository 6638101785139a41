// jet::DBEngine(): the one database engine of the process, created on first use.
//
//   jet::Database db = jet::DBEngine().OpenDatabase(folder + "/Dorna.MDB");
//
// OpenDatabase opens an existing file only (a missing file is a jet::Error
// naming the path); the file name is matched without regard to case and "\"
// is taken as a folder separator. A file that another program holds locked is
// waited for, up to LockWait() (10 s), before the statement fails; whoever
// watches lock waits is told meanwhile, so that the user sees that the
// program waits. CreateDatabase makes a new empty file and refuses one that
// exists.
//
// Every write first makes sure that it can go where it is meant to: the
// path still names the very file (device and inode) that was opened, and
// the file can be written now. Otherwise nothing is written and the error
// says why: another program replaced or took away the file (it is never
// opened again while this program holds the one it replaced: both would
// share the log beside them), or the file, its disk or its folder is
// read-only. A file opened while it could not be written is opened anew for
// the first write once it can; one in write-ahead-log mode is not opened at
// all then when its log or index is missing, which SQLite would make
// read-only as well.
#pragma once

#include "jet/Database.h"

#include <QString>
#include <atomic>
#include <chrono>

namespace jet {

// Told on the waiting thread while a statement waits for another program to
// release a file: once when the wait starts, every few hundredths of a second
// while it goes on, and once when it is over (the file released or given up).
class LockWaitObserver {
public:
    virtual void LockWaitStarted(const QString& path) = 0;
    virtual void LockWaitGoesOn(const QString& path, std::chrono::milliseconds waited) = 0;
    virtual void LockWaitEnded() = 0;

protected:
    ~LockWaitObserver() = default;
};

class Engine {
public:
    Database OpenDatabase(const QString& path);
    Database CreateDatabase(const QString& path);

    std::chrono::milliseconds LockWait() const { return lockWait_; }
    void LockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

    LockWaitObserver* LockWaitWatcher() const { return lockWaitWatcher_; }
    // nullptr: nobody is told.
    void WatchLockWaits(LockWaitObserver* observer) { lockWaitWatcher_ = observer; }

    // Whether the last of this program's connections to a file, closing,
    // copies the changes its log holds into the file and takes the log away,
    // as usual. A start that may still be given up turns it off, so that
    // giving up changes no file.
    bool CopiesLogsOnClose() const { return copiesLogsOnClose_; }
    void CopiesLogsOnClose(bool copies) { copiesLogsOnClose_ = copies; }

private:
    std::chrono::milliseconds lockWait_{10000};
    LockWaitObserver* lockWaitWatcher_ = nullptr;
    std::atomic<bool> copiesLogsOnClose_ = true;
};

Engine& DBEngine();

}  // namespace jet
