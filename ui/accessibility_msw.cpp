#include "accessibility.h"

// The system's controls carry what a screen reader needs themselves: there is
// nothing to add.

void SetAccessibleRole(wxWindow&, AccessibleRole) {}

void SetAccessibleName(wxWindow&, const wxString&) {}

void SetAccessibleDescription(wxWindow&, const wxString&) {}

void SetAccessibleLabel(wxWindow&, wxWindow&, const wxString&) {}

void SetAccessibleGroup(wxWindow&, wxWindow&) {}

void Announce(wxWindow&, const wxString&) {}
