// Frames of one rate made into frames of another by linear interpolation,
// drawn from a source as they are needed. The place between two source frames
// is kept as a whole fraction, so n source frames always give Converted(n).
#pragma once

#include <algorithm>
#include <vector>

namespace sound {

class RateConverter {
public:
    explicit RateConverter(int channels) : channels_(channels), previous_(channels), next_(channels) {}

    // Frames the converter gives for frames of the source.
    static long long Converted(long long frames, int from, int to) { return (frames * to + from - 1) / from; }

    // Starts anew, from rate from to rate to.
    void Reset(int from, int to)
    {
        from_ = from;
        to_ = to;
        place_ = to;
        std::fill(previous_.begin(), previous_.end(), 0.0f);
        std::fill(next_.begin(), next_.end(), 0.0f);
        block_.clear();
        index_ = 0;
    }

    // Up to count interleaved frames into out; fewer at the source's end.
    // read(float* frames, long long count) gives up to count frames of the
    // source, 0 at its end.
    template <class Read>
    long long Convert(Read&& read, float* out, long long count)
    {
        for (long long i = 0; i < count; ++i) {
            while (place_ >= to_) {
                previous_.swap(next_);
                if (!NextFrame(read))
                    return i;
                place_ -= to_;
            }
            const float weight = static_cast<float>(place_) / static_cast<float>(to_);
            for (int c = 0; c < channels_; ++c)
                out[i * channels_ + c] = previous_[c] + (next_[c] - previous_[c]) * weight;
            place_ += from_;
        }
        return count;
    }

private:
    static constexpr long long kBlockFrames = 4096;

    template <class Read>
    bool NextFrame(Read& read)
    {
        if (index_ * channels_ == static_cast<long long>(block_.size())) {
            block_.resize(static_cast<std::size_t>(kBlockFrames * channels_));
            const long long got = read(block_.data(), kBlockFrames);
            block_.resize(static_cast<std::size_t>(std::max(got, 0LL) * channels_));
            index_ = 0;
            if (got <= 0)
                return false;
        }
        std::copy_n(block_.begin() + index_ * channels_, channels_, next_.begin());
        ++index_;
        return true;
    }

    int channels_;
    long long from_ = 1;
    long long to_ = 1;
    long long place_ = 1;  // in to_ths of a source frame past previous_; to_ or more asks for a new frame
    std::vector<float> previous_;
    std::vector<float> next_;
    std::vector<float> block_;
    long long index_ = 0;
};

}  // namespace sound
