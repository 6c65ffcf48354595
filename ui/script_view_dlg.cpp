#include "script_view_dlg.h"

#include "click_sound.h"
#include "cp1252.h"
#include "resource_ids.h"

#include <wx/textctrl.h>

CScriptViewDlg::CScriptViewDlg(const std::string& text, wxWindow* parent)
    : CTemplateDialog(IDD_SCRIPT_VIEW, parent), m_strScript(Cp1252ToWide(text))
{
}

bool CScriptViewDlg::TransferDataToWindow()
{
    if (auto* box = Control<wxTextCtrl>(IDC_SCRIPT_TEXT)) {
        box->ChangeValue(m_strScript);
        box->SetInsertionPoint(0);
        box->ShowPosition(0);
    }
    return true;
}

bool CScriptViewDlg::TransferDataFromWindow()
{
    if (auto* box = Control<wxTextCtrl>(IDC_SCRIPT_TEXT))
        m_strScript = box->GetValue();
    return true;
}

void CScriptViewDlg::OnOK()
{
    PlayClickSound();
    CTemplateDialog::OnOK();
}
