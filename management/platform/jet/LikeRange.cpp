#include "LikeRange.h"

#include "SpanishCollation.h"

#include <QChar>
#include <QList>

#include <algorithm>
#include <bitset>
#include <memory>
#include <utility>
#include <vector>

namespace jet::detail {

namespace {

bool IsSurrogate(char32_t code)
{
    return code >= 0xD800 && code <= 0xDFFF;
}

bool SameWeight(SpanishWeight a, SpanishWeight b)
{
    return a.primary == b.primary && a.accent == b.accent;
}

// The characters whose letters in any case all weigh the same: a text that
// matches one of them in the pattern (the same character, or one with the
// same case folding) has that weight where the pattern has it. Qt's case
// folding is read as this Qt has it; the weights are the files' own.
class EvenWeights {
public:
    EvenWeights()
    {
        std::vector<std::pair<char16_t, SpanishWeight>> first(0x10000, {0, {0, 0}});
        std::bitset<0x10000> seen;
        for (char32_t code = 0; code < 0x10000; ++code) {
            if (IsSurrogate(code))
                continue;
            const char16_t folded = QChar(char16_t(code)).toCaseFolded().unicode();
            const SpanishWeight weight = WeightOf(code);
            if (!seen[folded]) {
                seen[folded] = true;
                first[folded] = {char16_t(code), weight};
            } else if (!SameWeight(first[folded].second, weight)) {
                uneven_[folded] = true;
            }
        }
    }

    bool Even(char32_t code) const
    {
        if (code >= 0x10000)
            return true;  // beyond U+FFFF a character matches itself only
        return !uneven_[QChar(char16_t(code)).toCaseFolded().unicode()];
    }

private:
    std::bitset<0x10000> uneven_;
};

// For each primary weight of the characters up to U+FFFF, one character that
// has it, in the order of the weights.
class Primaries {
public:
    Primaries()
    {
        for (char32_t code = 0; code < 0x10000; ++code)
            if (!IsSurrogate(code))
                byWeight_.push_back({WeightOf(code).primary, code});
        std::sort(byWeight_.begin(), byWeight_.end());
    }

    // A character that weighs more than code and as little as any such; 0
    // when none does.
    char32_t Next(char32_t code) const
    {
        if (code >= 0x10000)
            return code < 0x10FFFF ? code + 1 : 0;
        const char32_t primary = WeightOf(code).primary;
        const auto above = std::upper_bound(byWeight_.begin(), byWeight_.end(), std::pair(primary, char32_t(0x10FFFF)));
        // Beyond U+FFFF every character weighs twice its code, more than any below.
        return above != byWeight_.end() ? above->second : 0x10000;
    }

private:
    std::vector<std::pair<char32_t, char32_t>> byWeight_;
};

const EvenWeights& TheEvenWeights()
{
    static const EvenWeights weights;
    return weights;
}

const Primaries& ThePrimaries()
{
    static const Primaries primaries;
    return primaries;
}

bool IsWildcard(char32_t code)
{
    return code == U'*' || code == U'?' || code == U'#' || code == U'[';
}

// The characters before the first wildcard whose every match weighs as they
// do. A NUL would end the SQL text, and U+FFFD is how a text that is no
// valid UTF-8 reads where the order reads something else.
std::vector<char32_t> PlainStart(const QString& pattern)
{
    std::vector<char32_t> start;
    for (const char32_t code : pattern.toUcs4()) {
        if (IsWildcard(code) || code == 0 || code == 0xFFFD || IsSurrogate(code) || !TheEvenWeights().Even(code))
            break;
        start.push_back(code);
    }
    return start;
}

bool OnlyStars(const QString& pattern)
{
    return !pattern.isEmpty() && std::all_of(pattern.begin(), pattern.end(), [](QChar c) { return c == u'*'; });
}

QString SqlText(const std::vector<char32_t>& codes)
{
    QString text = QString::fromUcs4(codes.data(), qsizetype(codes.size()));
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString SqlText(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

}  // namespace

QString NarrowedLike(const QString& column, bool textColumn, const QString& pattern)
{
    // Whatever the value, its text matches.
    if (OnlyStars(pattern))
        return column + QStringLiteral(" IS NOT NULL");
    if (!textColumn)
        return {};
    std::vector<char32_t> start = PlainStart(pattern);
    // A match weighs as start does on start's characters: it is start, or
    // longer, and lies before start with its last character raised to the
    // next weight (or the one before it, when none weighs more).
    std::vector<char32_t> beyond = start;
    while (!beyond.empty()) {
        if (const char32_t next = ThePrimaries().Next(beyond.back())) {
            beyond.back() = next;
            break;
        }
        beyond.pop_back();
    }
    if (start.empty())
        return {};
    const QString like = column + QStringLiteral(" LIKE ") + SqlText(pattern);
    QString range = column + QStringLiteral(" COLLATE ES >= ") + SqlText(start);
    if (!beyond.empty())
        range += QStringLiteral(" AND ") + column + QStringLiteral(" COLLATE ES < ") + SqlText(beyond);
    return QLatin1Char('(') + range + QStringLiteral(" AND ") + like + QLatin1Char(')');
}

}  // namespace jet::detail
