/*
 * Orders UTF-8 texts by their UTF-16 units after case folding. FoldedUnits decodes and folds one
 * unit at a time, and CompareFolded stops at the first difference, so only the shared prefix is
 * read.
 */
#include "FoldedCollation.h"

#include "CaseFold.h"
#include "Utf16Units.h"

namespace jet::detail {

namespace {

unsigned char AsciiFolded(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// The folded UTF-16 characters of a text, one after another, read where
// they lie.
class FoldedUnits {
public:
    FoldedUnits(const char* utf8, int length)
        : next_(reinterpret_cast<const unsigned char*>(utf8)), end_(next_ + length)
    {
    }

    // False at the end of the text.
    bool Next(char16_t& unit)
    {
        // The second unit of a surrogate pair that was read earlier comes out before any new byte
        // is read.
        if (pending_ < read_) {
            unit = CaseFolded(units_[pending_++]);
            return true;
        }
        if (next_ == end_)
            return false;
        // ASCII folds without a table lookup.
        if (*next_ < 0x80) {
            unit = AsciiFolded(*next_++);
            return true;
        }
        read_ = ReadCharacter(next_, end_, units_);
        pending_ = 1;
        unit = CaseFolded(units_[0]);
        return true;
    }

private:
    const unsigned char* next_;
    const unsigned char* end_;
    char16_t units_[2] = {};
    int read_ = 0;
    int pending_ = 0;
};

}  // namespace

int CompareFolded(const char* left, int leftLength, const char* right, int rightLength)
{
    FoldedUnits l(left, leftLength);
    FoldedUnits r(right, rightLength);
    for (;;) {
        char16_t a = 0;
        char16_t b = 0;
        const bool hasLeft = l.Next(a);
        const bool hasRight = r.Next(b);
        if (!hasLeft || !hasRight)
            return hasLeft ? 1 : hasRight ? -1 : 0;
        if (a != b)
            return a < b ? -1 : 1;
    }
}

int CollateFolded(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    return CompareFolded(static_cast<const char*>(left), leftLength, static_cast<const char*>(right), rightLength);
}

}  // namespace jet::detail
