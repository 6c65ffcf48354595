// Finding text in one episode's transcript, for the script viewer: every
// occurrence of a needle, and where a line of a search result stands.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// The offsets of the occurrences of `needle` in `text`, left to right, each
// starting after the end of the one before. Without `matchCase` both are
// compared in capitals by the corpus's upper-casing rule, as the search
// compares them. With `ignoreAccents` an accented letter counts as its base
// letter (AccentFoldCp1252; with `matchCase`, of the same case). An empty
// needle occurs nowhere.
std::vector<std::size_t> FindOccurrences(std::string_view text, std::string_view needle, bool matchCase,
                                         bool ignoreAccents = false);

// Where a line of a search result stands in `script`: the first occurrence of
// `line` that the result's next line `next` follows (after line ends and
// indentation), or the first occurrence at all when no occurrence has it or
// `next` is empty; nullopt when `line` is not in the script.
std::optional<std::size_t> FindResultLine(std::string_view script, std::string_view line, std::string_view next);

// The index in `occurrences` (ascending, not empty) that Find Next (`forward`)
// or Find Previous goes to from a selection or caret at `from`: the first
// occurrence after `from` (at or after it when nothing is `selected`), or the
// last one before it; past either end it wraps around.
std::size_t StepOccurrence(const std::vector<std::size_t>& occurrences, std::size_t from, bool selected, bool forward);

// The index in `occurrences` (ascending, not empty) of the one nearest `place`;
// the earlier one of two at the same distance.
std::size_t NearestOccurrence(const std::vector<std::size_t>& occurrences, std::size_t place);
