// The result tree on Windows: the system's tree control.
#pragma once

#include <wx/treectrl.h>

class CResultTreeCtrl : public wxTreeCtrl {
public:
    CResultTreeCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

private:
    void OnLeftDClick(wxMouseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
