/*
 * Runs a PulseAudio daemon whose home, runtime folder, socket and log all lie in the given folder,
 * with a null sink named after this process's id. Start makes the folders, launches the daemon,
 * copies ClientEnvironment into this process so in-process clients reach it, then polls pactl
 * until it answers; SinkInputs queries it the same way. The destructor stops the daemon and unsets
 * the two variables Start set.
 */
#include "PrivatePulseServer.h"

#include <QDir>

#include <thread>

#include <unistd.h>

namespace soundtest {

namespace {
constexpr std::chrono::seconds kAnswerBound{10};
}

PrivatePulseServer::PrivatePulseServer(const QString& folder)
    : folder_(folder), sink_(QString("varnook_test_%1").arg(getpid()))
{
}

PrivatePulseServer::~PrivatePulseServer()
{
    Stop();
    qunsetenv("PULSE_SERVER");
    qunsetenv("PULSE_COOKIE");
}

bool PrivatePulseServer::Start(QString& why)
{
    QDir folder(folder_);
    if (!folder.mkpath("home") || !folder.mkpath("run")) {
        why = "cannot make the server's folders in " + folder_;
        return false;
    }
    // -n: none of the machine's default.pa; a user daemon although the tests run as root. Without
    // memfd: Debian 12's daemon now and then aborts (an assertion in memblock.c) as a client that
    // sent it memfd blocks goes while the monitor is recorded; POSIX shared memory does not.
    const QStringList command = {
        "pulseaudio",
        "-n",
        "--daemonize=no",
        "--exit-idle-time=-1",
        "--use-pid-file=no",
        "--system=no",
        "--enable-memfd=no",
        "--log-target=stderr",
        "-L",
        QString("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(folder.filePath("native")),
        "-L",
        QString("module-null-sink sink_name=%1 rate=%2 channels=2 format=float32le").arg(sink_).arg(kRate),
    };
    // HOME and XDG_RUNTIME_DIR point into the test's folder, so the daemon's state and runtime
    // files are made there and not in the user's own.
    const QStringList environment = {"HOME=" + folder.filePath("home"), "XDG_RUNTIME_DIR=" + folder.filePath("run")};
    if (!daemon_.Start(command, environment, folder.filePath("pulseaudio.log"), why))
        return false;
    for (const QString& entry : ClientEnvironment())
        qputenv(entry.section('=', 0, 0).toLocal8Bit(), entry.section('=', 1).toLocal8Bit());
    const auto until = std::chrono::steady_clock::now() + kAnswerBound;
    // Polled every 50 ms; a dead daemon fails at once, and since each pactl is itself bounded, the
    // wait lasts at most about twice kAnswerBound.
    while (ChildProcess::Run({"pactl", "info"}, ClientEnvironment(), kAnswerBound) != 0) {
        if (!daemon_.Running() || std::chrono::steady_clock::now() > until) {
            why = "the PulseAudio daemon did not answer; its log is " + folder.filePath("pulseaudio.log");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

void PrivatePulseServer::Stop()
{
    daemon_.Stop();
}

QStringList PrivatePulseServer::ClientEnvironment() const
{
    const QDir folder(folder_);
    return {"PULSE_SERVER=unix:" + folder.filePath("native"), "PULSE_COOKIE=" + folder.filePath("cookie")};
}

int PrivatePulseServer::SinkInputs() const
{
    QString listed;
    // -1 tells a failed query apart from zero streams; otherwise each nonempty line of the short
    // listing is one sink input.
    if (ChildProcess::Run({"pactl", "list", "short", "sink-inputs"}, ClientEnvironment(), kAnswerBound, &listed) != 0)
        return -1;
    return static_cast<int>(listed.split('\n', Qt::SkipEmptyParts).size());
}

}  // namespace soundtest
