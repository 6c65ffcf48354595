// Every text of tarvonidb-search that is neither the search core's nor the
// update check's (search_texts.h, update_texts.h) nor one that both programs
// say alike (command_line_texts.h): the help, the usage errors, the reasons
// a command failed and the prompt for credentials. UTF-8. Scripts read these,
// so they stay as they are.
#pragma once

#include <string>
#include <string_view>

#include "command_line_texts.h"
#include "version.h"

// The program's name, which starts each of its own error messages.
inline constexpr char kProgram[] = "tarvonidb-search";

// ---- --help ------------------------------------------------------------------

// The help up to the principals' options, which follow one a line
// (HelpPrincipalLine), then the rest.
inline constexpr char kHelpHead[] =
    R"(Usage: tarvonidb-search [OPTION]... [--] [PHRASE [AND-PHRASE [AND-PHRASE]]]
  or:  tarvonidb-search [--corpus FILE] [--json] --script LABEL
  or:  tarvonidb-search --check-update [--update-url URL] [--json]
Search the transcripts of )" TARVONI_PRODUCT_NAME R"( for scenes in which every
criterion occurs within one 800-byte window, as the desktop program does.

Criteria:
)";

// A principal's option, `first` for the first of them.
inline std::string HelpPrincipalLine(std::string_view option, std::string_view name, bool first)
{
    std::string line = "      ";
    line.append(option).append(option.size() < 17 ? 17 - option.size() : 0, ' ');
    line.append(first ? "the scene contains a line of " : "... of ");
    line.append(name).append("'s\n");
    return line;
}

// After the principals, up to the search options of their table
// (search_option_table.h), which follow one each (HelpOptionLines).
inline constexpr char kHelpMiddle[] = R"(      --other NAME     ... of the speaker NAME
  PHRASE, AND-PHRASE   words or phrases the scene contains; letter case is
                       ignored, an empty argument stands for an empty box

Search options:
)";

// An option and its help, whose lines after the first line up below it.
inline std::string HelpOptionLines(std::string_view option, std::string_view help)
{
    std::string lines = "      ";
    lines.append(option).append(option.size() < 17 ? 17 - option.size() : 1, ' ');
    for (const char c : help) {
        if (c == '\n')
            lines.append("\n").append(23, ' ');
        else
            lines.push_back(c);
    }
    return lines + '\n';
}

inline constexpr char kHelpTail[] = R"(      --max N          list at most N matches (default 100, 0 for all)
      --count-by episode|series
                       instead of the matches, how many there are in each
                       episode (or series) that has any, then the total

Other options:
      --corpus FILE    search FILE instead of the built-in transcripts
      --script LABEL   print the transcript of episode LABEL ("Episode #NNN")
      --check-update   ask the distributor whether a newer release exists
      --update-url URL the version file to ask for with --check-update
      --json           write the result as JSON
      --help           display this help and exit
      --version        output version information and exit

A search prints the summary line, then each match's episode label at the
start of a line and each of its lines after a tab. With --count-by it prints
LABEL<tab>COUNT for each episode or series, then Total<tab>COUNT.

Examples:
  tarvonidb-search --gorvin --hestra "the lighthouse"
  tarvonidb-search --across-lines "the lighthouse"
  tarvonidb-search --ignore-accents --kelvane souffle
  tarvonidb-search --count-by series --gorvin

Exit status:
  0  the search ran (also without hits), the script was printed, or the
     update check got an answer
  1  the transcripts could not be loaded, LABEL names no episode, the
     update information could not be had, or the output could not be written
  2  no search criteria, or a usage error
)";

// ---- Errors --------------------------------------------------------------------

// The usage errors of the option parser beside those of command_line_texts.h.
inline std::string NoArgumentAllowedText(std::string_view option)
{
    return "option '" + std::string(option) + "' doesn't allow an argument";
}
inline std::string ArgumentRequiredText(std::string_view option)
{
    return "option '" + std::string(option) + "' requires an argument";
}
inline std::string UnencodableText(std::string_view argument)
{
    // Appended piece by piece: "'" + std::string(...) inlines an insert at the
    // front that MinGW's GCC 12 takes for an overlapping copy (-Wrestrict).
    std::string message = "'";
    message.append(argument).append("' holds a character that the transcripts cannot contain");
    return message;
}
inline std::string MaxValueText(std::string_view given)
{
    return "--max takes a number of matches (0 for all), not '" + std::string(given) + "'";
}
inline std::string CountByValueText(std::string_view given)
{
    return "--count-by takes episode or series, not '" + std::string(given) + "'";
}
inline constexpr char kTooManyPhrasesText[] = "at most three phrases can be given";
// `options`: the search options of the table, as "--across-lines, --ignore-accents, ".
inline std::string SearchOptionsOnlyText(std::string_view options)
{
    return std::string(options) + "--max and --count-by apply to a search only";
}
inline constexpr char kCheckUpdateAloneText[] = "--check-update takes no search criteria, --script or --corpus";
inline constexpr char kUpdateUrlAloneText[] = "--update-url needs --check-update";
inline constexpr char kScriptAloneText[] = "--script takes no search criteria";

// A command that failed after its options were read.
inline std::string NoSuchEpisodeText(std::string_view label)
{
    return "no episode is labelled '" + std::string(label) + "'";
}
inline constexpr char kOutOfMemoryText[] = "out of memory";
inline constexpr char kWriteErrorText[] = "write error";

// The reasons a --corpus file gives no transcripts, after its path: more
// than kMaxReadCorpusBytes read, or a mapped file written to meanwhile.
inline std::string CorpusTooLargeError(const std::string& path)
{
    return path + ": more than 1 GiB, the most that is read into memory";
}
inline std::string CorpusChangedError(const std::string& path)
{
    return path + ": the file changed while it was searched";
}

// ---- Output --------------------------------------------------------------------

// The last line of --count-by: "Total<tab>COUNT".
inline constexpr char kTotalLabel[] = "Total";

// ---- The terminal's credentials prompt -----------------------------------------

inline constexpr char kUserNamePrompt[] = "User name: ";
inline constexpr char kPasswordPrompt[] = "Password: ";
