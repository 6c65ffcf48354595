// The version block: the program's version numbers and its descriptive
// strings, kept as data inside the program.
#pragma once

#include <span>

struct VersionString {
    const char* key;
    const char* value;
};

struct VersionBlock {
    unsigned fileVersion[4];
    unsigned productVersion[4];
    const char* fileType;        // what the file is
    const char* operatingSystem; // what it runs on
    bool privateBuild;
    bool specialBuild;
    unsigned language;           // US English
    unsigned codePage;           // 1200: the strings are Unicode
    std::span<const VersionString> strings;
};

const VersionBlock& GetVersionBlock();

// The value of string `key` of the version block, or nullptr.
const char* VersionBlockString(const char* key);
