#include "corpus.h"

#include <gtest/gtest.h>

#include "resource_ids.h"
#include "resources.h"

namespace {

const unsigned char kAscii[] = "{Episode #001.TXT} \r\nGorvin: hello\r\n";
const unsigned char kAccent[] = {'c', 'a', 'f', 0xE9, ' ', 0x9A, 0xFF, 0xB5, 0xDF};
const unsigned char kNulInside[] = {'a', 'b', 0, 'c'};
const unsigned char kNulFirst[] = {0, 'a', 'b'};

ResourceEntry Text(const unsigned char* data, std::size_t size)
{
    return {kResTypeText, IDR_CORPUS, data, size};
}

TEST(LoadTextResource, CopiesUpToTheFirstNulOrLeavesTheTextAlone)
{
    struct Case {
        const char* name;
        std::vector<ResourceEntry> table;
        std::string expected;
    };
    const Case cases[] = {
        {"missing", {}, "untouched"},
        {"other type", {{kResTypeWave, IDR_CORPUS, kAscii, 5}}, "untouched"},
        {"empty", {Text(kAscii, 0)}, ""},
        {"nul first", {Text(kNulFirst, sizeof kNulFirst)}, ""},
        {"nul inside", {Text(kNulInside, sizeof kNulInside)}, "ab"},
        {"no terminator", {Text(kAscii, 4)}, "{Epi"},
    };
    for (const Case& c : cases) {
        ScopedResourceOverride resources(c.table);
        std::string text = "untouched";
        LoadTextResource(IDR_CORPUS, text);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(EnsureCorpusLoaded, FailedLoadsLeaveBothTextsEmptyAndAreRetried)
{
    Corpus corpus;
    for (const std::vector<ResourceEntry>& table :
         {std::vector<ResourceEntry>{}, {Text(kAscii, 0)}, {Text(kNulFirst, sizeof kNulFirst)}}) {
        ScopedResourceOverride resources(table);
        EnsureCorpusLoaded(corpus);
        EXPECT_TRUE(corpus.storedText.empty());
        EXPECT_TRUE(corpus.upperText.empty());
    }
    const ResourceEntry good[] = {Text(kAscii, sizeof kAscii - 1)};
    ScopedResourceOverride resources(good);
    EnsureCorpusLoaded(corpus);
    EXPECT_EQ(corpus.storedText, "{Episode #001.TXT} \r\nGorvin: hello\r\n");
    EXPECT_EQ(corpus.upperText, "{EPISODE #001.TXT} \r\nGORVIN: HELLO\r\n");
}

TEST(EnsureCorpusLoaded, LoadsOnceAndKeepsTheLengthsEqual)
{
    Corpus corpus;
    {
        const ResourceEntry accented[] = {Text(kAccent, sizeof kAccent)};
        ScopedResourceOverride resources(accented);
        EnsureCorpusLoaded(corpus);
    }
    EXPECT_EQ(corpus.storedText, std::string(reinterpret_cast<const char*>(kAccent), sizeof kAccent));
    EXPECT_EQ(corpus.upperText, "CAF\xC9 \x8A\x9F\xB5\xDF");
    const ResourceEntry other[] = {Text(kAscii, sizeof kAscii - 1)};
    ScopedResourceOverride resources(other);
    EnsureCorpusLoaded(corpus);
    EXPECT_EQ(corpus.upperText, "CAF\xC9 \x8A\x9F\xB5\xDF");
}

TEST(EnsureCorpusLoaded, TheBuiltInCorpusLoads)
{
    Corpus corpus;
    EnsureCorpusLoaded(corpus);
    ASSERT_FALSE(corpus.storedText.empty());
    EXPECT_EQ(corpus.storedText.size(), corpus.upperText.size());
    EXPECT_EQ(corpus.storedText.front(), '{');
}

} // namespace
