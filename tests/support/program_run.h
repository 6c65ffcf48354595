// Running a built program from a test and capturing what it writes, and the
// scratch files around it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;  // exit status; 128 + the signal when a signal ended it; -1 when it never ran
    std::string out;
    std::string err;
};

// Runs `argv` (argv[0] is the program's path) with standard input from
// `inFile` when one is named, otherwise from /dev/null, so it is never a
// terminal. Standard output goes to `outFile` when one is named (and `out`
// stays empty), otherwise both streams are read together as they come, so
// neither can fill its pipe and stall the child.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& outFile = {},
                      const std::filesystem::path& inFile = {});

// The whole content of a file; empty when it cannot be read.
std::string Slurp(const std::filesystem::path& path);

// A fresh directory under /tmp, removed with everything in it at the end.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "tarvoni-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes `bytes` to the file `name` in the directory; returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};
