/*
 * Checks the text search behind finding and stepping through occurrences in a script. One function
 * lists the offsets of a needle, two others pick an index from such a sorted list, by direction or
 * by distance, and another locates a result's line in the script with the help of the line after
 * it. Offsets count bytes from the start of the text.
 */
#include <gtest/gtest.h>

#include "find_text.h"

#include <string>
#include <vector>

namespace {

using Offsets = std::vector<std::size_t>;

TEST(FindOccurrences, IgnoresCaseByTheCorpusRuleUnlessAsked)
{
    // The first line takes 19 bytes with its CR LF, so the second name starts at 19 and "SOUP" at
    // 31.
    const std::string text = "Gorvin: the soup.\r\nGORVIN: The SOUP! \xE9t\xE9 soupsoup";
    struct Case {
        const char* needle;
        bool matchCase;
        Offsets expected;
    };
    const Case cases[] = {
        {"soup", false, {12, 31, 41, 45}},
        {"soup", true, {12, 41, 45}},
        {"SOUP", true, {31}},
        {"gorvin:", false, {0, 19}},
        {"\xC9T\xC9", false, {37}},      // accented capitals meet the small letters
        {"\xC9T\xC9", true, {}},
        {"soupsoup", false, {41}},
        {"", false, {}},
        {"not there", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindOccurrences(text, c.needle, c.matchCase), c.expected) << c.needle << " " << c.matchCase;
    // Occurrences do not overlap.
    EXPECT_EQ(FindOccurrences("aaaaa", "aa", false), (Offsets{0, 2}));
}

TEST(FindResultLine, PrefersTheOccurrenceThatTheNextLineFollows)
{
    // "(Pause.)" stands at 0 and again at 30, with an empty line after each, so a next line is
    // recognised across empty lines. The long turn starts at 42, and "turn that" 15 bytes into it,
    // at 57.
    const std::string script =
        "(Pause.)\r\n\r\nGORVIN: First.\r\n\r\n(Pause.)\r\n\r\nHESTRA: A long turn that\r\n          wraps.\r\n";
    EXPECT_EQ(FindResultLine(script, "(Pause.)", "HESTRA: A long turn that"), 30u);
    EXPECT_EQ(FindResultLine(script, "(Pause.)", "GORVIN: First."), 0u);
    EXPECT_EQ(FindResultLine(script, "(Pause.)", "Nothing like it"), 0u) << "the first, when none is followed";
    EXPECT_EQ(FindResultLine(script, "(Pause.)", ""), 0u);
    EXPECT_EQ(FindResultLine(script, "HESTRA: A long turn that", "          wraps."), 42u) << "indented next line";
    EXPECT_EQ(FindResultLine(script, "turn that", ""), 57u) << "a line cut off at the window's start";
    EXPECT_EQ(FindResultLine(script, "BASTRO: Hm.", ""), std::nullopt);
    EXPECT_EQ(FindResultLine(script, "", ""), std::nullopt);
}

// An occurrence at the starting offset is itself the answer when going forward, unless it is
// already selected: from 10 the index is 0 unselected and 1 selected. Past either end the step
// wraps, so going back from the selected 10 gives index 2.
TEST(StepOccurrence, GoesOnFromTheSelectionAndWrapsAround)
{
    const Offsets at{10, 20, 40};
    struct Case {
        std::size_t from;
        bool selected, forward;
        std::size_t index;
    };
    const Case cases[] = {
        {0, false, true, 0},   {10, false, true, 0},  {10, true, true, 1},  {15, false, true, 1},
        {40, true, true, 0},   {41, false, true, 0},  {20, true, false, 0}, {21, false, false, 1},
        {10, true, false, 2},  {0, false, false, 2},  {99, false, false, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepOccurrence(at, c.from, c.selected, c.forward), c.index)
            << c.from << " " << c.selected << " " << c.forward;
}

TEST(NearestOccurrence, TakesTheNearestAndTheEarlierOnATie)
{
    const Offsets at{10, 20, 40};
    // 15 lies 5 from both 10 and 20, and 30 lies 10 from both 20 and 40; both ties go to the
    // earlier one. Places before the first or after the last occurrence give that end of the list.
    const std::pair<std::size_t, std::size_t> cases[] = {
        {0, 0}, {10, 0}, {14, 0}, {15, 0}, {16, 1}, {30, 1}, {31, 2}, {99, 2},
    };
    for (const auto& [place, index] : cases)
        EXPECT_EQ(NearestOccurrence(at, place), index) << place;
    EXPECT_EQ(NearestOccurrence({7}, 0), 0u);
}

}  // namespace
