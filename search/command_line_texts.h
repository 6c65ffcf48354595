// What both programs' command lines say alike, after the custom of
// command-line tools: the answer to --version and the usage errors
// ("PROGRAM: MESSAGE", then where help is to be had).
#pragma once

#include <string>
#include <string_view>

#include "version.h"

inline std::string VersionText(std::string_view program)
{
    return std::string(program) + " (" + kProductName + ") " + kCurrentVersion + "\n";
}

// A message of the program's own on standard error.
inline std::string ErrorLine(std::string_view program, std::string_view message)
{
    return std::string(program) + ": " + std::string(message) + "\n";
}

inline std::string TryHelpText(std::string_view program)
{
    return "Try '" + std::string(program) + " --help' for more information.\n";
}

inline std::string UsageErrorText(std::string_view program, std::string_view message)
{
    return ErrorLine(program, message) + TryHelpText(program);
}

inline std::string InvalidOptionText(std::string_view letter)
{
    return "invalid option -- '" + std::string(letter) + "'";
}

inline std::string UnrecognizedOptionText(std::string_view option)
{
    return "unrecognized option '" + std::string(option) + "'";
}
