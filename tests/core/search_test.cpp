#include "search.h"

#include <gtest/gtest.h>

namespace {

// A corpus of dots with texts written at chosen offsets.
struct Layout {
    std::string text;
    explicit Layout(std::size_t size) : text(size, '.') {}
    Layout& Put(std::size_t offset, std::string_view s)
    {
        text.replace(offset, s.size(), s);
        return *this;
    }
    Layout& Header(std::size_t offset, std::string_view number)
    {
        return Put(offset, "{Episode #" + std::string(number) + ".TXT} \r\n");
    }
    Corpus corpus() const
    {
        Corpus c;
        AssignCorpusText(c, text);
        return c;
    }
};

// "N" and the number, built by appending: "N" + std::to_string(n) inlines an
// insert at the front that MinGW's GCC 12 takes for an overlapping copy.
std::string Tag(std::size_t n)
{
    std::string tag = "N";
    tag += std::to_string(n);
    return tag;
}

MatchList Search(const Corpus& corpus, const SearchCriteria& criteria, std::size_t cap = kSearchCap)
{
    MatchList matches;
    matches.labels.push_back("stale");  // emptied first
    SearchScenes(corpus, criteria, matches, cap);
    EXPECT_EQ(matches.excerpts.size(), matches.labels.size());
    return matches;
}

TEST(BuildSearchCriteria, OrdersPhrasesThenTagsThenTheOtherSpeaker)
{
    struct Case {
        const char* name;
        SearchFormState form;
        SearchCriteria expected;
    };
    SearchFormState all;
    all.phrase1 = "ONE", all.phrase2 = "TWO", all.phrase3 = "THREE", all.otherName = "MARNO ";
    all.phrase2On = all.phrase3On = all.otherOn = 1;
    all.kelvaneOn = all.bastroOn = all.limoraOn = all.hestraOn = all.gorvinOn = all.ivelleOn = -7;
    SearchFormState offBoxes = all;
    offBoxes.phrase2On = offBoxes.phrase3On = offBoxes.otherOn = 0;
    offBoxes.kelvaneOn = offBoxes.bastroOn = offBoxes.limoraOn = offBoxes.ivelleOn = 0;
    SearchFormState emptyTexts;
    emptyTexts.phrase2On = emptyTexts.phrase3On = emptyTexts.otherOn = 1;
    SearchFormState twoTags;
    twoTags.gorvinOn = twoTags.hestraOn = 1;
    SearchFormState thirdOnly;
    thirdOnly.phrase3On = 1, thirdOnly.phrase3 = "AXE", thirdOnly.phrase2 = "IGNORED";

    const Case cases[] = {
        {"everything", all,
         {"ONE", "TWO", "THREE", "HESTRA:", "GORVIN:", "KELVANE:", "LIMORA:", "BASTRO:", "IVELLE:", "MARNO :"}},
        {"boxes off", offBoxes, {"ONE", "HESTRA:", "GORVIN:"}},
        {"empty texts", emptyTexts, {}},
        {"tags only", twoTags, {"HESTRA:", "GORVIN:"}},
        {"second And alone", thirdOnly, {"AXE"}},
        {"nothing", SearchFormState{}, {}},
    };
    for (const Case& c : cases) {
        SearchCriteria criteria;
        BuildSearchCriteria(c.form, criteria);
        EXPECT_EQ(criteria.needles, c.expected.needles) << c.name;
    }
}

TEST(SearchScenes, WindowsStartFourHundredBytesBeforeTheAnchor)
{
    const Corpus corpus = Layout(3000).Header(0, "001").Put(100, "ZAP").Put(1003, "ZAP").corpus();
    const MatchList m = Search(corpus, {"ZAP"});
    ASSERT_EQ(m.excerpts.size(), 2u);
    // Window 0-799 holds the header at its start: removed, the byte before it does not exist.
    EXPECT_EQ(m.excerpts[0], corpus.storedText.substr(18, 782));
    EXPECT_EQ(m.excerpts[1], corpus.storedText.substr(603, 800));
    EXPECT_EQ(m.labels, (std::vector<std::string>{"Episode #001", "Episode #001"}));
}

TEST(SearchScenes, TheScanTilesForwardAndSkipsFurtherByTheAnchorAfterAMatch)
{
    // After the match at 100 the scan resumes at 803: 700 and 801 are passed over, 804 is found.
    Layout after(3000);
    after.Header(0, "001").Put(100, "ZAP").Put(700, "ZAP").Put(801, "ZAPZAP");
    const MatchList m = Search(after.corpus(), {"ZAP"});
    ASSERT_EQ(m.excerpts.size(), 2u);
    EXPECT_EQ(m.excerpts[1], after.text.substr(404, 800));

    // After a miss at 100 the scan resumes at 800, so 801 is tried; its window holds QQQ.
    Layout miss(3000);
    miss.Header(0, "001").Put(100, "ZAP").Put(801, "ZAP").Put(1000, "QQQ");
    const MatchList n = Search(miss.corpus(), {"ZAP", "QQQ"});
    ASSERT_EQ(n.excerpts.size(), 1u);
    EXPECT_EQ(n.excerpts[0], miss.text.substr(401, 800));
}

TEST(SearchScenes, EveryNeedleMustLieWhollyInsideTheWindow)
{
    Layout layout(3000);
    layout.Header(0, "001").Put(1000, "ZAP").Put(1398, "QQQ");  // window 600-1399 holds "QQ" only
    EXPECT_TRUE(Search(layout.corpus(), {"ZAP", "QQQ"}).excerpts.empty());
    layout.Put(1397, "QQQ");
    EXPECT_EQ(Search(layout.corpus(), {"ZAP", "QQQ"}).excerpts.size(), 1u);
    layout.Put(590, "RR");  // before the window
    EXPECT_TRUE(Search(layout.corpus(), {"ZAP", "QQQ", "RR"}).excerpts.empty());
}

TEST(SearchScenes, AWindowAtTheEndIsCutShort)
{
    const Corpus corpus = Layout(1100).Header(0, "001").Put(1000, "ZAP").corpus();
    const MatchList m = Search(corpus, {"ZAP"});
    ASSERT_EQ(m.excerpts.size(), 1u);
    EXPECT_EQ(m.excerpts[0], corpus.storedText.substr(600));
}

TEST(SearchScenes, StopsAtTheCapInCorpusOrder)
{
    Layout layout(200'000);
    layout.Header(0, "001");
    for (std::size_t i = 0; i < 150; ++i)
        layout.Put(1000 + i * 1000, Tag(1000 + i));
    const Corpus corpus = layout.corpus();
    const MatchList m = Search(corpus, {"N1"});
    ASSERT_EQ(m.excerpts.size(), kSearchCap);
    for (std::size_t i = 0; i < kSearchCap; ++i)
        EXPECT_EQ(m.excerpts[i].substr(400, 5), Tag(1000 + i));
    EXPECT_EQ(Search(corpus, {"N1"}, 3).excerpts.size(), 3u);
}

TEST(SearchScenes, RemovesAWholeHeaderAndTheLineFeedBeforeIt)
{
    Layout layout(3000);
    layout.Header(0, "001").Put(998, "\r\n").Header(1000, "002").Put(1100, "ZAP");
    const MatchList m = Search(layout.corpus(), {"ZAP"});
    ASSERT_EQ(m.excerpts.size(), 1u);
    const std::string window = layout.text.substr(700, 800);
    EXPECT_EQ(m.excerpts[0], window.substr(0, 299) + window.substr(318));  // the CR stays, the LF goes
    EXPECT_EQ(m.labels[0], "Episode #002");
}

TEST(SearchScenes, KeepsHeadersCutByTheWindowsEdges)
{
    Layout head(3000);
    head.Header(0, "001").Put(1000, "ZAP").Header(1390, "002");  // the window ends in the header
    MatchList m = Search(head.corpus(), {"ZAP"});
    ASSERT_EQ(m.excerpts.size(), 1u);
    EXPECT_EQ(m.excerpts[0], head.text.substr(600, 800));
    EXPECT_EQ(m.excerpts[0].substr(790), "{Episode #");
    EXPECT_EQ(m.labels[0], "Episode #001");

    Layout tail(3000);
    tail.Header(0, "001").Header(2000, "002").Put(2406, "ZAP");  // the window starts in the header
    m = Search(tail.corpus(), {"ZAP"});
    ASSERT_EQ(m.excerpts.size(), 1u);
    EXPECT_EQ(m.excerpts[0].substr(0, 15), "de #002.TXT} \r\n");
    EXPECT_EQ(m.labels[0], "Episode #002");
}

TEST(SearchScenes, RemovesOnlyACompleteHeaderWhenTheWindowTouchesTwo)
{
    // Episodes shorter than a window: the window starts in one header's tail and holds the next.
    Layout layout(2000);
    layout.Header(0, "001").Header(500, "002").Put(998, "\r\n").Header(1000, "003").Put(910, "ZAP");
    const MatchList m = Search(layout.corpus(), {"ZAP"});
    ASSERT_EQ(m.excerpts.size(), 1u);
    const std::string window = layout.text.substr(510, 800);  // starts at "002.TXT} "
    EXPECT_EQ(m.excerpts[0], window.substr(0, 489) + window.substr(508));
    EXPECT_EQ(m.labels[0], "Episode #002");
}

TEST(SearchScenes, LabelsNameTheEpisodeThatHoldsTheOccurrence)
{
    Layout layout(5000);
    layout.Header(0, "017").Put(1988, "THE END\r\n\r\n").Header(1999, "305").Put(4000, "LATER");
    const Corpus corpus = layout.corpus();
    // Fewer than 14 bytes before the next header: still episode 017.
    EXPECT_EQ(Search(corpus, {"THE END"}).labels, std::vector<std::string>{"Episode #017"});
    // Inside a header: that header's episode.
    EXPECT_EQ(Search(corpus, {"EPISODE #305"}).labels, std::vector<std::string>{"Episode #305"});
    EXPECT_EQ(Search(corpus, {"{EPISODE #3"}).labels, std::vector<std::string>{"Episode #305"});
    EXPECT_EQ(Search(corpus, {"LATER"}).labels, std::vector<std::string>{"Episode #305"});
}

TEST(SearchScenes, AnOccurrenceBeforeAnyHeaderGetsTheNoEpisodeLabel)
{
    const MatchList m = Search(Layout(1500).Put(300, "ZAP").Put(1200, "{Episode #0").corpus(), {"ZAP"});
    EXPECT_EQ(m.labels, std::vector<std::string>{std::string(kNoEpisodeLabel)});
    EXPECT_LT(kNoEpisodeLabel.size(), 12u);  // so no View Script ever takes it for an episode
    // A stray brace is no header: the label comes from the last complete one.
    const MatchList n = Search(Layout(3000).Header(0, "042").Put(900, "{ZAP").Put(1800, "ZAP").corpus(), {"ZAP"});
    EXPECT_EQ(n.labels, (std::vector<std::string>{"Episode #042", "Episode #042"}));
}

TEST(SearchScenes, APhraseBrokenOverALineIsNotFound)
{
    Layout layout(2000);
    layout.Header(0, "001").Put(500, "GOOD\r\n      MORNING").Put(1500, "good morning");
    const MatchList m = Search(layout.corpus(), {"GOOD MORNING"});
    ASSERT_EQ(m.excerpts.size(), 1u);
    EXPECT_EQ(m.excerpts[0].substr(400, 12), "good morning");  // found in the upper-case copy, cut from the stored one
}

TEST(SearchScenes, OnTheShippedCorpus)
{
    Corpus corpus;
    EnsureCorpusLoaded(corpus);
    MatchList m = Search(corpus, {"GORVIN:"});
    EXPECT_EQ(m.excerpts.size(), kSearchCap);
    for (std::size_t i = 0; i < m.excerpts.size(); ++i) {
        EXPECT_LE(m.excerpts[i].size(), kSceneWindow);
        EXPECT_EQ(m.labels[i].size(), 12u);
        EXPECT_NE(corpus.storedText.find("{" + m.labels[i] + ".TXT}"), std::string::npos);
    }
    m = Search(corpus, {"GORVIN:", "NO SUCH WORDS ANYWHERE"});
    EXPECT_TRUE(m.excerpts.empty());
}

} // namespace

namespace {

// A corpus whose text ends at its first NUL, found while searching, gives
// what the same text cut at the NUL at once gives: wherever the NUL falls
// (before, inside or after an anchor, inside a window, in a needle's way,
// inside a header) and whichever needles are searched.
TEST(SearchScenes, ATextEndingAtANulFoundWhileSearchingGivesTheSame)
{
    Layout layout(6000);
    layout.Header(0, "001").Put(100, "ZAP").Put(1003, "ZAP QQQ").Put(2500, "zap").Put(2900, "QQQ");
    layout.Header(3500, "002").Put(3600, "ZAP").Put(5990, "ZAP");
    const std::vector<SearchCriteria> searches = {
        {"ZAP"}, {"ZAP", "QQQ"}, {"QQQ", "ZAP"}, {"EPISODE #002"}, {"{EPISODE"}, {"ZAP", "NEVER"}, {"NEVER"}};
    // 3510-3512: in the second header's number, which makes it no header.
    std::vector<std::size_t> nuls = {0,    1,    99,   100,  101,  102,  103,  500,  1002, 1005, 1399, 1400,
                                     1402, 2100, 2899, 2901, 3499, 3505, 3510, 3511, 3512, 3600, 5000, 5991, 5999, 6000};
    for (std::size_t at = 0; at < 6000; at += 251)
        nuls.push_back(at);
    for (const std::size_t at : nuls) {
        std::string text = layout.text;
        if (at < text.size())
            text[at] = '\0';
        Corpus cut;
        AssignCorpusText(cut, text);
        auto bytes = std::make_shared<const std::string>(text);
        Corpus raw;
        AdoptCorpusText(raw, *bytes, bytes, NulCheck::WhileSearching);
        EXPECT_EQ(raw.storedText.empty(), at == 0);
        for (const SearchCriteria& criteria : searches) {
            for (const std::size_t cap : {std::size_t{1}, kSearchCap}) {
                if (cut.storedText.empty())
                    continue;  // no search runs on an empty corpus
                const MatchList expected = Search(cut, criteria, cap);
                const MatchList got = Search(raw, criteria, cap);
                EXPECT_EQ(got.excerpts, expected.excerpts) << "NUL at " << at << " " << criteria.needles.front();
                EXPECT_EQ(got.labels, expected.labels) << "NUL at " << at << " " << criteria.needles.front();
            }
        }
    }
}

} // namespace
