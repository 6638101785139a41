#include "DeviceOutput.h"

#include "DeviceProcess.h"
#include "DeviceProtocol.h"
#include "Mixer.h"
#include "SharedRing.h"
#include "Sound.h"

#include <algorithm>
#include <chrono>

namespace sound {

namespace {

// The mix kept ahead of the device: the thread that mixes may go without a
// core for nearly this long on a busy machine before the device runs dry.
constexpr double kRingSeconds = 0.25;
// Mixed a little at a time, so that the position never counts more than
// this as heard before it reaches the ring.
constexpr std::size_t kChunkFrames = 256;
// How often a playing device is topped up and looked at: for its end and for
// a device that stopped.
constexpr std::chrono::milliseconds kPeriod{10};
// A device that takes longer than these to open or to end does not answer.
constexpr std::chrono::seconds kCheckBound{5};
constexpr std::chrono::milliseconds kEndBound{500};

}  // namespace

std::unique_ptr<DeviceOutput> DeviceOutput::Open(int driver, int mixRate, Mixer& mixer, int& error)
{
    const std::unique_ptr<SharedRing> ring = SharedRing::Create(mixRate, 1);
    DeviceProcess check;
    if (!ring || !check.Start(DeviceProcess::Mode::Check, driver, *ring) || !check.WaitFor(kCheckBound)
        || check.ExitStatus() != device::ExitDone) {
        error = ErrInit;
        return nullptr;
    }
    return std::make_unique<DeviceOutput>(driver, mixRate, mixer);
}

DeviceOutput::DeviceOutput(int driver, int mixRate, Mixer& mixer)
    : driver_(driver), mixRate_(mixRate), mixer_(mixer), mix_(2 * kChunkFrames), thread_([this] { Run(); })
{
}

DeviceOutput::~DeviceOutput()
{
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void DeviceOutput::Wake()
{
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
        // Stopped: the device drops what it holds now, not once the thread comes round.
        if (playing_ != nullptr && mixer_.Published() == 0)
            playing_->AskToEnd();
    }
    changed_.notify_all();
}

long long DeviceOutput::FramesAhead() const
{
    std::lock_guard lock(ringMutex_);
    return ring_ ? ring_->FramesAhead() : aheadLeft_;
}

void DeviceOutput::Run()
{
    std::unique_lock lock(mutex_);
    while (!quitting_) {
        // Asleep while nothing plays.
        changed_.wait(lock, [this] { return quitting_ || woken_; });
        woken_ = false;
        if (!quitting_ && mixer_.Live() > 0) {
            lock.unlock();
            Play();
            lock.lock();
        }
    }
}

void DeviceOutput::Play()
{
    const std::shared_ptr<SharedRing> ring =
        SharedRing::Create(mixRate_, static_cast<std::size_t>(kRingSeconds * mixRate_));
    if (!ring)
        return;
    {
        std::lock_guard lock(ringMutex_);
        ring_ = ring;
    }
    // Mixed before the device starts, which primes its buffer from the ring.
    TopUp(*ring);
    DeviceProcess device;
    if (device.Start(DeviceProcess::Mode::Play, driver_, *ring))
        Watch(device, *ring);
    // What a device that went away had not played is never heard: the position stays where it stopped.
    std::lock_guard lock(ringMutex_);
    aheadLeft_ = ring->FramesAhead();
    ring_.reset();
}

void DeviceOutput::Watch(DeviceProcess& device, SharedRing& ring)
{
    {
        std::lock_guard lock(mutex_);
        playing_ = &device;
    }
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, kPeriod, [this] { return quitting_ || woken_; });
            // The device went away, or its process did: a play asked for since starts anew.
            if (quitting_ || device.Ended())
                break;
            woken_ = false;
        }
        // Stopped: what the device holds is dropped. Played to the end: once it is heard.
        if (mixer_.Published() == 0 || (mixer_.Live() == 0 && ring.FramesAhead() == 0))
            break;
        TopUp(ring);
    }
    {
        std::lock_guard lock(mutex_);
        playing_ = nullptr;
    }
    device.End(kEndBound);
}

void DeviceOutput::TopUp(SharedRing& ring)
{
    for (;;) {
        const std::size_t frames = std::min({ring.Room(), mixer_.Ready(), kChunkFrames});
        if (frames == 0 || mixer_.Live() == 0)
            return;
        mixer_.Mix(mix_.data(), static_cast<int>(frames));
        ring.Write(mix_.data(), frames);
    }
}

}  // namespace sound
