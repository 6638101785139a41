/*
 * Opens the parts through the caller's opener, each on a file handle of its own, keeps as many as
 * fit a measurable length, and reads them in turn. Read counts each part against its length at the
 * first part's rate (given_). It converts a part of another rate through converter_, and ReadPart
 * maps its channels. StartPart moves to the next part and resets the converter for it.
 */
#include "JoinedFile.h"

#include "RegularFile.h"
#include "Sound.h"

#include <algorithm>

namespace sound {

namespace {

constexpr long long kBlockFrames = 4096;

long long Converted(const AudioFile& part, const AudioFile& first)
{
    return RateConverter::Converted(part.Frames(), part.SampleRate(), first.SampleRate());
}

}  // namespace

std::unique_ptr<AudioFile> JoinedFile::Open(std::unique_ptr<RegularFile> file, std::size_t parts,
                                            const OpenPart& openPart, int& error)
{
    std::vector<std::unique_ptr<AudioFile>> opened;
    for (std::size_t n = 0; n < parts; ++n) {
        // Every part but the last reads through a copy from Again(); the last takes file itself.
        // With zero parts the loop does nothing, and Join returns nullptr without setting error.
        std::unique_ptr<RegularFile> own = n + 1 == parts ? std::move(file) : file->Again();
        int partError = ErrFileBad;  // the file did not open once more
        std::unique_ptr<AudioFile> part = own ? openPart(std::move(own), n, partError) : nullptr;
        if (!part) {
            if (opened.empty()) {
                error = partError;
                return nullptr;
            }
            // A part after the first that fails only ends the file with the parts opened before
            // it.
            break;
        }
        opened.push_back(std::move(part));
    }
    return Join(std::move(opened));
}

std::unique_ptr<AudioFile> JoinedFile::Join(std::vector<std::unique_ptr<AudioFile>> parts)
{
    if (parts.size() <= 1)
        return parts.empty() ? nullptr : std::move(parts.front());
    // Parts that would make it too long to measure are left out.
    long long frames = 0;
    std::size_t kept = 0;
    for (; kept < parts.size(); ++kept) {
        const long long more = Converted(*parts[kept], *parts.front());
        // The test is on the running total: parts of 10, 20 and 30 converted frames are tested at
        // 10, 30 and 60 in turn.
        if (!Measurable(frames + more, parts.front()->SampleRate(), parts.front()->Channels()))
            break;
        frames += more;
    }
    parts.resize(kept);
    if (parts.size() == 1)
        return std::move(parts.front());
    return std::unique_ptr<AudioFile>(new JoinedFile(std::move(parts), frames));
}

JoinedFile::JoinedFile(std::vector<std::unique_ptr<AudioFile>> parts, long long frames)
    : AudioFile(frames, parts.front()->SampleRate(), parts.front()->Channels()), parts_(std::move(parts)),
      converter_(Channels())
{
    StartPart(0);
}

void JoinedFile::StartPart(std::size_t part)
{
    part_ = part;
    given_ = 0;
    if (part_ < parts_.size()) {
        parts_[part_]->Rewind();
        converter_.Reset(parts_[part_]->SampleRate(), SampleRate());
    }
}

long long JoinedFile::ReadPart(float* frames, long long count)
{
    AudioFile& part = *parts_[part_];
    const int channels = part.Channels();
    if (channels == Channels())
        return part.Read(frames, count);
    const long long wanted = std::min(count, kBlockFrames);
    scratch_.resize(static_cast<std::size_t>(wanted * channels));
    const long long got = part.Read(scratch_.data(), wanted);
    for (long long i = 0; i < got; ++i) {
        for (int c = 0; c < Channels(); ++c)
            frames[i * Channels() + c] = scratch_[static_cast<std::size_t>(i * channels + std::min(c, channels - 1))];
    }
    return got;
}

long long JoinedFile::Read(float* frames, long long count)
{
    long long given = 0;
    while (given < count && part_ < parts_.size()) {
        const AudioFile& part = *parts_[part_];
        const long long total = Converted(part, *parts_.front());
        // Capped at what is left of the part. With count 1000, given_ 4800 and total 5000, it asks
        // for 200.
        const long long wanted = std::min(count - given, total - given_);
        float* to = frames + given * Channels();
        const long long got =
            wanted <= 0 ? 0
            : part.SampleRate() == SampleRate()
                ? ReadPart(to, wanted)
                : converter_.Convert([this](float* f, long long n) { return ReadPart(f, n); }, to, wanted);
        given += got;
        given_ += got;
        // A part that runs out before its counted length also moves on, so the file then gives
        // fewer frames than Frames().
        if (got == 0 || given_ >= total)
            StartPart(part_ + 1);
    }
    return given;
}

bool JoinedFile::Rewind()
{
    StartPart(0);
    return true;
}

}  // namespace sound
