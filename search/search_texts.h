// Every text of the search core that a user sees: the Search and View Script
// commands' messages and captions, the result tree's summary and the labels
// of counted hits. Windows-1252, here plain ASCII.
#pragma once

#include <string>
#include <string_view>

// The commands' messages and the captions of their boxes.
inline constexpr char kNoCriteriaMessage[] = "Please enter search criteria.";
inline constexpr char kLoadFailedMessage[] = "Error loading the database resource.";
inline constexpr char kSelectScriptMessage[] = "Please select a script to view.";
inline constexpr char kSearchMessageCaption[] = "Error";
inline constexpr char kViewScriptMessageCaption[] = "Message";

// The result tree's first item: how many matches it lists.
inline std::string MatchesFoundSummary(long count)
{
    return "Matches found: " + std::to_string(count);
}

// ... and when there were more than the `shown` it lists.
inline std::string TruncatedSummary(long shown)
{
    return "More than " + std::to_string(shown) + " matches found. Truncating result list.";
}

// What the summary says of the search options in use follows its text, as
// " (across line breaks, ignoring accents)": the options' own words are in
// their table (search_option_table.h), with their help and menu items.

// The label of a match that no episode header precedes (only a malformed
// corpus has one). Shorter than any episode label, so it never names an episode.
inline constexpr std::string_view kNoEpisodeLabel = "No episode";

// A series by its digit, the first of its episodes' numbers: "Series 1".
inline std::string SeriesLabel(std::string_view digit)
{
    return "Series " + std::string(digit);
}
