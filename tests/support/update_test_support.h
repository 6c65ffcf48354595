// Pieces the update tests share: the server's usual answer, the program's
// message when no version file comes, and reading a terminal's far side.
#pragma once

#include <string>

// A version file (or any body) as the update server sends it.
inline std::string Ok(const std::string& body)
{
    return "HTTP/1.0 200 OK\r\n\r\n" + body;
}

inline const std::string kNoData = "Unable to download update data.  A new version may or may not be available.";

// Reads from the terminal's far side `master` until `wanted` has appeared;
// what was read is appended to `seen`. False after 20 seconds without it, or
// once the terminal is closed.
bool ReadUntil(int master, const std::string& wanted, std::string& seen);
