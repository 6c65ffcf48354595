// Main of the test programs that need wx started but not the desktop
// program's application object (the click sound, the artwork): GoogleTest on
// top of a plain wx application, so that a box such as the no-sound warning
// can be shown (and intercepted).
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
