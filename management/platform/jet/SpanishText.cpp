#include "SpanishText.h"

#include <QChar>
#include <QString>

#include <cstring>
#include <utility>

namespace jet::detail {

namespace {

// The UTF-16 characters of a UTF-8 text, read as they are reached. Invalid
// sequences read as the replacement character, as Qt reads them (the whole
// text is then read by Qt, a leading U+FEFF kept, which Qt would drop).
class Utf16Reader {
public:
    Utf16Reader(const char* utf8, int length)
        : start_(utf8), length_(length), next_(reinterpret_cast<const unsigned char*>(utf8)), end_(next_ + length)
    {
    }

    // Whether the text has a character at index; reads up to it.
    bool Has(size_t index)
    {
        while (size_ <= index && next_ < end_)
            if (!ReadOne())
                ReadAllByQt();
        return index < size_;
    }

    char16_t At(size_t index) const { return index < inPlace ? first_[index] : more_[index - inPlace]; }

private:
    bool ReadOne()
    {
        const unsigned char* in = next_;
        const unsigned char lead = *in++;
        if (lead < 0x80) {
            Append(lead);
            next_ = in;
            return true;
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
        } else {
            return false;
        }
        if (end_ - in < extra)
            return false;
        for (int i = 0; i < extra; ++i) {
            if ((in[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (in[i] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code >= 0x10000) {
            Append(char16_t(0xD800 + ((code - 0x10000) >> 10)));
            Append(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            Append(char16_t(code));
        }
        next_ = in + extra;
        return true;
    }

    void Append(char16_t unit)
    {
        if (size_ < inPlace)
            first_[size_] = unit;
        else
            more_.push_back(unit);
        ++size_;
    }

    void ReadAllByQt()
    {
        QString text = QString::fromUtf8(start_, length_);
        if (length_ >= 3 && std::memcmp(start_, "\xEF\xBB\xBF", 3) == 0)
            text.prepend(QChar(0xFEFF));
        size_ = 0;
        more_.clear();
        for (const QChar c : std::as_const(text))
            Append(c.unicode());
        next_ = end_;
    }

    const char* start_;
    int length_;
    const unsigned char* next_;
    const unsigned char* end_;
    // The first characters where they cost no memory of their own: a
    // search reads the start of every row's text.
    static constexpr size_t inPlace = 64;
    char16_t first_[inPlace];
    std::u16string more_;
    size_t size_ = 0;
};

char16_t AsciiFolded(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

bool SameLetter(QChar patternChar, QChar textChar)
{
    if (patternChar == textChar)
        return true;
    // Qt folds ASCII as this does; a character beyond it may fold to ASCII (the Kelvin sign).
    if (patternChar.unicode() < 0x80 && textChar.unicode() < 0x80)
        return AsciiFolded(patternChar.unicode()) == AsciiFolded(textChar.unicode());
    return patternChar.toCaseFolded() == textChar.toCaseFolded();
}

// [abc], [a-z], [!abc]; gives false for an unclosed list.
bool MatchList(const std::u16string& pattern, size_t& at, QChar c)
{
    size_t i = at + 1;
    const bool negate = i < pattern.size() && pattern[i] == u'!';
    if (negate)
        ++i;
    bool found = false;
    const QChar folded = c.toCaseFolded();
    while (i < pattern.size() && pattern[i] != u']') {
        if (i + 2 < pattern.size() && pattern[i + 1] == u'-' && pattern[i + 2] != u']') {
            const QChar low = QChar(pattern[i]).toCaseFolded();
            const QChar high = QChar(pattern[i + 2]).toCaseFolded();
            if (folded >= low && folded <= high)
                found = true;
            i += 3;
        } else {
            if (SameLetter(QChar(pattern[i]), c))
                found = true;
            ++i;
        }
    }
    if (i >= pattern.size())
        return false;
    at = i + 1;
    return found != negate;
}

bool MatchOne(const std::u16string& pattern, size_t& at, QChar c)
{
    const char16_t p = pattern[at];
    if (p == u'?') {
        ++at;
        return true;
    }
    if (p == u'#') {
        ++at;
        return c.isDigit();
    }
    if (p == u'[')
        return MatchList(pattern, at, c);
    ++at;
    return SameLetter(QChar(p), c);
}

}  // namespace

JetPattern::JetPattern(const char* utf8, int length)
{
    Utf16Reader reader(utf8, length);
    for (size_t i = 0; reader.Has(i); ++i)
        units_.push_back(reader.At(i));
}

bool JetPattern::Matches(const char* utf8, int length) const
{
    Utf16Reader text(utf8, length);
    const std::u16string& pattern = units_;
    size_t p = 0;
    size_t t = 0;
    bool star = false;
    size_t starPattern = 0;
    size_t starText = 0;
    while (text.Has(t)) {
        if (p < pattern.size() && pattern[p] == u'*') {
            // Stars that end the pattern take whatever text is left.
            while (p < pattern.size() && pattern[p] == u'*')
                ++p;
            if (p == pattern.size())
                return true;
            star = true;
            starPattern = p;
            starText = t;
            continue;
        }
        size_t next = p;
        if (p < pattern.size() && MatchOne(pattern, next, QChar(text.At(t)))) {
            p = next;
            ++t;
            continue;
        }
        if (!star)
            return false;
        p = starPattern;
        t = ++starText;
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

}  // namespace jet::detail
