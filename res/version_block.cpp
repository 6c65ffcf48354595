/*
 * Builds a single constant version block from the constants and macros of version.h, and looks its
 * strings up by walking their table in order.
 */
#include "version_block.h"

#include "version.h"

#include <cstring>
#include <iterator>

namespace {

#define TARVONI_TABLE_ENTRY(key, value) {key, value},
const VersionString kStrings[] = {TARVONI_VERSION_STRINGS(TARVONI_TABLE_ENTRY)};
#undef TARVONI_TABLE_ENTRY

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
    // Keys are compared exactly, case included; strcmp reads key, so it must not be null.
    for (const VersionString& s : kVersionBlock.strings) {
        if (std::strcmp(s.key, key) == 0)
            return s.value;
    }
    return nullptr;
}
