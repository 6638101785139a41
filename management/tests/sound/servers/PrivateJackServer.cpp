/*
 * Runs a JACK server named after this process's id, one at a time per machine: the constructor
 * blocks on an exclusive flock of a shared temp file, which is released when the destructor closes
 * it. Start launches jackd on the dummy driver and waits on jack_wait; the destructor stops it,
 * unsets the name and deletes semaphores left under it.
 */
#include "PrivateJackServer.h"

#include <QDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace soundtest {

namespace {
// Bounds each helper tool's run; Start doubles it for jack_wait so that the tool's own ten-second
// timeout ends first.
constexpr std::chrono::seconds kAnswerBound{10};
}

PrivateJackServer::PrivateJackServer(const QString& folder)
    : machineLock_(open(QDir::temp().filePath("varnook-test-jack.lock").toLocal8Bit().constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC, 0666)),
      folder_(folder), name_(QString("varnook-test-%1").arg(getpid()))
{
    // Waits for another test's server to end; the lock goes with the process if it dies.
    if (machineLock_ >= 0)
        while (flock(machineLock_, LOCK_EX) != 0 && errno == EINTR) {}
}

PrivateJackServer::~PrivateJackServer()
{
    Stop();
    qunsetenv("JACK_DEFAULT_SERVER");
    // Clients that never closed (one whose server went away) leave their semaphores.
    QDir shm("/dev/shm");
    for (const QString& left : shm.entryList({"jack_sem.*_" + name_ + "_*"}, QDir::Files | QDir::System))
        shm.remove(left);
    if (machineLock_ >= 0)
        close(machineLock_);
}

bool PrivateJackServer::Start(QString& why)
{
    const QString log = QDir(folder_).filePath("jackd.log");
    if (!QDir().mkpath(folder_)) {
        why = "cannot make the folder " + folder_;
        return false;
    }
    if (!server_.Start({"jackd", "--no-realtime", "-n", name_, "-d", "dummy", "-r", "44100", "-p", "512"},
                       ClientEnvironment(), log, why))
        return false;
    // Copied into this process's own environment so that clients the test opens in-process find
    // this server.
    for (const QString& entry : ClientEnvironment())
        qputenv(entry.section('=', 0, 0).toLocal8Bit(), entry.section('=', 1).toLocal8Bit());
    if (ChildProcess::Run({"jack_wait", "-w", "-t", "10"}, ClientEnvironment(), kAnswerBound + kAnswerBound) != 0) {
        why = "the JACK server did not answer; its log is " + log;
        return false;
    }
    return true;
}

bool PrivateJackServer::Stop()
{
    return server_.Stop();
}

QStringList PrivateJackServer::ClientEnvironment() const
{
    // JACK_NO_START_SERVER keeps a client from starting a server of its own when this one does not
    // answer.
    return {"JACK_DEFAULT_SERVER=" + name_, "JACK_NO_START_SERVER=1"};
}

QStringList PrivateJackServer::Ports() const
{
    QString listed;
    ChildProcess::Run({"jack_lsp"}, ClientEnvironment(), kAnswerBound, &listed);
    return listed.split('\n', Qt::SkipEmptyParts);
}

}  // namespace soundtest
