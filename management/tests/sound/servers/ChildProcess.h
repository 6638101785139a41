// A program run by a test: started with a few variables of its own in its
// environment and its output sent to a file, ended by its id.
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

#include <sys/types.h>

namespace soundtest {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // environment: "NAME=value" entries added to the test's own; output takes
    // stdout (stderr too when errors is empty). False with the reason in why.
    bool Start(const QStringList& command, const QStringList& environment, const QString& output, QString& why,
               const QString& errors = QString());
    bool Running();
    // SIGTERM, then SIGKILL after bound; true when it ended by the first.
    bool Stop(std::chrono::milliseconds bound = std::chrono::seconds(5));

    // Runs a command to its end (killed after bound); its exit code, -1 when
    // it could not run or did not end.
    static int Run(const QStringList& command, const QStringList& environment, std::chrono::milliseconds bound,
                   QString* output = nullptr);

private:
    pid_t pid_ = -1;
};

// Where a program of PATH is; empty when it is not installed.
QString Installed(const QString& program);

}  // namespace soundtest
