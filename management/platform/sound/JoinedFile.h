// Parts of one file that play one after the other as one file, at the first
// part's rate and with its channels: a part of another rate is converted to
// it, one of other channels gives its own as far as they go. Its length is
// the sum of what the parts play so converted.
#pragma once

#include "AudioFile.h"
#include "RateConverter.h"

#include <functional>
#include <vector>

namespace sound {

class RegularFile;

class JoinedFile : public AudioFile {
public:
    // Opens part number n of a file, read through a file of its own; nullptr
    // and an Error code when it does not open.
    using OpenPart = std::function<std::unique_ptr<AudioFile>(std::unique_ptr<RegularFile>, std::size_t, int&)>;

    // The parts of file, each opened through openPart: a part after the first
    // that does not open ends the file there. nullptr and the first part's
    // Error code when the first does not open.
    static std::unique_ptr<AudioFile> Open(std::unique_ptr<RegularFile> file, std::size_t parts,
                                           const OpenPart& openPart, int& error);
    // The one part itself when there is one; nullptr when there is none.
    static std::unique_ptr<AudioFile> Join(std::vector<std::unique_ptr<AudioFile>> parts);

    long long Read(float* frames, long long count) override;
    bool Rewind() override;

private:
    JoinedFile(std::vector<std::unique_ptr<AudioFile>> parts, long long frames);
    // Frames of the current part with the first part's channels.
    long long ReadPart(float* frames, long long count);
    void StartPart(std::size_t part);

    std::vector<std::unique_ptr<AudioFile>> parts_;
    std::size_t part_ = 0;
    long long given_ = 0;  // of the current part, converted
    RateConverter converter_;
    std::vector<float> scratch_;
};

}  // namespace sound
