// One run of the sound device process, varnook_sound_device, seen from the
// program: started on the shared ring, asked to end by closing its input,
// killed when it does not end in time, and always reaped. It is looked for
// at VARNOOK_SOUND_DEVICE when that is set, beside the program otherwise.
#pragma once

#include <chrono>

#include <sys/types.h>

namespace sound {

class SharedRing;

class DeviceProcess {
public:
    enum class Mode { Check, Play };

    DeviceProcess() = default;
    // Kills it if it still runs.
    ~DeviceProcess();
    DeviceProcess(const DeviceProcess&) = delete;
    DeviceProcess& operator=(const DeviceProcess&) = delete;

    // Starts it on the device that driver names; false when it cannot be run.
    bool Start(Mode mode, int driver, const SharedRing& ring);
    // True once it has ended; it is reaped then.
    bool Ended();
    // Waits up to bound for it to end by itself.
    bool WaitFor(std::chrono::milliseconds bound);
    // How it ended: its exit status, -1 when a signal ended it.
    int ExitStatus() const { return status_; }
    // Asks it to end: it drops what the device holds and ends.
    void AskToEnd();
    // Asks it to end and waits up to bound, then kills it; returns at most a
    // tenth of a second after that.
    void End(std::chrono::milliseconds bound);

private:
    pid_t pid_ = -1;
    int input_ = -1;  // the write end of its standard input
    int status_ = -1;
};

}  // namespace sound
