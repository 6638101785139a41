// The sound device, played by a process of its own (varnook_sound_device)
// while something plays. A thread of the output's own mixes ahead into a
// ring that both processes map and starts the device's process when the
// mixer has a stream with frames left; it ends the process when none has,
// so nothing of it runs while nothing plays, and each play finds the
// devices of the moment. Whatever a sound server that went away leaves
// behind in the device's process ends with it: the next play starts anew.
#pragma once

#include "Output.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace sound {

class DeviceProcess;
class SharedRing;

class DeviceOutput : public Output {
public:
    // Checks that the device opens; nullptr and ErrInit when it does not.
    static std::unique_ptr<DeviceOutput> Open(int driver, int mixRate, Mixer& mixer, int& error);
    DeviceOutput(int driver, int mixRate, Mixer& mixer);
    ~DeviceOutput() override;

    void Wake() override;
    long long FramesAhead() const override;

private:
    // The thread's work: a play each time the mixer has a stream with frames left.
    void Run();
    void Play();
    // Keeps the ring topped up until the device is to end, or ends by itself; then ends it.
    void Watch(DeviceProcess& device, SharedRing& ring);
    // Mixes into the ring as far as it has room and the streams have frames decoded.
    void TopUp(SharedRing& ring);

    const int driver_;
    const int mixRate_;
    Mixer& mixer_;
    std::vector<float> mix_;

    mutable std::mutex ringMutex_;  // guards the two that follow
    std::shared_ptr<SharedRing> ring_;  // while a device plays
    long long aheadLeft_ = 0;  // frames mixed and never heard, once a play ended

    std::mutex mutex_;  // guards what follows
    std::condition_variable changed_;
    bool woken_ = false;
    bool quitting_ = false;
    DeviceProcess* playing_ = nullptr;  // the device while the thread watches it
    std::thread thread_;
};

}  // namespace sound
