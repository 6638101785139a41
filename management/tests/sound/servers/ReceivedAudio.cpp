#include "ReceivedAudio.h"

#include "sound/AudioFile.h"
#include "sound/Stream.h"

#include <algorithm>
#include <cmath>

namespace soundtest {

namespace {

constexpr long long kBlock = 1024;
// The sink passes float samples through as they are: a frame either is the
// rendering's or it is not.
constexpr float kSame = 1e-4f;
constexpr float kSilent = 1e-6f;
// How far from where it left the rendering a recording is looked for again,
// and from the start of the rendering where it begins.
constexpr long long kSearchSeconds = 2;

class Frames {
public:
    explicit Frames(const std::vector<float>& samples) : samples_(samples) {}
    long long Count() const { return static_cast<long long>(samples_.size() / 2); }
    float At(long long frame, int channel) const { return samples_[static_cast<std::size_t>(2 * frame + channel)]; }
    bool Silent(long long frame) const
    {
        return std::abs(At(frame, 0)) <= kSilent && std::abs(At(frame, 1)) <= kSilent;
    }

private:
    const std::vector<float>& samples_;
};

bool SameFrame(const Frames& recording, long long r, const Frames& rendering, long long e)
{
    return std::abs(recording.At(r, 0) - rendering.At(e, 0)) <= kSame
           && std::abs(recording.At(r, 1) - rendering.At(e, 1)) <= kSame;
}

bool SameBlock(const Frames& recording, long long r, const Frames& rendering, long long e)
{
    const long long count = std::min({kBlock, recording.Count() - r, rendering.Count() - e});
    for (long long i = 0; i < count; ++i) {
        if (!SameFrame(recording, r + i, rendering, e + i))
            return false;
    }
    return count > 0;
}

// Where the block of the recording at r lies in the rendering, from first to
// last; -1 when it is not there.
long long Find(const Frames& recording, long long r, const Frames& rendering, long long first, long long last)
{
    for (long long e = std::max(first, 0LL); e <= std::min(last, rendering.Count() - 1); ++e) {
        if (SameBlock(recording, r, rendering, e))
            return e;
    }
    return -1;
}

long long NextSound(const Frames& recording, long long from)
{
    while (from < recording.Count() && recording.Silent(from))
        ++from;
    return from;
}

}  // namespace

std::vector<float> Rendered(const QString& path, int rate)
{
    std::vector<float> all;
    int error = 0;
    std::unique_ptr<sound::AudioFile> file = sound::AudioFile::Open(path, error);
    if (!file)
        return all;
    sound::Stream stream(std::move(file));
    stream.Prepare(rate);
    std::vector<float> block(2 * kBlock);
    while (!stream.AtEnd()) {
        stream.Fill(kBlock);
        std::fill(block.begin(), block.end(), 0.0f);
        const std::size_t taken = stream.AddTo(block.data(), kBlock);
        all.insert(all.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(2 * taken));
    }
    return all;
}

ReceivedAudio Compare(const std::vector<float>& recordingSamples, const std::vector<float>& renderingSamples, int rate)
{
    const Frames recording(recordingSamples);
    const Frames rendering(renderingSamples);
    ReceivedAudio received;
    long long r = NextSound(recording, 0);
    if (r >= recording.Count())
        return received;
    long long e = Find(recording, r, rendering, 0, kSearchSeconds * rate);
    if (e < 0)
        return received;
    received.found = true;
    received.firstFrame = e;
    while (e < rendering.Count() && r < recording.Count()) {
        if (SameFrame(recording, r, rendering, e)) {
            ++r;
            ++e;
            continue;
        }
        // Silence to the end of the recording: playing stopped there.
        const long long next = NextSound(recording, r);
        if (next >= recording.Count())
            break;
        const long long again = Find(recording, next, rendering, e - kSearchSeconds * rate, e + kSearchSeconds * rate);
        if (again < 0)
            break;
        ++received.dropouts;
        r = next;
        e = again;
    }
    received.endFrame = e;
    return received;
}

}  // namespace soundtest
