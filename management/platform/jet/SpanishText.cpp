/*
 * Matches text against a wildcard pattern held as UTF-16 units, comparing letters after case
 * folding. A star is handled by remembering where the pattern resumes after it and the text
 * position it started at. On a mismatch, the star takes one more text character and matching
 * retries from there.
 */
#include "SpanishText.h"

#include "CaseFold.h"
#include "Utf16Units.h"

#include <QChar>

namespace jet::detail {

namespace {

bool SameLetter(char16_t patternChar, char16_t textChar)
{
    return patternChar == textChar || CaseFolded(patternChar) == CaseFolded(textChar);
}

// [abc], [a-z], [!abc]; gives false for an unclosed list.
bool MatchList(const std::u16string& pattern, size_t& at, char16_t c)
{
    size_t i = at + 1;
    const bool negate = i < pattern.size() && pattern[i] == u'!';
    if (negate)
        ++i;
    bool found = false;
    const char16_t folded = CaseFolded(c);
    while (i < pattern.size() && pattern[i] != u']') {
        // A range needs a third character that is not the closing bracket, so [a-] holds a and a
        // literal hyphen; range bounds and the character are compared folded.
        if (i + 2 < pattern.size() && pattern[i + 1] == u'-' && pattern[i + 2] != u']') {
            const char16_t low = CaseFolded(pattern[i]);
            const char16_t high = CaseFolded(pattern[i + 2]);
            if (folded >= low && folded <= high)
                found = true;
            i += 3;
        } else {
            if (SameLetter(pattern[i], c))
                found = true;
            ++i;
        }
    }
    // Without a closing bracket, at stays where it was and the list matches nothing.
    if (i >= pattern.size())
        return false;
    at = i + 1;
    return found != negate;
}

bool MatchOne(const std::u16string& pattern, size_t& at, char16_t c)
{
    const char16_t p = pattern[at];
    if (p == u'?') {
        ++at;
        return true;
    }
    if (p == u'#') {
        ++at;
        // # accepts any character Qt counts as a digit, not only 0 to 9.
        return QChar(c).isDigit();
    }
    if (p == u'[')
        return MatchList(pattern, at, c);
    ++at;
    return SameLetter(p, c);
}

}  // namespace

JetPattern::JetPattern(const char* utf8, int length)
{
    Utf16Units reader(utf8, length);
    for (size_t i = 0; reader.Has(i); ++i)
        units_.push_back(reader.At(i));
}

bool JetPattern::Matches(const char* utf8, int length) const
{
    Utf16Units text(utf8, length);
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
        // MatchOne moves a copy of the pattern position, which is kept only on a match.
        if (p < pattern.size() && MatchOne(pattern, next, text.At(t))) {
            p = next;
            ++t;
            continue;
        }
        if (!star)
            return false;
        // Example: a*c against abc; after a the star starts at b, c fails against b, so the star
        // takes b and c is retried against c, matching.
        p = starPattern;
        t = ++starText;
    }
    // The text has ended, so only trailing stars may remain: ab* matches ab, and an empty pattern
    // matches only empty text.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

}  // namespace jet::detail
