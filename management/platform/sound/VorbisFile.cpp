/*
 * Decodes Ogg Vorbis through libvorbisfile, whose reads and seeks are kept inside one byte span of
 * the file. Open splits the file into chain links with OggChainLinks and hands JoinedFile a lambda
 * that opens each span through OpenView. OpenView counts the frames of the leading streams that
 * share the first one's rate and channels. If the last frame does not decode, it measures instead
 * how far playing from the start reaches. Read and that measurement both go through ReadPlaced,
 * which uses ov_pcm_tell and a PlacedBlock to put decoded frames at their position; Rewind resets
 * position_ and block_.
 */
#include "VorbisFile.h"

#include "JoinedFile.h"
#include "OggPages.h"
#include "RegularFile.h"
#include "Sound.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace sound {

namespace {

// Frames asked of each ov_read_float call, and the frames FramesThatPlay reads per step.
constexpr int kReadFrames = 4096;

using View = VorbisFile::View;

// The user pointer is the View that OpenView passes to ov_open_callbacks.
View& ViewOf(void* user)
{
    return *static_cast<View*>(user);
}

std::size_t ReadBytes(void* data, std::size_t size, std::size_t count, void* user)
{
    View& view = ViewOf(user);
    // The bytes left before the span's end, never negative. With the end at 1000 and the file at
    // 900, a request for 4096 bytes reads 100, so libvorbisfile meets the end of the file at the
    // span's end.
    const long long left = std::max(view.span.end - view.file->Tell(), 0LL);
    const auto bytes = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(size * count), left));
    // Counts whole items read; a size of 0 gives 0 rather than a division by zero.
    return size == 0 ? 0 : view.file->Read(data, bytes) / size;
}

int SeekBytes(void* user, ogg_int64_t offset, int whence)
{
    View& view = ViewOf(user);
    // Offsets are relative to the span: SEEK_SET counts from its begin, SEEK_END from its end, and
    // anything else from the current position.
    const long long base = whence == SEEK_SET   ? view.span.begin
                           : whence == SEEK_END ? view.span.end
                                                : view.file->Tell();
    const long long at = base + offset;
    // A target outside the span fails without moving the file.
    if (at < view.span.begin || at > view.span.end)
        return -1;
    return view.file->Seek(at, SEEK_SET) < 0 ? -1 : 0;
}

long TellBytes(void* user)
{
    View& view = ViewOf(user);
    // Positions are reported from the span's begin, so a link that starts at byte 5000 reads as
    // starting at 0.
    return static_cast<long>(view.file->Tell() - view.span.begin);
}

bool SameFormat(const vorbis_info* a, const vorbis_info* b)
{
    // A null info never matches, so a stream whose info is missing ends the count.
    return a != nullptr && b != nullptr && a->rate == b->rate && a->channels == b->channels;
}

// The frames of the leading streams that share the first one's format.
long long FramesOf(OggVorbis_File* vorbis, int& links)
{
    long long frames = 0;
    const vorbis_info* first = ov_info(vorbis, 0);
    // Counting stops at the first stream whose rate or channels differ. With streams at 44100
    // stereo, 44100 stereo and 22050 mono, links is 2. An unknown length in a counted stream gives
    // -1.
    for (links = 0; links < ov_streams(vorbis) && SameFormat(first, ov_info(vorbis, links)); ++links) {
        const ogg_int64_t total = ov_pcm_total(vorbis, links);
        if (total < 0)
            return -1;
        frames += total;
    }
    return frames;
}

bool LastFrameDecodes(OggVorbis_File* vorbis, long long frames)
{
    // An empty stream has no last frame to check.
    if (frames == 0)
        return true;
    float** pcm = nullptr;
    int link = 0;
    // Both the seek to the last frame index and a one-frame read there must succeed.
    return ov_pcm_seek(vorbis, frames - 1) == 0 && ov_read_float(vorbis, &pcm, 1, &link) == 1;
}

// Frames from position on, up to wanted of them, with silence for pages lost.
long long ReadPlaced(OggVorbis_File* vorbis, int links, PlacedBlock& block, long long& position, float* frames,
                     long long wanted, int channels)
{
    const auto count = static_cast<std::size_t>(channels);
    long long given = 0;
    while (given < wanted) {
        if (block.Used()) {
            float** pcm = nullptr;
            int link = 0;
            const long read = ov_read_float(vorbis, &pcm, kReadFrames, &link);
            // OV_HOLE reports a gap in the data; the next call goes on after it.
            if (read == OV_HOLE)
                continue;
            // An error, the end of the data, or a chained stream past the counted ones ends
            // reading, so streams of another format never play here.
            if (read <= 0 || link >= links)
                break;
            // The position after a hole is that of the page the decoder went on at.
            const auto decoded = static_cast<std::size_t>(read);
            // ov_pcm_tell gives the position after the frames just read, so subtracting read gives
            // where they start. The planar channels are interleaved into the block.
            float* to = block.Place(ov_pcm_tell(vorbis) - read, decoded);
            for (std::size_t i = 0; i < decoded; ++i) {
                for (std::size_t c = 0; c < count; ++c)
                    to[i * count + c] = pcm[c][i];
            }
        }
        // The loop ends once wanted frames are given, or when decoding breaks off above.
        given += block.GiveTo(frames + static_cast<std::size_t>(given) * count, wanted - given, position);
    }
    return given;
}

// Where playing from the start stops, when the end of the stream does not
// decode: damage there leaves nothing the decoder can go on at.
long long FramesThatPlay(OggVorbis_File* vorbis, int links, long long frames, int channels)
{
    // If the seek to the start fails, no frames play.
    if (ov_pcm_seek(vorbis, 0) != 0)
        return 0;
    PlacedBlock block(channels);
    std::vector<float> scratch(static_cast<std::size_t>(kReadFrames * channels));
    long long position = 0;
    // Each step asks for no more than the counted frames left, and the loop stops when nothing
    // more comes; position is then where playing stops.
    while (ReadPlaced(vorbis, links, block, position, scratch.data(),
                      std::min<long long>(kReadFrames, frames - position), channels)
           > 0) {}
    return position;
}

}  // namespace

std::unique_ptr<AudioFile> VorbisFile::Open(std::unique_ptr<RegularFile> file, int& error)
{
    const std::vector<ByteSpan> links = OggChainLinks(*file);
    // Each link gets its own file and View, because libvorbisfile seeks within it.
    const auto openLink = [&links](std::unique_ptr<RegularFile> own, std::size_t n, int& linkError) {
        auto view = std::make_unique<View>();
        view->file = std::move(own);
        view->span = links[n];
        return OpenView(std::move(view), linkError);
    };
    return JoinedFile::Open(std::move(file), links.size(), openLink, error);
}

std::unique_ptr<AudioFile> VorbisFile::OpenView(std::unique_ptr<View> view, int& error)
{
    auto vorbis = std::make_unique<OggVorbis_File>();
    const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
    // The file is put at the span's start before ov_open_callbacks reads the headers. There is no
    // close callback: the View keeps the file.
    view->file->Seek(view->span.begin, SEEK_SET);
    if (ov_open_callbacks(view.get(), vorbis.get(), nullptr, 0, callbacks) != 0) {
        error = ErrFileFormat;
        return nullptr;
    }
    int links = 0;
    long long frames = FramesOf(vorbis.get(), links);
    const vorbis_info* info = ov_info(vorbis.get(), 0);
    const int rate = info != nullptr ? static_cast<int>(info->rate) : 0;
    const int channels = info != nullptr ? info->channels : 0;
    const bool measurable = Measurable(frames, rate, channels);
    // When the last frame fails to decode, the length shrinks to what plays from the start.
    if (measurable && !LastFrameDecodes(vorbis.get(), frames))
        frames = FramesThatPlay(vorbis.get(), links, frames, channels);
    // The checks above moved the decoder, so it is sought back to frame 0. On failure ov_clear
    // frees libvorbisfile's state before ErrFileBad is returned.
    if (!measurable || ov_pcm_seek(vorbis.get(), 0) != 0) {
        ov_clear(vorbis.get());
        error = ErrFileBad;
        return nullptr;
    }
    // The object takes the OggVorbis_File from here; its destructor clears and deletes it.
    return std::unique_ptr<AudioFile>(new VorbisFile(std::move(view), vorbis.release(), frames, rate, channels, links));
}

VorbisFile::VorbisFile(std::unique_ptr<View> view, OggVorbis_File* vorbis, long long frames, int sampleRate,
                       int channels, int links)
    : AudioFile(frames, sampleRate, channels), view_(std::move(view)), vorbis_(vorbis), links_(links), block_(channels)
{
}

VorbisFile::~VorbisFile()
{
    ov_clear(vorbis_);
    delete vorbis_;
}

long long VorbisFile::Read(float* frames, long long count)
{
    // Clamped to the frames left of the measured length, so a negative count reads nothing and
    // reading never passes the end.
    const long long wanted = std::clamp(count, 0LL, Frames() - position_);
    return ReadPlaced(vorbis_, links_, block_, position_, frames, wanted, Channels());
}

bool VorbisFile::Rewind()
{
    position_ = 0;
    // Frames placed before the rewind are dropped, so they are not given again.
    block_.Clear();
    return ov_pcm_seek(vorbis_, 0) == 0;
}

}  // namespace sound
