// What the fuzz targets share: a check that aborts (so libFuzzer reports the
// input), plain restatements of the core's rules to compare against, and a
// ResultView that records every call.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cp1252.h"
#include "search_commands.h"
#include "search.h"

#define FUZZ_CHECK(cond)                                                                   \
    do {                                                                                   \
        if (!(cond))                                                                       \
            FuzzFail(#cond, __FILE__, __LINE__);                                           \
    } while (0)

[[noreturn]] inline void FuzzFail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: invariant violated: %s\n", file, line, what);
    std::abort();
}

namespace ref {

// The characters of well-formed UTF-8 `s` (shortest forms, no surrogates, at
// most U+10FFFF), appended to `out`; false when it is not.
inline bool DecodeUtf8(std::string_view s, std::u32string& out)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        char32_t cp;
        if (c < 0x80) {
            out += c, ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1, cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2, cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3, cp = c & 0x07u;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (t & 0x3Fu);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        out += cp;
        i += n + 1;
    }
    return true;
}

// The pieces of `text` between bytes of `separators`; a trailing empty rest adds nothing.
inline std::vector<std::string> Split(std::string_view text, std::string_view separators)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (separators.find(c) != std::string_view::npos) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

inline bool IsHeaderAt(std::string_view text, std::size_t at)
{
    return at + 18 <= text.size() && text.substr(at, 10) == "{Episode #" && text.substr(at + 13, 5) == ".TXT}";
}

// The offsets of every complete header of a text, in order.
inline std::vector<std::size_t> HeaderOffsets(std::string_view text)
{
    std::vector<std::size_t> offsets;
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        if (IsHeaderAt(text, at))
            offsets.push_back(at);
    }
    return offsets;
}

// The label of the last complete header whose "{" stands at or before `offset`.
inline std::string LabelAt(std::string_view text, const std::vector<std::size_t>& headers, std::size_t offset)
{
    std::size_t lo = 0;
    std::size_t hi = headers.size();
    while (lo < hi) {  // the first header after `offset`
        const std::size_t mid = (lo + hi) / 2;
        if (headers[mid] <= offset)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == 0)
        return std::string(kNoEpisodeLabel);
    return "Episode #" + std::string(text.substr(headers[lo - 1] + 10, 3));
}

// The excerpt of a window: without its first "{" up to the first "}" after
// it, and the byte before that "{"; whole when there is no such pair.
inline std::string RemoveHeader(std::string excerpt)
{
    const std::size_t a = excerpt.find('{');
    if (a == std::string::npos)
        return excerpt;
    const std::size_t b = excerpt.find('}', a);
    if (b == std::string::npos)
        return excerpt;
    const std::size_t from = a > 0 ? a - 1 : 0;
    return excerpt.substr(0, from) + excerpt.substr(b + 1);
}

// The text with every byte upper-cased: what the search's needles meet.
inline std::string UpperCopy(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(UpperCp1252(static_cast<unsigned char>(c)));
    return upper;
}

// The scene-window search, step by step and without any cleverness, on an
// upper-cased copy of the text.
inline MatchList Search(const Corpus& corpus, const SearchCriteria& criteria, std::size_t cap)
{
    MatchList matches;
    if (criteria.empty())
        return matches;
    const std::vector<std::size_t> headers = HeaderOffsets(corpus.storedText);
    const std::string upper = UpperCopy(corpus.storedText);
    const std::string& anchor = criteria.needles.front();
    std::size_t p = 0;
    while (matches.excerpts.size() < cap && p < upper.size()) {
        const std::size_t h = upper.find(anchor, p);
        if (h == std::string::npos)
            break;
        const std::size_t s = h > 400 ? h - 400 : 0;
        const std::string window = upper.substr(s, 800);
        bool all = true;
        for (std::size_t i = 1; i < criteria.needles.size() && all; ++i)
            all = window.find(criteria.needles[i]) != std::string::npos;
        if (!all) {
            p = s + 800;
            continue;
        }
        matches.excerpts.push_back(RemoveHeader(std::string(corpus.storedText.substr(s, 800))));
        matches.labels.push_back(LabelAt(corpus.storedText, headers, h));
        p = s + 800 + anchor.size();
    }
    return matches;
}

inline bool ExtractScript(std::string_view text, std::string_view label, std::string& script)
{
    if (label.size() < 12)
        return false;
    const std::string key = "{" + std::string(label) + ".TXT}";
    const std::size_t found = text.find(key);
    if (found == std::string_view::npos)
        return false;
    const std::size_t start = found + 21;
    std::string_view rest = start < text.size() ? text.substr(start) : std::string_view();
    const std::size_t f = rest.find('{');
    if (f != std::string_view::npos)
        rest = rest.substr(0, f >= 2 ? f - 2 : 0);
    script.assign(rest);
    return true;
}

inline std::string Summary(std::size_t count)
{
    if (count > 100)
        return "More than 100 matches found. Truncating result list.";
    return "Matches found: " + std::to_string(count);
}

} // namespace ref

// Records every ResultView call as one line of text, and keeps the tree so
// that View Script can be run on it. Handles are 1-based indices.
class RecordingView : public ResultView {
public:
    struct Item {
        std::string text;
        ResultItem parent;
        std::size_t children = 0;
    };

    std::vector<std::string> log;
    std::vector<Item> items;
    ResultItem selected = kNoItem;

    void DeleteAllItems() override
    {
        log.push_back("delete");
        items.clear();
    }
    ResultItem InsertItem(const std::string& text, ResultItem parent) override
    {
        FUZZ_CHECK(parent == kRootItem || Valid(parent));
        log.push_back("insert " + Name(parent) + " " + text);
        items.push_back({text, parent});
        if (parent != kRootItem)
            ++items[parent - 1].children;
        return items.size();
    }
    void EnableViewScript(bool enable) override { log.push_back(enable ? "enable 1" : "enable 0"); }
    ResultItem GetSelectedItem() override { return selected; }
    ResultItem GetParentItem(ResultItem item) override
    {
        FUZZ_CHECK(Valid(item));
        return items[item - 1].parent == kRootItem ? kNoItem : items[item - 1].parent;
    }
    bool ItemHasChildren(ResultItem item) override
    {
        FUZZ_CHECK(Valid(item));
        return items[item - 1].children > 0;
    }
    std::string GetItemText(ResultItem item) override
    {
        FUZZ_CHECK(Valid(item));
        return items[item - 1].text;
    }
    void ShowMessage(const std::string& text, const std::string& caption) override
    {
        log.push_back("message " + caption + ": " + text);
    }
    void ShowScript(const std::string& text) override { log.push_back("script " + text); }

    bool Valid(ResultItem item) const { return item != kNoItem && item != kRootItem && item <= items.size(); }
    static std::string Name(ResultItem parent) { return parent == kRootItem ? "root" : std::to_string(parent); }
};

// The calls FillResultTree must make for `matches`, in order.
inline std::vector<std::string> ExpectedFill(const MatchList& matches)
{
    std::vector<std::string> log = {"delete", "insert root " + ref::Summary(matches.excerpts.size())};
    const std::size_t shown = matches.excerpts.size() > 100 ? 100 : matches.excerpts.size();
    log.push_back(shown > 0 ? "enable 1" : "enable 0");
    std::size_t handle = 1;
    for (std::size_t i = 0; i < shown; ++i) {
        const std::vector<std::string> lines = ref::Split(matches.excerpts[i], "\r\n");
        if (lines.empty())
            continue;
        log.push_back("insert root " + matches.labels[i]);
        const std::size_t episode = ++handle;
        for (const std::string& line : lines) {
            if (!line.empty()) {
                log.push_back("insert " + std::to_string(episode) + " " + line);
                ++handle;
            }
        }
    }
    return log;
}
