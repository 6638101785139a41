// How far the sound device runs behind the mix: the frames it had queued
// and not yet played aloud at its last callback, counted down in real time
// since. The device's thread sets it; any thread reads it.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>

namespace sound {

class DeviceDelay {
public:
    explicit DeviceDelay(int rate) : rate_(rate) {}

    // The device's thread, as it is given a buffer: queued frames are ahead of
    // what is heard, the buffer's own included.
    void Set(long long queued)
    {
        sequence_.fetch_add(1, std::memory_order_acq_rel);
        queued_.store(queued, std::memory_order_relaxed);
        at_.store(Now(), std::memory_order_relaxed);
        sequence_.fetch_add(1, std::memory_order_acq_rel);
    }
    void Clear() { Set(0); }

    long long FramesAhead() const
    {
        long long queued = 0;
        long long at = 0;
        for (unsigned long long seen;;) {
            seen = sequence_.load(std::memory_order_acquire);
            queued = queued_.load(std::memory_order_relaxed);
            at = at_.load(std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_acquire);
            if (seen % 2 == 0 && sequence_.load(std::memory_order_relaxed) == seen)
                break;
        }
        const long long played = (Now() - at) * rate_ / 1000000000LL;
        return std::max(queued - played, 0LL);
    }

private:
    static long long Now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    const long long rate_;
    std::atomic<unsigned long long> sequence_{0};  // odd while being set
    std::atomic<long long> queued_{0};
    std::atomic<long long> at_{0};
};

}  // namespace sound
