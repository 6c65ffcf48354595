// Every text of the desktop program that lives neither in the string table
// and the dialog templates (res/) nor in the search core and the update check
// (search_texts.h, update_texts.h), and that the command line does not share
// with tarvonidb-search (command_line_texts.h): the command line's help, the
// exit question, the menu items made in code and the names that screen
// readers give the form's boxes. Windows-1252, here plain ASCII.
#pragma once

#include <string>
#include <string_view>

#include "command_line_texts.h"
#include "version.h"

// ---- The command line -----------------------------------------------------------

// The program's name, which starts each of its own error messages.
inline constexpr char kProgram[] = "tarvonidb";

inline constexpr char kHelp[] = R"(Usage: tarvonidb [--help | --version]
Open the window of )" TARVONI_PRODUCT_NAME R"(, which searches the transcripts for
scenes with the speakers and phrases you choose and shows any episode whole.
Without an option it needs a display.

      --help     display this help and exit
      --version  output version information and exit

The same searches run from the command line with tarvonidb-search(1).

Exit status:
  0  the window was closed, or the help or the version was printed
  2  a usage error
)";

// The usage error for an argument that is no option (command_line_texts.h has the others).
inline std::string ExtraOperandText(std::string_view operand)
{
    return "extra operand '" + std::string(operand) + "'";
}

// ---- Boxes ----------------------------------------------------------------------

// An error that reached the main loop without a text of its own.
inline constexpr char kInternalErrorText[] = "Internal application error.";

inline constexpr char kExitQuestion[] = "Do you wish to exit the " TARVONI_BARE_NAME "?";
inline constexpr char kExitCaption[] = "Exit?";

// ---- Menu items -----------------------------------------------------------------

// The result tree's menu.
inline constexpr char kCopyItem[] = "&Copy\tCtrl+C";
inline constexpr char kCopyAllResultsItem[] = "Copy &All Results";
inline constexpr char kViewScriptItem[] = "&View Script";
inline constexpr char kWhereItOccursItem[] = "&Where It Occurs...";

// ---- What screen readers say of the form ----------------------------------------

// An "And" check box: its name, read beside the phrase box it enables, and
// its description.
struct AndBoxNames {
    const char* name;
    const char* description;
};
inline constexpr AndBoxNames kSecondPhraseNames{"And, second phrase", "Second phrase"};
inline constexpr AndBoxNames kThirdPhraseNames{"And, third phrase", "Third phrase"};

// The description of the Other box (its check box's label is its name).
inline constexpr char kOtherNameDescription[] = "The other speaker's name";
