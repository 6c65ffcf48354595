// The search options, once each: the flag it sets in SearchOptions, its
// command-line option and help, its item in the desktop's menus and what a
// search's summary says while it is on. The command line's parser, help and
// usage errors, the main dialog's menus and the summary all read this table:
// an option is a field of SearchOptions, a row here, an identifier for its
// menu item and what it does in the search.
#pragma once

#include <string_view>

#include "resource_ids.h"
#include "search.h"

struct SearchOptionRow {
    bool SearchOptions::*flag;
    std::string_view option;    // "--across-lines"
    std::string_view help;      // the help's words for it, a '\n' between its lines
    unsigned menuId;            // a window-menu command (resource_ids.h)
    std::string_view menuText;  // the menu item, with its mnemonic
    std::string_view note;      // in the summary's brackets: "across line breaks"
};

// In the order of the help, the menus and the summary's note.
inline constexpr SearchOptionRow kSearchOptionRows[] = {
    {&SearchOptions::acrossLines, "--across-lines",
     "the spaces of a phrase also match a line end and the\n"
     "indentation after it, where the transcript wraps",
     IDM_ACROSS_LINES, "Search &Across Line Breaks", "across line breaks"},
    {&SearchOptions::ignoreAccents, "--ignore-accents",
     "a letter with an accent and its base letter match\n"
     "each other, in either direction (souffle, cafe)",
     IDM_IGNORE_ACCENTS, "&Ignore Accents", "ignoring accents"},
};
