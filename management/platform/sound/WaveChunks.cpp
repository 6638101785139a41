/*
 * Walks the chunks of a RIFF, RIFX or RF64 WAVE header and gathers into WaveChunks the byte order,
 * the RIFF size, the format fields, the fact count, and where the data chunk's size field and its
 * data begin. Fields reads unsigned integers in the file's byte order. The walk stops at the data
 * chunk, after kMostChunks chunks, or at a short read or failed seek. For RF64, a data size of
 * kSizeInDs64 is replaced by the 64-bit size from an earlier ds64 chunk. Every return leaves the
 * file at offset 0, and wave is set only where a data chunk is found.
 */
#include "WaveChunks.h"

#include "RegularFile.h"

#include <cstdio>
#include <cstring>

namespace sound {

namespace {

// Chunks before the data (format, fact, broadcast extension, lists) are few.
constexpr int kMostChunks = 64;
constexpr int kExtensible = 0xFFFE;
// An RF64 chunk size that says the size is in ds64.
constexpr long long kSizeInDs64 = 0xFFFFFFFF;

class Fields {
public:
    Fields(const unsigned char* bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}
    // Reads size bytes from offset at. The bytes 01 02 give 513 little-endian and 258 big-endian.
    unsigned long long Get(int at, int size) const
    {
        unsigned long long value = 0;
        for (int i = 0; i < size; ++i) {
            const unsigned byte = bytes_[at + (bigEndian_ ? i : size - 1 - i)];
            value = value << 8 | byte;
        }
        return value;
    }

private:
    const unsigned char* bytes_;
    bool bigEndian_;
};

void ReadFormat(RegularFile& file, long long size, bool bigEndian, WaveChunks& chunks)
{
    // At most 40 bytes are read, which reaches past the format tag inside the sub-format GUID.
    unsigned char body[40] = {};
    const std::size_t wanted =
        size < static_cast<long long>(sizeof body) ? static_cast<std::size_t>(size) : sizeof body;
    // A body shorter than 16 bytes cannot hold the tag and block align, so the chunk is passed
    // over.
    if (size < 16 || file.Read(body, wanted) != wanted)
        return;
    const Fields fields(body, bigEndian);
    chunks.formatTag = static_cast<int>(fields.Get(0, 2));
    chunks.blockAlign = static_cast<int>(fields.Get(12, 2));
    // The extension size at 16 is read only when the body has it; samples per block at 18 needs at
    // least 2 bytes of extension.
    const auto extra = static_cast<unsigned>(size >= 18 ? fields.Get(16, 2) : 0);
    if (extra >= 2 && size >= 20)
        chunks.samplesPerBlock = static_cast<int>(fields.Get(18, 2));
    // The sub-format's GUID starts with the format tag it stands for.
    if (chunks.formatTag == kExtensible && extra >= 22 && size >= 40)
        chunks.formatTag = static_cast<int>(fields.Get(24, 2));
}

}  // namespace

WaveChunks ReadWaveChunks(RegularFile& file)
{
    WaveChunks chunks;
    unsigned char head[12];
    // The first 12 bytes are the RIFF identifier, its size, and "WAVE" at offset 8.
    if (file.Seek(0, SEEK_SET) != 0 || file.Read(head, sizeof head) != sizeof head
        || std::memcmp(head + 8, "WAVE", 4) != 0) {
        file.Seek(0, SEEK_SET);
        return chunks;
    }
    chunks.rf64 = std::memcmp(head, "RF64", 4) == 0;
    // RF64 and RIFF are little-endian and RIFX big-endian; any other identifier returns the
    // defaults.
    const bool little = chunks.rf64 || std::memcmp(head, "RIFF", 4) == 0;
    if (!little && std::memcmp(head, "RIFX", 4) != 0) {
        file.Seek(0, SEEK_SET);
        return chunks;
    }
    chunks.bigEndian = !little;
    chunks.riffSize = static_cast<long long>(Fields(head, chunks.bigEndian).Get(4, 4));
    long long ds64DataSize = -1;
    long long ds64DataSizeOffset = -1;
    long long at = sizeof head;
    for (int i = 0; i < kMostChunks; ++i) {
        unsigned char header[8];
        // The header is read at the chunk's offset, so the fmt and fact bodies below are read
        // right after it, at offset at + 8.
        if (file.Seek(at, SEEK_SET) != at || file.Read(header, sizeof header) != sizeof header)
            break;
        const auto size = static_cast<long long>(Fields(header, chunks.bigEndian).Get(4, 4));
        if (std::memcmp(header, "data", 4) == 0) {
            chunks.wave = true;
            // For a data header at 36, the size field is at 40 and the data starts at 44.
            chunks.dataSizeOffset = at + 4;
            chunks.dataStart = at + 8;
            chunks.dataSize = size;
            // The ds64 size is used only when a ds64 chunk came before data; otherwise the 32-bit
            // value stays.
            if (chunks.rf64 && size == kSizeInDs64 && ds64DataSizeOffset >= 0) {
                chunks.dataSizeOffset = ds64DataSizeOffset;
                chunks.dataSizeBytes = 8;
                chunks.dataSize = ds64DataSize;
            }
            break;
        }
        // ds64 is always little-endian: the RIFF size at 0, then the data size at 8, whose field
        // lies 16 bytes into the chunk. The top bit is masked so each value fits in a long long.
        if (std::memcmp(header, "ds64", 4) == 0 && size >= 16) {
            unsigned char sizes[16];
            if (file.Read(sizes, sizeof sizes) == sizeof sizes) {
                const Fields fields(sizes, false);
                chunks.riffSize = static_cast<long long>(fields.Get(0, 8) & 0x7FFFFFFFFFFFFFFF);
                ds64DataSize = static_cast<long long>(fields.Get(8, 8) & 0x7FFFFFFFFFFFFFFF);
                ds64DataSizeOffset = at + 8 + 8;
            }
        }
        if (std::memcmp(header, "fmt ", 4) == 0) {
            ReadFormat(file, size, chunks.bigEndian, chunks);
        } else if (std::memcmp(header, "fact", 4) == 0 && size >= 4) {
            unsigned char count[4];
            if (file.Read(count, sizeof count) == sizeof count)
                chunks.factSamples = static_cast<long long>(Fields(count, chunks.bigEndian).Get(0, 4));
        }
        // The next chunk follows the 8-byte header, the body, and a pad byte after an odd size. A
        // chunk of size 17 at 12 puts the next one at 38.
        at += 8 + size + (size & 1);
    }
    file.Seek(0, SEEK_SET);
    return chunks;
}

}  // namespace sound
