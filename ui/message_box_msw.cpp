#include "message_box.h"

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/msw/wrapwin.h>

namespace {

// The system's own MessageBox with the style's buttons and icon. wx would
// show a task dialog where the common controls offer one, which has other
// buttons and keys than the classic box.
UINT MessageBoxFlags(long style)
{
    UINT flags = MB_OK;
    if (style & wxYES_NO)
        flags = (style & wxCANCEL) ? MB_YESNOCANCEL : MB_YESNO;
    else if (style & wxCANCEL)
        flags = MB_OKCANCEL;
    if (style & wxICON_QUESTION)
        flags |= MB_ICONQUESTION;
    else if (style & wxICON_ERROR)
        flags |= MB_ICONERROR;
    else if (style & wxICON_WARNING)
        flags |= MB_ICONWARNING;
    else if (style & wxICON_INFORMATION)
        flags |= MB_ICONINFORMATION;
    if (style & wxNO_DEFAULT)
        flags |= MB_DEFBUTTON2;
    else if (style & wxCANCEL_DEFAULT)
        flags |= (style & wxYES_NO) ? MB_DEFBUTTON3 : MB_DEFBUTTON2;
    return flags;
}

int FromMessageBoxResult(int result)
{
    switch (result) {
    case IDYES:
        return wxID_YES;
    case IDNO:
        return wxID_NO;
    case IDOK:
        return wxID_OK;
    default:
        return wxID_CANCEL;
    }
}

} // namespace

int ShowMessageBox(wxWindow* owner, const wxString& text, const wxString& caption, long style)
{
    wxMessageDialog box(owner, text, caption, style);
    // The modal hooks see the box as they would see wxMessageDialog's own run.
    if (const int hooked = wxModalDialogHook::CallEnter(&box); hooked != wxID_NONE)
        return hooked;
    HWND ownerWindow = owner ? static_cast<HWND>(owner->GetHWND()) : nullptr;
    const int result = ::MessageBoxW(ownerWindow, text.wc_str(), caption.wc_str(),
                                     MessageBoxFlags(style) | (ownerWindow ? 0 : MB_TASKMODAL));
    wxModalDialogHook::CallExit(&box);
    return FromMessageBoxResult(result);
}

bool EndShownMessageBox(wxDialog&)
{
    return false;
}
