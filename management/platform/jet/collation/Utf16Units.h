// The UTF-16 characters of a UTF-8 text, as LIKE and the collation ESLIKE
// read it: read as they are reached, so that a match that fails at the first
// letters reads no more; a byte that begins no valid sequence reads as
// U+FFFD, and a leading U+FEFF is a character as any other.
#pragma once

#include <cstddef>
#include <string>

namespace jet::detail {

// The character at next, as one or two UTF-16 characters in units; gives how
// many and moves next past it.
int ReadCharacter(const unsigned char*& next, const unsigned char* end, char16_t units[2]);

class Utf16Units {
public:
    Utf16Units(const char* utf8, int length);
    Utf16Units(const Utf16Units&) = delete;
    Utf16Units& operator=(const Utf16Units&) = delete;

    // Whether the text has a character at index; reads up to it.
    bool Has(size_t index)
    {
        char16_t units[2];
        while (size_ <= index && next_ < end_)
            for (int i = 0, read = ReadCharacter(next_, end_, units); i < read; ++i)
                Append(units[i]);
        return index < size_;
    }
    char16_t At(size_t index) const { return index < inPlace ? first_[index] : more_[index - inPlace]; }

private:
    void Append(char16_t unit);

    const unsigned char* next_;
    const unsigned char* end_;
    // The first characters where they cost no memory of their own: a search
    // reads the start of every row's text.
    static constexpr size_t inPlace = 64;
    char16_t first_[inPlace];
    std::u16string more_;
    size_t size_ = 0;
};

}  // namespace jet::detail
