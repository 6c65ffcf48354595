// The desktop program's options, run as a user runs them: without a display,
// where the window could not open.
#include "program_run.h"
#include "version.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One call of the program: args leaves out the program's name, and out and err are compared whole,
// so an extra line on either stream fails the case.
struct OptionsCase {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
};

const std::string kHint = "Try 'tarvonidb --help' for more information.\n";

class DesktopOptions : public testing::TestWithParam<OptionsCase> {
protected:
    // Runs once, before the first case of the suite. The variables are removed from the test
    // process itself and nothing here puts them back.
    static void SetUpTestSuite()
    {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
};

TEST_P(DesktopOptions, AnswerWithoutADisplay)
{
    const OptionsCase& c = GetParam();
    std::vector<std::string> argv{TARVONIDB_PROGRAM};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ProgramRun run = RunProgram(argv);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

const std::string kVersion = std::string("tarvonidb (The Tarvoni Database) ") + kCurrentVersion + "\n";

// A shortened option and an option with an unwanted value are both refused. In "--version -x" the
// bad option decides: the status is 2 and no version is printed.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopOptions,
    testing::Values(OptionsCase{{"--version"}, 0, kVersion, ""},
                    OptionsCase{{"--versio"}, 2, "", "tarvonidb: unrecognized option '--versio'\n" + kHint},
                    OptionsCase{{"--help=all"}, 2, "", "tarvonidb: unrecognized option '--help=all'\n" + kHint},
                    OptionsCase{{"-h"}, 2, "", "tarvonidb: invalid option -- 'h'\n" + kHint},
                    OptionsCase{{"--version", "-x"}, 2, "", "tarvonidb: invalid option -- 'x'\n" + kHint},
                    OptionsCase{{"notes.txt"}, 2, "", "tarvonidb: extra operand 'notes.txt'\n" + kHint},
                    OptionsCase{{"--"}, 2, "", "tarvonidb: extra operand '--'\n" + kHint},
                    // GTK's own options need a display and are not offered.
                    OptionsCase{{"--display=:0"}, 2, "", "tarvonidb: unrecognized option '--display=:0'\n" + kHint}));

TEST(DesktopHelp, NamesBothOptionsAndTheStatuses)
{
    // This is a plain TEST, so the fixture's SetUpTestSuite does not run for it and it has to
    // clear the variable itself.
    unsetenv("DISPLAY");
    // --help wins over --version, in either order.
    const std::vector<std::vector<std::string>> calls{{"--help"}, {"--version", "--help"}, {"--help", "--version"}};
    for (const auto& args : calls) {
        std::vector<std::string> argv{TARVONIDB_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        const ProgramRun run = RunProgram(argv);
        EXPECT_EQ(run.status, 0) << args.size();
        // rfind with position 0 can only match at the very start, which makes it a test for the
        // prefix. The rest of the help text is checked by the pieces below, so its other wording
        // may change freely.
        EXPECT_EQ(run.out.rfind("Usage: tarvonidb [--help | --version]\n", 0), 0u) << run.out;
        for (const char* text : {"      --help     display this help and exit\n",
                                 "      --version  output version information and exit\n", "  2  a usage error\n"})
            EXPECT_NE(run.out.find(text), std::string::npos) << text;
        EXPECT_EQ(run.err, "");
    }
}

} // namespace
