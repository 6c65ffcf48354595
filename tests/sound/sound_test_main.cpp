// Test program for the click sound: GoogleTest on top of an initialised wx
// application, so the no-sound warning can be shown (and intercepted).
#include "wx_testing.h"

#include <wx/app.h>

int main(int argc, char** argv)
{
    WxTestOptions options;
    options.callOnInit = false;
    options.throwOnAssert = false;
    options.logging = true;
    return RunWxTests(argc, argv, new wxApp, options);
}
