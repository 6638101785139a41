// A JACK server of one test's own on the dummy driver, under a name no other
// test uses; the test process's clients reach it while it lives. One lives at a
// time on the machine: JACK names its clients' sockets without the server's
// name, so the clients of two servers started together would meet.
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
    int machineLock_ = -1;
    QString folder_;
    QString name_;
    ChildProcess server_;
};

}  // namespace soundtest
