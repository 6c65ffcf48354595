// The search options: across line breaks, ignoring accents, every hit and
// the counts, held to fixed cases and to the plain restatement of their rules
// in search_model.h on random transcripts and queries.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "../support/search_model.h"
#include "cp1252.h"
#include "find_text.h"
#include "folded_find.h"
#include "memory_result_view.h"
#include "search.h"
#include "search_commands.h"

namespace {

// Turns the UTF-8 literals of this file into the code page the corpus uses, where each accented
// letter is a single byte. A conversion without a result gives an empty string.
std::string Cp(const char* utf8)
{
    const auto text = Utf8ToCp1252(utf8);
    return text ? *text : std::string();
}

Corpus CorpusOf(std::string text)
{
    Corpus corpus;
    AssignCorpusText(corpus, std::move(text));
    return corpus;
}

// The default cap stops at kSearchCap matches; tests that need every hit pass kNoCap.
MatchList Search(const Corpus& corpus, const SearchCriteria& criteria, std::size_t cap = kSearchCap)
{
    MatchList matches;
    SearchScenes(corpus, criteria, matches, cap);
    return matches;
}

// The first flag lets a space in a phrase span line breaks, the second ignores accents.
constexpr SearchOptions kAcross{true, false};
constexpr SearchOptions kAccents{false, true};
constexpr SearchOptions kBoth{true, true};

TEST(AccentFoldCp1252, FoldsTheAccentedCapitalsToTheirBaseLetters)
{
    const struct {
        const char* capitals;
        char base;
    } folds[] = {
        {"ÀÁÂÃÄÅ", 'A'}, {"Ç", 'C'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'}, {"Ñ", 'N'},
        {"ÒÓÔÕÖØ", 'O'}, {"ÙÚÛÜ", 'U'}, {"ÝŸ", 'Y'}, {"Š", 'S'},   {"Ž", 'Z'},
    };
    // The casts to unsigned char matter because accented letters lie above 127: À is 192, which a
    // signed char holds as -64.
    for (const auto& fold : folds) {
        for (char c : Cp(fold.capitals))
            EXPECT_EQ(AccentFoldCp1252(static_cast<unsigned char>(c)), fold.base) << fold.capitals;
    }
    // No one-letter base, or not a capital: they stay.
    for (char c : Cp("ÆŒßÐÞæœàéñÿšž×÷AZaz:"))
        EXPECT_EQ(AccentFoldCp1252(static_cast<unsigned char>(c)), static_cast<unsigned char>(c)) << int(c);
    // Small accented letters fold once upper-cased.
    for (char c : Cp("àéîõüçñýÿšž"))
        EXPECT_NE(UpperFoldCp1252(static_cast<unsigned char>(c)), UpperCp1252(static_cast<unsigned char>(c)));
}

// Each case runs through both the real search and the model, so the fixed counts also check the
// model that the random test relies on. Needles are given in upper case because they are compared
// with an upper-case copy of the text. With acrossLines, a run of spaces inside a phrase matches
// one or more spaces, CRs or LFs: in "the\r\n\r\n lighthouse" the gap is five bytes. A leading
// space has no word before it and must match a real space.
TEST(SearchOptions, FixedCases)
{
    const std::string head = "{Episode #101.TXT} \r\n";
    const struct Case {
        const char* name;
        std::string text;
        SearchCriteria criteria;
        std::size_t matches;
    } cases[] = {
        {"a wrapped phrase: not found plainly", head + "the\r\n    lighthouse", {"THE LIGHTHOUSE"}, 0},
        {"a wrapped phrase: found across lines", head + "the\r\n    lighthouse", {{"THE LIGHTHOUSE"}, kAcross}, 1},
        {"two spaces in the phrase are one gap", head + "the lighthouse", {{"THE  LIGHTHOUSE"}, kAcross}, 1},
        {"a gap needs at least one byte", head + "thelighthouse", {{"THE LIGHTHOUSE"}, kAcross}, 0},
        {"a blank line is part of the gap", head + "the\r\n\r\n lighthouse", {{"THE LIGHTHOUSE"}, kAcross}, 1},
        {"a tab is no gap", head + "the\tlighthouse", {{"THE LIGHTHOUSE"}, kAcross}, 0},
        {"a leading space stays a space", head + "x\r\nthe end", {{" THE END"}, kAcross}, 0},
        {"a second phrase across lines", head + "GORVIN: the\r\n  lighthouse", {{"GORVIN:", "THE LIGHTHOUSE"}, kAcross},
         1},
        {"cafe plainly misses café", head + Cp("a café"), {"CAFE"}, 0},
        {"cafe finds café", head + Cp("a café"), {{"CAFE"}, kAccents}, 1},
        {"CAFÉ finds cafe", head + "a cafe", {{Cp("CAFÉ")}, kAccents}, 1},
        {"senor finds SEÑOR", head + Cp("SEÑOR"), {{"SENOR"}, kAccents}, 1},
        {"a needle of vowels", head + Cp("oui, OÙ Ï"), {{"OU I"}, kAccents}, 1},
        {"Æ has no base letter", head + Cp("Ærø"), {{"AERO"}, kAccents}, 0},
        {"both options", head + Cp("the\r\n café"), {{"THE CAFE"}, kBoth}, 1},
    };
    for (const Case& c : cases) {
        const Corpus corpus = CorpusOf(c.text);
        EXPECT_EQ(Search(corpus, c.criteria).excerpts.size(), c.matches) << c.name;
        EXPECT_EQ(model::Search(c.text, c.criteria, kSearchCap).excerpts.size(), c.matches) << c.name << " (model)";
    }
}

// A speaker's name keeps its space literally even with acrossLines on, whereas the same space in a
// phrase would stretch over the line end. The criteria come from BuildSearchCriteria here because
// a tag starts out as a name in the form.
TEST(SearchOptions, SpeakerTagsAreMatchedAsTheyAre)
{
    SearchFormState form;
    form.otherOn = 1, form.otherName = "MRS DUNMORE";
    form.options = kAcross;
    SearchCriteria criteria;
    BuildSearchCriteria(form, criteria);
    // The colon is added by the builder; the form holds the bare name.
    ASSERT_EQ(criteria.needles, std::vector<std::string>{"MRS DUNMORE:"});
    EXPECT_EQ(criteria.options, kAcross);
    EXPECT_TRUE(Search(CorpusOf("{Episode #101.TXT} \r\nMRS\r\nDUNMORE: No.\r\n"), criteria).excerpts.empty());
    EXPECT_EQ(Search(CorpusOf("{Episode #101.TXT} \r\nMRS DUNMORE: No.\r\n"), criteria).excerpts.size(), 1u);
}

TEST(SearchOptions, TheStepPastAHitUsesTheBytesThatMatched)
{
    // A hit at 1,000 spanning 8 bytes ("A", CR LF, four spaces, "B"): the
    // window starts at 600 and the scan goes on at 600 + 800 + 8, so "A B"
    // at 1,405 (past 600 + 800 + the needle's 3 bytes) is passed over, and
    // "A B" at 1,408 is not.
    for (const auto& [second, hits] : {std::pair{1405, 1u}, std::pair{1408, 2u}}) {
        std::string text(3000, '.');
        // Eight bytes replace eight, and three replace three below, so the text stays 3,000 bytes
        // long and the offsets hold.
        text.replace(1000, 8, "A\r\n    B");
        text.replace(second, 3, "A B");
        const MatchList matches = Search(CorpusOf(text), {{"A B"}, kAcross}, kNoCap);
        // At 1,405 the second text lies beyond the window's end at 1,400 yet before 1,408, where
        // the scan resumes, so it is neither in the excerpt nor an anchor of its own.
        EXPECT_EQ(matches.excerpts.size(), hits) << second;
        EXPECT_EQ(matches.excerpts, model::Search(text, {{"A B"}, kAcross}, kNoCap).excerpts);
    }
}

// Transcripts of a few episodes in which wraps, accents and speakers recur.
std::string RandomTranscripts(std::mt19937& random)
{
    const char* const words[] = {"the", "lighthouse", "café", "cafe", "CAFÉ", "señor", "Senor", "Ærø", "aero",
                                 "où", "ou", "naïve", "naive", "boiler", "the", "a", "tea", "Ÿves"};
    // The last speaker is broken inside the name, so the texts also hold tags that must not be
    // matched.
    const char* const speakers[] = {"GORVIN:", "HESTRA:", "MRS DUNMORE:", "MRS\r\nDUNMORE:"};
    // Half of the entries are a single space; the others bring in line ends and double spaces.
    const char* const gaps[] = {" ", " ", " ", " ", "\r\n    ", "  ", "\r\n", "\r\n\r\n  "};
    std::string text;
    const int episodes = 1 + static_cast<int>(random() % 5);
    for (int e = 0; e < episodes; ++e) {
        // Gives 101, 202, 303, 104 and 205 for five episodes: the numbers are distinct but do not
        // ascend.
        text += "{Episode #" + std::to_string(101 + 100 * (e % 3) + e) + ".TXT} \r\n";
        const int lines = 10 + static_cast<int>(random() % 60);
        for (int l = 0; l < lines; ++l) {
            text += speakers[random() % std::size(speakers)];
            const int n = 1 + static_cast<int>(random() % 12);
            for (int w = 0; w < n; ++w) {
                text += gaps[random() % std::size(gaps)];
                // Converted word by word, so the transcript is in the corpus's code page from the
                // start.
                text += Cp(words[random() % std::size(words)]);
            }
            text += ".\r\n";
        }
    }
    return text;
}

SearchCriteria RandomCriteria(std::mt19937& random)
{
    // In upper case, as the needles have to be. Some have accents and some do not, so folding is
    // tried on both the needle's side and the text's.
    const char* const words[] = {"THE", "LIGHTHOUSE", "CAFE", "CAFÉ", "SENOR", "SEÑOR", "ÆRØ", "OU", "NAÏVE",
                                 "A", "TEA", "BOILER", "YVES", "E"};
    const char* const joins[] = {" ", " ", "  "};
    SearchFormState form;
    // Draws 0, 1 or 2, so the third box stays empty.
    const int phrases = static_cast<int>(random() % 3);
    std::string* boxes[] = {&form.phrase1, &form.phrase2, &form.phrase3};
    for (int i = 0; i < phrases; ++i) {
        const int n = 1 + static_cast<int>(random() % 3);
        // One phrase in eight starts with a space, for the rule that a leading space is no gap.
        std::string phrase = random() % 8 == 0 ? " " : "";
        for (int w = 0; w < n; ++w)
            phrase += (w ? joins[random() % std::size(joins)] : "") + Cp(words[random() % std::size(words)]);
        *boxes[i] = phrase;
    }
    // Switching on a box with empty text adds no needle, so both can stay on whatever was drawn.
    form.phrase2On = form.phrase3On = 1;
    form.gorvinOn = random() % 3 == 0;
    form.hestraOn = random() % 4 == 0;
    form.otherOn = random() % 4 == 0, form.otherName = "MRS DUNMORE";
    // Drawn separately, so each of the four combinations turns up.
    form.options = {random() % 2 == 0, random() % 2 == 0};
    SearchCriteria criteria;
    BuildSearchCriteria(form, criteria);
    return criteria;
}

// The model gives the expected list and the real search must return the same excerpts and labels
// in the same order, for up to 600 queries and with each vector code the machine offers.
TEST(SearchOptions, AgreeWithTheRulesOnRandomTranscriptsAndQueries)
{
    // A fixed seed repeats the same texts and queries on every run, so a failing round can be
    // reproduced.
    std::mt19937 random(2112);
    // 1 and 3 stop the scan early, which checks that matches come in corpus order and that the cap
    // is exact.
    const std::size_t caps[] = {1, 3, kSearchCap, kNoCap};
    int withHits = 0;
    for (int round = 0; round < 60; ++round) {
        const std::string text = RandomTranscripts(random);
        const Corpus corpus = CorpusOf(text);
        for (int query = 0; query < 10; ++query) {
            const SearchCriteria criteria = RandomCriteria(random);
            // With no phrase and no tag drawn there is nothing to search for.
            if (criteria.empty())
                continue;
            const std::size_t cap = caps[random() % std::size(caps)];
            const MatchList expected = model::Search(text, criteria, cap);
            withHits += !expected.excerpts.empty();
            for (VectorCode code : AvailableVectorCodes()) {
                // Search takes no argument for this: the limit is shared state that stays in force
                // for later calls.
                LimitVectorCode(code);
                const MatchList got = Search(corpus, criteria, cap);
                ASSERT_EQ(got.excerpts, expected.excerpts)
                    << "round " << round << " query " << query << " '" << criteria.needles.front() << "' across "
                    << criteria.options.acrossLines << " accents " << criteria.options.ignoreAccents;
                ASSERT_EQ(got.labels, expected.labels);
            }
            // Lifts the limit again, so the last code tried does not carry over into the next
            // query or other tests.
            LimitVectorCode(VectorCode::Avx512);
        }
    }
    // Two empty lists also agree, so without this the test could pass while comparing nothing.
    EXPECT_GT(withHits, 100);  // the queries do find things
}

TEST(CountHits, ByEpisodeAndBySeriesInAscendingNumber)
{
    MatchList matches;
    matches.labels = {"Episode #203", "Episode #101", "Episode #203", "No episode", "Episode #120", "Episode #601"};
    // The counts come from the labels; the excerpts stay empty and only match them in number.
    matches.excerpts.resize(matches.labels.size());
    EXPECT_EQ(CountHits(matches, CountBy::Episode),
              (std::vector<HitCount>{{"Episode #101", 1}, {"Episode #120", 1}, {"Episode #203", 2},
                                     {"Episode #601", 1}, {"No episode", 1}}));
    // The first digit of the episode number is the series: 101 and 120 make two hits for Series 1,
    // and the two hits in 203 make two for Series 2. Hits without an episode keep their own entry,
    // after the numbered ones.
    EXPECT_EQ(CountHits(matches, CountBy::Series),
              (std::vector<HitCount>{{"Series 1", 2}, {"Series 2", 2}, {"Series 6", 1}, {"No episode", 1}}));
    EXPECT_TRUE(CountHits(MatchList{}, CountBy::Series).empty());
}

TEST(CountHits, EveryHitOfTheShippedTranscriptsIsCounted)
{
    Corpus corpus;
    EnsureCorpusLoaded(corpus);
    const MatchList all = Search(corpus, {"GORVIN:"}, kNoCap);
    // Needed twice: without more hits than the cap, comparing the capped and uncapped searches
    // would show nothing, and std::equal below reads as many entries from the uncapped list as the
    // capped one holds.
    ASSERT_GT(all.excerpts.size(), kSearchCap);
    std::size_t total = 0;
    for (const HitCount& count : CountHits(all, CountBy::Episode))
        total += count.hits;
    EXPECT_EQ(total, all.excerpts.size());
    // The capped search is the start of the uncapped one.
    const MatchList capped = Search(corpus, {"GORVIN:"});
    EXPECT_TRUE(std::equal(capped.excerpts.begin(), capped.excerpts.end(), all.excerpts.begin()));
    const std::vector<std::string> numbers = EpisodeNumbers(corpus.storedText);
    ASSERT_EQ(numbers.size(), 120u);
    // The set drops repeats, so 120 entries in both the list and the set mean that no number
    // occurs twice.
    const std::set<std::string> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(distinct.size(), 120u);
    // A set of strings is sorted as text, which for numbers of equal length is also numeric order,
    // so its ends are the lowest and highest episodes.
    EXPECT_EQ(*distinct.begin(), "101");
    EXPECT_EQ(*distinct.rbegin(), "620");
}

// All twelve matches carry the same label, yet each gets its own item: twelve and the summary make
// 13. A limit of 5 truncates, a limit equal to the number of matches does not, and 0 means no
// limit.
TEST(FillResultTree, ShowsAsManyAsAskedAndNotesTheOptions)
{
    MatchList matches;
    for (int i = 0; i < 12; ++i) {
        matches.excerpts.push_back("line");
        matches.labels.push_back("Episode #101");
    }
    const struct {
        std::size_t shown;
        SearchOptions options;
        std::string summary;
        std::size_t items;
    } cases[] = {
        {kShownMatches, {}, "Matches found: 12", 13},
        {kShownMatches, kAcross, "Matches found: 12 (across line breaks)", 13},
        {kShownMatches, kAccents, "Matches found: 12 (ignoring accents)", 13},
        {kShownMatches, {true, true}, "Matches found: 12 (across line breaks, ignoring accents)", 13},
        {5, {}, "More than 5 matches found. Truncating result list.", 6},
        {12, {}, "Matches found: 12", 13},
        {0, {}, "Matches found: 12", 13},
    };
    for (const auto& c : cases) {
        CMemoryResultView view;
        FillResultTree(matches, view, c.shown, SearchOptionsNote(c.options));
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(view.Items().empty());
        EXPECT_EQ(view.Items().front().text, c.summary);
        std::size_t top = 0;
        // Counts top-level items only; the lines under each match have a parent.
        for (const auto& item : view.Items())
            top += item.parent == kNoItem;
        EXPECT_EQ(top, c.items) << c.summary;
    }
}

TEST(RunSearch, ShowsEveryHitWhenAskedAndTheOptionsInTheSummary)
{
    Corpus corpus;
    SearchFormState form;
    form.gorvinOn = 1;
    CMemoryResultView all;
    // The loader is named here only to reach the argument after it, where 0 asks for every hit.
    ASSERT_EQ(RunSearch(form, corpus, all, EnsureCorpusLoaded, 0), SearchOutcome::Shown);
    // The corpus was filled by the call above; this uncapped search gives the number that the
    // summary has to show.
    const MatchList every = Search(corpus, {"GORVIN:"}, kNoCap);
    EXPECT_EQ(all.Items().front().text, "Matches found: " + std::to_string(every.excerpts.size()));
    form.options = kAccents;
    CMemoryResultView capped;
    // Uses the default limit of 100, and the note on the options follows the truncation message as
    // well.
    RunSearch(form, corpus, capped);
    EXPECT_EQ(capped.Items().front().text, "More than 100 matches found. Truncating result list. (ignoring accents)");
}

TEST(FindOccurrences, FoldsAccentsWhenAsked)
{
    // In the code page é is one byte, so the four words start at 0, 6, 12 and 18; in UTF-8 the
    // later ones would be shifted.
    const std::string text = Cp("Café, CAFE, cafe, Cafè");
    EXPECT_EQ(FindOccurrences(text, "cafe", false), (std::vector<std::size_t>{6, 12}));
    EXPECT_EQ(FindOccurrences(text, "cafe", false, true), (std::vector<std::size_t>{0, 6, 12, 18}));
    // Folding accents leaves case alone: with case respected, "cafe" fits only the word at 12,
    // while "Cafe" fits Café and Cafè.
    EXPECT_EQ(FindOccurrences(text, "cafe", true, true), (std::vector<std::size_t>{12}));
    EXPECT_EQ(FindOccurrences(text, "Cafe", true, true), (std::vector<std::size_t>{0, 18}));
    // The needle's own accent is folded too, so CAFÉ finds the same four words as cafe.
    EXPECT_EQ(FindOccurrences(text, Cp("CAFÉ"), false, true).size(), 4u);
}

} // namespace
