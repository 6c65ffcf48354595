/*
 * Pins how SplitText cuts text at single bytes drawn from a set, and how it treats the vector it
 * fills. A table of rows covers the cutting, and a second test covers appending and the untouched
 * input.
 */
#include "split_text.h"

#include <gtest/gtest.h>

namespace {

using Pieces = std::vector<std::string>;

TEST(SplitText, CutsAtEverySeparatorByte)
{
    struct Case {
        std::string text;
        std::string separators;
        Pieces expected;
    };
    // A separator ends a piece even when that piece is empty, but an empty rest adds nothing:
    // "A\r\n" gives "A" at \r, "" at \n, then no third entry.
    const Case cases[] = {
        {"A\r\nB", "\r\n", {"A", "", "B"}},
        {"A\r\n", "\r\n", {"A", ""}},
        {"\r\nA", "\r\n", {"", "", "A"}},
        {"A\r\n\r\nB", "\r\n", {"A", "", "", "", "B"}},
        {"A\n\rB", "\r\n", {"A", "", "B"}},   // a set, not a sequence
        {"no separators", "\r\n", {"no separators"}},
        {"", "\r\n", {}},
        {"A##B#", "#", {"A", "", "B"}},
        {"#", "#", {""}},
        {"1.0.5#http://x/#", "#", {"1.0.5", "http://x/"}},
        {std::string("a\0b#c", 5), "#", {std::string("a\0b", 3), "c"}},
    };
    for (const Case& c : cases) {
        // Fresh for each row, because SplitText appends rather than clears.
        Pieces pieces;
        SplitText(c.text, pieces, c.separators);
        EXPECT_EQ(pieces, c.expected) << "text: " << testing::PrintToString(c.text);
    }
}

TEST(SplitText, AppendsAfterExistingEntriesAndLeavesTheTextAlone)
{
    Pieces pieces{"kept"};
    const std::string text = "x\ry";
    SplitText(text, pieces, "\r\n");
    EXPECT_EQ(pieces, (Pieces{"kept", "x", "y"}));
    EXPECT_EQ(text, "x\ry");
}

} // namespace
