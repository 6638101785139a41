// JetPattern matches the engine's LIKE patterns (* ? # [list] [!list]) as a
// Spanish station expects: case never matters ("ñ*" finds "Ñu"), folded as
// collation/CaseFold.h folds it. The order of texts is in
// collation/SpanishCollation.h.
#pragma once

#include <string>

namespace jet::detail {

// A pattern read once, for the many texts a statement matches against it.
// Pattern and texts are UTF-8, as SQLite holds them, matched character by
// UTF-16 character as collation/Utf16Units.h reads them; a text is read only
// as far as the match needs.
class JetPattern {
public:
    JetPattern(const char* utf8, int length);

    bool Matches(const char* utf8, int length) const;

private:
    std::u16string units_;
};

}  // namespace jet::detail
