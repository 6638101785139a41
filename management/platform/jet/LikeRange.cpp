#include "LikeRange.h"

#include "CaseFold.h"
#include "SpanishCollation.h"

#include <QList>

#include <algorithm>
#include <bitset>
#include <optional>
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
// same case folding) has that weight where the pattern has it.
class EvenWeights {
public:
    EvenWeights()
    {
        // The weight of the first character of each folding, by its folding.
        std::vector<std::optional<SpanishWeight>> first(0x10000);
        for (char32_t code = 0; code < 0x10000; ++code) {
            if (IsSurrogate(code))
                continue;
            const char16_t folded = CaseFolded(char16_t(code));
            if (!first[folded])
                first[folded] = WeightOf(code);
            else if (!SameWeight(*first[folded], WeightOf(code)))
                uneven_[folded] = true;
        }
    }

    bool Even(char32_t code) const
    {
        // Beyond U+FFFF a character matches itself only.
        return code >= 0x10000 || !uneven_[CaseFolded(char16_t(code))];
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

// The UTF-16 characters a text can hold where a character ends and another
// begins, as the order ESLIKE sees them: each folded character up to U+FFFF
// and the first half of every character beyond.
class Folded {
public:
    Folded()
    {
        for (char32_t code = 0; code < 0x10000; ++code)
            if (!IsSurrogate(code))
                seen_.push_back(CaseFolded(char16_t(code)));
        for (char32_t half = 0xD800; half < 0xDC00; ++half)
            seen_.push_back(char16_t(half));
        std::sort(seen_.begin(), seen_.end());
        seen_.erase(std::unique(seen_.begin(), seen_.end()), seen_.end());
    }

    // The character that stands right after code in the order ESLIKE, of
    // those a text can hold there; 0 when none does.
    char32_t Next(char32_t code) const
    {
        if (code >= 0x10000)
            return code < 0x10FFFF ? code + 1 : 0;
        const auto above = std::upper_bound(seen_.begin(), seen_.end(), CaseFolded(char16_t(code)));
        if (above == seen_.end())
            return 0;
        // A first half stands for the first character beyond U+FFFF it begins.
        if (IsSurrogate(*above))
            return 0x10000 + ((char32_t(*above) - 0xD800) << 10);
        return *above;
    }

private:
    std::vector<char16_t> seen_;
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

const Folded& TheFolded()
{
    static const Folded folded;
    return folded;
}

bool IsWildcard(char32_t code)
{
    return code == U'*' || code == U'?' || code == U'#' || code == U'[';
}

// The characters before the first wildcard; a NUL would end the SQL text.
std::vector<char32_t> PlainStart(const QList<uint>& pattern)
{
    std::vector<char32_t> start;
    for (const char32_t code : pattern) {
        if (IsWildcard(code) || code == 0 || IsSurrogate(code))
            break;
        start.push_back(code);
    }
    return start;
}

// The start whose every match weighs as it does in the Spanish order. U+FFFD
// is how a text that is no valid UTF-8 reads, where that order reads
// something else.
std::vector<char32_t> WeighedStart(const std::vector<char32_t>& start)
{
    std::vector<char32_t> weighed;
    for (const char32_t code : start) {
        if (code == 0xFFFD || !TheEvenWeights().Even(code))
            break;
        weighed.push_back(code);
    }
    return weighed;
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

// The range of an order (its collation) that holds every text beginning with
// start: from start itself to start with its last character raised to the
// next one (or the one before it, when none comes after).
template <class Order>
QString Range(const QString& column, const char* collation, const std::vector<char32_t>& start, const Order& order)
{
    std::vector<char32_t> beyond = start;
    while (!beyond.empty()) {
        if (const char32_t next = order.Next(beyond.back())) {
            beyond.back() = next;
            break;
        }
        beyond.pop_back();
    }
    const QString collated = column + QStringLiteral(" COLLATE ") + QLatin1String(collation);
    QString range = collated + QStringLiteral(" >= ") + SqlText(start);
    if (!beyond.empty())
        range += QStringLiteral(" AND ") + collated + QStringLiteral(" < ") + SqlText(beyond);
    return range;
}

}  // namespace

NarrowedLike Narrowed(const QString& column, bool textColumn, const QString& pattern)
{
    // Whatever the value, its text matches.
    if (OnlyStars(pattern))
        return {column + QStringLiteral(" IS NOT NULL"), column + QStringLiteral(" IS NOT NULL")};
    // A lone half of a character would not reach SQLite as it stands here.
    if (!textColumn || !pattern.isValidUtf16())
        return {};
    const QList<uint> codes = pattern.toUcs4();
    const std::vector<char32_t> start = PlainStart(codes);
    const std::vector<char32_t> weighed = WeighedStart(start);
    if (weighed.empty())
        return {};
    const QString like = column + QStringLiteral(" LIKE ") + SqlText(pattern);
    NarrowedLike narrowed;
    narrowed.inOrder = QLatin1Char('(') + Range(column, "ES", weighed, ThePrimaries()) + QStringLiteral(" AND ") + like
                       + QLatin1Char(')');
    narrowed.toCount = narrowed.inOrder;
    // Plain characters and stars after them: the texts that begin with them
    // in any case, no more, no fewer.
    const bool starsAfter =
        start.size() < size_t(codes.size())
        && std::all_of(codes.begin() + qsizetype(start.size()), codes.end(), [](uint code) { return code == U'*'; });
    if (starsAfter)
        narrowed.toCount = QLatin1Char('(') + Range(column, "ESLIKE", start, TheFolded()) + QLatin1Char(')');
    return narrowed;
}

}  // namespace jet::detail
