// Versions for the version files that the update tests serve, from the
// configured version.h, so that the tests hold for every release: the
// program's own (kCurrentVersion) and two that differ from it.
#pragma once

#include <string>

#include "version.h"

static_assert(kVersionMajor > 0, "kOlderVersion lowers the major version");

// The next patch release.
inline const std::string kNewerVersion =
    std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." + std::to_string(kVersionPatch + 1);

// A release before this one.
inline const std::string kOlderVersion =
    std::to_string(kVersionMajor - 1) + "." + std::to_string(kVersionMinor) + "." + std::to_string(kVersionPatch);
