#include "folded_find.h"

#include <gtest/gtest.h>

#include "cp1252.h"

namespace {

// Runs a test body once for each vector code this processor offers, so
// that every one of them is checked against the same expectations.
class EachVectorCode : public testing::TestWithParam<VectorCode> {
protected:
    void SetUp() override { LimitVectorCode(GetParam()); }
    void TearDown() override { LimitVectorCode(VectorCode::Avx512); }
};

std::string CodeName(const testing::TestParamInfo<VectorCode>& info)
{
    const char* names[] = {"Bytes", "Sse2", "Avx2", "Avx512"};
    return names[static_cast<int>(info.param)];
}

std::string Upper(std::string text)
{
    UpperCaseCp1252(text);
    return text;
}

// Texts longer than the widest vector step, made of the corpus's kinds of
// bytes, with needles cut from them: every occurrence found in turn.
TEST_P(EachVectorCode, FindsEveryOccurrenceInALongerText)
{
    std::string text;
    for (unsigned i = 0; text.size() < 5000; ++i)
        text += "GORVIN: Caf\xE9 \x9A" + std::string(i % 13, 'e') + "hestra: Q" + std::to_string(i * 7919 % 1000) + "\r\n";
    for (std::size_t at = 0; at + 9 < text.size(); at += 97) {
        const std::string needle = Upper(text.substr(at, 1 + at % 9));
        const std::string upper = Upper(text);
        const CFoldedFinder finder(needle);
        std::size_t from = 0;
        for (std::size_t expected = upper.find(needle); expected != std::string::npos;
             expected = upper.find(needle, expected + 1)) {
            const char* hit = finder.Find(text.data() + from, text.data() + text.size());
            ASSERT_NE(hit, nullptr) << testing::PrintToString(needle);
            ASSERT_EQ(static_cast<std::size_t>(hit - text.data()), expected) << testing::PrintToString(needle);
            from = expected + 1;
        }
        EXPECT_EQ(finder.Find(text.data() + from, text.data() + text.size()), nullptr);
    }
}

// Where a search in the upper-cased copy finds the needle, or npos.
std::size_t InCopy(const std::string& text, std::size_t from, std::size_t to, const std::string& needle)
{
    const std::size_t at = Upper(text.substr(0, to)).find(needle, from);
    return at;
}

std::size_t Folded(const std::string& text, std::size_t from, std::size_t to, const std::string& needle)
{
    const char* hit = CFoldedFinder(needle).Find(text.data() + from, text.data() + to);
    return hit ? static_cast<std::size_t>(hit - text.data()) : std::string::npos;
}

// Every byte against every needle byte: found exactly where the upper-cased
// byte equals it (small letters, 0xDF, 0xB5 and 0xF7 included). A NUL ends
// a text, so a needle with one is found nowhere.
TEST_P(EachVectorCode, EachByteMatchesWhatItUpperCasesTo)
{
    for (unsigned b = 0; b < 256; ++b) {
        const std::string text(1, static_cast<char>(b));
        for (unsigned n = 0; n < 256; ++n) {
            const std::string needle(1, static_cast<char>(n));
            const bool expected = UpperCp1252(static_cast<unsigned char>(b)) == n && n != 0;
            EXPECT_EQ(Folded(text, 0, 1, needle) == 0, expected) << std::hex << b << " " << n;
            // The same inside a longer needle, past the vector width.
            const std::string longText = "Caf\xE9 " + text + " and some more text to pass sixteen";
            EXPECT_EQ(Folded(longText, 0, longText.size(), "CAF\xC9 " + needle + " AND") == 0, expected)
                << std::hex << b << " " << n;
        }
    }
}

// Needles of many lengths at every offset of texts around the vector width,
// within sub-ranges, against a search in the upper-cased copy.
TEST_P(EachVectorCode, AgreesWithASearchInTheUpperCasedCopy)
{
    const std::string base = "gorvin: Hestra: caf\xE9 CAF\xC9 \x9A\x8A\xFF zqxj \r\n the lighthouse, GORVIN:.";
    const std::string needles[] = {"G",        "GORVIN:",   "HESTRA:", "CAF\xC9",  "\x8A\x8A\x9F", "THE LIGHTHOUSE,",
                                   "ZQXJ",     ".",         "Q",       "NOWHERE",  "gorvin",       "\r\n",
                                   "GORVIN: HESTRA: CAF\xC9 CAF\xC9 \x8A\x8A\x9F ZQXJ"};
    for (std::size_t size = 0; size <= base.size(); ++size) {
        const std::string text = base.substr(0, size);
        for (const std::string& needle : needles) {
            for (std::size_t from = 0; from <= size; from += 3) {
                for (std::size_t to = from; to <= size; to += 5) {
                    EXPECT_EQ(Folded(text, from, to, needle), InCopy(text, from, to, needle))
                        << testing::PrintToString(needle) << " in [" << from << ", " << to << ") of " << size;
                }
                EXPECT_EQ(Folded(text, from, size, needle), InCopy(text, from, size, needle));
            }
        }
    }
}

// The first of several occurrences, wherever the vector blocks fall.
TEST_P(EachVectorCode, FindsTheFirstOccurrenceAtEveryOffset)
{
    for (std::size_t at = 0; at < 330; ++at) {
        std::string text(400, '.');
        text.replace(at, 7, "gOrViN:");
        if (at + 20 < 393)
            text.replace(at + 20, 7, "GORVIN:");
        EXPECT_EQ(Folded(text, 0, text.size(), "GORVIN:"), at);
        EXPECT_EQ(Folded(text, 0, at + 6, "GORVIN:"), std::string::npos);  // must lie wholly inside
    }
}

// A text that ends at its first NUL: the occurrences before it, and the NUL
// itself when nothing comes first, wherever the NUL falls.
TEST_P(EachVectorCode, FindBeforeNulStopsAtTheFirstNul)
{
    std::string base(300, '.');
    base.replace(40, 7, "Gorvin:").replace(150, 7, "GORVIN:").replace(290, 7, "gorvin:");
    const std::string needles[] = {"GORVIN:", "ZQXJ", "G", "x"};  // "x" small: found nowhere
    for (std::size_t at = 0; at <= base.size(); at += 7) {
        std::string text = base;
        if (at < text.size())
            text[at] = '\0';
        if (at + 100 < text.size())
            text[at + 100] = '\0';  // a second NUL changes nothing
        for (const std::string& needle : needles) {
            for (const std::size_t from : {std::size_t{0}, std::size_t{41}, std::size_t{151}}) {
                const std::size_t first = text.find('\0', from);
                const std::size_t end = std::min(first, text.size());
                const std::size_t expected = InCopy(text, from, end, needle);
                const char* nul = nullptr;
                const char* hit = CFoldedFinder(needle).FindBeforeNul(text.data() + from, text.data() + text.size(), nul);
                const std::size_t got = hit ? static_cast<std::size_t>(hit - text.data()) : std::string::npos;
                EXPECT_EQ(got, expected) << needle << " NUL at " << at << " from " << from;
                if (!hit) {
                    EXPECT_EQ(nul ? static_cast<std::size_t>(nul - text.data()) : std::string::npos, first)
                        << needle << " NUL at " << at << " from " << from;
                } else if (nul) {
                    EXPECT_EQ(static_cast<std::size_t>(nul - text.data()), first);
                }
            }
        }
    }
}

TEST(FindLastByte, GivesTheLastOccurrenceInTheRange)
{
    const std::string text = "{a{bcdefghijklmnopqrstuvwxyz{0123456789012345678901234567890";
    for (std::size_t from = 0; from <= text.size(); ++from) {
        for (std::size_t to = from; to <= text.size(); ++to) {
            const char* hit = FindLastByte(text.data() + from, text.data() + to, '{');
            const std::size_t expected = to == from ? std::string::npos : text.rfind('{', to - 1);
            const std::size_t got = hit ? static_cast<std::size_t>(hit - text.data()) : std::string::npos;
            EXPECT_EQ(got, expected == std::string::npos || expected < from ? std::string::npos : expected)
                << from << " " << to;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CFoldedFinder, EachVectorCode, testing::ValuesIn(AvailableVectorCodes()), CodeName);

} // namespace
