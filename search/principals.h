// The six principal characters, once: their speaker tags, form flags,
// command-line options, check boxes, portraits and pictures. The search, the
// command line's options and help and the main dialog's bindings all read
// this table.
#pragma once

#include <cstdint>
#include <string_view>

#include "resource_ids.h"
#include "search.h"

struct Principal {
    std::string_view name;                 // as the help names them: "Gorvin"
    std::string_view tag;                  // the needle: "GORVIN:"
    std::int32_t SearchFormState::*flag;   // the form's flag
    std::string_view option;               // "--gorvin"
    int checkBox;                          // IDC_GORVIN
    int portrait;                          // IDC_GORVIN_PORTRAIT, which toggles the check box
    int bitmap;                            // IDB_GORVIN, the portrait's picture
};

// In the order their tags join the criteria, which decides the anchor when
// no phrase is given: Hestra first, then Gorvin, Kelvane, Limora, Bastro,
// Ivelle (not the order of the check boxes, which starts with Gorvin).
inline constexpr Principal kPrincipals[] = {
    {"Hestra", "HESTRA:", &SearchFormState::hestraOn, "--hestra", IDC_HESTRA, IDC_HESTRA_PORTRAIT, IDB_HESTRA},
    {"Gorvin", "GORVIN:", &SearchFormState::gorvinOn, "--gorvin", IDC_GORVIN, IDC_GORVIN_PORTRAIT, IDB_GORVIN},
    {"Kelvane", "KELVANE:", &SearchFormState::kelvaneOn, "--kelvane", IDC_KELVANE, IDC_KELVANE_PORTRAIT,
     IDB_KELVANE},
    {"Limora", "LIMORA:", &SearchFormState::limoraOn, "--limora", IDC_LIMORA, IDC_LIMORA_PORTRAIT, IDB_LIMORA},
    {"Bastro", "BASTRO:", &SearchFormState::bastroOn, "--bastro", IDC_BASTRO, IDC_BASTRO_PORTRAIT, IDB_BASTRO},
    {"Ivelle", "IVELLE:", &SearchFormState::ivelleOn, "--ivelle", IDC_IVELLE, IDC_IVELLE_PORTRAIT, IDB_IVELLE},
};
