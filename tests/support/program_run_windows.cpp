// RunProgram and TempDir for the Windows build of the tests (program_run_posix.cpp
// is the POSIX one). Arguments and paths are UTF-8, as on Linux.
#include "program_run.h"

#include <windows.h>

#include <random>
#include <system_error>
#include <thread>

namespace {

// Converts in two calls: the first measures the result, the second fills it. Empty input returns
// early because MultiByteToWideChar treats a length of 0 as an error.
std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// One argument quoted so that the child's CommandLineToArgvW (and the C
// runtime's parser) gives it back unchanged: backslashes count only before a
// quote.
void AppendQuoted(std::wstring& line, const std::wstring& arg)
{
    if (!line.empty())
        line += L' ';
    // An empty argument has to be quoted too, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    // Backslashes are counted rather than written at once, since how many are needed depends on
    // the character after them.
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote the run is doubled and one more backslash escapes the quote: a\"b gives
        // three backslashes and then the quote. Before other characters the run is written as it
        // was.
        if (c == L'"')
            line.append(2 * backslashes + 1, L'\\');
        else
            line.append(backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    // The closing quote follows, so a trailing run is doubled; otherwise an argument ending in a
    // backslash would escape that quote and swallow what comes next.
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

// Owns one handle and closes it once. CreateFileW reports failure as INVALID_HANDLE_VALUE, which
// the constructor turns into nullptr so that a single value means empty.
class Handle {
public:
    HANDLE h = nullptr;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    void Close()
    {
        if (h != nullptr)
            CloseHandle(h);
        h = nullptr;
    }
};

// A pipe whose write end the child inherits.
bool OpenPipe(Handle& read, Handle& write)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE r = nullptr;
    HANDLE w = nullptr;
    if (!CreatePipe(&r, &w, &inherit, 0))
        return false;
    // Both ends get their owners before the next call can fail, so they are closed on either
    // outcome.
    read.h = r;
    write.h = w;
    // CreatePipe made both ends inheritable; this takes the read end back, leaving it to the
    // parent alone.
    return SetHandleInformation(r, HANDLE_FLAG_INHERIT, 0) != 0;
}

void Drain(HANDLE pipe, std::string* into)
{
    char buffer[4096];
    DWORD n = 0;
    // Once the last write end is closed and the pipe is empty, ReadFile fails, which ends the loop
    // just as an end of file would.
    while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0)
        into->append(buffer, n);
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& args, const std::filesystem::path& outFile,
                      const std::filesystem::path& inFile)
{
    ProgramRun run;
    if (args.empty())
        return run;
    // Windows passes a single command line instead of an argument array, so the arguments are
    // joined with quoting that the child can undo.
    std::wstring line;
    for (const std::string& arg : args)
        AppendQuoted(line, Wide(arg));

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Handle input(CreateFileW(inFile.empty() ? L"NUL" : inFile.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                             nullptr));
    Handle outRead, outWrite, errRead, errWrite;
    if (outFile.empty()) {
        if (!OpenPipe(outRead, outWrite))
            return run;
    } else {
        outWrite.h = CreateFileW(outFile.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        // Assigning h directly skips the constructor's conversion, so the failure value is cleared
        // here before the destructor sees it.
        if (outWrite.h == INVALID_HANDLE_VALUE) {
            outWrite.h = nullptr;
            return run;
        }
    }
    if (!OpenPipe(errRead, errWrite))
        return run;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.h;
    startup.hStdOutput = outWrite.h;
    startup.hStdError = errWrite.h;
    PROCESS_INFORMATION process{};
    const std::wstring program = Wide(args[0]);
    // The fifth argument, TRUE, lets the child inherit the handles named in startup. The command
    // line is passed as a writable buffer because CreateProcessW may modify it.
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        run.err = "cannot start " + args[0] + ": error " + std::to_string(GetLastError());
        return run;
    }
    Handle processHandle(process.hProcess);
    CloseHandle(process.hThread);
    // The child has its own copies now. If the parent kept these open, the reads below would never
    // see the end of the pipes.
    outWrite.Close();
    errWrite.Close();

    // Both streams at once, so that neither pipe can fill and stall the child.
    std::thread outReader;
    // When output goes to a file there is no read end, no thread is started, and run.out stays
    // empty.
    if (outRead.h != nullptr)
        outReader = std::thread(Drain, outRead.h, &run.out);
    Drain(errRead.h, &run.err);
    if (outReader.joinable())
        outReader.join();

    WaitForSingleObject(processHandle.h, INFINITE);
    DWORD code = 0;
    // The code is unsigned, so a child ended by an access violation (0xC0000005) shows up as the
    // negative status -1073741819.
    if (GetExitCodeProcess(processHandle.h, &code))
        run.status = static_cast<int>(code);
    return run;
}

TempDir::TempDir(const std::string& prefix)
{
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate = base / (prefix + "-" + std::to_string(random()));
        std::error_code error;
        // create_directory returns true only when it made the directory itself, so an existing one
        // is never adopted and later deleted by the destructor. A false result leads to another
        // random name, up to 100 tries.
        if (std::filesystem::create_directory(candidate, error)) {
            m_path = candidate;
            return;
        }
    }
    throw std::system_error(std::make_error_code(std::errc::file_exists), "no scratch directory in " + base.string());
}
