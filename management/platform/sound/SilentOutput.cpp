/*
 * Stands in for a device: a thread of its own runs the mixer in 10 ms periods and drops every mix.
 * It sleeps until Wake whenever the mixer has nothing live.
 */
#include "SilentOutput.h"

#include "Mixer.h"

#include <chrono>
#include <vector>

namespace sound {

namespace {
constexpr std::chrono::milliseconds kPeriod{10};
}

// thread_ is declared last, so the mutex, the condition and the flags exist before Run starts.
SilentOutput::SilentOutput(int mixRate, Mixer& mixer) : mixer_(mixer), thread_([this, mixRate] { Run(mixRate); })
{
}

SilentOutput::~SilentOutput()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SilentOutput::Wake()
{
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_one();
}

void SilentOutput::Run(int mixRate)
{
    // 48000 Hz gives 480 stereo frames per period.
    const int frames = static_cast<int>(mixRate * kPeriod.count() / 1000);
    std::vector<float> mix(static_cast<std::size_t>(2 * frames));
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Asleep while nothing plays.
        wake_.wait(lock, [this] { return stopping_ || woken_; });
        woken_ = false;
        auto due = std::chrono::steady_clock::now();
        while (!stopping_ && mixer_.Live() > 0) {
            // The lock is released while mixing, so Wake and the destructor never wait on Mix.
            lock.unlock();
            mixer_.Mix(mix.data(), frames);
            lock.lock();
            // Each period's mix is taken when its time has come, as a device would.
            due += kPeriod;
            wake_.wait_until(lock, due, [this] { return stopping_; });
        }
    }
}

}  // namespace sound
