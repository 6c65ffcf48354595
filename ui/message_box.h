// The program's message boxes. Each port shows them its own way:
// message_box_gtk.cpp and message_box_msw.cpp; CMake builds the one for the
// target.
#pragma once

#include <wx/string.h>

class wxDialog;
class wxWindow;

// Shows a wxMessageDialog with `text`, `caption` and `style` (wxOK, wxYES_NO,
// wxICON_... and the other wxMessageDialog styles) owned by `owner`, and
// returns what its ShowModal returned (wxID_OK, wxID_YES, wxID_NO,
// wxID_CANCEL). The box goes through wxMessageDialog::ShowModal (on
// Windows: the system's MessageBox, announced to the same hooks), so wx's
// modal-dialog hooks see it as usual.
//
// The caption reaches the title bar whatever it is: wxGTK leaves the GTK
// window without a title when the caption equals wx's default one
// ("Message"), and a GTK message box has no title of its own.
int ShowMessageBox(wxWindow* owner, const wxString& text, const wxString& caption, long style);

// Where the port runs the boxes outside wx's modal loop (GTK): when `dialog`
// is a wxMessageDialog being shown, ends it as its close box would and
// returns true.
// False for any other dialog, and for every dialog on Windows, where the box
// is the system's own, run between the modal hooks' Enter and Exit.
bool EndShownMessageBox(wxDialog& dialog);
