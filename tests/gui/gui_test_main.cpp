// Test program for the dialogs: GoogleTest on top of the real application
// object, on the virtual X server that the test command starts.
#include "gui_test_support.h"

#include "script_db_app.h"
#include "template_dialog.h"

#include <glib.h>

#include <mutex>

namespace {

std::mutex s_logMutex;
std::vector<std::string> s_gtkWarnings;

// Records GLib's and GTK's warnings (a layout that GTK dislikes shows there
// first) and writes them as usual.
GLogWriterOutput RecordWarnings(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
        for (gsize i = 0; i < count; ++i) {
            if (std::string_view(fields[i].key) == "MESSAGE" && fields[i].length < 0) {
                std::lock_guard lock(s_logMutex);
                s_gtkWarnings.emplace_back(static_cast<const char*>(fields[i].value));
            }
        }
    }
    return g_log_writer_default(level, fields, count, data);
}

} // namespace

std::vector<std::string> GtkWarnings()
{
    std::lock_guard lock(s_logMutex);
    return s_gtkWarnings;
}

int main(int argc, char** argv)
{
    g_log_set_writer_func(RecordWarnings, nullptr, nullptr);
    WxTestOptions options;
    // The program's own dialogs run for real while a test drives them, and
    // message boxes while a test reads them on screen.
    options.runsForReal = [](wxDialog* dialog) {
        if (ScopedRealMessageBoxes::Active() && dynamic_cast<wxMessageDialog*>(dialog) != nullptr)
            return true;
        return ScopedRealModal::Active() && dynamic_cast<CTemplateDialog*>(dialog) != nullptr;
    };
    return RunWxTests(argc, argv, new CScriptDbApp, options);
}
