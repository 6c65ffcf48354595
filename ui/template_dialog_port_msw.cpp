/*
 * Mostly leaves things to the native controls; only the Esc cancel needs work, queued through
 * CallAfter.
 */
#include "template_dialog_port.h"

#include <wx/dialog.h>

void InstallDialogTheme()
{
}

wxString DialogFontFace(const wxString& face)
{
    return face;
}

void RunEscapeCancel(wxDialog& dialog, std::function<void()> cancel)
{
    dialog.CallAfter(cancel);
}

bool PressDefaultButtonOnEnter(wxDialog&, const wxKeyEvent&)
{
    return false;
}
