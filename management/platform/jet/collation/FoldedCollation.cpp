#include "FoldedCollation.h"

#include "CaseFold.h"
#include "Utf16Units.h"

namespace jet::detail {

namespace {

unsigned char AsciiFolded(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

}  // namespace

int CompareFolded(const char* left, int leftLength, const char* right, int rightLength)
{
    // Plain ASCII, the start of most texts, byte by byte.
    int same = 0;
    const int shorter = leftLength < rightLength ? leftLength : rightLength;
    for (; same < shorter; ++same) {
        const auto a = static_cast<unsigned char>(left[same]);
        const auto b = static_cast<unsigned char>(right[same]);
        if (a >= 0x80 || b >= 0x80)
            break;
        if (AsciiFolded(a) != AsciiFolded(b))
            return AsciiFolded(a) < AsciiFolded(b) ? -1 : 1;
    }
    Utf16Units l(left + same, leftLength - same);
    Utf16Units r(right + same, rightLength - same);
    for (size_t i = 0;; ++i) {
        const bool hasLeft = l.Has(i);
        const bool hasRight = r.Has(i);
        if (!hasLeft || !hasRight)
            return hasLeft ? 1 : hasRight ? -1 : 0;
        const char16_t a = CaseFolded(l.At(i));
        const char16_t b = CaseFolded(r.At(i));
        if (a != b)
            return a < b ? -1 : 1;
    }
}

int CollateFolded(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    return CompareFolded(static_cast<const char*>(left), leftLength, static_cast<const char*>(right), rightLength);
}

}  // namespace jet::detail
