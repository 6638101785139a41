// An output without a device: takes the mix in real time and discards it.
#pragma once

#include "Output.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace sound {

class SilentOutput : public Output {
public:
    SilentOutput(int mixRate, Mixer& mixer);
    ~SilentOutput() override;

    void Wake() override;
    long long FramesAhead() const override { return 0; }

private:
    void Run(int mixRate);

    Mixer& mixer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool woken_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace sound
