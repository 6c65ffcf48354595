// The runs of tarvonidb-search that only a POSIX system gives: its devices,
// its byte command lines, its limits and its dynamic loader.
#include "cli_test.h"

#include <cstdlib>

namespace {

TEST_F(Cli, PosixInputErrors)
{
    ExpectFailures({
        // Reading stops at the first NUL, so an endless device ends at once.
        {{"--corpus", "/dev/zero", "--gorvin"}, 1, "Error loading the database resource."},
        // A command line of bytes can carry one that is no UTF-8.
        {{"\xFF"}, 2, "tarvonidb-search: '\xFF' holds a character that the transcripts cannot contain"},
    });
}

TEST_F(Cli, OutputThatCannotBeWrittenFails)
{
    const std::string corpus = Write("corpus.txt", kCorpus);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--corpus", corpus, "--gorvin"}, {"--corpus", corpus, "--json", "--script", "Episode #105"}, {"--help"}}) {
        SCOPED_TRACE(args.back());
        const Outcome run = Exec(args, "/dev/full");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "tarvonidb-search: write error: No space left on device\n");
    }
}

// A stream with no end: past the size limit, or past the memory the program
// may have (a real limit on its address space), it ends with a message and
// status 1, not an abort. The limit also keeps a failing run from taking the
// machine's memory.
TEST_F(Cli, AStreamLargerThanTheLimitOrTheMemoryEndsWithAMessage)
{
    struct Case {
        const char* name;
        int addressSpaceMiB;
        std::string err;
    };
    const Case cases[] = {
        {"the size limit", 3072,
         "tarvonidb-search: /dev/stdin: more than 1 GiB, the most that is read into memory\n"
         "Error loading the database resource.\n"},
        {"the memory limit", 256, "tarvonidb-search: out of memory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string limit = "ulimit -v " + std::to_string(c.addressSpaceMiB * 1024) + "; ";
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's shadow memory alone passes any such limit.
        if (c.addressSpaceMiB < 1024)
            continue;
        limit.clear();
#endif
        const Outcome run = RunProgram(
            {"/bin/sh", "-c", limit + "yes 'GORVIN: lighthouse' | " CLI_PATH " --corpus /dev/stdin --gorvin"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

// A search or --script starts without libcurl and the libraries behind it:
// the update check loads them when it runs. (The dynamic loader lists what a
// program loads at start-up when LD_TRACE_LOADED_OBJECTS is set.)
TEST_F(Cli, StartsWithoutTheUpdateCheckLibraries)
{
    setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);
    const Outcome run = Exec({"--gorvin"});
    unsetenv("LD_TRACE_LOADED_OBJECTS");
    EXPECT_NE(run.out.find("libc.so"), std::string::npos) << run.out;
    for (const char* library : {"libcurl", "libssl", "libcrypto", "libnghttp2", "libz."})
        EXPECT_EQ(run.out.find(library), std::string::npos) << library << " in\n" << run.out;
}

} // namespace
