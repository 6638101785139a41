// The tables kept in the source that give characters something other than
// a rule gives them (SpanishWeights.inc, CaseFolds.inc): entries with a
// code, in code order, looked up by halves; and the Latin letters of station
// data, read straight from an array made of such a table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace jet::detail {

template <class Entry, std::size_t size>
constexpr bool RisingCodes(const Entry (&table)[size])
{
    for (std::size_t i = 1; i < size; ++i)
        if (table[i - 1].code >= table[i].code)
            return false;
    return true;
}

// The entry of code, or nullptr.
template <class Entry, std::size_t size>
constexpr const Entry* EntryOf(const Entry (&table)[size], char32_t code)
{
    const Entry* found = std::lower_bound(std::begin(table), std::end(table), code,
                                          [](const Entry& entry, char32_t c) { return entry.code < c; });
    return found != std::end(table) && found->code == code ? found : nullptr;
}

constexpr char32_t latinSize = 0x250;

// What lookUp gives every code below latinSize.
template <class Value, class LookUp>
constexpr std::array<Value, latinSize> LatinOf(LookUp lookUp)
{
    std::array<Value, latinSize> values{};
    for (char32_t c = 0; c < latinSize; ++c)
        values[c] = lookUp(c);
    return values;
}

}  // namespace jet::detail
