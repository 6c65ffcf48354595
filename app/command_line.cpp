/*
 * Scans the arguments before acting on any: the first bad one ends the scan with status 2, so
 * `--help x` prints only the error. With both options given, help wins over version.
 */
#include "command_line.h"

#include "app_texts.h"

#include <string>
#include <string_view>

namespace {

int UsageError(std::ostream& err, const std::string& message)
{
    err << UsageErrorText(kProgram, message);
    return 2;
}

} // namespace

std::optional<int> HandleDesktopArguments(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    if (argc <= 1)
        return std::nullopt;
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // `-x` is reported as option x and `--foo` whole; `-`, `--` and an empty argument count as
        // operands.
        if (arg == "--help")
            help = true;
        else if (arg == "--version")
            version = true;
        else if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-')
            return UsageError(err, InvalidOptionText(arg.substr(1, 1)));
        else if (arg.size() > 2 && arg[0] == '-')
            return UsageError(err, UnrecognizedOptionText(arg));
        else
            return UsageError(err, ExtraOperandText(arg));
    }
    if (help)
        out << kHelp;
    else if (version)
        out << VersionText(kProgram);
    out.flush();
    // The flush brings out late write errors, which give status 1.
    return out ? 0 : 1;
}
