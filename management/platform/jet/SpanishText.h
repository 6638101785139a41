// JetLike matches the engine's LIKE patterns (* ? # [list] [!list]) as a
// Spanish station expects: case never matters ("ñ*" finds "Ñu"). The order
// of texts is in collation/SpanishCollation.h.
#pragma once

namespace jet::detail {

// Pattern and text in UTF-8, as SQLite holds them, matched character by
// UTF-16 character; a leading U+FEFF is a character as any other, as the
// order of texts reads it. A search calls it for every row it looks at, so
// valid text is matched where it lies.
bool JetLike(const char* pattern, int patternLength, const char* text, int textLength);

}  // namespace jet::detail
