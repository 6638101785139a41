// The frames of MPEG audio in a file, found as a careful decoder finds them:
// a frame counts only where the next one follows it, junk and damaged frames
// are passed over up to the next such frame, and stray frames of another kind
// (another version, layer, rate, or mono among stereo) are no part of it. A
// run of frames of another kind, as a file of another rate joined on leaves
// it, starts a section of its own.
#pragma once

#include "AudioBytes.h"

#include <vector>

namespace sound {

class RegularFile;

// One section: frames of one kind.
struct MpegFrames {
    long long frames = 0;  // Xing/Info frame included
    long long bytes = 0;
    bool infoFrame = false;  // the first frame is a Xing/Info frame, as encoders write them
    int layer = 0;
    int sampleRate = 0;
    int channels = 0;
    int samplesPerFrame = 0;
    std::vector<ByteSpan> runs;  // the frames, in runs without a byte between them
};

// Walks the frames within span, giving its sections in order (none when it
// holds no MPEG audio); leaves the file at its start.
std::vector<MpegFrames> FindMpegSections(RegularFile& file, ByteSpan span);

}  // namespace sound
