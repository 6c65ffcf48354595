// Each program's --help and its manual page describe the same options: every
// option that the help names (in its list or its usage lines) has an entry in
// the page's OPTIONS, and the other way round, with the same argument names;
// every option of the page's SYNOPSIS is one of them too.
#include "program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Option name ("--max") to the name of its argument ("N"), empty for none.
using Options = std::map<std::string, std::string>;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "--max N" or "--json": the name up to the first space, the rest its argument.
void AddOption(Options& options, const std::string& text, std::vector<std::string>& conflicts)
{
    const std::size_t space = text.find(' ');
    const std::string name = text.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : text.substr(space + 1);
    const auto [at, added] = options.emplace(name, argument);
    if (!added && at->second != argument)
        conflicts.push_back(name + " takes '" + at->second + "' and '" + argument + "'");
}

// The options of a help text. Its list indents each option by six spaces,
// with the description in a column of its own, or on the next line when the
// option and its argument reach past that column; the usage lines name
// options too, in brackets or not ("[--corpus FILE]", "[--]", "--script LABEL").
Options HelpOptions(const std::string& help, std::vector<std::string>& conflicts)
{
    constexpr std::size_t kIndent = 6;
    Options options;
    std::size_t column = 0;  // where the descriptions start, from the first option line
    const std::regex usageOption(R"((--[a-z-]*)(?: ([A-Z][A-Z-]*))?)");
    for (const std::string& line : Lines(help)) {
        if (line.starts_with("Usage:") || line.starts_with("  or:")) {
            for (std::sregex_iterator m(line.begin(), line.end(), usageOption), end; m != end; ++m)
                AddOption(options, m->str(2).empty() ? m->str(1) : m->str(1) + " " + m->str(2), conflicts);
            continue;
        }
        if (!line.starts_with(std::string(kIndent, ' ') + "--"))
            continue;
        if (column == 0) {
            const std::size_t gap = line.find("  ", kIndent);
            column = gap == std::string::npos ? line.size() : line.find_first_not_of(' ', gap);
        }
        std::string head = line.size() > column && line[column - 1] == ' ' ? line.substr(kIndent, column - kIndent)
                                                                            : line.substr(kIndent);
        head.erase(head.find_last_not_of(' ') + 1);
        AddOption(options, head, conflicts);
    }
    return options;
}

// The arguments of a man macro line after the macro, quotes respected.
std::vector<std::string> MacroArguments(const std::string& line)
{
    std::vector<std::string> arguments;
    std::size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        i = line.find_first_not_of(' ', i);
        if (i == std::string::npos)
            break;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            arguments.push_back(line.substr(i + 1, close - i - 1));
            i = close == std::string::npos ? close : close + 1;
        } else {
            const std::size_t end = line.find(' ', i);
            arguments.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return arguments;
}

// Text as man shows it: "\-" a hyphen, font changes and "\&" nothing.
std::string Shown(std::string text)
{
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\&)"), "");
    return std::regex_replace(text, std::regex(R"(\\-)"), "-");
}

// A font macro's line as man shows it: .B and .I join their arguments with
// spaces, the alternating ones (.BI, .BR, ...) without.
std::string ShownMacro(const std::string& line)
{
    const std::string macro = line.substr(0, line.find(' '));
    std::string text;
    for (const std::string& argument : MacroArguments(line)) {
        if (!text.empty() && macro.size() == 2)
            text += ' ';
        text += argument;
    }
    return Shown(text);
}

struct ManualPage {
    Options options;   // the entries of OPTIONS
    Options synopsis;  // the options that SYNOPSIS shows
};

ManualPage ReadManualPage(const std::string& page, std::vector<std::string>& conflicts)
{
    ManualPage manual;
    const std::vector<std::string> lines = Lines(page);
    std::string section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string next = i + 1 < lines.size() ? lines[i + 1] : "";
        if (line.starts_with(".SH ")) {
            section = line.substr(4);
        } else if (section == "OPTIONS" && line == ".TP") {
            // The entry's tag, on the line after .TP.
            if (const std::string tag = ShownMacro(next); tag.starts_with("--"))
                AddOption(manual.options, tag, conflicts);
        } else if (section == "SYNOPSIS" && line.starts_with(".OP ")) {
            std::string option;
            for (const std::string& argument : MacroArguments(line))
                option += (option.empty() ? "" : " ") + Shown(argument);
            AddOption(manual.synopsis, option, conflicts);
        } else if (section == "SYNOPSIS" && line.starts_with(".B ")) {
            // A required option; its argument, if any, on the next line in italics.
            const std::string option = ShownMacro(line);
            if (option.starts_with("--"))
                AddOption(manual.synopsis, next.starts_with(".I ") ? option + " " + ShownMacro(next) : option,
                          conflicts);
        }
    }
    return manual;
}

// A program's help (run without a display: the desktop program answers
// --help without one) against its manual page.
void ExpectTheSameOptions(const std::string& program, const std::string& pagePath)
{
    const ProgramRun run = RunProgram({program, "--help"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string page = Slurp(pagePath);
    ASSERT_FALSE(page.empty()) << pagePath;

    std::vector<std::string> conflicts;
    const Options help = HelpOptions(run.out, conflicts);
    const ManualPage manual = ReadManualPage(page, conflicts);
    EXPECT_EQ(conflicts, std::vector<std::string>{});
    // Every program has these two: the help and the page were read at all.
    EXPECT_TRUE(help.contains("--help") && help.contains("--version")) << run.out;

    EXPECT_EQ(manual.options, help);
    for (const auto& [name, argument] : manual.synopsis) {
        const auto described = manual.options.find(name);
        if (described == manual.options.end())
            ADD_FAILURE() << "SYNOPSIS shows " << name << ", which OPTIONS does not describe";
        else
            EXPECT_EQ(argument, described->second) << name;
    }
}

TEST(HelpAndManualPage, DescribeTheSameOptions)
{
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    {
        SCOPED_TRACE("tarvonidb-search");
        ExpectTheSameOptions(TARVONIDB_SEARCH_PATH, MANUAL_PAGE_DIR "/tarvonidb-search.1");
    }
#ifdef TARVONIDB_PATH  // the desktop program, when it is built
    SCOPED_TRACE("tarvonidb");
    ExpectTheSameOptions(TARVONIDB_PATH, MANUAL_PAGE_DIR "/tarvonidb.1");
#endif
}

} // namespace
