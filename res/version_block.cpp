#include "version_block.h"

#include "version.h"

#include <cstring>
#include <iterator>

namespace {

const VersionString kStrings[] = {
    {"Comments", "Written by " TARVONI_AUTHOR " <" TARVONI_AUTHOR_CONTACT ">"},
    {"CompanyName", TARVONI_COMPANY},
    {"FileDescription", "Tarvoni Database Application"},
    {"FileVersion", TARVONI_VERSION_COMMAS},
    {"InternalName", "TarvoniDB"},
    {"LegalCopyright", "Copyright (C) " TARVONI_RELEASE_YEAR " " TARVONI_AUTHOR},
    {"LegalTrademarks", "none"},
    {"OriginalFilename", "tarvonidb"},
    {"PrivateBuild", TARVONI_VERSION_DOTTED},
    {"ProductName", "TarvoniDB Application"},
    {"ProductVersion", TARVONI_VERSION_COMMAS},
    {"SpecialBuild", TARVONI_VERSION_DOTTED},
};

const VersionBlock kVersionBlock = {
    {kVersionMajor, kVersionMinor, kVersionPatch, 0},
    {kVersionMajor, kVersionMinor, kVersionPatch, 0},
    "application",
    "Linux",
    true,
    true,
    0x0409,
    1200,
    std::span<const VersionString>(std::begin(kStrings), std::end(kStrings)),
};

} // namespace

const VersionBlock& GetVersionBlock()
{
    return kVersionBlock;
}

const char* VersionBlockString(const char* key)
{
    for (const VersionString& s : kVersionBlock.strings) {
        if (std::strcmp(s.key, key) == 0)
            return s.value;
    }
    return nullptr;
}
