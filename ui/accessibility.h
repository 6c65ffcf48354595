// What a screen reader learns about a window beyond what the toolkit tells
// it by itself: names, roles, label relations and announcements. On GTK these
// go to the window's ATK object, which the accessibility bus (AT-SPI) shows;
// on Windows the system controls carry them already, and these do nothing.
#pragma once

#include <wx/string.h>

class wxWindow;

enum class AccessibleRole {
    Dialog,     // a dialog window, not a frame
    Label,      // a block of text drawn by the program
    Image,      // a picture that says something
    Redundant,  // a picture that repeats what another control says: left out
};

void SetAccessibleRole(wxWindow& window, AccessibleRole role);
void SetAccessibleName(wxWindow& window, const wxString& name);
void SetAccessibleDescription(wxWindow& window, const wxString& description);

// `label` names `control`: the relation both ways, and the label's text as
// the control's name unless `name` gives another. A static text becomes the
// control's own label, as GTK relates a label to its entry.
void SetAccessibleLabel(wxWindow& label, wxWindow& control, const wxString& name = wxString());

// `control` belongs to the group box `group`: the relation both ways, and
// the group's title as the control's description unless it has one.
void SetAccessibleGroup(wxWindow& group, wxWindow& control);

// Has the screen reader say `text` now, as for a change the user did not
// move to: a notification that shows in `window`.
void Announce(wxWindow& window, const wxString& text);
