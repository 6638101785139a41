// The collation ESLIKE: texts in the order of their characters with case
// folded (CaseFold.h), accents and all else counting in full. It is the order
// in which the texts that a prefix pattern ("La n*") matches stand together,
// so that an index in it counts them without matching every one. Texts are
// UTF-8, read as Utf16Units.h reads them.
//
// The indexes stored in the files are ordered by it: any change to it makes
// existing files look corrupt to SQLite.
#pragma once

namespace jet::detail {

int CompareFolded(const char* left, int leftLength, const char* right, int rightLength);

// The same, shaped as SQLite's collation callback.
int CollateFolded(void* unused, int leftLength, const void* left, int rightLength, const void* right);

}  // namespace jet::detail
