/*
 * Walks an Ogg file's pages with libogg's sync layer, feeding it chunks read from the file's start
 * and taking each page or skip that ogg_sync_pageseek reports. One walk only checks that nothing
 * is skipped; the other adds page and skip sizes into a byte offset and splits the file where a
 * beginning-of-stream page follows pages that are not. Both rewind the file before and after.
 */
#include "OggPages.h"

#include "RegularFile.h"

#include <ogg/ogg.h>

#include <cstdio>

namespace sound {

namespace {
constexpr long kChunk = 1 << 16;
constexpr std::size_t kMostLinks = 64;
}  // namespace

bool OggPagesIntact(RegularFile& file)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    bool intact = file.Seek(0, SEEK_SET) == 0;
    for (bool more = intact; more && intact;) {
        char* buffer = ogg_sync_buffer(&sync, kChunk);
        const std::size_t read = buffer != nullptr ? file.Read(buffer, kChunk) : 0;
        more = read > 0;
        ogg_sync_wrote(&sync, static_cast<long>(read));
        ogg_page page;
        // A negative step is bytes passed over to find a page, which marks the file as not intact;
        // zero means libogg needs more input.
        for (long step; intact && (step = ogg_sync_pageseek(&sync, &page)) != 0;)
            intact = step > 0;
    }
    // Bytes left that make no whole page: the file was cut short, which the
    // decoder finds by itself.
    ogg_sync_clear(&sync);
    file.Seek(0, SEEK_SET);
    return intact;
}

std::vector<ByteSpan> OggChainLinks(RegularFile& file)
{
    std::vector<ByteSpan> links{{0, file.Size()}};
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    long long offset = 0;
    bool afterOthers = false;  // a page that begins no stream came last
    for (bool more = file.Seek(0, SEEK_SET) == 0; more;) {
        char* buffer = ogg_sync_buffer(&sync, kChunk);
        const std::size_t read = buffer != nullptr ? file.Read(buffer, kChunk) : 0;
        more = read > 0;
        ogg_sync_wrote(&sync, static_cast<long>(read));
        ogg_page page;
        for (long step; (step = ogg_sync_pageseek(&sync, &page)) != 0;) {
            if (step < 0) {
                // The step is minus the bytes passed over, so the offset still counts them and
                // stays a true file offset.
                offset -= step;
                continue;
            }
            const bool begins = ogg_page_bos(&page) != 0;
            if (begins && afterOthers && links.size() < kMostLinks) {
                links.back().end = offset;
                links.push_back({offset, file.Size()});
            }
            afterOthers = !begins;
            offset += step;
        }
    }
    ogg_sync_clear(&sync);
    file.Seek(0, SEEK_SET);
    return links;
}

}  // namespace sound
