// What a dialog built from a template needs from the toolkit's port to
// behave as the dialog manager does: template_dialog_port_gtk.cpp and
// template_dialog_port_msw.cpp; CMake builds the one for the target.
#pragma once

#include <wx/string.h>

#include <functional>

class wxDialog;
class wxKeyEvent;

// The application-wide GTK style that lets controls keep their template
// heights; installed once, before the first control is made. Nothing to do
// on Windows, whose controls have the template sizes by nature.
void InstallDialogTheme();

// The face that stands for the template's font face `face`. The templates
// name the classic dialog font. Windows has it; on GTK its metric twin is
// DejaVu Sans Condensed, which gives the same base units (6 x 13).
wxString DialogFontFace(const wxString& face);

// Runs `cancel` for the Esc that `dialog` took from its char hook: at once
// on GTK; on Windows once the key's character message has gone by, since
// run at once, the exit question's box would take that message for its own
// Esc and close.
void RunEscapeCancel(wxDialog& dialog, std::function<void()> cancel);

// Enter (or the keypad's) with no modifier in a single-line text box or on
// a check box presses the enabled default button of `dialog` at once;
// returns true when `event` did. GTK would show the button held down for a
// quarter of a second first, and while it is held every click of the
// pointer goes to the button: a click made that soon (on the result list,
// say) would be lost. On Windows the dialog manager presses the button
// itself, at once, and this always returns false.
bool PressDefaultButtonOnEnter(wxDialog& dialog, const wxKeyEvent& event);
