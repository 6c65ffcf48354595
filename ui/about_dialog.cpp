/*
 * Builds the box from its template, then calls the inherited ClickOnOk.
 */
#include "about_dialog.h"

#include "resource_ids.h"

CAboutDialog::CAboutDialog(wxWindow* parent) : CTemplateDialog(IDD_ABOUTBOX, parent)
{
    ClickOnOk();
}
