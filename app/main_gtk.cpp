#include "command_line.h"
#include "script_db_app.h"

#include <iostream>

wxIMPLEMENT_APP_NO_MAIN(CScriptDbApp);

int main(int argc, char** argv)
{
    // Before wxEntry: it starts GTK, which fails without a display.
    if (const auto status = HandleDesktopArguments(argc, argv, std::cout, std::cerr))
        return *status;
    return wxEntry(argc, argv);
}
