// The output device of varnook_sound_device, through PortAudio: the
// driver's device, opened with a buffer long enough for a busy machine and
// fed from the shared ring. PortAudio is started with it and ended with it.
#pragma once

#include <memory>

namespace sound {

class SharedRing;

class PortAudioDevice {
public:
    PortAudioDevice();
    // Stops the stream at once, dropping what it holds, and ends PortAudio.
    ~PortAudioDevice();
    PortAudioDevice(const PortAudioDevice&) = delete;
    PortAudioDevice& operator=(const PortAudioDevice&) = delete;

    // Opens the device that driver names, at the ring's rate; false when it
    // does not open.
    bool Open(int driver, SharedRing& ring);
    // Starts playing the ring: its first buffers are taken at once.
    bool Start();
    // False once the stream stopped by itself, as when its server went away.
    bool Active() const;

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
    bool initialised_ = false;
};

}  // namespace sound
