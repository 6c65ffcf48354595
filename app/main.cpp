/*
 * Names CScriptDbApp as the application that wx's entry point creates and runs.
 */
#include "script_db_app.h"

wxIMPLEMENT_APP(CScriptDbApp);
