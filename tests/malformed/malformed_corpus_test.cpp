// Corpora that break the transcript format, through the core (loader, search,
// result tree, script extraction) and through tarvonidb-search --corpus (a
// file it maps, standard input it maps or reads from a pipe). Each
// gives the result pinned below, the same on every road; none may crash,
// hang or read out of bounds (this test also runs in the sanitizer build).
//
// What each case does ("--gorvin" searches for the tag "GORVIN:", a quoted
// word is a phrase; a "script" is --script LABEL / View Script):
//
// | case                   | search gives                                             | script gives                                  |
// |------------------------|----------------------------------------------------------|-----------------------------------------------|
// | empty                  | "Error loading the database resource.", status 1         | the same message, status 1                    |
// | NUL first              | the same: the text ends at its first NUL                 | the same                                      |
// | single header          | --gorvin: "Matches found: 0"; "EPISODE": one match       | empty script, status 0                        |
// |                        | whose only line is the space after the removed header    |                                               |
// | no header              | one match labelled "No episode" (it names no episode)    | "Please select a script to view.", status 1   |
// | text before header     | a match before the first header is "No episode", one     | the first episode, to the end of the text     |
// |                        | after it is labelled with that header                    |                                               |
// | } before {             | the window starts inside a header: its tail ("TXT} ")    |                                               |
// |                        | stays, the next whole header (and the LF before it) goes,|                                               |
// |                        | nothing is repeated                                      |                                               |
// | braces in the text     | only the header is removed, the text's braces stay       | cut two bytes before the text's first "{"     |
// | brace before a header  | the removal runs from the byte before the stray "{" to   | the episode after that header                 |
// |                        | the header's "}": the text between goes with it          |                                               |
// | broken header          | "{Episode #01}" is removed as a pair but is no header:   | "Episode #01}" is rejected                    |
// |                        | the label is "No episode"                                |                                               |
// | long episode           | a match 60,000 bytes after its header still gets that    | the whole episode                             |
// |                        | header's label (the look-back reaches the text's start)  |                                               |
// | header at the very end | the first header goes, the last one stays in the excerpt | the last episode's script is empty, status 0  |
// | NUL inside             | the text ends at the NUL: what follows is not searched   | an episode after the NUL names nothing        |
// | lone CR and LF         | each CR and each LF ends a line                          | starts 21 bytes after the "{", so one byte    |
// |                        |                                                          | of the first line is lost                     |
// | undefined bytes        | 0x81 0x8D 0x8F 0x90 0x9D pass through as U+0081 ... and  | the same bytes, as U+0081 ...                 |
// |                        | can be searched for                                      |                                               |
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "corpus.h"
#include "cp1252.h"
#include "memory_result_view.h"
#include "resource_ids.h"
#include "resources.h"
#include "program_run.h"
#include "search_commands.h"
#include "script.h"

extern char** environ;

namespace {

using namespace std::string_literals;

struct Search {
    std::vector<std::string> args;  // command-line arguments (UTF-8): "--gorvin" or a phrase
    int status;
    std::string out;  // UTF-8, as printed; for status 1 the message on stderr
};

struct ScriptView {
    std::string label;
    int status;
    std::string out;
};

struct Case {
    std::string name;
    std::string corpus;  // Windows-1252 bytes as the file holds them
    std::vector<Search> searches;
    std::vector<ScriptView> scripts;
};

constexpr char kLoadError[] = "Error loading the database resource.";
constexpr char kSelectScript[] = "Please select a script to view.";

std::string Repeat(const std::string& text, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

const std::string kDots(391, '.');
// 60,003 bytes of one short line repeated: an episode longer than the look-back.
const std::string kLongFiller = Repeat("(pause)\r\n", 6667);

std::vector<Case> Cases()
{
    return {
        {"empty", "", {{{"--gorvin"}, 1, kLoadError}}, {{"Episode #001", 1, kLoadError}}},
        {"nul_first",
         "\0{Episode #001.TXT} \r\nGORVIN: Hidden.\r\n"s,
         {{{"--gorvin"}, 1, kLoadError}},
         {{"Episode #001", 1, kLoadError}}},
        {"single_header",
         "{Episode #001.TXT} \r\n",
         {{{"--gorvin"}, 0, "Matches found: 0\n"}, {{"episode"}, 0, "Matches found: 1\nEpisode #001\n\t \n"}},
         {{"Episode #001", 0, ""}, {"Episode #002", 1, kSelectScript}}},
        {"no_header",
         "GORVIN: Hello.\r\nHESTRA: Hi.\r\n",
         {{{"--gorvin"}, 0, "Matches found: 1\nNo episode\n\tGORVIN: Hello.\n\tHESTRA: Hi.\n"}},
         {{"No episode", 1, kSelectScript}, {"Episode #001", 1, kSelectScript}}},
        {"text_before_header",
         "GORVIN: Before.\r\n{Episode #002.TXT} \r\nGORVIN: After.\r\n",
         {{{"--gorvin"}, 0, "Matches found: 1\nNo episode\n\tGORVIN: Before.\n\t \n\tGORVIN: After.\n"},
          {{"after"}, 0, "Matches found: 1\nEpisode #002\n\tGORVIN: Before.\n\t \n\tGORVIN: After.\n"}},
         {{"Episode #002", 0, "GORVIN: After.\r\n"}}},
        {"close_brace_before_open",
         "{Episode #003.TXT} \r\n" + kDots + "\r\nZEBRA crossing.\r\n{Episode #004.TXT} \r\nHESTRA: End.\r\n",
         {{{"zebra"}, 0,
           "Matches found: 1\nEpisode #003\n\tTXT} \n\t" + kDots + "\n\tZEBRA crossing.\n\t \n\tHESTRA: End.\n"}},
         {{"Episode #004", 0, "HESTRA: End.\r\n"}}},
        {"braces_in_text",
         "{Episode #005.TXT} \r\nGORVIN: I drew {a map} here.\r\nHESTRA: And {this.\r\n",
         {{{"--gorvin"}, 0,
           "Matches found: 1\nEpisode #005\n\t \n\tGORVIN: I drew {a map} here.\n\tHESTRA: And {this.\n"}},
         {{"Episode #005", 0, "GORVIN: I dre"}}},
        {"brace_before_header",
         "GORVIN: Open {brace.\r\n{Episode #006.TXT} \r\nHESTRA: Closed.\r\n",
         {{{"--gorvin"}, 0, "Matches found: 1\nNo episode\n\tGORVIN: Open \n\tHESTRA: Closed.\n"}},
         {{"Episode #006", 0, "HESTRA: Closed.\r\n"}}},
        {"broken_header",
         "{Episode #01}\r\nGORVIN: Numbered badly.\r\n",
         {{{"--gorvin"}, 0, "Matches found: 1\nNo episode\n\tGORVIN: Numbered badly.\n"}},
         {{"Episode #01}", 1, kSelectScript}, {"Episode #01", 1, kSelectScript}}},
        {"long_episode",
         "{Episode #007.TXT} \r\n" + kLongFiller + "GORVIN: Far.\r\n",
         {{{"--gorvin"}, 0, "Matches found: 1\nEpisode #007\n\te)\n" + Repeat("\t(pause)\n", 44) + "\tGORVIN: Far.\n"}},
         {{"Episode #007", 0, kLongFiller + "GORVIN: Far.\r\n"}}},
        {"header_at_end",
         "{Episode #008.TXT} \r\nGORVIN: Last words.\r\n\r\n{Episode #009.TXT}",
         {{{"--gorvin"}, 0, "Matches found: 1\nEpisode #008\n\t \n\tGORVIN: Last words.\n\t{Episode #009.TXT}\n"}},
         {{"Episode #008", 0, "GORVIN: Last words.\r\n"}, {"Episode #009", 0, ""}}},
        {"nul_inside",
         "{Episode #010.TXT} \r\nGORVIN: Before the NUL.\r\n\0GORVIN: After.\r\n"
         "{Episode #011.TXT} \r\nGORVIN: Never seen.\r\n"s,
         {{{"--gorvin"}, 0, "Matches found: 1\nEpisode #010\n\t \n\tGORVIN: Before the NUL.\n"},
          {{"never"}, 0, "Matches found: 0\n"}},
         {{"Episode #010", 0, "GORVIN: Before the NUL.\r\n"}, {"Episode #011", 1, kSelectScript}}},
        {"lone_cr_and_lf",
         "{Episode #012.TXT} \rGORVIN: One.\rHESTRA: Two.\nKELVANE: Three.\n",
         {{{"--gorvin"}, 0, "Matches found: 1\nEpisode #012\n\t \n\tGORVIN: One.\n\tHESTRA: Two.\n\tKELVANE: Three.\n"}},
         {{"Episode #012", 0, "ORVIN: One.\rHESTRA: Two.\nKELVANE: Three.\n"}}},
        {"undefined_bytes",
         "{Episode #013.TXT} \r\nGORVIN: \x81\x8d\x8f\x90\x9d.\r\n",
         {{{"--gorvin"}, 0, "Matches found: 1\nEpisode #013\n\t \n\tGORVIN: \u0081\u008d\u008f\u0090\u009d.\n"},
          {{"\u0090\u009d"}, 0, "Matches found: 1\nEpisode #013\n\t \n\tGORVIN: \u0081\u008d\u008f\u0090\u009d.\n"}},
         {{"Episode #013", 0, "GORVIN: \u0081\u008d\u008f\u0090\u009d.\r\n"}}},
    };
}

// The tree as the command line prints it, in UTF-8.
std::string Render(const CMemoryResultView& view)
{
    std::string out;
    for (const CMemoryResultView::Item& item : view.Items())
        out += (item.parent == kNoItem ? "" : "\t") + Cp1252ToUtf8(item.text) + "\n";
    return out;
}

SearchFormState FormFor(const std::vector<std::string>& args)
{
    SearchFormState form;
    for (const std::string& arg : args) {
        if (arg == "--gorvin") {
            form.gorvinOn = 1;
        } else {
            form.phrase1 = Utf8ToCp1252(arg).value();
            UpperCaseCp1252(form.phrase1);
        }
    }
    return form;
}

class MalformedCorpus : public testing::TestWithParam<Case> {};

// The core, with the case's bytes as the corpus resource.
TEST_P(MalformedCorpus, Core)
{
    const Case& c = GetParam();
    const ResourceEntry table[] = {
        {kResTypeText, IDR_CORPUS, reinterpret_cast<const unsigned char*>(c.corpus.data()), c.corpus.size()}};
    const CScopedResourceOverride useCase(table);

    for (const Search& search : c.searches) {
        SCOPED_TRACE(search.args.front());
        Corpus corpus;
        CMemoryResultView view;
        RunSearch(FormFor(search.args), corpus, view);
        EXPECT_EQ(corpus.storedText, c.corpus.substr(0, c.corpus.find('\0')));
        if (search.status == 0) {
            EXPECT_TRUE(view.Messages().empty());
            EXPECT_EQ(Render(view), search.out);
        } else {
            EXPECT_EQ(view.Messages(), (std::vector<CMemoryResultView::Message>{{search.out, "Error"}}));
            EXPECT_TRUE(view.Items().empty());
        }
    }

    Corpus corpus;
    EnsureCorpusLoaded(corpus);
    for (const ScriptView& script : c.scripts) {
        SCOPED_TRACE(script.label);
        if (corpus.storedText.empty())
            continue;  // the command line's load error; View Script needs a search first
        const auto label = Utf8ToCp1252(script.label).value();
        const std::optional<std::string> text = ExtractScript(corpus.storedText, label);
        if (script.status == 0) {
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(Cp1252ToUtf8(*text), script.out);
        } else {
            EXPECT_FALSE(text.has_value());
        }
    }
}

using Outcome = ProgramRun;

// How the command line gets the case's bytes: a file it maps, standard
// input that is that file (mapped too), or standard input that is a pipe,
// which it reads.
enum class Road { File, StdinFile, StdinPipe };

class MalformedCorpusCli : public MalformedCorpus {
protected:
    std::optional<TempDir> m_tmp;

    void SetUp() override
    {
        m_tmp.emplace("tarvoni-malformed"), m_tmp->Write("corpus.txt", GetParam().corpus);
        // A program that stops reading a pipe early must not end this one.
        signal(SIGPIPE, SIG_IGN);
    }

    Outcome Run(std::vector<std::string> args, Road road)
    {
        const std::filesystem::path corpus = m_tmp->Path() / "corpus.txt";
        args.insert(args.begin(), {TARVONIDB_SEARCH, "--corpus", road == Road::File ? corpus.string() : "/dev/stdin"});
        if (road != Road::StdinPipe)
            return RunProgram(args, {}, road == Road::StdinFile ? corpus : std::filesystem::path());
        // The program gets the read end (through /dev/fd) as its standard
        // input; the write end stays here, written from a thread.
        int ends[2];
        if (pipe(ends) != 0 || fcntl(ends[1], F_SETFD, FD_CLOEXEC) != 0)
            return {};
        std::thread writer([fd = ends[1], &bytes = GetParam().corpus] {
            for (std::size_t done = 0; done < bytes.size();) {
                const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
                if (n <= 0)
                    break;  // the program stopped reading
                done += static_cast<std::size_t>(n);
            }
            close(fd);
        });
        Outcome outcome = RunProgram(args, {}, "/dev/fd/" + std::to_string(ends[0]));
        close(ends[0]);
        writer.join();
        return outcome;
    }
};

// The command line, getting the case's bytes with --corpus on every road.
TEST_P(MalformedCorpusCli, CommandLine)
{
    const Case& c = GetParam();
    for (const Road road : {Road::File, Road::StdinFile, Road::StdinPipe}) {
        SCOPED_TRACE(road == Road::File ? "file" : road == Road::StdinFile ? "file on stdin" : "pipe on stdin");
        for (const Search& search : c.searches) {
            SCOPED_TRACE(search.args.front());
            std::vector<std::string> args = {"--"};
            if (search.args.front() == "--gorvin")
                args.clear();
            args.insert(args.end(), search.args.begin(), search.args.end());
            const Outcome outcome = Run(args, road);
            EXPECT_EQ(outcome.status, search.status);
            if (search.status == 0) {
                EXPECT_EQ(outcome.out, search.out);
                EXPECT_EQ(outcome.err, "");
            } else {
                EXPECT_EQ(outcome.out, "");
                EXPECT_EQ(outcome.err, search.out + "\n");
            }
        }
        for (const ScriptView& script : c.scripts) {
            SCOPED_TRACE(script.label);
            const Outcome outcome = Run({"--script", script.label}, road);
            EXPECT_EQ(outcome.status, script.status);
            if (script.status == 0) {
                EXPECT_EQ(outcome.out, script.out);
                EXPECT_EQ(outcome.err, "");
            } else {
                EXPECT_EQ(outcome.out, "");
                // The command line words View Script's answer for a terminal.
                EXPECT_EQ(outcome.err, script.out == kSelectScript
                                           ? "tarvonidb-search: no episode is labelled '" + script.label + "'\n"
                                           : script.out + "\n");
            }
        }
    }
}

std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedCorpus, testing::ValuesIn(Cases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Table, MalformedCorpusCli, testing::ValuesIn(Cases()), CaseName);

} // namespace
