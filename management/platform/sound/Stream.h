// A stream: an open audio file, decoded ahead into a ring of frames at the
// output's rate, and how far the output has played it. Decoding (Prepare,
// Rewind, Fill) happens on the engine's threads, one at a time; the output
// only takes frames from the ring (AddTo) and never waits for the decoder.
#pragma once

#include "AudioFile.h"
#include "FrameRing.h"
#include "RateConverter.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace sound {

class Stream {
public:
    explicit Stream(std::unique_ptr<AudioFile> file);

    int LengthMs() const { return file_->LengthMs(); }
    // Milliseconds heard: what the output has taken, less the frames it has
    // given the device and the device has not yet played; at most the length.
    int PositionMs(long long framesAhead = 0) const;
    bool AtEnd() const { return ended_.load(std::memory_order_acquire); }
    // The ring holds the file's last frame: nothing is left to decode.
    bool Decoded() const { return decodedAll_.load(std::memory_order_acquire); }

    // Ready to be played at mixRate: from the first frame when the rate is new.
    // Only while the output does not take from the stream.
    void Prepare(int mixRate);
    // Back to the first frame; only while the output does not take from it.
    void Rewind();
    // Decodes up to frames more into the ring, as far as it has room.
    void Fill(std::size_t frames);

    // The output's side: adds the frames decoded ahead to a stereo mix;
    // gives how many.
    std::size_t AddTo(float* stereo, int frames);
    // The output's side: frames it may take without a gap, which is any
    // number once the file's last frame is decoded.
    std::size_t Ready() const;

private:
    void RewindDecoding();
    // Frames of the file as stereo: its first two channels, a mono one twice.
    long long ReadStereo(float* stereo, long long frames);

    std::mutex decoding_;  // guards what follows, up to the ring
    std::unique_ptr<AudioFile> file_;
    int mixRate_ = 0;
    std::vector<float> block_;  // frames as the file gives them
    std::vector<float> resampled_;
    RateConverter converter_{2};

    FrameRing ring_;
    std::atomic<int> playRate_{0};  // the mix rate the ring holds, for the position
    std::atomic<long long> played_{0};  // frames of the ring the output has taken
    std::atomic<bool> decodedAll_{false};  // the ring holds the file's last frame
    std::atomic<bool> ended_{false};  // and the output has taken it
};

}  // namespace sound
