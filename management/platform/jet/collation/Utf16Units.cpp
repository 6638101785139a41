/*
 * Decodes UTF-8 strictly into UTF-16 units and stores them for Utf16Units: the first 64 go in a
 * fixed array and the rest in a string, so that At indexes either by one count.
 */
#include "Utf16Units.h"

namespace jet::detail {

Utf16Units::Utf16Units(const char* utf8, int length)
    : next_(reinterpret_cast<const unsigned char*>(utf8)), end_(next_ + length)
{
}

void Utf16Units::Append(char16_t unit)
{
    if (size_ < inPlace)
        first_[size_] = unit;
    else
        more_.push_back(unit);
    ++size_;
}

int ReadCharacter(const unsigned char*& next, const unsigned char* end, char16_t units[2])
{
    const unsigned char lead = *next;
    if (lead < 0x80) {
        units[0] = lead;
        ++next;
        return 1;
    }
    int extra = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        code = lead & 0x07;
        least = 0x10000;
    }
    // Lead bytes C0, C1 and F5 to FF, and stray continuation bytes, leave extra at 0 and are
    // therefore invalid. The whole sequence must also lie before end.
    bool valid = extra > 0 && end - next > extra;
    for (int i = 1; valid && i <= extra; ++i) {
        valid = (next[i] & 0xC0) == 0x80;
        code = (code << 6) | (next[i] & 0x3F);
    }
    // Overlong forms (E0 80 80 decodes to 0, which is below 0x800), codes past U+10FFFF and
    // surrogate codes all become U+FFFD. Only the lead byte is consumed, so the next byte is read
    // afresh.
    if (!valid || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        units[0] = 0xFFFD;
        ++next;
        return 1;
    }
    next += extra + 1;
    if (code < 0x10000) {
        units[0] = char16_t(code);
        return 1;
    }
    // Codes above U+FFFF are split into a surrogate pair: for example, U+1F600 becomes 0xD83D
    // 0xDE00.
    units[0] = char16_t(0xD800 + ((code - 0x10000) >> 10));
    units[1] = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
    return 2;
}

}  // namespace jet::detail
