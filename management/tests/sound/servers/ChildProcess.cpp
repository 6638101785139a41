/*
 * Runs test programs with posix_spawn, with stdin from /dev/null, stdout and stderr in files, and
 * the test's own environment with a few entries replaced. Start records the child's id in pid_; -1
 * means there is no child. Running and Stop reap the child and clear pid_, and the destructor
 * calls Stop, so a child still running when its object goes away is ended. Run wraps Start and a
 * bounded wait for commands that run to their end.
 */
#include "ChildProcess.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace soundtest {

namespace {

// Strings that live as long as the spawn needs them.
struct Arguments {
    // pointers holds addresses into texts, so call Terminated only after the last Add.
    std::vector<QByteArray> texts;
    std::vector<char*> pointers;

    void Add(const QByteArray& text) { texts.push_back(text); }
    // Rebuilt on each call and ended with a null pointer, as the argument and environment lists of
    // posix_spawn require.
    char** Terminated()
    {
        pointers.clear();
        for (QByteArray& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers.data();
    }
};

// The test's environment with the given entries put over it.
Arguments EnvironmentWith(const QStringList& environment)
{
    Arguments merged;
    QList<QByteArray> names;
    for (const QString& entry : environment)
        names.push_back(entry.section('=', 0, 0).toLocal8Bit() + '=');
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const QByteArray text(*variable);
        bool replaced = false;
        for (const QByteArray& name : names)
            replaced = replaced || text.startsWith(name);
        if (!replaced)
            merged.Add(text);
    }
    // The overrides are added after the kept variables.
    for (const QString& entry : environment)
        merged.Add(entry.toLocal8Bit());
    return merged;
}

// Waits for the child up to bound; true when it ended, with its status.
bool Reap(pid_t pid, std::chrono::milliseconds bound, int& status)
{
    const auto until = std::chrono::steady_clock::now() + bound;
    for (;;) {
        // An error from waitpid, such as a child already reaped, counts as ended, so the loop
        // never waits the whole bound for a child that is gone.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || done < 0)
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

bool ChildProcess::Start(const QStringList& command, const QStringList& environment, const QString& output,
                         QString& why, const QString& errors)
{
    // posix_spawn does not search PATH, so the program's full path from Installed is what is run;
    // when it is missing the caller gets a reason and can skip.
    const QString program = Installed(command.first());
    if (program.isEmpty()) {
        why = command.first() + " is not installed (scripts/install-deps.sh tests installs it)";
        return false;
    }
    Arguments arguments;
    arguments.Add(QFile::encodeName(program));
    for (qsizetype i = 1; i < command.size(); ++i)
        arguments.Add(command[i].toLocal8Bit());
    Arguments variables = EnvironmentWith(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray out = QFile::encodeName(output);
    const QByteArray err = QFile::encodeName(errors.isEmpty() ? output : errors);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The file actions run in order, so stderr is duplicated from stdout only after stdout has
    // been opened on the output file.
    if (errors.isEmpty()) {
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    // posix_spawn returns an error number instead of setting errno; any nonzero value means no
    // child.
    const int failed = posix_spawn(&pid_, arguments.texts[0].constData(), &actions, nullptr, arguments.Terminated(),
                                   variables.Terminated());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid_ = -1;
        why = "cannot run " + program;
        return false;
    }
    return true;
}

bool ChildProcess::Running()
{
    int status = 0;
    // Reaping an ended child here clears pid_, so a later Stop never signals an id the system may
    // have given to another process.
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_)
        pid_ = -1;
    return pid_ > 0;
}

bool ChildProcess::Stop(std::chrono::milliseconds bound)
{
    if (pid_ <= 0)
        return true;
    int status = 0;
    kill(pid_, SIGTERM);
    // Returns true only when SIGTERM ended it within bound; after SIGKILL the reap waits at most 5
    // s, and pid_ is cleared either way.
    bool ended = Reap(pid_, bound, status);
    if (!ended) {
        kill(pid_, SIGKILL);
        Reap(pid_, std::chrono::seconds(5), status);
    }
    pid_ = -1;
    return ended;
}

int ChildProcess::Run(const QStringList& command, const QStringList& environment, std::chrono::milliseconds bound,
                      QString* output)
{
    // The child opens the file by name with O_TRUNC, and this handle, still at offset 0, reads
    // what the child wrote once it has ended.
    QTemporaryFile file;
    if (!file.open())
        return -1;
    ChildProcess child;
    QString why;
    if (!child.Start(command, environment, file.fileName(), why))
        return -1;
    int status = 0;
    const bool ended = Reap(child.pid_, bound, status);
    // On time-out the child object's destructor calls Stop, which sends SIGTERM and then SIGKILL.
    if (!ended)
        return -1;
    // Already reaped, so the destructor's Stop must not signal it again.
    child.pid_ = -1;
    if (output != nullptr)
        *output = QString::fromLocal8Bit(file.readAll());
    // A child ended by a signal gives -1 as well.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QString Installed(const QString& program)
{
    return QStandardPaths::findExecutable(program);
}

}  // namespace soundtest
