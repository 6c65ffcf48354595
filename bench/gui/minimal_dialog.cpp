// The smallest wx dialog program, built like tarvonidb: the yardstick for
// its start-up time and memory.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>

class CMinimalApp : public wxApp {
public:
    bool OnInit() override { return true; }
    int OnRun() override
    {
        wxDialog dialog(nullptr, wxID_ANY, "Minimal dialog");
        new wxButton(&dialog, wxID_OK, "OK", wxPoint(10, 10));
        dialog.ShowModal();
        return 0;
    }
};

wxIMPLEMENT_APP(CMinimalApp);
