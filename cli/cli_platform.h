// What tarvonidb-search needs from the system beyond standard C++: the same
// bytes in and out on Linux and on Windows, files read as they are, and the
// terminal the update check asks its credentials at. One implementation per
// system, cli_platform_posix.cpp and cli_platform_windows.cpp; CMake builds
// the one for the target.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The command-line arguments as UTF-8, whatever the system's code page.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output and error carry the bytes as written (on Windows: no
// CR LF for LF); a console shows UTF-8.
void PrepareStandardStreams();

// Opens the file at the UTF-8 `path` for reading its bytes unchanged (binary,
// not inherited); returns a descriptor, or -1 with errno set. A directory
// gives EISDIR on both systems.
int OpenForReading(const std::string& path);

// Reads up to `size` bytes of `fd` into `buffer`: how many, 0 at the end, or
// -1 with errno set. An interrupted read is retried.
long ReadSome(int fd, char* buffer, std::size_t size);

void CloseFile(int fd);

// The terminal that can answer a server's credentials question: the
// controlling terminal, open for reading and writing, when standard input
// is one; -1 when no one can answer (and always on Windows, which has no
// such prompt: the desktop program asks in its own box).
int OpenPromptTerminal();
void ClosePromptTerminal(int terminal);

// Writes `prompt`, then asks for the user name and, with echo off, the
// password at `terminal`; false at the end of input or on a write error.
// Nothing typed is left behind in memory given back.
bool AskCredentialsAtTerminal(int terminal, const std::string& prompt, std::string& user, std::string& password);
