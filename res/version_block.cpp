#include "version_block.h"

#include "version.h"

#include <cstring>
#include <iterator>

namespace {

const VersionString kStrings[] = {
    {"Comments", TARVONI_COMMENTS},
    {"CompanyName", TARVONI_COMPANY},
    {"FileDescription", TARVONI_FILE_DESCRIPTION},
    {"FileVersion", TARVONI_VERSION_COMMAS},
    {"InternalName", TARVONI_INTERNAL_NAME},
    {"LegalCopyright", TARVONI_COPYRIGHT},
    {"LegalTrademarks", TARVONI_LEGAL_TRADEMARKS},
    {"OriginalFilename", TARVONI_ORIGINAL_FILENAME},
    {"PrivateBuild", TARVONI_VERSION_DOTTED},
    {"ProductName", TARVONI_PRODUCT_NAME},
    {"ProductVersion", TARVONI_VERSION_COMMAS},
    {"SpecialBuild", TARVONI_VERSION_DOTTED},
};

const VersionBlock kVersionBlock = {
    {kVersionMajor, kVersionMinor, kVersionPatch, 0},
    {kVersionMajor, kVersionMinor, kVersionPatch, 0},
    "application",
    TARVONI_OPERATING_SYSTEM,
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
