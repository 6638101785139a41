/*
 * Opens audio through libsndfile over a RegularFile with virtual I/O, so a few header bytes can be
 * replaced as they are read. Open reads the WAV chunk layout first, patches a data size left at
 * zero, and refuses MPEG audio, unknown lengths and lengths Measurable rejects. It then settles
 * the frame count: trimmed to the fact chunk for block codecs and, when the decoder cannot reach
 * its last frame or an Ogg stream is damaged, counted by decoding everything. Read never goes past
 * that count, and Rewind reopens the decoder when seeking back fails.
 */
#include "SndFile.h"

#include "OggPages.h"
#include "RegularFile.h"
#include "Sound.h"
#include "WaveChunks.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace sound {

namespace {

using View = SndFile::View;

constexpr long long kMaxSize32 = 0xFFFFFFFF;
constexpr sf_count_t kCountBlock = 4096;

View& ViewOf(void* user)
{
    return *static_cast<View*>(user);
}

sf_count_t FileLength(void* user)
{
    return ViewOf(user).file->Size();
}

sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    return ViewOf(user).file->Seek(offset, whence);
}

sf_count_t ReadBytes(void* data, sf_count_t count, void* user)
{
    View& view = ViewOf(user);
    // Patch bytes that fall inside this read replace what the file holds. With patchAt 40, 4 patch
    // bytes and a 16-byte read from offset 36, buffer bytes 4 to 7 are replaced. A negative
    // patchAt means no patch.
    const long long from = view.file->Tell();
    const auto read = static_cast<long long>(view.file->Read(data, static_cast<std::size_t>(count)));
    for (int i = 0; i < view.patchSize; ++i) {
        const long long at = view.patchAt + i - from;
        if (view.patchAt >= 0 && at >= 0 && at < read)
            static_cast<unsigned char*>(data)[at] = view.patch[i];
    }
    return read;
}

sf_count_t Tell(void* user)
{
    return ViewOf(user).file->Tell();
}

bool StartsAChunk(RegularFile& file, long long at)
{
    unsigned char id[4];
    // Four printable ASCII bytes here look like a chunk id. The file is left at its start either
    // way.
    const bool read = file.Seek(at, SEEK_SET) == at && file.Read(id, sizeof id) == sizeof id;
    file.Seek(0, SEEK_SET);
    return read && std::all_of(id, id + 4, [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}

// A data chunk of size 0 with audio after it: a recorder that stopped, or a
// writer that could not go back, never filled the size in.
void MendUnwrittenDataSize(const WaveChunks& chunks, RegularFile& file, View& view)
{
    const long long fileSize = file.Size();
    const bool riffUnwritten =
        chunks.riffSize == 0 || chunks.riffSize == kMaxSize32 || chunks.riffSize + 8 <= chunks.dataStart;
    const bool unwritten = chunks.wave && chunks.dataSize == 0 && fileSize > chunks.dataStart
                           && (riffUnwritten || !StartsAChunk(file, chunks.dataStart));
    if (!unwritten)
        return;
    // An 8-byte size field can hold the whole rest of the file; a 4-byte one stays below all ones.
    // Example: 0x12345 bytes in a little-endian 4-byte field become 45 23 01 00.
    const long long most = chunks.dataSizeBytes == 8 ? fileSize : kMaxSize32 - 1;
    const auto size = static_cast<unsigned long long>(std::min(fileSize - chunks.dataStart, most));
    const int bytes = chunks.dataSizeBytes;
    for (int i = 0; i < bytes; ++i) {
        const int shift = 8 * (chunks.bigEndian ? bytes - 1 - i : i);
        view.patch[i] = static_cast<unsigned char>((size >> shift) & 0xFF);
    }
    // Nothing in the file changes: ReadBytes lays these bytes over the size field each time
    // libsndfile reads it.
    view.patchAt = chunks.dataSizeOffset;
    view.patchSize = bytes;
}

// ADPCM and GSM decode whole blocks; the fact chunk states how many of the
// last whole block's frames are audio. A part block at the end holds none.
long long FramesOfBlocks(const WaveChunks& chunks, long long decoded, long long fileSize)
{
    const bool blocks =
        chunks.formatTag == kWaveImaAdpcm || chunks.formatTag == kWaveMsAdpcm || chunks.formatTag == kWaveGsm610;
    if (!blocks || chunks.blockAlign <= 0 || chunks.samplesPerBlock <= 0)
        return decoded;
    const long long dataBytes = chunks.dataSize > 0 && chunks.dataStart + chunks.dataSize <= fileSize
                                    ? chunks.dataSize
                                    : fileSize - chunks.dataStart;
    // Example: blockAlign 1024, 2041 frames per block and 5000 data bytes give 4 whole blocks,
    // 8164 frames. A fact count of 7000 lies within the last of them (8164 − 7000 < 2041), so 7000
    // is returned.
    const long long whole = std::min(decoded, dataBytes / chunks.blockAlign * chunks.samplesPerBlock);
    const bool inLastBlock =
        chunks.factSamples > 0 && chunks.factSamples <= whole && whole - chunks.factSamples < chunks.samplesPerBlock;
    return inLastBlock ? chunks.factSamples : decoded;
}

SNDFILE* OpenView(View& view, SF_INFO& info)
{
    // There is no write callback, so the decoder can only read. Each open starts from offset 0, as
    // libsndfile expects of a fresh stream.
    SF_VIRTUAL_IO io{FileLength, Seek, ReadBytes, nullptr, Tell};
    info = SF_INFO{};
    view.file->Seek(0, SEEK_SET);
    return sf_open_virtual(&io, SFM_READ, &info, &view);
}

bool DecodesToItsEnd(SNDFILE* sndfile, long long frames, int channels)
{
    if (frames == 0)
        return true;
    std::vector<float> last(static_cast<std::size_t>(channels));
    // Seeking to the last counted frame and reading it shows the decoder can really reach the
    // count it claims.
    return sf_seek(sndfile, frames - 1, SEEK_SET) == frames - 1 && sf_readf_float(sndfile, last.data(), 1) == 1;
}

long long DecodedFrames(SNDFILE* sndfile, int channels)
{
    std::vector<float> block(static_cast<std::size_t>(kCountBlock * channels));
    long long frames = 0;
    for (sf_count_t read; (read = sf_readf_float(sndfile, block.data(), kCountBlock)) > 0;)
        frames += read;
    return frames;
}

// MPEG audio, bare or inside a WAV file as broadcast tools write it, is left to
// the MPEG decoder: this one guesses its length from the bytes and is not quiet.
bool HoldsMpegAudio(int format)
{
    const int encoding = format & SF_FORMAT_SUBMASK;
    return (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG || encoding == SF_FORMAT_MPEG_LAYER_I
           || encoding == SF_FORMAT_MPEG_LAYER_II || encoding == SF_FORMAT_MPEG_LAYER_III;
}

}  // namespace

std::unique_ptr<AudioFile> SndFile::Open(std::unique_ptr<RegularFile> file, int& error)
{
    // The view is on the heap because libsndfile keeps its address as user data; moving the
    // unique_ptr into SndFile keeps that address, and file, which the view points to, moves along
    // with it.
    auto view = std::make_unique<View>();
    view->file = file.get();
    const WaveChunks chunks = ReadWaveChunks(*file);
    MendUnwrittenDataSize(chunks, *file, *view);
    SF_INFO info{};
    SNDFILE* sndfile = OpenView(*view, info);
    if (sndfile == nullptr) {
        error = ErrFileFormat;
        return nullptr;
    }
    if (HoldsMpegAudio(info.format) || info.frames == SF_COUNT_MAX
        || !Measurable(info.frames, info.samplerate, info.channels)) {
        sf_close(sndfile);
        error = ErrFileFormat;
        return nullptr;
    }
    // Formats other than WAV keep libsndfile's own count.
    long long frames = chunks.wave ? FramesOfBlocks(chunks, info.frames, file->Size()) : info.frames;
    const bool damagedOgg = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG && !OggPagesIntact(*file);
    if (damagedOgg || !DecodesToItsEnd(sndfile, frames, info.channels)) {
        // Counted on a decoder that has not sought, as playing reads it.
        sf_close(sndfile);
        sndfile = OpenView(*view, info);
        frames = sndfile != nullptr ? std::min(frames, DecodedFrames(sndfile, info.channels)) : 0;
    }
    // Checking and counting moved the decoder. One that cannot seek back to 0 is replaced by a
    // fresh one.
    if (sndfile != nullptr && sf_seek(sndfile, 0, SEEK_SET) != 0) {
        sf_close(sndfile);
        sndfile = OpenView(*view, info);
    }
    if (sndfile == nullptr) {
        error = ErrFileBad;
        return nullptr;
    }
    return std::unique_ptr<AudioFile>(
        new SndFile(std::move(file), std::move(view), sndfile, frames, info.samplerate, info.channels));
}

SndFile::SndFile(std::unique_ptr<RegularFile> file, std::unique_ptr<View> view, sf_private_tag* sndfile,
                 long long frames, int sampleRate, int channels)
    : AudioFile(frames, sampleRate, channels), file_(std::move(file)), view_(std::move(view)), sndfile_(sndfile)
{
}

SndFile::~SndFile()
{
    sf_close(sndfile_);
}

long long SndFile::Read(float* frames, long long count)
{
    // The count is clamped to the frames left, so padding decoded past the settled count is never
    // handed out, and a negative count reads nothing.
    const sf_count_t read = sf_readf_float(sndfile_, frames, std::clamp(count, 0LL, Frames() - position_));
    position_ += std::max<sf_count_t>(read, 0);
    return read > 0 ? read : 0;
}

// A decoder that met a fault may not seek any more: it starts anew.
bool SndFile::Rewind()
{
    position_ = 0;
    if (sf_seek(sndfile_, 0, SEEK_SET) == 0)
        return true;
    SF_INFO info{};
    SNDFILE* again = OpenView(*view_, info);
    // If reopening fails, the old decoder is kept and false is returned.
    if (again == nullptr)
        return false;
    sf_close(sndfile_);
    sndfile_ = again;
    return true;
}

}  // namespace sound
