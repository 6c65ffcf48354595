#include "script.h"

#include <gtest/gtest.h>

namespace {

const std::string kCorpus =
    "{Episode #123.TXT} \r\nfirst line\r\n\r\nlast line\r\n\r\n"
    "{Episode #045.TXT} \r\nonly line\r\n"
    "{Episode #777.TXT} \r\n"
    "{Episode #900.TXT} \r\nending\r\n\r\n";

TEST(ExtractScript, CutsOneEpisodeFromTheCorpus)
{
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Episode #123", "first line\r\n\r\nlast line\r\n"},
        {"Episode #045", "only line"},
        {"Episode #900", "ending\r\n\r\n"},       // the last episode runs to the end
        {"Episode #777", ""},                     // nothing before the next header
        {"Episode #124", std::nullopt},
        {"Matches found: 3", std::nullopt},
        {"Episode #12", std::nullopt},            // 11 characters: rejected unsearched
        {"pisode #123", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [label, expected] : cases)
        EXPECT_EQ(ExtractScript(kCorpus, label), expected) << label;
}

TEST(ExtractScript, HeaderAtTheVeryEndGivesAnEmptyScript)
{
    EXPECT_EQ(ExtractScript("{Episode #001.TXT} \r\ntext\r\n{Episode #002.TXT}", "Episode #002"), "");
    EXPECT_EQ(ExtractScript("{Episode #001.TXT} \r\n", "Episode #001"), "");
}

TEST(ExtractScript, NeverHoldsAnotherEpisode)
{
    // A header line cut short puts the next header at the script's start.
    const auto script = ExtractScript("{Episode #001.TXT}\r\n {Episode #002.TXT} \r\nsecond\r\n", "Episode #001");
    ASSERT_TRUE(script);
    EXPECT_EQ(*script, "");
}

} // namespace
