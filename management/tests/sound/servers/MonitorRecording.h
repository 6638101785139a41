// What a private PulseAudio server's null sink plays, recorded from its
// monitor as float stereo at the sink's rate.
#pragma once

#include "ChildProcess.h"
#include "PrivatePulseServer.h"

#include <QString>

#include <vector>

namespace soundtest {

class MonitorRecording {
public:
    // Starts recording into file; false with the reason.
    bool Start(const PrivatePulseServer& server, const QString& file, QString& why);
    // Ends the recording and gives its interleaved stereo frames.
    std::vector<float> Stop();

private:
    QString file_;
    ChildProcess recorder_;
};

}  // namespace soundtest
