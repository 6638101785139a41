// A PulseAudio daemon of one test's own, with a null sink: its socket, its
// state and its log lie in the test's folder, and nothing of the machine's
// own sound set-up is read or changed. While it lives, the test process
// reaches it (ALSA's default device included, through ALSA's pulse plugin).
#pragma once

#include "ChildProcess.h"

#include <QString>
#include <QStringList>

namespace soundtest {

class PrivatePulseServer {
public:
    static constexpr int kRate = 44100;

    // folder, made when missing, holds the server's files.
    explicit PrivatePulseServer(const QString& folder);
    ~PrivatePulseServer();

    // Starts the daemon and waits until it answers; false with the reason.
    bool Start(QString& why);
    // Ends it, as a server that goes away.
    void Stop();

    // What a client of it needs in its environment.
    QStringList ClientEnvironment() const;
    // The null sink's monitor, to record what the sink plays.
    QString Monitor() const { return sink_ + ".monitor"; }
    // The streams playing into the sink now.
    int SinkInputs() const;

private:
    QString folder_;
    QString sink_;
    ChildProcess daemon_;
};

}  // namespace soundtest
