// Every text of the windows and boxes this folder makes in code (the dialog
// templates' own texts are in res/): the boxes' titles and labels, the
// viewer's and the find box's status, the grid of hits, the refused
// character's note and the sound card's warning. ASCII, or UTF-8 where a
// function builds a wxString from it.
#pragma once

#include <wx/string.h>

#include <cstddef>

// ---- The click sound -----------------------------------------------------------

inline constexpr char kNoSoundCardMessage[] =
    "Whoa! You don't have a sound card.\nThis would be more enjoyable if you had one.";
inline constexpr char kNoSoundCardCaption[] = "Audio Problem";

// ---- The search boxes: a character the transcripts cannot hold -----------------

inline constexpr char kRefusedCharacterTitle[] = "Character left out";
inline wxString RefusedCharacterText(wxUniChar ch)
{
    return wxString::Format(
        wxString::FromUTF8("The transcripts hold no \u201c%s\u201d, so it cannot be searched for and was left out."),
        wxString(ch));
}

// ---- The viewer and its find box ----------------------------------------------

inline constexpr char kFindTitle[] = "Find";
inline constexpr char kFindWhatLabel[] = "&Find what:";
inline constexpr char kMatchCaseLabel[] = "Match &case";
inline constexpr char kFindNextLabel[] = "Find &Next";
inline constexpr char kFindPreviousLabel[] = "Find &Previous";
inline constexpr char kFindCloseLabel[] = "Cl&ose";
// The find box's status: nothing to find, or which of how many is selected,
// and whether the search went round the end (or the top) to get there.
inline constexpr char kNoMatchesStatus[] = "No matches";
inline constexpr char kWidestFindStatus[] = "999 of 999, from the top";  // sizes the status's place
inline wxString FindStatus(std::size_t number, std::size_t count)
{
    return wxString::Format("%zu of %zu", number, count);
}
inline constexpr char kWrappedFromEnd[] = ", from the end";
inline constexpr char kWrappedFromTop[] = ", from the top";

// ---- The update check's boxes --------------------------------------------------

inline constexpr char kCredentialsTitle[] = "Enter Network Password";
inline constexpr char kUserNameLabel[] = "&User name:";
inline constexpr char kPasswordLabel[] = "&Password:";
inline constexpr char kUpdateProgressTitle[] = "Updates...";
inline constexpr char kUpdateProgressText[] = "Checking for updates...";

// ---- Where It Occurs -----------------------------------------------------------

inline wxString HitsText(std::size_t hits)
{
    return wxString::Format(hits == 1 ? "%zu hit" : "%zu hits", hits);
}
inline wxString EveryHitSummary(std::size_t total, std::size_t withHits, std::size_t episodes)
{
    return wxString::Format("Every hit: %zu, in %zu of %zu episodes", total, withHits, episodes);
}
inline constexpr char kTotalPrefix[] = "Total: ";

// ---- Start-up ------------------------------------------------------------------

inline constexpr char kNoToolkitMessage[] = "Cannot initialise wxWidgets (no display?)\n";
