// tarvonidb-search: the desktop program's search, script view and update
// check from the command line. Other programs script against its options,
// output and exit statuses, so they stay as they are.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_check_update.h"
#include "corpus.h"
#include "cp1252.h"
#include "memory_result_view.h"
#include "result_tree.h"
#include "script.h"
#include "version.h"

namespace {

constexpr char kProgram[] = "tarvonidb-search";

enum ExitStatus { kOk = 0, kFailed = 1, kUsage = 2 };

constexpr char kHelp[] = R"(Usage: tarvonidb-search [OPTION]... [--] [PHRASE [AND-PHRASE [AND-PHRASE]]]
  or:  tarvonidb-search [--corpus FILE] [--json] --script LABEL
  or:  tarvonidb-search --check-update [--update-url URL] [--json]
Search the transcripts of The Tarvoni Database for scenes in which every
criterion occurs within one 800-byte window, as the desktop program does.

Criteria:
      --gorvin         the scene contains a line of Gorvin's
      --hestra         ... of Hestra's
      --kelvane        ... of Kelvane's
      --limora         ... of Limora's
      --bastro         ... of Bastro's
      --ivelle         ... of Ivelle's
      --other NAME     ... of the speaker NAME
  PHRASE, AND-PHRASE   words or phrases the scene contains; letter case is
                       ignored, an empty argument stands for an empty box

Other options:
      --corpus FILE    search FILE instead of the built-in transcripts
      --script LABEL   print the transcript of episode LABEL ("Episode #NNN")
      --check-update   ask the distributor whether a newer release exists
      --update-url URL the version file to ask for with --check-update
      --json           write the result as JSON
      --help           display this help and exit
      --version        output version information and exit

A search prints the summary line, then each match's episode label at the
start of a line and each of its lines after a tab.

Exit status:
  0  the search ran (also without hits), the script was printed, or the
     update check got an answer
  1  the transcripts could not be loaded, LABEL names no episode, the
     update information could not be had, or the output could not be written
  2  no search criteria, or a usage error
)";

int UsageError(const std::string& message)
{
    std::cerr << kProgram << ": " << message << "\nTry '" << kProgram << " --help' for more information.\n";
    return kUsage;
}

// Reads a file up to its first NUL byte, where the transcripts end anyway (so
// /dev/zero or a binary file stops at once); on failure says why, naming it.
std::optional<std::string> ReadFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string bytes;
    if (fd >= 0) {
        char buffer[1 << 16];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) != 0) {
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            const auto* nul = static_cast<const char*>(std::memchr(buffer, '\0', static_cast<std::size_t>(n)));
            bytes.append(buffer, nul ? static_cast<std::size_t>(nul - buffer) : static_cast<std::size_t>(n));
            if (nul) {
                n = 0;
                break;
            }
        }
        const int error = errno;
        close(fd);
        if (n == 0)
            return bytes;
        errno = error;
    }
    std::cerr << kProgram << ": " << path << ": " << std::strerror(errno) << '\n';
    return std::nullopt;
}

// The result tree, printed once the command has run; messages go to stderr.
class PrintedResultView final : public MemoryResultView {
public:
    int status = kOk;

    void ShowMessage(const std::string& text, const std::string&) override
    {
        std::cerr << Cp1252ToUtf8(text) << '\n';
        status = text == "Please enter search criteria." ? kUsage : kFailed;
    }

    void Print(std::ostream& out, bool json) const
    {
        if (!json) {
            for (const Item& item : Items())
                out << (item.parent == kNoItem ? "" : "\t") << Cp1252ToUtf8(item.text) << '\n';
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

struct Options {
    SearchFormState form;
    std::vector<std::string> phrases;
    std::optional<std::string> corpusFile;
    std::optional<std::string> scriptLabel;
    std::optional<std::string> updateUrl;
    bool checkUpdate = false;
    bool json = false;
    bool criteria = false;  // a character, --other or a phrase was given
};

// Loads the corpus from the named file or from the program itself.
void LoadCorpus(const Options& options, Corpus& corpus)
{
    if (!options.corpusFile) {
        EnsureCorpusLoaded(corpus);
    } else if (corpus.storedText.empty()) {
        if (auto bytes = ReadFile(*options.corpusFile))
            AssignCorpusText(corpus, std::move(*bytes));
    }
}

// Command-line text in UTF-8 as the desktop program's boxes hold it.
std::optional<std::string> ToCp1252(std::string_view utf8, bool upper)
{
    auto text = Utf8ToCp1252(utf8);
    if (text && upper)
        UpperCaseCp1252(*text);
    return text;
}

int RunScript(const Options& options)
{
    Corpus corpus;
    LoadCorpus(options, corpus);
    if (corpus.storedText.empty()) {
        std::cerr << "Error loading the database resource.\n";
        return kFailed;
    }
    const auto script = ExtractScript(corpus.storedText, *options.scriptLabel);
    if (!script) {
        std::cerr << "Please select a script to view.\n";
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

int RunSearchCommand(Options& options)
{
    SearchFormState& form = options.form;
    std::string* boxes[] = {&form.phrase1, &form.phrase2, &form.phrase3};
    for (std::size_t i = 0; i < options.phrases.size(); ++i)
        *boxes[i] = options.phrases[i];
    form.phrase2On = options.phrases.size() >= 2;
    form.phrase3On = options.phrases.size() >= 3;

    Corpus corpus;
    PrintedResultView view;
    RunSearch(form, corpus, view, [&](Corpus& c) { LoadCorpus(options, c); });
    if (view.status == kOk)
        view.Print(std::cout, options.json);
    return view.status;
}

int Run(int argc, char** argv)
{
    Options options;
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (endOfOptions || arg.size() < 2 || arg.substr(0, 2) != "--") {
            if (arg.size() > 1 && arg[0] == '-' && !endOfOptions)
                return UsageError("invalid option -- '" + std::string(arg.substr(1, 1)) + "'");
            if (options.phrases.size() == 3)
                return UsageError("at most three phrases can be given");
            const auto phrase = ToCp1252(arg, true);
            if (!phrase)
                return UsageError("'" + std::string(arg) + "' holds a character that the transcripts cannot contain");
            options.phrases.push_back(*phrase);
            options.criteria = true;
            continue;
        }
        if (arg == "--") {
            endOfOptions = true;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (const auto eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < argc)
                return std::string_view(argv[++i]);
            return std::nullopt;
        };
        const std::pair<std::string_view, std::int32_t SearchFormState::*> characters[] = {
            {"--gorvin", &SearchFormState::gorvinOn},   {"--hestra", &SearchFormState::hestraOn},
            {"--kelvane", &SearchFormState::kelvaneOn}, {"--limora", &SearchFormState::limoraOn},
            {"--bastro", &SearchFormState::bastroOn},   {"--ivelle", &SearchFormState::ivelleOn},
        };
        bool isCharacter = false;
        for (const auto& [option, flag] : characters) {
            if (name == option) {
                options.form.*flag = 1;
                isCharacter = true;
            }
        }
        const bool takesValue = name == "--corpus" || name == "--other" || name == "--script" || name == "--update-url";
        if ((isCharacter || !takesValue) && inlineValue)
            return UsageError("option '" + std::string(name) + "' doesn't allow an argument");
        if (isCharacter) {
            options.criteria = true;
        } else if (name == "--help") {
            std::cout << kHelp;
            return kOk;
        } else if (name == "--version") {
            std::cout << kProgram << " (" << kProductName << ") " << kCurrentVersion << '\n';
            return kOk;
        } else if (name == "--json") {
            options.json = true;
        } else if (name == "--check-update") {
            options.checkUpdate = true;
        } else if (takesValue) {
            const auto given = value();
            if (!given)
                return UsageError("option '" + std::string(name) + "' requires an argument");
            if (name == "--corpus") {
                options.corpusFile = std::string(*given);
            } else if (name == "--update-url") {
                options.updateUrl = std::string(*given);
            } else {
                const bool isOther = name == "--other";
                const auto text = ToCp1252(*given, isOther);
                if (!text)
                    return UsageError("'" + std::string(*given) + "' holds a character that the transcripts cannot contain");
                if (isOther) {
                    options.form.otherOn = 1;
                    options.form.otherName = *text;
                    options.criteria = true;
                } else {
                    options.scriptLabel = *text;
                }
            }
        } else {
            return UsageError("unrecognized option '" + std::string(arg) + "'");
        }
    }

    if (options.checkUpdate) {
        if (options.criteria || options.scriptLabel || options.corpusFile)
            return UsageError("--check-update takes no search criteria, --script or --corpus");
        return RunCheckUpdateCommand(options.updateUrl.value_or(kUpdateUrl), options.json, std::cout, std::cerr);
    }
    if (options.updateUrl)
        return UsageError("--update-url needs --check-update");
    if (options.scriptLabel) {
        if (options.criteria)
            return UsageError("--script takes no search criteria");
        return RunScript(options);
    }
    return RunSearchCommand(options);
}

} // namespace

int main(int argc, char** argv)
{
    const int status = Run(argc, argv);
    // Output that never arrived (a full disk, a closed standard output) is a
    // failure, not a result.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout) {
        std::cerr << kProgram << ": write error" << (errno != 0 ? std::string(": ") + std::strerror(errno) : "")
                  << '\n';
        return kFailed;
    }
    return status;
}
