// A JACK server of one test's own on the dummy driver, under a name no other
// test uses; the test process's clients reach it while it lives. JACK names
// a client's socket after the client alone (/dev/shm/jack_<client>_<uid>_0),
// whatever its server, so two tests' clients of one name (jack_wait's, the
// sound library's) would take each other's socket: one test at a time has a
// JACK server, the others wait for it.
#pragma once

#include "ChildProcess.h"

#include <QString>
#include <QStringList>

namespace soundtest {

class PrivateJackServer {
public:
    // folder, made when missing, holds the server's log.
    explicit PrivateJackServer(const QString& folder);
    ~PrivateJackServer();

    bool Start(QString& why);
    // Ends it as a server that is shut down; false when it had to be killed.
    bool Stop();

    QStringList ClientEnvironment() const;
    // The ports of its clients, as "client:port".
    QStringList Ports() const;

private:
    int turn_ = -1;  // the lock on the machine's test JACK server, held while this one lives
    QString folder_;
    QString name_;
    ChildProcess server_;
};

}  // namespace soundtest
