#include "SpanishText.h"

#include <QChar>
#include <QString>

#include <cstring>
#include <iterator>
#include <vector>

namespace jet::detail {

namespace {

// UTF-16 characters of one text: its own buffer for the short texts of
// station data, more room for longer ones.
class Utf16 {
public:
    Utf16(const char* utf8, int length)
    {
        if (length > int(std::size(inPlace_)))
            longer_.resize(size_t(length));
        char16_t* out = longer_.empty() ? inPlace_ : longer_.data();
        data_ = out;
        if (!Decode(reinterpret_cast<const unsigned char*>(utf8), length, out)) {
            // Invalid sequences read as the replacement character, as Qt
            // reads them; a leading U+FEFF kept, which Qt would drop.
            fallback_ = QString::fromUtf8(utf8, length);
            if (length >= 3 && std::memcmp(utf8, "\xEF\xBB\xBF", 3) == 0)
                fallback_.prepend(QChar(0xFEFF));
            data_ = reinterpret_cast<const char16_t*>(fallback_.constData());
            size_ = fallback_.size();
        }
    }

    Utf16(const Utf16&) = delete;
    Utf16& operator=(const Utf16&) = delete;

    const char16_t* data() const { return data_; }
    qsizetype size() const { return size_; }

private:
    // False at the first byte that is not valid UTF-8.
    bool Decode(const unsigned char* in, int length, char16_t* out)
    {
        const unsigned char* end = in + length;
        qsizetype written = 0;
        while (in < end) {
            const unsigned char lead = *in++;
            if (lead < 0x80) {
                out[written++] = lead;
                continue;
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
            if (end - in < extra)
                return false;
            for (int i = 0; i < extra; ++i) {
                if ((in[i] & 0xC0) != 0x80)
                    return false;
                code = (code << 6) | (in[i] & 0x3F);
            }
            in += extra;
            if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                return false;
            if (code >= 0x10000) {
                out[written++] = char16_t(0xD800 + ((code - 0x10000) >> 10));
                out[written++] = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                out[written++] = char16_t(code);
            }
        }
        size_ = written;
        return true;
    }

    char16_t inPlace_[256];
    std::vector<char16_t> longer_;
    QString fallback_;
    const char16_t* data_ = nullptr;
    qsizetype size_ = 0;
};

bool SameLetter(QChar patternChar, QChar textChar)
{
    return patternChar == textChar || patternChar.toCaseFolded() == textChar.toCaseFolded();
}

// [abc], [a-z], [!abc]; gives false for an unclosed list.
bool MatchList(const Utf16& pattern, qsizetype& at, QChar c)
{
    const char16_t* p = pattern.data();
    qsizetype i = at + 1;
    const bool negate = i < pattern.size() && p[i] == u'!';
    if (negate)
        ++i;
    bool found = false;
    const QChar folded = c.toCaseFolded();
    while (i < pattern.size() && p[i] != u']') {
        if (i + 2 < pattern.size() && p[i + 1] == u'-' && p[i + 2] != u']') {
            const QChar low = QChar(p[i]).toCaseFolded();
            const QChar high = QChar(p[i + 2]).toCaseFolded();
            if (folded >= low && folded <= high)
                found = true;
            i += 3;
        } else {
            if (SameLetter(QChar(p[i]), c))
                found = true;
            ++i;
        }
    }
    if (i >= pattern.size())
        return false;
    at = i + 1;
    return found != negate;
}

bool MatchOne(const Utf16& pattern, qsizetype& at, QChar c)
{
    const char16_t p = pattern.data()[at];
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

bool JetLike(const char* patternUtf8, int patternLength, const char* textUtf8, int textLength)
{
    const Utf16 pattern(patternUtf8, patternLength);
    const Utf16 text(textUtf8, textLength);
    const char16_t* p16 = pattern.data();
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype starPattern = -1;
    qsizetype starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && p16[p] == u'*') {
            // Stars that end the pattern take whatever text is left.
            while (p < pattern.size() && p16[p] == u'*')
                ++p;
            if (p == pattern.size())
                return true;
            starPattern = p;
            starText = t;
            continue;
        }
        qsizetype next = p;
        if (p < pattern.size() && MatchOne(pattern, next, QChar(text.data()[t]))) {
            p = next;
            ++t;
            continue;
        }
        if (starPattern < 0)
            return false;
        p = starPattern;
        t = ++starText;
    }
    while (p < pattern.size() && p16[p] == u'*')
        ++p;
    return p == pattern.size();
}

}  // namespace jet::detail
