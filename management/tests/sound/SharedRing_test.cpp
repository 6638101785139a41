// The ring between the program and its sound device process, both of its
// sides in this one process: what the device plays is what was written, in
// order, and the position's count of frames not yet heard.
#include "sound/SharedRing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

using sound::SharedRing;

// Frames whose two samples are both n, from first on.
std::vector<float> Counting(int first, int frames)
{
    std::vector<float> stereo;
    for (int n = first; n < first + frames; ++n)
        stereo.insert(stereo.end(), {float(n), float(n)});
    return stereo;
}

std::vector<float> Played(SharedRing& device, int frames, long long latency = 0)
{
    std::vector<float> stereo(2 * static_cast<std::size_t>(frames), -1.0f);
    device.Play(stereo.data(), static_cast<std::size_t>(frames), latency);
    return stereo;
}

struct Sides {
    explicit Sides(int rate, std::size_t frames)
        : program(SharedRing::Create(rate, frames)), device(SharedRing::Open(dup(program->Descriptor())))
    {
    }
    std::unique_ptr<SharedRing> program;
    std::unique_ptr<SharedRing> device;
};

TEST(SoundSharedRing, TheDevicePlaysWhatWasWrittenInOrderAcrossTheWrapAndSilenceWhereTheRingRanDry)
{
    Sides ring(44100, 8);
    ASSERT_TRUE(ring.device);
    EXPECT_EQ(ring.device->Rate(), 44100);
    EXPECT_EQ(ring.program->Room(), 8u);
    ring.program->Write(Counting(1, 6).data(), 6);
    EXPECT_EQ(ring.program->Room(), 2u);
    EXPECT_EQ(Played(*ring.device, 4), Counting(1, 4));
    ring.program->Write(Counting(7, 5).data(), 5);  // over the end of the ring
    EXPECT_EQ(ring.program->Room(), 1u);

    std::vector<float> expected = Counting(5, 7);
    expected.insert(expected.end(), {0.0f, 0.0f});
    EXPECT_EQ(Played(*ring.device, 8), expected);
    EXPECT_EQ(ring.program->Room(), 8u);
}

TEST(SoundSharedRing, FramesAheadAreThoseInTheRingAndThoseTheDeviceHoldsCountedDownInRealTime)
{
    constexpr int kFramesPerMs = 1;
    Sides ring(1000 * kFramesPerMs, 1000);
    ring.program->Write(Counting(0, 300).data(), 300);
    EXPECT_EQ(ring.program->FramesAhead(), 300) << "nothing heard before the device takes frames";

    Played(*ring.device, 100, 200);
    const long long ahead = ring.program->FramesAhead();
    EXPECT_LE(ahead, 200 + 200 + 100);
    EXPECT_GE(ahead, 200 + 200 + 100 - 50) << "counted down far faster than time passed";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_LE(ring.program->FramesAhead(), ahead - 100 * kFramesPerMs);

    // The ring drained, a buffer of silence only leaves the count-down going.
    Played(*ring.device, 200, 200);
    const long long drained = ring.program->FramesAhead();
    Played(*ring.device, 50, 200);
    EXPECT_LE(ring.program->FramesAhead(), drained);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    EXPECT_EQ(ring.program->FramesAhead(), 0) << "all heard, and never less";
}

TEST(SoundSharedRing, TheDeviceSideRefusesADescriptorThatHoldsNoRing)
{
    const int empty = memfd_create("empty", MFD_CLOEXEC);
    EXPECT_FALSE(SharedRing::Open(empty));
    close(empty);

    // A ring cut short of the frames it says it holds.
    const std::unique_ptr<SharedRing> ring = SharedRing::Create(44100, 4096);
    const int cut = dup(ring->Descriptor());
    ASSERT_EQ(ftruncate(cut, 4096), 0);
    EXPECT_FALSE(SharedRing::Open(cut));
    close(cut);
}

}  // namespace
