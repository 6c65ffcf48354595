// The script viewer (template 140): one episode's transcript, read-only.
#pragma once

#include "template_dialog.h"

#include <string>

class CScriptViewDlg : public CTemplateDialog {
public:
    // `text` is Windows-1252 with CR LF line ends.
    CScriptViewDlg(const std::string& text, wxWindow* parent);

    const wxString& GetScript() const { return m_strScript; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

protected:
    void OnOK() override;

private:
    wxString m_strScript;
};
