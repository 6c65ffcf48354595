/*
 * Checks the commands behind the search window against CMemoryResultView, a view kept in memory
 * that records its items, selection, messages, scripts and the state of View Script.
 * FillResultTree turns a match list into a two-level tree, RunSearch goes from form to corpus to
 * tree, and RunViewScript goes back from a selected item to the episode's text. The tests read the
 * view afterwards, often with something put in it first, so that both clearing and leaving alone
 * can be seen. A scoped resource table stands in for the built-in corpus where RunSearch uses its
 * default loader.
 */
#include "search_commands.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "memory_result_view.h"
#include "resource_ids.h"
#include "resources.h"

namespace {

using Message = CMemoryResultView::Message;

// The tree as text: top-level items at the start of a line, children after a tab.
std::string Tree(const CMemoryResultView& view)
{
    std::string out;
    // Items inserted under kRootItem report kNoItem as their parent, which is how the two levels
    // are told apart.
    for (const auto& item : view.Items())
        out += (item.parent == kNoItem ? "" : "\t") + item.text + "\n";
    return out;
}

MatchList Matches(std::vector<std::string> excerpts)
{
    MatchList m;
    for (std::size_t i = 0; i < excerpts.size(); ++i)
        m.labels.push_back("Episode #" + std::to_string(100 + i));
    // Moved only after the loop, which still needs excerpts.size() to number the labels from 100
    // up.
    m.excerpts = std::move(excerpts);
    return m;
}

TEST(FillResultTree, OneItemPerMatchHoldingItsNonEmptyLines)
{
    CMemoryResultView view;
    // Must be gone from the tree below: filling replaces what was there.
    view.InsertItem("old result", kRootItem);
    // The first excerpt is split at its line ends. The empty piece between the two CR LF pairs is
    // dropped, but the line of three spaces is kept and so is the leading space of " head".
    MatchList m = Matches({"tail of a line\r\n\r\nGORVIN: Hi.\r\n   \r\n head", "\r\n\r\n", "", "x"});
    m.labels[3] = m.labels[0];  // two hits in one episode stay two items
    EXPECT_EQ(FillResultTree(m, view), 4);
    EXPECT_EQ(Tree(view), "Matches found: 4\n"
                          "Episode #100\n\ttail of a line\n\tGORVIN: Hi.\n\t   \n\t head\n"
                          "Episode #101\n"
                          "Episode #100\n\tx\n");
    EXPECT_TRUE(view.ViewScriptEnabled());
    // Items count from 1 in order of insertion: 1 is the summary, 2 the first episode, 3 to 6 its
    // lines, 7 the next episode.
    EXPECT_FALSE(view.ItemHasChildren(1));
    EXPECT_FALSE(view.ItemHasChildren(7));  // "Episode #101": only line ends
}

// Exactly 100 matches still get the plain count; the 101st changes the summary and is not shown.
TEST(FillResultTree, SummaryAndTruncation)
{
    const std::tuple<std::size_t, std::string, int> cases[] = {
        {0, "Matches found: 0", 0},
        {1, "Matches found: 1", 1},
        {100, "Matches found: 100", 100},
        {101, "More than 100 matches found. Truncating result list.", 100},
    };
    for (const auto& [count, summary, shown] : cases) {
        CMemoryResultView view;
        // Switched on first, so the case without matches proves that filling also switches it off.
        view.EnableViewScript(true);
        EXPECT_EQ(FillResultTree(Matches(std::vector<std::string>(count, "line")), view), shown);
        // One summary, then an episode item and its single line for each match shown: 201 items
        // for 100 matches.
        ASSERT_EQ(view.Items().size(), 1 + 2 * static_cast<std::size_t>(shown));
        EXPECT_EQ(view.Items()[0].text, summary);
        EXPECT_EQ(view.ViewScriptEnabled(), shown > 0);
        if (shown) {
            EXPECT_EQ(view.Items().back().text, "line");
        }
    }
}

const char kCorpusText[] =
    "{Episode #123.TXT} \r\nGORVIN: Where is the key?\r\n\r\nHESTRA: Under the mat.\r\n\r\n"
    "{Episode #456.TXT} \r\nBASTRO: Nobody asked.\r\n";

TEST(RunSearch, ChecksCriteriaBeforeLoadingAndKeepsTheOldTree)
{
    CMemoryResultView view;
    view.InsertItem("previous", kRootItem);
    view.EnableViewScript(true);
    Corpus corpus;
    int loads = 0;
    auto load = [&](Corpus&) { ++loads; };

    // A blank form is turned down before the loader is called, so the count stays at 0.
    RunSearch(SearchFormState{}, corpus, view, load);
    EXPECT_EQ(loads, 0);
    SearchFormState form;
    form.gorvinOn = 1;
    RunSearch(form, corpus, view, load);  // the load leaves the corpus empty
    RunSearch(form, corpus, view, load);  // and is tried again
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(view.Messages(), (std::vector<Message>{{"Please enter search criteria.", "Error"},
                                                     {"Error loading the database resource.", "Error"},
                                                     {"Error loading the database resource.", "Error"}}));
    // Neither kind of failure touches the earlier results or the View Script state.
    EXPECT_EQ(Tree(view), "previous\n");
    EXPECT_TRUE(view.ViewScriptEnabled());
}

TEST(RunSearch, FillsTheTreeFromTheBuiltInCorpusOnFirstUse)
{
    // The size leaves out the literal's closing NUL, so the loaded text equals kCorpusText.
    const ResourceEntry table[] = {{kResTypeText, IDR_CORPUS, reinterpret_cast<const unsigned char*>(kCorpusText),
                                    sizeof kCorpusText - 1}};
    CScopedResourceOverride resources(table);
    CMemoryResultView view;
    Corpus corpus;
    SearchFormState form;
    form.hestraOn = form.gorvinOn = 1;
    RunSearch(form, corpus, view);
    EXPECT_EQ(corpus.storedText, kCorpusText);
    // The window covers the whole short corpus. Removing the first header leaves the space that
    // followed it, hence the line with one space; the second header stays as an ordinary line.
    EXPECT_EQ(Tree(view), "Matches found: 1\nEpisode #123\n\t \n\tGORVIN: Where is the key?\n\t"
                          "HESTRA: Under the mat.\n\t{Episode #456.TXT} \n\tBASTRO: Nobody asked.\n");
    // The phrase joins the tags still set, and one needle that is not found is enough to leave no
    // matches.
    form.phrase1 = "NOWHERE";
    RunSearch(form, corpus, view);
    EXPECT_EQ(Tree(view), "Matches found: 0\n");
    EXPECT_FALSE(view.ViewScriptEnabled());
    EXPECT_TRUE(view.Messages().empty());
}

TEST(RunViewScript, ShowsTheEpisodeOfTheSelectionOrAsksForOne)
{
    Corpus corpus;
    AssignCorpusText(corpus, kCorpusText);
    CMemoryResultView view;
    const ResultItem summary = view.InsertItem("Matches found: 2", kRootItem);
    const ResultItem episode = view.InsertItem("Episode #456", kRootItem);
    const ResultItem line = view.InsertItem("BASTRO: Nobody asked.", episode);
    const ResultItem stray = view.InsertItem("Episode #999", kRootItem);
    // One digit short of a full label, so it is 11 characters instead of 12.
    const ResultItem shortLabel = view.InsertItem("Episode #45", kRootItem);

    const std::pair<ResultItem, bool> cases[] = {
        {line, true}, {episode, true}, {summary, false}, {kNoItem, false}, {stray, false}, {shortLabel, false},
    };
    // The flag is added as 0 or 1: each selection gives either one script or one message, never
    // both.
    for (const auto& [selected, shows] : cases) {
        view.Select(selected);
        const std::size_t scripts = view.Scripts().size(), messages = view.Messages().size();
        RunViewScript(corpus, view);
        EXPECT_EQ(view.Scripts().size(), scripts + shows) << selected;
        EXPECT_EQ(view.Messages().size(), messages + !shows) << selected;
    }
    // The first case selected a line, so its parent's label picked the episode.
    EXPECT_EQ(view.Scripts().front(), "BASTRO: Nobody asked.\r\n");
    EXPECT_EQ(view.Messages().front(), (Message{"Please select a script to view.", "Message"}));
}

TEST(RunSearchOutcome, TellsWhichWayTheCommandEnded)
{
    const ResourceEntry table[] = {{kResTypeText, IDR_CORPUS, reinterpret_cast<const unsigned char*>(kCorpusText),
                                    sizeof kCorpusText - 1}};
    CScopedResourceOverride resources(table);
    SearchFormState tagged;
    tagged.gorvinOn = 1;
    // Leaves the corpus empty, which RunSearch reports as LoadFailed.
    const auto noLoad = [](Corpus&) {};
    const struct {
        const char* name;
        SearchFormState form;
        bool loads;
        SearchOutcome outcome;
    } cases[] = {
        {"no criteria", SearchFormState{}, true, SearchOutcome::NoCriteria},
        {"corpus missing", tagged, false, SearchOutcome::LoadFailed},
        {"searched", tagged, true, SearchOutcome::Shown},
    };
    for (const auto& c : cases) {
        CMemoryResultView view;
        // New for each case, so text loaded by one cannot hide a failed load in another.
        Corpus corpus;
        const SearchOutcome outcome =
            c.loads ? RunSearch(c.form, corpus, view) : RunSearch(c.form, corpus, view, noLoad);
        EXPECT_EQ(outcome, c.outcome) << c.name;
    }
    Corpus corpus;
    AssignCorpusText(corpus, kCorpusText);
    CMemoryResultView view;
    view.Select(view.InsertItem("Episode #456", kRootItem));
    EXPECT_EQ(RunViewScript(corpus, view), ViewScriptOutcome::Shown);
    view.Select(kNoItem);
    EXPECT_EQ(RunViewScript(corpus, view), ViewScriptOutcome::NoSelection);
}

TEST(CMemoryResultView, InsertUnderAnItemThatDoesNotExistFailsAndAddsNothing)
{
    CMemoryResultView view;
    const ResultItem episode = view.InsertItem("Episode #123", kRootItem);
    // kNoItem is not accepted as a parent although top-level items report it; kRootItem is the
    // value to pass.
    for (const ResultItem parent : {kNoItem, episode + 1, ResultItem{1000}}) {
        EXPECT_THROW(view.InsertItem("line", parent), std::out_of_range) << parent;
        EXPECT_EQ(view.Items().size(), 1u) << parent;
    }
    EXPECT_FALSE(view.ItemHasChildren(episode));
    // A valid insert still works after the failed ones.
    view.InsertItem("line", episode);
    EXPECT_TRUE(view.ItemHasChildren(episode));
}

TEST(DoubleClickViewsScript, OnlyForASelectedItemWithoutChildren)
{
    CMemoryResultView view;
    const ResultItem summary = view.InsertItem("Matches found: 1", kRootItem);
    const ResultItem episode = view.InsertItem("Episode #456", kRootItem);
    const ResultItem line = view.InsertItem("BASTRO: Nobody asked.", episode);
    // Nothing is selected yet.
    EXPECT_FALSE(DoubleClickViewsScript(view));
    // The summary has no children and so counts as well, though RunViewScript answers it with a
    // message; an episode with lines does not.
    const std::pair<ResultItem, bool> cases[] = {{summary, true}, {episode, false}, {line, true}};
    for (const auto& [selected, views] : cases) {
        view.Select(selected);
        EXPECT_EQ(DoubleClickViewsScript(view), views) << selected;
    }
}

} // namespace
