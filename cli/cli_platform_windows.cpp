#include "cli_platform.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

namespace {

std::string ToUtf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating NUL
    return utf8;
}

std::wstring FromUtf8(const std::string& text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
    wide.pop_back();
    return wide;
}

} // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv)
{
    // argv holds the arguments in the ANSI code page, which loses every
    // character outside it; the wide command line has them all.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    if (wide == nullptr || count != argc) {
        if (wide != nullptr)
            LocalFree(wide);
        args.assign(argv, argv + argc);
        return args;
    }
    for (int i = 0; i < count; ++i)
        args.push_back(ToUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

void PrepareStandardStreams()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
}

int OpenForReading(const std::string& path)
{
    // Binary: no CR LF translation and no end of file at Ctrl+Z.
    const std::wstring wide = FromUtf8(path);
    const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    // Windows refuses to open a directory with "Permission denied"; say what it is.
    if (fd < 0 && errno == EACCES) {
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            errno = EISDIR;
    }
    return fd;
}

long ReadSome(int fd, char* buffer, std::size_t size)
{
    return _read(fd, buffer, static_cast<unsigned>(size > INT_MAX ? INT_MAX : size));
}

void CloseFile(int fd)
{
    _close(fd);
}

// The prompt with echo switched off is written for POSIX terminals only; on
// Windows a server that asks for credentials counts as not confirmed, as on
// Linux when standard input is no terminal.
int OpenPromptTerminal()
{
    return -1;
}

void ClosePromptTerminal(int)
{
}

bool AskCredentialsAtTerminal(int, const std::string&, std::string&, std::string&)
{
    return false;
}
