#include "CaseFold.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace jet::detail {

namespace {

struct Fold {
    char16_t code;
    char16_t folded;
};

constexpr Fold folds[] = {
#include "CaseFolds.inc"
};

static_assert(
    [] {
        for (std::size_t i = 1; i < std::size(folds); ++i)
            if (folds[i - 1].code >= folds[i].code)
                return false;
        return true;
    }(),
    "CaseFolds.inc is looked up by halves: its codes must rise line by line");

char16_t LookUp(char16_t unit)
{
    const auto found = std::lower_bound(std::begin(folds), std::end(folds), unit,
                                        [](const Fold& entry, char16_t c) { return entry.code < c; });
    return found != std::end(folds) && found->code == unit ? found->folded : unit;
}

// The Latin letters of station data are read straight from a table.
constexpr char16_t latinSize = 0x250;
const auto latin = [] {
    std::array<char16_t, latinSize> folded{};
    for (char16_t c = 0; c < latinSize; ++c)
        folded[c] = LookUp(c);
    return folded;
}();

}  // namespace

char16_t CaseFolded(char16_t unit)
{
    return unit < latinSize ? latin[unit] : LookUp(unit);
}

}  // namespace jet::detail
