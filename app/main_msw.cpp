#include "script_db_app.h"

// A Windows program of the GUI subsystem has no console to print to, so
// --help and --version have nowhere to go: wx's own entry point starts the
// application at once.
wxIMPLEMENT_APP(CScriptDbApp);
