// What RunProgram's helpers and TempDir do alike on every system; starting
// a program and making the directory are program_run_posix.cpp's and
// program_run_windows.cpp's.
#include "program_run.h"

#include <fstream>
#include <iterator>
#include <system_error>

std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& bytes) const
{
    const auto path = m_path / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}
