// What tarvonidb-search needs from the system beyond standard C++: the same
// bytes in and out on Linux and on Windows.
#pragma once

#include <string>
#include <vector>

// The command-line arguments as UTF-8, whatever the system's code page.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output and error carry the bytes as written (on Windows: no
// CR LF for LF); a console shows UTF-8.
void PrepareStandardStreams();

#ifdef _WIN32
// Opens the file at the UTF-8 `path` for reading its bytes unchanged (binary,
// not inherited); returns a descriptor, or -1 with errno set. A directory
// gives EISDIR, as on Linux.
int OpenForReading(const std::string& path);
#endif
