#include "command_line.h"

#include "version.h"

#include <string>
#include <string_view>

namespace {

constexpr char kProgram[] = "tarvonidb";

constexpr char kHelp[] = R"(Usage: tarvonidb [--help | --version]
Open the window of The Tarvoni Database, which searches the transcripts for
scenes with the speakers and phrases you choose and shows any episode whole.
Without an option it needs a display.

      --help     display this help and exit
      --version  output version information and exit

The same searches run from the command line with tarvonidb-search(1).

Exit status:
  0  the window was closed, or the help or the version was printed
  2  a usage error
)";

int UsageError(std::ostream& err, const std::string& message)
{
    err << kProgram << ": " << message << "\nTry '" << kProgram << " --help' for more information.\n";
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
        if (arg == "--help")
            help = true;
        else if (arg == "--version")
            version = true;
        else if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-')
            return UsageError(err, "invalid option -- '" + std::string(arg.substr(1, 1)) + "'");
        else if (arg.size() > 2 && arg[0] == '-')
            return UsageError(err, "unrecognized option '" + std::string(arg) + "'");
        else
            return UsageError(err, "extra operand '" + std::string(arg) + "'");
    }
    if (help)
        out << kHelp;
    else if (version)
        out << kProgram << " (" << kProductName << ") " << kCurrentVersion << '\n';
    out.flush();
    return out ? 0 : 1;
}
