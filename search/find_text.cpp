/*
 * Locates text in a transcript and moves among the offsets found. FindOccurrences picks one of
 * three scans by its flags; each yields ascending offsets, which StepOccurrence and
 * NearestOccurrence need for their binary searches. Those two return indexes into the list, not
 * offsets. FindResultLine stands apart and compares exact bytes.
 */
#include "find_text.h"

#include "cp1252.h"
#include "folded_find.h"

#include <algorithm>
#include <string>

namespace {

// An accented letter as its base letter, a small one as a small one.
unsigned char FoldAccentKeepCase(unsigned char byte)
{
    const unsigned char upper = UpperCp1252(byte);
    const unsigned char base = AccentFoldCp1252(upper);
    // No accent was removed, so the byte keeps its case. 0xE9 goes on: its capital 0xC9 folds to
    // 'E', which is then lowered to 'e'.
    if (base == upper)
        return byte;
    return upper != byte ? static_cast<unsigned char>(base - 'A' + 'a') : base;
}

} // namespace

std::vector<std::size_t> FindOccurrences(std::string_view text, std::string_view needle, bool matchCase,
                                         bool ignoreAccents)
{
    std::vector<std::size_t> found;
    if (needle.empty())
        return found;
    if (matchCase && ignoreAccents) {
        auto matchesAt = [&](std::size_t at) {
            for (std::size_t j = 0; j < needle.size(); ++j) {
                if (FoldAccentKeepCase(static_cast<unsigned char>(text[at + j])) !=
                    FoldAccentKeepCase(static_cast<unsigned char>(needle[j])))
                    return false;
            }
            return true;
        };
        // Adding the needle's size, rather than subtracting it from the text's, keeps a needle
        // longer than the text from wrapping the unsigned bound.
        for (std::size_t at = 0; at + needle.size() <= text.size();) {
            if (matchesAt(at)) {
                found.push_back(at);
                at += needle.size();
            } else {
                ++at;
            }
        }
        return found;
    }
    if (matchCase) {
        for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + needle.size()))
            found.push_back(at);
        return found;
    }
    // The finder folds the text's bytes but expects its needle in capitals already. Upper-casing
    // keeps the length, so needle.size() still steps past a match.
    std::string upperNeedle(needle);
    UpperCaseCp1252(upperNeedle);
    const CFoldedFinder finder(upperNeedle, ignoreAccents);
    const char* const end = text.data() + text.size();
    for (const char* at = finder.Find(text.data(), end); at != nullptr; at = finder.Find(at + needle.size(), end))
        found.push_back(static_cast<std::size_t>(at - text.data()));
    return found;
}

std::optional<std::size_t> FindResultLine(std::string_view script, std::string_view line, std::string_view next)
{
    std::optional<std::size_t> first;
    if (line.empty())
        return first;
    // When next is all spaces the search gives npos; min turns that into its full length, leaving
    // next empty.
    next.remove_prefix(std::min(next.find_first_not_of(' '), next.size()));
    // Advances by one byte, not by the line's length, so overlapping occurrences are tried as
    // well.
    for (std::size_t at = script.find(line); at != std::string_view::npos; at = script.find(line, at + 1)) {
        if (!first)
            first = at;
        if (next.empty())
            break;
        const std::size_t after = script.find_first_not_of("\r\n ", at + line.size());
        if (after != std::string_view::npos && script.substr(after, next.size()) == next)
            return at;
    }
    return first;
}

std::size_t StepOccurrence(const std::vector<std::size_t>& occurrences, std::size_t from, bool selected, bool forward)
{
    if (forward) {
        // With occurrences 5, 9, 20 and from 9, a selection moves on to index 2, while a bare
        // caret takes index 1.
        const auto next = selected ? std::upper_bound(occurrences.begin(), occurrences.end(), from)
                                   : std::lower_bound(occurrences.begin(), occurrences.end(), from);
        return next == occurrences.end() ? 0 : static_cast<std::size_t>(next - occurrences.begin());
    }
    const auto before = std::lower_bound(occurrences.begin(), occurrences.end(), from);
    return before == occurrences.begin() ? occurrences.size() - 1
                                         : static_cast<std::size_t>(before - occurrences.begin()) - 1;
}

std::size_t NearestOccurrence(const std::vector<std::size_t>& occurrences, std::size_t place)
{
    const auto after = std::lower_bound(occurrences.begin(), occurrences.end(), place);
    if (after == occurrences.begin())
        return 0;
    if (after == occurrences.end())
        return occurrences.size() - 1;
    const auto before = after - 1;
    // Neither difference can wrap, since *before < place <= *after. With 10 and 20, place 15
    // compares 5 <= 5 and takes the earlier.
    return static_cast<std::size_t>((place - *before <= *after - place ? before : after) - occurrences.begin());
}
