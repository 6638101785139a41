// What a recording of the sound output holds of what was played: the frames
// a file renders to at the output's rate, compared block by block with the
// recording, which may lose its first few milliseconds (a stream joining a
// sink) and ends in silence where playing stopped.
#pragma once

#include <QString>

#include <vector>

namespace soundtest {

struct ReceivedAudio {
    bool found = false;  // the rendering's start was found in the recording
    long long firstFrame = 0;  // of the rendering, where the recording starts
    long long endFrame = 0;  // one past the last frame of the rendering received in order
    // Places where the recording leaves the rendering (silence, a frame held,
    // skipped or repeated) and finds it again.
    int dropouts = 0;
};

// The interleaved stereo frames the sound library plays of the file at rate,
// rendered without a device.
std::vector<float> Rendered(const QString& path, int rate);

// Frames are interleaved stereo at rate.
ReceivedAudio Compare(const std::vector<float>& recording, const std::vector<float>& rendering, int rate);

}  // namespace soundtest
