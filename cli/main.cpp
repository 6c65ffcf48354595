// tarvonidb-search: the desktop program's search, script view and update
// check from the command line. Other programs script against its options,
// output and exit statuses, so they stay as they are.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_check_update.h"
#include "cli_options.h"
#include "cli_platform.h"
#include "cli_texts.h"
#include "corpus.h"
#include "corpus_file.h"
#include "cp1252.h"
#include "memory_result_view.h"
#include "principals.h"
#include "search_commands.h"
#include "search_option_table.h"
#include "script.h"
#include "version.h"

namespace {

// The exit statuses.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The principals are listed in the order of their check boxes.
std::string HelpText()
{
    std::vector<const Principal*> principals;
    for (const Principal& principal : kPrincipals)
        principals.push_back(&principal);
    std::sort(principals.begin(), principals.end(),
              [](const Principal* a, const Principal* b) { return a->checkBox < b->checkBox; });
    std::string help = kHelpHead;
    for (const Principal* principal : principals)
        help += HelpPrincipalLine(principal->option, principal->name, principal == principals.front());
    help += kHelpMiddle;
    for (const SearchOptionRow& row : kSearchOptionRows)
        help += HelpOptionLines(row.option, row.help);
    return help + kHelpTail;
}

int UsageError(const std::string& message)
{
    std::cerr << UsageErrorText(kProgram, message);
    return kUsage;
}

// The result tree, printed once the command has run; messages go to stderr.
class CPrintedResultView final : public CMemoryResultView {
public:
    void ShowMessage(const std::string& text, const std::string&) override
    {
        std::cerr << Cp1252ToUtf8(text) << '\n';
    }

    void Print(std::ostream& out, bool json) const
    {
        if (!json) {
            // Each top-level item with the lines that follow it, its children.
            const std::vector<Item>& items = Items();
            for (std::size_t i = 0; i < items.size();) {
                std::vector<std::string> children;
                std::size_t next = i + 1;
                for (; next < items.size() && items[next].parent != kNoItem; ++next)
                    children.push_back(items[next].text);
                out << Cp1252ToUtf8(PlainItemText(items[i].text, children));
                i = next;
            }
            return;
        }
        nlohmann::ordered_json episodes = nlohmann::ordered_json::array();
        for (std::size_t i = 1; i < Items().size(); ++i) {
            const Item& item = Items()[i];
            if (item.parent == kNoItem)
                episodes.push_back({{"label", Cp1252ToUtf8(item.text)}, {"lines", nlohmann::ordered_json::array()}});
            else
                episodes.back()["lines"].push_back(Cp1252ToUtf8(item.text));
        }
        const std::string summary = Items().empty() ? std::string() : Cp1252ToUtf8(Items().front().text);
        out << nlohmann::ordered_json{{"summary", summary}, {"episodes", episodes}}.dump() << '\n';
    }
};

// Every hit counted: LABEL<tab>COUNT a line, then the total.
void PrintCounts(std::ostream& out, const std::vector<HitCount>& counts, std::size_t total, bool json)
{
    if (!json) {
        for (const HitCount& count : counts)
            out << Cp1252ToUtf8(count.label) << '\t' << count.hits << '\n';
        out << kTotalLabel << '\t' << total << '\n';
        return;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const HitCount& count : counts)
        list.push_back({{"label", Cp1252ToUtf8(count.label)}, {"hits", count.hits}});
    out << nlohmann::ordered_json{{"counts", list}, {"total", total}}.dump() << '\n';
}

// Loads the corpus from the named file or from the program itself; says
// why a file cannot be read, naming it. `check`: a search finds the end of
// a mapped file's text as it goes (one pass over the file); --script needs
// it beforehand.
void LoadCorpus(const CliOptions& options, CCorpusFile& file, Corpus& corpus, NulCheck check)
{
    if (!options.corpusFile) {
        EnsureCorpusLoaded(corpus);
    } else if (corpus.storedText.empty()) {
        std::string error;
        if (!file.Load(*options.corpusFile, corpus, error, check))
            std::cerr << ErrorLine(kProgram, error);
    }
}

// False, with the reason on stderr, when the file searched changed meanwhile:
// then nothing found in it is printed.
bool StillTheSameFile(const CCorpusFile& file)
{
    std::string error;
    if (file.Unchanged(error))
        return true;
    std::cerr << ErrorLine(kProgram, error);
    return false;
}

int RunScript(const CliOptions& options)
{
    CCorpusFile file;
    Corpus corpus;
    LoadCorpus(options, file, corpus, NulCheck::Now);
    if (corpus.storedText.empty()) {
        std::cerr << kLoadFailedMessage << '\n';
        return kFailed;
    }
    const auto script = ExtractScript(corpus.storedText, *options.scriptLabel);
    if (!StillTheSameFile(file))
        return kFailed;
    if (!script) {
        std::cerr << ErrorLine(kProgram, NoSuchEpisodeText(Cp1252ToUtf8(*options.scriptLabel)));
        return kFailed;
    }
    if (options.json) {
        std::cout << nlohmann::ordered_json{{"label", Cp1252ToUtf8(*options.scriptLabel)},
                                            {"script", Cp1252ToUtf8(*script)}}
                         .dump()
                  << '\n';
    } else {
        std::cout << Cp1252ToUtf8(*script);
    }
    return kOk;
}

// `bare`: the program was given no arguments at all.
int RunSearchCommand(const CliOptions& options, bool bare)
{
    SearchFormState form = options.form;
    std::string* boxes[] = {&form.phrase1, &form.phrase2, &form.phrase3};
    for (std::size_t i = 0; i < options.phrases.size(); ++i)
        *boxes[i] = options.phrases[i];
    form.phrase2On = options.phrases.size() >= 2;
    form.phrase3On = options.phrases.size() >= 3;

    CCorpusFile file;
    Corpus corpus;
    CPrintedResultView view;
    const auto load = [&](Corpus& c) { LoadCorpus(options, file, c, NulCheck::WhileSearching); };
    MatchList matches;
    const SearchOutcome outcome = options.countBy
                                      ? CollectMatches(form, corpus, view, load, kNoCap, matches)
                                      : RunSearch(form, corpus, view, load, options.maxShown);
    if (!StillTheSameFile(file))
        return kFailed;
    switch (outcome) {
    case SearchOutcome::Shown:
        if (options.countBy)
            PrintCounts(std::cout, CountHits(matches, *options.countBy), matches.excerpts.size(), options.json);
        else
            view.Print(std::cout, options.json);
        return kOk;
    case SearchOutcome::NoCriteria:
        if (bare)
            std::cerr << TryHelpText(kProgram);
        return kUsage;
    case SearchOutcome::LoadFailed:
        break;
    }
    return kFailed;
}

int Run(int argc, char** argv)
{
    const CliCommand command = ParseCommandLine(argc, argv);
    const CliOptions& options = command.options;
    switch (command.action) {
    case CliCommand::Action::UsageError:
        return UsageError(command.error);
    case CliCommand::Action::Help:
        std::cout << HelpText();
        return kOk;
    case CliCommand::Action::Version:
        std::cout << VersionText(kProgram);
        return kOk;
    case CliCommand::Action::CheckUpdate:
        return RunCheckUpdateCommand(options.updateUrl.value_or(kUpdateUrl), options.json, std::cout, std::cerr);
    case CliCommand::Action::Script:
        return RunScript(options);
    case CliCommand::Action::Search:
        break;
    }
    return RunSearchCommand(options, argc <= 1);
}

} // namespace

int main(int argc, char** argv)
{
    PrepareStandardStreams();
    std::vector<std::string> args = Utf8Arguments(argc, argv);
    std::vector<char*> utf8Argv;
    for (std::string& arg : args)
        utf8Argv.push_back(arg.data());
    utf8Argv.push_back(nullptr);
    int status = kFailed;
    try {
        status = Run(argc, utf8Argv.data());
    } catch (const std::bad_alloc&) {
        // A corpus too large for the memory the program may have.
        std::cerr << ErrorLine(kProgram, kOutOfMemoryText);
        return kFailed;
    }
    // Output that never arrived (a full disk, a closed standard output) is a
    // failure, not a result.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout) {
        const std::string reason = errno != 0 ? std::string(": ") + std::strerror(errno) : std::string();
        std::cerr << ErrorLine(kProgram, kWriteErrorText + reason);
        return kFailed;
    }
    return status;
}
