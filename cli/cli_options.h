// The options of tarvonidb-search, parsed into what the program is to do.
#pragma once

#include "search.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct CliOptions {
    SearchFormState form;               // characters and --other; the phrases are below
    std::vector<std::string> phrases;   // Windows-1252, upper case, at most three
    std::optional<std::string> corpusFile;
    std::optional<std::string> scriptLabel;  // Windows-1252
    std::optional<std::string> updateUrl;
    bool json = false;
    std::size_t maxShown = 100;         // --max: 0 lists every hit
    std::optional<CountBy> countBy;     // --count-by: counts instead of hits
};

struct CliCommand {
    enum class Action {
        Search,
        Script,
        CheckUpdate,
        Help,
        Version,
        UsageError,  // `error` says what is wrong
    };
    Action action = Action::Search;
    CliOptions options;
    std::string error;
};

// Reads argv[1] to argv[argc - 1]. Arguments are UTF-8; texts that go into
// the search or name an episode are converted to Windows-1252.
CliCommand ParseCommandLine(int argc, const char* const* argv);
