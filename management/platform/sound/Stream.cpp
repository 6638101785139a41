/*
 * Decodes an audio file ahead into a ring of stereo frames at the mix rate, and tracks how much of
 * it the output has played. Prepare, Rewind and Fill work under the decoding mutex: the first two
 * reset the file, ring and converter, and Fill pulls blocks through ReadStereo and the rate
 * converter into the ring until it is full or the file runs out. AddTo and Ready, on the output's
 * side, touch only the ring and the atomics. decodedAll_ is set after the ring's last write, and
 * ended_ once the output has emptied the ring after that.
 */
#include "Stream.h"

#include <algorithm>
#include <limits>

namespace sound {

namespace {
// ReadStereo asks the file for at most this many frames at a time, so block_ holds this many
// frames of all the file's channels.
constexpr long long kBlockFrames = 4096;
// How far the ring reaches ahead of the output: a slow disk or a large frame
// of a damaged file has a second to be decoded before the output runs dry.
constexpr int kAheadSeconds = 1;
}  // namespace

// resampled_ is sized for kBlockFrames stereo frames, and Fill never asks the converter for more
// than that.
Stream::Stream(std::unique_ptr<AudioFile> file)
    : file_(std::move(file)), block_(static_cast<std::size_t>(kBlockFrames * file_->Channels())),
      resampled_(static_cast<std::size_t>(2 * kBlockFrames))
{
}

int Stream::PositionMs(long long framesAhead) const
{
    const int rate = playRate_.load(std::memory_order_acquire);
    // A rate of 0 means the stream was never prepared, so nothing has been heard.
    if (rate == 0)
        return 0;
    const bool ended = AtEnd();
    const long long played = played_.load(std::memory_order_acquire);
    // Once the output has taken the last frame and the device holds none of it, the whole length
    // is reported.
    if (ended && framesAhead <= 0)
        return LengthMs();
    // At 48000 Hz, 48000 frames taken with 4800 still ahead in the device gives 43200 frames
    // heard, which is 900 ms, capped at the length.
    const long long heard = std::max(played - framesAhead, 0LL);
    return static_cast<int>(std::min<long long>(heard * 1000 / rate, LengthMs()));
}

void Stream::Prepare(int mixRate)
{
    std::lock_guard lock(decoding_);
    // At an unchanged rate the ring, the converter and the position are all kept.
    if (mixRate == mixRate_)
        return;
    mixRate_ = mixRate;
    // The ring holds one second at the mix rate, for example 48000 frames at 48000 Hz.
    ring_.Resize(static_cast<std::size_t>(mixRate) * kAheadSeconds);
    RewindDecoding();
}

void Stream::Rewind()
{
    std::lock_guard lock(decoding_);
    RewindDecoding();
}

void Stream::RewindDecoding()
{
    file_->Rewind();
    ring_.Clear();
    // Before the first Prepare there is no rate to convert to, so the converter is left as it is.
    if (mixRate_ > 0)
        converter_.Reset(file_->SampleRate(), mixRate_);
    played_.store(0);
    playRate_.store(mixRate_);
    decodedAll_.store(false);
    ended_.store(false);
}

void Stream::Fill(std::size_t frames)
{
    std::lock_guard lock(decoding_);
    while (frames > 0 && mixRate_ > 0 && !decodedAll_.load(std::memory_order_relaxed)) {
        // Bounded by the frames still asked for, the room in the ring, and the stereo frames
        // resampled_ holds.
        const std::size_t wanted = std::min({frames, ring_.Room(), resampled_.size() / 2});
        if (wanted == 0)
            return;
        const auto made = static_cast<std::size_t>(
            converter_.Convert([this](float* stereo, long long count) { return ReadStereo(stereo, count); },
                               resampled_.data(), static_cast<long long>(wanted)));
        ring_.Write(resampled_.data(), made);
        frames -= made;
        // Written before it is said to be the last, so the output sees both.
        if (made < wanted)
            decodedAll_.store(true, std::memory_order_release);
    }
}

std::size_t Stream::AddTo(float* stereo, int frames)
{
    // This is read before the ring is drained, so a true value means every frame is already in the
    // ring, and an empty ring afterwards is the real end.
    const bool decodedAll = decodedAll_.load(std::memory_order_acquire);
    const std::size_t taken = ring_.AddTo(stereo, static_cast<std::size_t>(frames));
    played_.fetch_add(static_cast<long long>(taken), std::memory_order_release);
    if (decodedAll && ring_.Filled() == 0)
        ended_.store(true, std::memory_order_release);
    return taken;
}

std::size_t Stream::Ready() const
{
    if (Decoded())
        return std::numeric_limits<std::size_t>::max();
    return ring_.Filled();
}

long long Stream::ReadStereo(float* stereo, long long frames)
{
    const long long got = file_->Read(block_.data(), std::min(frames, kBlockFrames));
    const int channels = file_->Channels();
    for (long long i = 0; i < got; ++i) {
        const float* source = block_.data() + i * channels;
        stereo[2 * i] = source[0];
        // A mono file goes to both sides; channels past the second are dropped.
        stereo[2 * i + 1] = channels > 1 ? source[1] : source[0];
    }
    return got;
}

}  // namespace sound
