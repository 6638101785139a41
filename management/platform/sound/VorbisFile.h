// Ogg Vorbis through libvorbisfile. Pages lost to damage cost their own
// length only: the decoder goes on at the next good page, and its position
// puts what follows in its place, with silence for what was lost. Streams
// chained in one file, or files joined with cat (also of one serial number),
// play one after the other, each decoded apart and converted to the rate of
// the first.
#pragma once

#include "AudioBytes.h"
#include "AudioFile.h"
#include "PlacedBlock.h"

struct OggVorbis_File;

namespace sound {

class RegularFile;

class VorbisFile : public AudioFile {
public:
    // ErrFileFormat when the file holds no Vorbis stream; ErrFileBad when its
    // end does not decode. A stream after the first that does not open ends
    // the file there.
    static std::unique_ptr<AudioFile> Open(std::unique_ptr<RegularFile> file, int& error);
    ~VorbisFile() override;

    long long Read(float* frames, long long count) override;
    bool Rewind() override;

    // The bytes of the file that libvorbisfile sees.
    struct View {
        std::unique_ptr<RegularFile> file;
        ByteSpan span;
    };

private:
    // One stream of the file, or several that libvorbisfile chains itself.
    static std::unique_ptr<AudioFile> OpenView(std::unique_ptr<View> view, int& error);
    VorbisFile(std::unique_ptr<View> view, OggVorbis_File* vorbis, long long frames, int sampleRate, int channels,
               int links);

    std::unique_ptr<View> view_;
    OggVorbis_File* vorbis_;
    int links_;  // the streams, one after the other, that play
    PlacedBlock block_;
    long long position_ = 0;
};

}  // namespace sound
