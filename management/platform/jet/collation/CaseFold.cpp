/*
 * Folds the case of one UTF-16 unit through a table kept in code order. Units below latinSize are
 * read from an array filled at compile time, the others are found by binary search, and units not
 * listed stay as they are.
 */
#include "CaseFold.h"

#include "CodeTable.h"

namespace jet::detail {

namespace {

struct Fold {
    char16_t code;
    char16_t folded;
};

constexpr Fold folds[] = {
#include "CaseFolds.inc"
};

static_assert(RisingCodes(folds), "CaseFolds.inc is looked up by halves: its codes must rise line by line");

constexpr char16_t LookUp(char32_t code)
{
    const Fold* found = EntryOf(folds, code);
    return found ? found->folded : char16_t(code);
}

constexpr auto latin = LatinOf<char16_t>(LookUp);

}  // namespace

char16_t CaseFolded(char16_t unit)
{
    return unit < latinSize ? latin[unit] : LookUp(unit);
}

}  // namespace jet::detail
