// The fixture of the tests that run the built tarvonidb-search.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"

using Outcome = ProgramRun;

class Cli : public testing::Test {
protected:
    TempDir m_tmp{"tarvoni-cli"};
    const std::filesystem::path& m_dir = m_tmp.Path();

    std::string Write(const std::string& name, const std::string& bytes) { return m_tmp.Write(name, bytes).string(); }

    // Runs the program; its standard output goes to `output` when one is
    // named (and is then not read back).
    Outcome Exec(const std::vector<std::string>& args, const std::filesystem::path& output = {})
    {
        std::vector<std::string> argv{CLI_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, output);
    }

    // A run that fails: its status and the first line of its standard
    // error; it writes nothing on standard output.
    struct Failure {
        std::vector<std::string> args;
        int status;
        std::string err;  // its first line
    };
    void ExpectFailures(const std::vector<Failure>& cases)
    {
        for (const Failure& c : cases) {
            const Outcome run = Exec(c.args);
            EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args);
            EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err) << testing::PrintToString(c.args);
            EXPECT_EQ(run.out, "") << testing::PrintToString(c.args);
        }
    }
};

inline const std::string kCorpus =
    "{Episode #210.TXT} \r\n"
    "[The galley. Morning.]\r\n\r\n"
    "GORVIN: The caf\xE9 is closed \x96 again.\r\n\r\n"
    "Hestra: Then we drink what Bastro brews.\r\n\r\n"
    "{Episode #105.TXT} \r\n"
    "BASTRO: Nobody drinks what I brew twice.\r\n";
