/*
 * Checks how a text resource becomes the corpus text: the text ends at the first NUL, a failed
 * load can be repeated, and a successful one is kept. Small resource tables are put in place
 * through a scoped override, so each case controls what the loader finds. The later tests turn to
 * lifetime: a loaded corpus must survive changes to an overriding table's bytes, while the
 * built-in corpus and adopted text are viewed in place.
 */
#include "corpus.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "resource_ids.h"
#include "resources.h"

namespace {

// sizeof counts the terminating NUL of this literal; the tests that want the bare text subtract
// one.
const unsigned char kAscii[] = "{Episode #001.TXT} \r\nGorvin: hello\r\n";
// Has no terminator, so the size given with it is what bounds the text.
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
        CScopedResourceOverride resources(c.table);
        // A marker that tells a text left alone from one that was set to empty.
        std::string text = "untouched";
        LoadTextResource(IDR_CORPUS, text);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(EnsureCorpusLoaded, FailedLoadsLeaveTheTextEmptyAndAreRetried)
{
    // One object goes through all three failures and then the good table, so a failure remembered
    // as "loaded" would show in the last check.
    Corpus corpus;
    for (const std::vector<ResourceEntry>& table :
         {std::vector<ResourceEntry>{}, {Text(kAscii, 0)}, {Text(kNulFirst, sizeof kNulFirst)}}) {
        CScopedResourceOverride resources(table);
        EnsureCorpusLoaded(corpus);
        EXPECT_TRUE(corpus.storedText.empty());
    }
    const ResourceEntry good[] = {Text(kAscii, sizeof kAscii - 1)};
    CScopedResourceOverride resources(good);
    EnsureCorpusLoaded(corpus);
    EXPECT_EQ(corpus.storedText, "{Episode #001.TXT} \r\nGorvin: hello\r\n");
}

// A test's resource table may go away before the corpus loaded from it does.
TEST(EnsureCorpusLoaded, LoadsOnceAndOutlivesAnOverriddenTable)
{
    Corpus corpus;
    {
        std::vector<unsigned char> bytes(kAccent, kAccent + sizeof kAccent);
        const ResourceEntry accented[] = {Text(bytes.data(), bytes.size())};
        CScopedResourceOverride resources(accented);
        EnsureCorpusLoaded(corpus);
        // Overwrites the source while the corpus exists. A corpus that merely viewed these bytes
        // would now read as a row of x.
        bytes.assign(bytes.size(), 'x');
    }
    const Corpus copy = corpus;
    // Resetting the original shows that the copy keeps its text by itself.
    corpus = Corpus();
    EXPECT_EQ(copy.storedText, std::string(reinterpret_cast<const char*>(kAccent), sizeof kAccent));
    Corpus loaded = copy;
    const ResourceEntry other[] = {Text(kAscii, sizeof kAscii - 1)};
    CScopedResourceOverride resources(other);
    // The text is already there, so the different table now in place must have no effect.
    EnsureCorpusLoaded(loaded);
    EXPECT_EQ(loaded.storedText, copy.storedText);
}

// The program's own transcripts are searched where they lie, not copied.
TEST(EnsureCorpusLoaded, TheBuiltInCorpusLoadsInPlace)
{
    Corpus corpus;
    EnsureCorpusLoaded(corpus);
    ASSERT_FALSE(corpus.storedText.empty());
    EXPECT_EQ(corpus.storedText.front(), '{');
    const auto resource = FindResource(kResTypeText, IDR_CORPUS);
    ASSERT_TRUE(resource);
    // Equal addresses prove that nothing was copied. The casts to void pointers let the two be
    // compared whatever their character types.
    EXPECT_EQ(static_cast<const void*>(corpus.storedText.data()), static_cast<const void*>(resource->data()));
    std::string loaded;
    LoadTextResource(IDR_CORPUS, loaded);
    EXPECT_EQ(corpus.storedText, loaded);
}

TEST(AdoptCorpusText, ViewsTheBytesUpToTheFirstNul)
{
    // The explicit length of 5 keeps the NUL and the "cd" after it; without it the string would
    // end at "ab".
    const auto owner = std::make_shared<const std::string>(std::string("ab\0cd", 5));
    Corpus corpus;
    AdoptCorpusText(corpus, *owner, owner);
    EXPECT_EQ(corpus.storedText, "ab");
    EXPECT_EQ(static_cast<const void*>(corpus.storedText.data()), static_cast<const void*>(owner->data()));
    // The corpus shares ownership, so the viewed bytes stay alive even if the caller lets go of
    // its own pointer.
    EXPECT_EQ(corpus.storage, owner);
}

} // namespace
