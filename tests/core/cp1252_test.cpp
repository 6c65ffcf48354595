/*
 * Checks the conversions between Windows-1252 bytes, UTF-8 and wide text, and the upper-casing of
 * such bytes. Going to Unicode and back must return each byte unchanged, while text with no exact
 * Windows-1252 form is refused as a whole. Upper-casing is compared with a rule written out for
 * all 256 values.
 */
#include "cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteSurvivesTheTripThroughUnicode)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(WideToCp1252(Cp1252ToWide(all)), all);
}

TEST(Cp1252, MapsTheHighRangeAsBrowsersDo)
{
    // The last five bytes have no character in Windows-1252 and map to the control code of the
    // same number, which is what makes the round trip above complete.
    const std::pair<unsigned char, char32_t> cases[] = {
        {0x41, U'A'},      {0x80, 0x20AC},    {0x85, 0x2026},     {0x91, 0x2018}, {0x93, 0x201C},
        {0x96, 0x2013},    {0x97, 0x2014},    {0x9F, 0x0178},     {0xA0, 0x00A0}, {0xB5, 0x00B5},
        {0xE9, 0x00E9},    {0xFF, 0x00FF},    {0x81, 0x0081},     {0x8D, 0x008D}, {0x8F, 0x008F},
        {0x90, 0x0090},    {0x9D, 0x009D},
    };
    for (const auto& [byte, ch] : cases) {
        EXPECT_EQ(Cp1252ToUnicode(byte), ch) << int(byte);
        EXPECT_EQ(UnicodeToCp1252(ch), byte) << int(byte);
    }
    EXPECT_EQ(Cp1252ToUtf8("caf\xE9 \x93hi\x94"), "caf\xC3\xA9 \xE2\x80\x9Chi\xE2\x80\x9D");
}

TEST(Cp1252, RefusesWhatItCannotHoldInsteadOfSubstituting)
{
    const char* rejected[] = {
        "\xC4\x80",             // U+0100, no Windows-1252 byte
        "\xE4\xB8\xAD",         // a CJK character
        "\xF0\x9F\x98\x80",     // an emoji
        "\xC2",                 // truncated sequence
        "\x80",                 // stray continuation byte
        "\xC0\xAF",             // overlong encoding
        "\xED\xA0\x80",         // UTF-16 surrogate
        "\xFF",
    };
    for (const char* text : rejected)
        EXPECT_EQ(Utf8ToCp1252(std::string("ok") + text), std::nullopt) << testing::PrintToString(text);
    EXPECT_EQ(WideToCp1252(L"\x0100"), std::nullopt);
    // The failure value lies outside 0 to 255, since each of those is a valid byte.
    EXPECT_EQ(UnicodeToCp1252(0x0100), -1);
    EXPECT_EQ(UnicodeToCp1252(0x0080), -1);  // 0x80 is the euro sign, not U+0080
}

TEST(Cp1252, UpperCasingFollowsTheCorpusRule)
{
    for (int b = 0; b < 256; ++b) {
        int expected = b;
        // Skips 0xF7, the division sign, which would otherwise turn into the multiplication sign
        // 0xD7. 0xB5 and 0xDF stay as they are because this encoding has no capital for them.
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xF6) || (b >= 0xF8 && b <= 0xFE))
            expected = b - 0x20;
        else if (b == 0x9A || b == 0x9C || b == 0x9E)
            expected = b - 0x10;
        else if (b == 0xFF)
            expected = 0x9F;
        EXPECT_EQ(UpperCp1252(static_cast<unsigned char>(b)), expected) << b;
    }
    std::string text = "gorvin: \xB5 \xDF \xF7 \xE9t\xE9";
    UpperCaseCp1252(text);
    EXPECT_EQ(text, "GORVIN: \xB5 \xDF \xF7 \xC9T\xC9");
}

} // namespace
