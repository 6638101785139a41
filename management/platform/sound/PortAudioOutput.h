// The sound device, through PortAudio. PortAudio runs only while something
// plays: a thread of the output's own starts it when the mixer has a stream
// with frames left and ends it when none has, so nothing of it works while
// nothing plays, and each play finds the devices of the moment. The thread
// makes every PortAudio call, so a device whose server went away never holds
// up the caller: the output gives up waiting for it.
#pragma once

#include "Output.h"

#include <thread>

namespace sound {

class PortAudioOutput : public Output {
public:
    // Checks that the device opens; nullptr and ErrInit when it does not.
    static std::unique_ptr<PortAudioOutput> Open(int driver, int mixRate, Mixer& mixer, int& error);
    ~PortAudioOutput() override;

    void Wake() override;
    long long FramesAhead() const override;

    struct Device;  // shared with the thread, which may outlive the output

private:
    explicit PortAudioOutput(std::shared_ptr<Device> device);
    // Asks the thread to end and waits for it, up to a bound.
    void Finish();

    std::shared_ptr<Device> device_;
    std::thread thread_;
};

}  // namespace sound
