// The About box (template 100): product, version, pictures, author notice.
#pragma once

#include "template_dialog.h"

class CAboutDialog : public CTemplateDialog {
public:
    explicit CAboutDialog(wxWindow* parent = nullptr);
};
