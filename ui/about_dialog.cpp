#include "about_dialog.h"

#include "click_sound.h"
#include "resource_ids.h"

CAboutDialog::CAboutDialog(wxWindow* parent) : CTemplateDialog(IDD_ABOUTBOX, parent)
{
}

void CAboutDialog::OnOK()
{
    PlayClickSound();
    CTemplateDialog::OnOK();
}
