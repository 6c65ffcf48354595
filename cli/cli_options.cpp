/*
 * Turns the argument list into one CliCommand in two stages. A single pass from left to right
 * fills the options and stops at the first argument it can't accept; what depends on several
 * options together is settled only after the last one, so their order doesn't matter. Three flags
 * carry over what the options alone don't show: that an update check was asked for, that a
 * criterion was given, and that a setting meant for searches was used. Failures are returned as a
 * command whose action is UsageError.
 */
#include "cli_options.h"

#include "cli_texts.h"
#include "cp1252.h"
#include "principals.h"
#include "search_option_table.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace {

// Starts from a fresh command, so options parsed before the error don't reach the caller.
CliCommand UsageError(std::string message)
{
    CliCommand command;
    command.action = CliCommand::Action::UsageError;
    command.error = std::move(message);
    return command;
}

// Command-line text in UTF-8 as the desktop program's boxes hold it.
std::optional<std::string> ToCp1252(std::string_view utf8, bool upper)
{
    // Converted first, because the upper-casing works on Windows-1252 text. No value means that a
    // character has no place in that code page, which callers report as a usage error.
    auto text = Utf8ToCp1252(utf8);
    if (text && upper)
        UpperCaseCp1252(*text);
    return text;
}

// "--max N": N in decimal digits, 0 for all.
std::optional<std::size_t> MatchCount(std::string_view text)
{
    // Nine digits at most keep the value at 999999999 or below, which fits a 32-bit unsigned long,
    // so stoul can't throw. Signs and spaces are refused too: "+5" gives no value.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return static_cast<std::size_t>(std::stoul(std::string(text)));
}

// The table's search options, each followed by ", ".
std::string SearchOptionNames()
{
    std::string names;
    for (const SearchOptionRow& row : kSearchOptionRows)
        names.append(row.option).append(", ");
    return names;
}

// Which of the parsed options make up the command, and whether they fit together.
CliCommand Decide(CliCommand command, bool checkUpdate, bool criteria, bool searchOptions)
{
    const CliOptions& options = command.options;
    // Tested before the branches below, which return early. --json isn't tested at all, as it goes
    // with each of the three actions.
    if (searchOptions && (checkUpdate || options.scriptLabel))
        return UsageError(SearchOptionsOnlyText(SearchOptionNames()));
    if (checkUpdate) {
        if (criteria || options.scriptLabel || options.corpusFile)
            return UsageError(kCheckUpdateAloneText);
        command.action = CliCommand::Action::CheckUpdate;
        return command;
    }
    if (options.updateUrl)
        return UsageError(kUpdateUrlAloneText);
    // --corpus is allowed here, unlike with --check-update: a script can be printed from another
    // file.
    if (options.scriptLabel) {
        if (criteria)
            return UsageError(kScriptAloneText);
        command.action = CliCommand::Action::Script;
        return command;
    }
    command.action = CliCommand::Action::Search;
    return command;
}

} // namespace

CliCommand ParseCommandLine(int argc, const char* const* argv)
{
    CliCommand command;
    CliOptions& options = command.options;
    bool endOfOptions = false;
    bool checkUpdate = false;
    bool criteria = false;  // a character, --other or a phrase was given
    bool searchOptions = false;  // how to search or what to print of it
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Phrases are the empty argument, a lone "-", whatever doesn't start with a dash, and
        // everything after "--". Before "--", "-x" is an error; after it, a phrase.
        if (endOfOptions || arg.size() < 2 || arg.substr(0, 2) != "--") {
            if (arg.size() > 1 && arg[0] == '-' && !endOfOptions)
                return UsageError(InvalidOptionText(arg.substr(1, 1)));
            if (options.phrases.size() == 3)
                return UsageError(kTooManyPhrasesText);
            const auto phrase = ToCp1252(arg, true);
            if (!phrase)
                return UsageError(UnencodableText(arg));
            options.phrases.push_back(*phrase);
            // Even an empty phrase counts as a criterion, and it takes one of the three places.
            criteria = true;
            continue;
        }
        if (arg == "--") {
            endOfOptions = true;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Split at the first "=", so "--script=a=b" has the value "a=b". "--max=" has an empty
        // value, which differs from having none.
        if (const auto eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        bool isCharacter = false;
        for (const Principal& principal : kPrincipals) {
            if (name == principal.option) {
                options.form.*principal.flag = 1;
                isCharacter = true;
            }
        }
        bool isSearchOption = false;
        for (const SearchOptionRow& row : kSearchOptionRows) {
            if (name == row.option) {
                options.form.options.*row.flag = true;
                isSearchOption = true;
            }
        }
        // A new option with a value needs its name here and its own branch below; without the
        // branch it would be stored as the script label.
        const bool takesValue = name == "--corpus" || name == "--other" || name == "--script" ||
                                name == "--update-url" || name == "--max" || name == "--count-by";
        if ((isCharacter || isSearchOption || !takesValue) && inlineValue)
            return UsageError(NoArgumentAllowedText(name));
        if (isCharacter) {
            criteria = true;
        } else if (isSearchOption) {
            searchOptions = true;
        } else if (name == "--help") {
            // Returns at once: later arguments go unread and combinations unchecked, but an
            // earlier error has already won.
            command.action = CliCommand::Action::Help;
            return command;
        } else if (name == "--version") {
            command.action = CliCommand::Action::Version;
            return command;
        } else if (name == "--json") {
            options.json = true;
        } else if (name == "--check-update") {
            checkUpdate = true;
        } else if (takesValue) {
            // Without "=", the next argument is the value whatever it looks like: "--other --json"
            // looks for a speaker named "--JSON". A repeated option keeps its last value.
            std::optional<std::string_view> given = inlineValue;
            if (!given && i + 1 < argc)
                given = std::string_view(argv[++i]);
            if (!given)
                return UsageError(ArgumentRequiredText(name));
            if (name == "--corpus") {
                options.corpusFile = std::string(*given);
            } else if (name == "--max") {
                const auto count = MatchCount(*given);
                if (!count)
                    return UsageError(MaxValueText(*given));
                options.maxShown = *count;
                // Noted separately because maxShown has a default, so its value can't tell whether
                // --max was given.
                searchOptions = true;
            } else if (name == "--count-by") {
                if (*given == "episode")
                    options.countBy = CountBy::Episode;
                else if (*given == "series")
                    options.countBy = CountBy::Series;
                else
                    return UsageError(CountByValueText(*given));
                searchOptions = true;
            } else if (name == "--update-url") {
                options.updateUrl = std::string(*given);
            } else {
                // Only --other and --script are left here. The speaker's name is upper-cased like
                // the phrases, while the label keeps its case.
                const bool isOther = name == "--other";
                const auto text = ToCp1252(*given, isOther);
                if (!text)
                    return UsageError(UnencodableText(*given));
                if (isOther) {
                    options.form.otherOn = 1;
                    options.form.otherName = *text;
                    criteria = true;
                } else {
                    options.scriptLabel = *text;
                }
            }
        } else {
            return UsageError(UnrecognizedOptionText(arg));
        }
    }
    return Decide(std::move(command), checkUpdate, criteria, searchOptions);
}
