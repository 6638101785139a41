#include "MonitorRecording.h"

#include <QFile>

#include <cstring>
#include <thread>

namespace soundtest {

bool MonitorRecording::Start(const PrivatePulseServer& server, const QString& file, QString& why)
{
    file_ = file;
    // A short fragment, so that what the sink played is written out as it plays.
    const QStringList command = {"parec",
                                 "-d",
                                 server.Monitor(),
                                 "--raw",
                                 "--format=float32le",
                                 QString("--rate=%1").arg(PrivatePulseServer::kRate),
                                 "--channels=2",
                                 "--latency-msec=20"};
    if (!recorder_.Start(command, server.ClientEnvironment(), file, why, file + ".log"))
        return false;
    // Recording once the monitor sends its first bytes, which it does from the start, in silence.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (QFile(file).size() == 0) {
        if (!recorder_.Running() || std::chrono::steady_clock::now() > until) {
            // The test's folder goes with the test: its messages are given here.
            QFile log(file + ".log");
            why = "parec recorded nothing: "
                  + (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : "no messages");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<float> MonitorRecording::Stop()
{
    recorder_.Stop();
    QFile file(file_);
    std::vector<float> frames;
    if (!file.open(QIODevice::ReadOnly))
        return frames;
    const QByteArray bytes = file.readAll();
    frames.resize(static_cast<std::size_t>(bytes.size()) / sizeof(float) / 2 * 2);
    std::memcpy(frames.data(), bytes.constData(), frames.size() * sizeof(float));
    return frames;
}

}  // namespace soundtest
