// Whether an Ogg file's pages follow one another intact, and where the
// streams chained in it begin.
#pragma once

#include "AudioBytes.h"

#include <vector>

namespace sound {

class RegularFile;

// False when bytes between or in place of pages had to be passed over, as
// where the file is damaged; leaves the file at its start.
bool OggPagesIntact(RegularFile& file);

// The streams of a chained file, one after the other: a new one begins at a
// page that begins a stream after pages that do not, whatever its serial
// number (files joined with cat may share one). The whole file when there is
// one; at most a few dozen, the last one holding the rest. Leaves the file at
// its start.
std::vector<ByteSpan> OggChainLinks(RegularFile& file);

}  // namespace sound
