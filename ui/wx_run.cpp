#include "wx_run.h"

#include "ui_texts.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

int RunInWxApp(int& argc, char** argv, wxApp* app, bool callOnInit, const std::function<int()>& body)
{
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv)) {
        std::fputs(kNoToolkitMessage, stderr);
        return 1;
    }
    // wx is cleaned up however the body ends, a throw included.
    struct Cleanup {
        ~Cleanup() { wxEntryCleanup(); }
    } cleanup;
    if (callOnInit)
        wxTheApp->CallOnInit();
    return body();
}
