// Runs the built tarvonidb-search and checks its output and exit status.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <random>
#include <sstream>

#include "../support/search_model.h"
#include "cli_test.h"
#include "cp1252.h"
#include "memory_result_view.h"
#include "search_commands.h"
#include "script.h"
#include "version.h"

namespace {

// Covers the tree in both output forms, with a hit and without one.
TEST_F(Cli, SearchPrintsTheTreeAsTextOrJson)
{
    const std::string corpus = Write("corpus.txt", kCorpus);
    // The phrase is given in UTF-8 and small letters; the program has to convert and upper-case it
    // before it can meet the Windows-1252 text.
    Outcome run = Exec({"--corpus", corpus, "--gorvin", "caf\xC3\xA9"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The excerpt is a window of the text and does not end with the episode, so the header and the
    // line of episode 105 follow under the label of 210, where the hit lies. The line with a
    // single space is kept, because only empty lines are dropped.
    EXPECT_EQ(run.out, "Matches found: 1\nEpisode #210\n\t \n\t[The galley. Morning.]\n"
                       "\tGORVIN: The caf\xC3\xA9 is closed \xE2\x80\x93 again.\n\tHestra: Then we drink what Bastro brews.\n"
                       "\t{Episode #105.TXT} \n\tBASTRO: Nobody drinks what I brew twice.\n");

    run = Exec({"--corpus", corpus, "--json", "--bastro"});
    EXPECT_EQ(run.status, 0);
    // Parsed rather than compared as text, so this part checks the fields and not their layout.
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["summary"], "Matches found: 1");
    ASSERT_EQ(json["episodes"].size(), 1u);
    EXPECT_EQ(json["episodes"][0]["label"], "Episode #105");
    EXPECT_EQ(json["episodes"][0]["lines"].back(), "BASTRO: Nobody drinks what I brew twice.");

    run = Exec({"--corpus", corpus, "--json", "nowhere"});
    // Compared as text: the result is one line, and without hits the list of episodes is empty,
    // not left out.
    EXPECT_EQ(run.out, "{\"summary\":\"Matches found: 0\",\"episodes\":[]}\n");
}

TEST_F(Cli, ArgumentsFillTheFormAsTheBoxesWould)
{
    const std::string corpus = Write("corpus.txt", kCorpus);
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"drink", "", "bastro brews"}, "Matches found: 1"},   // the empty second box is no criterion
        {{"drink", "absent"}, "Matches found: 0"},              // every phrase must occur
        {{"--other", "hestra", "drink"}, "Matches found: 1"},  // a speaker tag gets its colon
        {{"--other", "", "drink"}, "Matches found: 1"},        // an empty name adds nothing
        {{"--", "-", "--gorvin"}, "Matches found: 0"},         // after --, everything is a phrase
        {{"--other=bastro"}, "Matches found: 1"},
    };
    for (const auto& [args, summary] : cases) {
        // The corpus option goes first, because after the "--" of one case it would be taken for a
        // phrase.
        std::vector<std::string> all{"--corpus", corpus};
        all.insert(all.end(), args.begin(), args.end());
        const Outcome run = Exec(all);
        EXPECT_EQ(run.status, 0) << args[0] << run.err;
        // Only the summary line is compared; it ends at the first line feed.
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), summary) << testing::PrintToString(args);
    }
}

TEST_F(Cli, ErrorsAndUsage)
{
    const std::string corpus = Write("corpus.txt", kCorpus);
    const std::string empty = Write("empty.txt", "");
    // The length is given because a string built from the literal alone would end at the leading
    // NUL. The file is not empty, yet it has to count as a corpus that failed to load.
    const std::string nul = Write("nul.txt", std::string("\0{Episode #001.TXT} \r\nGORVIN: x\r\n", 32));
    const std::string missing = (m_dir / "missing.txt").string();
    // Status 2 means that the command line asks for nothing that can be run, 1 that the run failed
    // on a file or a label. "Episode #21" is the beginning of an existing label and must not match
    // it. The two odd phrases are valid UTF-8 for characters that Windows-1252 does not have.
    ExpectFailures({
        {{}, 2, "Please enter search criteria."},
        {{"--other", ""}, 2, "Please enter search criteria."},
        {{"--corpus", missing, "--gorvin"}, 1, "tarvonidb-search: " + missing + ": No such file or directory"},
        {{"--corpus", m_dir.string(), "--gorvin"}, 1, "tarvonidb-search: " + m_dir.string() + ": Is a directory"},
        {{"--corpus", empty, "--gorvin"}, 1, "Error loading the database resource."},
        {{"--corpus", nul, "--gorvin"}, 1, "Error loading the database resource."},
        {{"--corpus", missing}, 2, "Please enter search criteria."},  // the file is not read without criteria
        {{"--corpus", corpus, "--script", "Episode #999"}, 1, "tarvonidb-search: no episode is labelled 'Episode #999'"},
        {{"--corpus", corpus, "--script", "Episode #21"}, 1, "tarvonidb-search: no episode is labelled 'Episode #21'"},
        {{"--corpus", empty, "--script", "Episode #210"}, 1, "Error loading the database resource."},
        {{"--script", "Episode #210", "--gorvin"}, 2, "tarvonidb-search: --script takes no search criteria"},
        {{"a", "b", "c", "d"}, 2, "tarvonidb-search: at most three phrases can be given"},
        {{"\xE6\x97\xA5"}, 2, "tarvonidb-search: '\xE6\x97\xA5' holds a character that the transcripts cannot contain"},
        {{"--other", "\xC4\x80"}, 2, "tarvonidb-search: '\xC4\x80' holds a character that the transcripts cannot contain"},
        {{"--bogus"}, 2, "tarvonidb-search: unrecognized option '--bogus'"},
        {{"-x"}, 2, "tarvonidb-search: invalid option -- 'x'"},
        {{"--gorvin=yes"}, 2, "tarvonidb-search: option '--gorvin' doesn't allow an argument"},
        {{"--corpus"}, 2, "tarvonidb-search: option '--corpus' requires an argument"},
        {{"--update-url", "http://127.0.0.1:9/"}, 2, "tarvonidb-search: --update-url needs --check-update"},
    });
    // Nothing at all: the criteria message, and where help is.
    const Outcome bare = Exec({});
    EXPECT_EQ(bare.err, "Please enter search criteria.\nTry 'tarvonidb-search --help' for more information.\n");
    // The pointer to the help is for a bare call; with an argument that adds no criterion the
    // message stands alone.
    EXPECT_EQ(Exec({"--other", ""}).err, "Please enter search criteria.\n");
}

TEST_F(Cli, ScriptPrintsTheTranscript)
{
    const std::string corpus = Write("corpus.txt", kCorpus);
    Outcome run = Exec({"--corpus", corpus, "--script", "Episode #210"});
    EXPECT_EQ(run.status, 0);
    // A script keeps the CR LF line ends and blank lines of the transcript, unlike the tree, which
    // prints each line with a plain line feed. Only the encoding changes, to UTF-8.
    EXPECT_EQ(run.out, "[The galley. Morning.]\r\n\r\nGORVIN: The caf\xC3\xA9 is closed \xE2\x80\x93 again.\r\n\r\n"
                       "Hestra: Then we drink what Bastro brews.\r\n");
    run = Exec({"--corpus", corpus, "--json", "--script", "Episode #105"});
    EXPECT_EQ(run.out, "{\"label\":\"Episode #105\",\"script\":\"BASTRO: Nobody drinks what I brew twice.\\r\\n\"}\n");
}

TEST_F(Cli, HelpAndVersion)
{
    Outcome run = Exec({"--help"});
    EXPECT_EQ(run.status, 0);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the help free.
    EXPECT_EQ(run.out.rfind("Usage: tarvonidb-search [OPTION]...", 0), 0u);
    run = Exec({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("tarvonidb-search (The Tarvoni Database) ") + kCurrentVersion + "\n");
}

// The command line and the core give the same tree and scripts on the shipped corpus.
TEST_F(Cli, AgreesWithTheCoreOnTheShippedCorpus)
{
    Corpus corpus;
    // The program is run below without --corpus, so both sides search the built-in transcripts.
    EnsureCorpusLoaded(corpus);
    // Single tags, several tags, a phrase alone, and a tag together with two phrases.
    const std::vector<std::vector<std::string>> searches = {
        {"--gorvin"}, {"--hestra", "--ivelle"}, {"--kelvane", "--limora", "--bastro"}, {"the"}, {"--gorvin", "you", "I"},
    };
    for (const auto& args : searches) {
        SearchFormState form;
        std::vector<std::string> phrases;
        for (const std::string& arg : args) {
            if (arg == "--gorvin") form.gorvinOn = 1;
            else if (arg == "--hestra") form.hestraOn = 1;
            else if (arg == "--ivelle") form.ivelleOn = 1;
            else if (arg == "--kelvane") form.kelvaneOn = 1;
            else if (arg == "--limora") form.limoraOn = 1;
            else if (arg == "--bastro") form.bastroOn = 1;
            else phrases.push_back(*Utf8ToCp1252(arg));
        }
        // The form expects its phrases in capitals already, which the program has to see to by
        // itself.
        for (std::string& phrase : phrases)
            UpperCaseCp1252(phrase);
        // The first phrase has no switch in the form; the second and third count only with theirs
        // on.
        if (!phrases.empty()) form.phrase1 = phrases[0];
        if (phrases.size() > 1) form.phrase2 = phrases[1], form.phrase2On = 1;
        if (phrases.size() > 2) form.phrase3 = phrases[2], form.phrase3On = 1;
        CMemoryResultView view;
        // Uses the default limit of shown matches, as the program does when --max is not given.
        RunSearch(form, corpus, view);
        std::string expected;
        for (const auto& item : view.Items()) {
            // The tree has two levels, so one tab marks every item that has a parent.
            if (item.parent != kNoItem)
                expected += '\t';
            expected += Cp1252ToUtf8(item.text);
            expected += '\n';
        }

        const Outcome run = Exec(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, expected) << testing::PrintToString(args);

        // Item 0 is the summary, so a second item is the label of the first match. Its script must
        // be the same from both sides.
        if (view.Items().size() > 1) {
            const std::string label = view.Items()[1].text;
            EXPECT_EQ(Exec({"--script", label}).out, Cp1252ToUtf8(*ExtractScript(corpus.storedText, label)));
        }
    }
}

// The search options against the plain restatement of their rules: random
// transcripts in a --corpus file, random queries, and what the rules say the
// program prints, hits or counts, as text or JSON.
TEST_F(Cli, SearchOptionsAgreeWithTheRulesOnRandomQueries)
{
    // A fixed seed makes a failing query come back on the next run. The numbers are reduced with %
    // because the standard leaves the results of its distributions to each library.
    std::mt19937 random(1803);
    const char* const words[] = {"the", "lighthouse", "café", "cafe", "señor", "senor", "où", "ou", "tea", "boiler"};
    // Half of the gaps are a single space, which a plain search can match; the others need
    // acrossLines. The words come in pairs with and without an accent for the same reason, to make
    // ignoreAccents matter.
    const char* const gaps[] = {" ", " ", " ", "\r\n    ", "  ", "\r\n"};
    const char* const speakers[] = {"GORVIN:", "HESTRA:", "MRS DUNMORE:"};
    std::string text;
    for (int e = 0; e < 12; ++e) {
        // The episodes are out of order on purpose: `e` from 0 to 5 gives 101, 201 up to 601, and
        // from 6 to 11 gives 102 up to 602. Matches must keep this order, while counts must be
        // sorted.
        text += "{Episode #" + std::to_string(101 + 100 * (e % 6) + e / 6) + ".TXT} \r\n";
        for (int l = 0; l < 40; ++l) {
            text += speakers[random() % std::size(speakers)];
            for (int w = 0, n = 1 + static_cast<int>(random() % 10); w < n; ++w)
                text += gaps[random() % std::size(gaps)] + *Utf8ToCp1252(words[random() % std::size(words)]);
            text += ".\r\n";
        }
    }
    const std::string corpus = Write("random.txt", text);
    int withHits = 0;
    for (int query = 0; query < 40; ++query) {
        std::vector<std::string> args{"--corpus", corpus};
        SearchFormState form;
        std::string* boxes[] = {&form.phrase1, &form.phrase2, &form.phrase3};
        const int phrases = 1 + static_cast<int>(random() % 2);
        for (int i = 0; i < phrases; ++i) {
            std::string phrase = words[random() % std::size(words)];
            // Only a phrase of two words holds a space that acrossLines can stretch.
            if (random() % 2)
                phrase += std::string(" ") + words[random() % std::size(words)];
            // The program gets the phrase as a user types it; the form gets the same phrase in
            // Windows-1252 capitals.
            args.push_back(phrase);
            *boxes[i] = *Utf8ToCp1252(phrase);
            UpperCaseCp1252(*boxes[i]);
        }
        form.phrase2On = phrases > 1;
        if (random() % 3 == 0)
            args.push_back("--gorvin"), form.gorvinOn = 1;
        if (random() % 2)
            args.push_back("--across-lines"), form.options.acrossLines = true;
        if (random() % 2)
            args.push_back("--ignore-accents"), form.options.ignoreAccents = true;
        const bool json = random() % 3 == 0;
        if (json)
            args.push_back("--json");
        SearchCriteria criteria;
        BuildSearchCriteria(form, criteria);
        // The model searches once without a cap, and every expected output below is derived from
        // this full list.
        const MatchList every = model::Search(text, criteria, kNoCap);
        // Counts the queries with more than five hits, for the check after the loop.
        withHits += every.labels.size() > 5;

        std::string expected;
        if (random() % 3 == 0) {
            const bool bySeries = random() % 2;
            args.insert(args.end(), {"--count-by", bySeries ? "series" : "episode"});
            // The map sorts by label as text. With three digits in every episode number this is
            // also the ascending order of the numbers.
            std::map<std::string, std::size_t> counts;
            // The digit of the series stands at index 9 of the label: "Episode #201" counts for
            // "Series 2".
            for (const std::string& label : every.labels)
                ++counts[bySeries ? "Series " + label.substr(9, 1) : label];
            // ordered_json keeps the keys as they are inserted. The plain type would sort them and
            // put "hits" before "label", and the texts are compared byte for byte.
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const auto& [label, hits] : counts) {
                expected += label + "\t" + std::to_string(hits) + "\n";
                list.push_back({{"label", label}, {"hits", hits}});
            }
            // The total counts the hits themselves, so it must equal the sum of the lines above
            // it.
            expected += "Total\t" + std::to_string(every.labels.size()) + "\n";
            if (json)
                expected = nlohmann::ordered_json{{"counts", list}, {"total", every.labels.size()}}.dump() + "\n";
        } else {
            const std::size_t maxes[] = {0, 1, 5, 100};
            const std::size_t max = maxes[random() % std::size(maxes)];
            // 100 is the default, so it is left out half of the time to test the default as well.
            if (max != 100 || random() % 2)
                args.insert(args.end(), {"--max", std::to_string(max)});
            MatchList shown = every;
            // 0 lists everything. With a limit of 5, twelve hits list 5 and the summary says "More
            // than 5"; exactly five hits list 5 and say "Matches found: 5".
            const std::size_t listed = max == 0 ? every.labels.size() : std::min(max, every.labels.size());
            shown.excerpts.resize(listed), shown.labels.resize(listed);
            std::string note;
            // Spelled out here instead of calling SearchOptionsNote, so that a change in the
            // option table's words is noticed.
            if (form.options.acrossLines || form.options.ignoreAccents) {
                note = " (";
                note += form.options.acrossLines ? "across line breaks" : "";
                note += form.options.acrossLines && form.options.ignoreAccents ? ", " : "";
                note += form.options.ignoreAccents ? "ignoring accents" : "";
                note += ")";
            }
            const std::string summary =
                (max != 0 && every.labels.size() > max
                     ? "More than " + std::to_string(max) + " matches found. Truncating result list."
                     : "Matches found: " + std::to_string(every.labels.size())) +
                note;
            nlohmann::ordered_json episodes = nlohmann::ordered_json::array();
            expected = summary + "\n";
            for (std::size_t i = 0; i < listed; ++i) {
                std::vector<std::string> lines;
                // Splits the excerpt without SplitText, so the two ways check each other: first at
                // line feeds, then at any CR left inside a line.
                std::istringstream excerpt(shown.excerpts[i]);
                for (std::string line; std::getline(excerpt, line, '\n');) {
                    // The CR of a CR LF pair belongs to the line end, not to the line.
                    if (!line.empty() && line.back() == '\r')
                        line.pop_back();
                    // A lone CR inside the excerpt also ends a line.
                    for (std::size_t cr; (cr = line.find('\r')) != std::string::npos; line.erase(0, cr + 1))
                        if (cr > 0) lines.push_back(Cp1252ToUtf8(line.substr(0, cr)));
                    if (!line.empty())
                        lines.push_back(Cp1252ToUtf8(line));
                }
                // An empty excerpt gets no episode item, as in FillResultTree. One made of line
                // ends alone still gets its label, with no lines below it.
                if (lines.empty() && shown.excerpts[i].empty())
                    continue;
                expected += shown.labels[i] + "\n";
                for (const std::string& line : lines)
                    expected += "\t" + line + "\n";
                episodes.push_back({{"label", shown.labels[i]}, {"lines", lines}});
            }
            if (json)
                expected = nlohmann::ordered_json{{"summary", summary}, {"episodes", episodes}}.dump() + "\n";
        }
        const Outcome run = Exec(args);
        // The command line in quotes, so that a failure message can be tried by hand.
        std::string shown;
        for (const std::string& arg : args)
            shown += "'" + arg + "' ";
        // Stops at the first query that differs, since the later ones would mostly repeat the same
        // failure.
        ASSERT_EQ(run.status, 0) << shown << run.err;
        ASSERT_EQ(run.out, expected) << shown;
    }
    // Guards the test itself: if the random queries seldom found anything, comparing empty results
    // would prove little.
    EXPECT_GT(withHits, 10);  // the queries do find things
}

TEST_F(Cli, SearchOptionsAreUsageErrorsWhereTheyDoNotFit)
{
    // Most cases also carry a valid criterion or command, so the complaint has to be about the
    // option. The last two show that search options are refused beside a command that does not
    // search.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--max", "many", "--gorvin"}, "--max takes a number of matches (0 for all), not 'many'"},
        {{"--max=-1", "--gorvin"}, "--max takes a number of matches (0 for all), not '-1'"},
        {{"--max", "", "--gorvin"}, "--max takes a number of matches (0 for all), not ''"},
        {{"--gorvin", "--max"}, "option '--max' requires an argument"},
        {{"--count-by", "film", "--gorvin"}, "--count-by takes episode or series, not 'film'"},
        {{"--across-lines=yes", "tea"}, "option '--across-lines' doesn't allow an argument"},
        {{"--script", "Episode #101", "--ignore-accents"},
         "--across-lines, --ignore-accents, --max and --count-by apply to a search only"},
        {{"--check-update", "--max", "3"}, "--across-lines, --ignore-accents, --max and --count-by apply to a search only"},
    };
    for (const auto& [args, message] : cases) {
        const Outcome run = Exec(args);
        EXPECT_EQ(run.status, 2) << message;
        // A usage error ends with the pointer to the help, unlike the message about missing
        // criteria below.
        EXPECT_EQ(run.err, "tarvonidb-search: " + message + "\nTry 'tarvonidb-search --help' for more information.\n");
    }
    // Options alone are no criteria.
    const Outcome run = Exec({"--across-lines", "--count-by", "series"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Please enter search criteria.\n");
}

// Every example of the help finds something in the built-in transcripts.
TEST_F(Cli, TheHelpsExamplesFindSomething)
{
    const std::string help = Exec({"--help"}).out;
    // If the heading were missing, find would return npos and substr would throw, so the test
    // fails instead of checking nothing.
    std::istringstream lines(help.substr(help.find("Examples:")));
    int examples = 0;
    for (std::string line; std::getline(lines, line);) {
        // Only lines with this indentation and the program's name are commands; the explanations
        // between them are skipped.
        if (line.rfind("  tarvonidb-search ", 0) != 0)
            continue;
        std::vector<std::string> args;
        std::string arg;
        // `any` tells that an argument has begun, even an empty one: "" in quotes gives an empty
        // argument, while a second space in a row gives none.
        bool quoted = false, any = false;
        for (char c : line.substr(std::string("  tarvonidb-search ").size())) {
            // Quotes are dropped and protect the spaces between them, so --count-by series "the
            // lighthouse" becomes three arguments. Other shell syntax is not understood, so the
            // examples in the help have to do without it.
            if (c == '"') {
                quoted = !quoted, any = true;
            } else if (c == ' ' && !quoted) {
                if (any) args.push_back(arg);
                arg.clear(), any = false;
            } else {
                arg += c, any = true;
            }
        }
        // No space follows the last argument, so it is added here.
        if (any)
            args.push_back(arg);
        const Outcome run = Exec(args);
        EXPECT_EQ(run.status, 0) << line;
        // An example may print a tree or counts, and each form has its own way of saying that
        // nothing was found.
        EXPECT_EQ(run.out.find("Matches found: 0"), std::string::npos) << line;
        EXPECT_NE(run.out, "Total\t0\n") << line;
        ++examples;
    }
    // Keeps the test from passing on no examples at all if the layout of the help changes.
    EXPECT_GE(examples, 4);
    // Across line breaks finds more of a phrase than the plain search.
    const Outcome plain = Exec({"--count-by", "series", "the lighthouse"});
    const Outcome across = Exec({"--count-by", "series", "--across-lines", "the lighthouse"});
    // The total is the number after the last tab: "Total\t12\n" gives 12, as stoi stops at the
    // line feed.
    auto total = [](const std::string& out) { return std::stoi(out.substr(out.rfind('\t') + 1)); };
    // Strictly more, so the built-in transcripts must wrap this phrase over a line end or space it
    // wider at least once.
    EXPECT_GT(total(across.out), total(plain.out));
}

} // namespace

