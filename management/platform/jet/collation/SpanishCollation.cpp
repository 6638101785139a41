/*
 * Compares UTF-8 texts in the order of collation ES. Each code point gets a SpanishWeight, which
 * is twice its code unless the source table lists it, and primary weights decide first. When all
 * primaries match and both texts end together, the first differing accent weight decides. Codes
 * below latinSize are read from an array filled at compile time.
 */
#include "SpanishCollation.h"

#include "CodeTable.h"
#include "SpanishWeight.h"

namespace jet::detail {

namespace {

struct WeightOfCode {
    char16_t code;
    SpanishWeight weight;
};

// Every UTF-16 code whose weight is not twice its code, in code order: the
// table kept in the source, never made by the build.
constexpr WeightOfCode exceptions[] = {
#include "SpanishWeights.inc"
};

static_assert(RisingCodes(exceptions), "SpanishWeights.inc is looked up by halves: its codes must rise line by line");

constexpr SpanishWeight LookUp(char32_t code)
{
    const WeightOfCode* found = EntryOf(exceptions, code);
    return found ? found->weight : SpanishWeight{code * 2, 0};
}

constexpr auto latin = LatinOf<SpanishWeight>(LookUp);

char32_t NextCodePoint(const unsigned char*& at, const unsigned char* end)
{
    const unsigned char lead = *at++;
    if (lead < 0x80)
        return lead;
    // The mask keeps the payload bits of the lead byte: 0x1F for a two-byte lead, 0x0F for three,
    // 0x07 for four. Decoding stops early at the end of the text or at a byte that does not
    // continue the sequence.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code = lead & (0x3F >> extra);
    while (extra-- > 0 && at < end && (*at & 0xC0) == 0x80)
        code = (code << 6) | (*at++ & 0x3F);
    return code;
}

}  // namespace

SpanishWeight WeightOf(char32_t code)
{
    return code < latinSize ? latin[code] : LookUp(code);
}

int CompareSpanish(const char* left, int leftLength, const char* right, int rightLength)
{
    auto l = reinterpret_cast<const unsigned char*>(left);
    auto r = reinterpret_cast<const unsigned char*>(right);
    const auto lEnd = l + leftLength;
    const auto rEnd = r + rightLength;
    int accentOrder = 0;
    while (l < lEnd && r < rEnd) {
        // Two ASCII bytes compare by primary weight alone, with no decoding, and their accent
        // weights are not looked at.
        if (*l < 0x80 && *r < 0x80) {
            const SpanishWeight a = latin[*l++];
            const SpanishWeight b = latin[*r++];
            if (a.primary != b.primary)
                return a.primary < b.primary ? -1 : 1;
            continue;
        }
        const SpanishWeight a = WeightOf(NextCodePoint(l, lEnd));
        const SpanishWeight b = WeightOf(NextCodePoint(r, rEnd));
        if (a.primary != b.primary)
            return a.primary < b.primary ? -1 : 1;
        // Only the first accent difference is kept, and it matters only if the loop and both
        // length checks leave no other answer. For example, "camion" sorts before "camiones"
        // whatever accents either holds.
        if (accentOrder == 0 && a.accent != b.accent)
            accentOrder = a.accent < b.accent ? -1 : 1;
    }
    if (l < lEnd)
        return 1;
    if (r < rEnd)
        return -1;
    return accentOrder;
}

int CollateSpanish(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    return CompareSpanish(static_cast<const char*>(left), leftLength, static_cast<const char*>(right), rightLength);
}

}  // namespace jet::detail
