// The search options' rules restated plainly, for tests to hold the search
// to: a folded copy of the text, a byte-by-byte match of one needle, and the
// scene windows stepped through one at a time.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cp1252.h"
#include "search.h"

namespace model {

// The accented capitals and their base letters, as UTF-8 pairs.
inline unsigned char FoldAccent(unsigned char byte)
{
    static const std::map<unsigned char, char> bases = [] {
        std::map<unsigned char, char> m;
        const char* const groups[][2] = {
            {"ÀÁÂÃÄÅ", "A"}, {"Ç", "C"}, {"ÈÉÊË", "E"}, {"ÌÍÎÏ", "I"}, {"Ñ", "N"}, {"ÒÓÔÕÖØ", "O"},
            {"ÙÚÛÜ", "U"},   {"ÝŸ", "Y"}, {"Š", "S"},  {"Ž", "Z"},
        };
        for (const auto& group : groups) {
            const std::string capitals = Utf8ToCp1252(group[0]).value_or(std::string());
            for (char c : capitals)
                m[static_cast<unsigned char>(c)] = group[1][0];
        }
        return m;
    }();
    const auto found = bases.find(byte);
    return found == bases.end() ? byte : static_cast<unsigned char>(found->second);
}

inline std::string Folded(std::string_view text, bool upper, bool accents)
{
    std::string out(text);
    for (char& c : out) {
        auto b = static_cast<unsigned char>(c);
        if (upper)
            b = UpperCp1252(b);
        if (accents)
            b = FoldAccent(b);
        c = static_cast<char>(b);
    }
    return out;
}

inline bool IsGap(char c)
{
    return c == ' ' || c == '\r' || c == '\n';
}

constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

// The length of the match of `needle` (folded) at `at` of `text` (folded)
// that ends by `end`, or kNoMatch. With `gaps`, a run of spaces, CRs and LFs
// between two other bytes of the needle takes one or more of them.
inline std::size_t MatchAt(std::string_view text, std::size_t at, std::size_t end, std::string_view needle, bool gaps)
{
    std::size_t lead = 0, trail = needle.size();
    while (lead < trail && IsGap(needle[lead]))
        ++lead;
    while (trail > lead && IsGap(needle[trail - 1]))
        --trail;
    std::size_t k = at;
    for (std::size_t j = 0; j < needle.size();) {
        if (gaps && j > lead && j < trail && IsGap(needle[j])) {
            while (IsGap(needle[j]))
                ++j;
            if (k >= end || !IsGap(text[k]))
                return kNoMatch;
            while (k < end && IsGap(text[k]))
                ++k;
            continue;
        }
        if (k >= end || text[k] != needle[j])
            return kNoMatch;
        ++k, ++j;
    }
    return k - at;
}

// The first match starting at or after `from` that ends by `end`: its start, and its length.
inline std::size_t FindIn(std::string_view text, std::size_t from, std::size_t end, std::string_view needle, bool gaps,
                          std::size_t& length)
{
    for (std::size_t at = from; at < end; ++at) {
        length = MatchAt(text, at, end, needle, gaps);
        if (length != kNoMatch)
            return at;
    }
    return kNoMatch;
}

// The last complete header at or before `offset`.
inline std::string LabelAt(std::string_view text, std::size_t offset)
{
    for (std::size_t at = std::min(offset, text.size()) + 1; at-- > 0;) {
        if (text.substr(at, 10) == "{Episode #" && at + 18 <= text.size() && text.substr(at + 13, 5) == ".TXT}")
            return "Episode #" + std::string(text.substr(at + 10, 3));
    }
    return std::string(kNoEpisodeLabel);
}

inline std::string WithoutHeader(std::string excerpt)
{
    const std::size_t a = excerpt.find('{');
    const std::size_t b = a == std::string::npos ? a : excerpt.find('}', a);
    if (b == std::string::npos)
        return excerpt;
    const std::size_t from = a > 0 ? a - 1 : 0;
    return excerpt.substr(0, from) + excerpt.substr(b + 1);
}

// The scene-window search with the criteria's options, one window at a time.
inline MatchList Search(std::string_view stored, const SearchCriteria& criteria, std::size_t cap)
{
    MatchList matches;
    if (criteria.empty())
        return matches;
    const bool accents = criteria.options.ignoreAccents;
    const std::string text = Folded(stored, true, accents);
    std::vector<std::string> needles;
    for (const std::string& needle : criteria.needles)
        needles.push_back(Folded(needle, false, accents));
    auto gaps = [&](std::size_t i) { return criteria.options.acrossLines && criteria.IsPhrase(i); };
    std::size_t p = 0;
    while (matches.excerpts.size() < cap && p < text.size()) {
        std::size_t anchorLength = 0;
        const std::size_t h = FindIn(text, p, text.size(), needles[0], gaps(0), anchorLength);
        if (h == kNoMatch)
            break;
        const std::size_t s = h > 400 ? h - 400 : 0;
        const std::size_t e = std::min(text.size(), s + 800);
        bool all = true;
        for (std::size_t i = 1; i < needles.size() && all; ++i) {
            std::size_t length = 0;
            all = FindIn(text, s, e, needles[i], gaps(i), length) != kNoMatch;
        }
        if (!all) {
            p = s + 800;
            continue;
        }
        matches.excerpts.push_back(WithoutHeader(std::string(stored.substr(s, 800))));
        matches.labels.push_back(LabelAt(stored, h));
        p = s + 800 + anchorLength;
    }
    return matches;
}

} // namespace model
