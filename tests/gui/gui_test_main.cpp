// Test program for the dialogs: GoogleTest on top of the real application
// object, on the virtual X server that the test command starts.
#include "gui_test_support.h"

#include "script_db_app.h"
#include "template_dialog.h"

#include <glib.h>
#include <wx/init.h>

#include <cstdio>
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

// Catches any modal dialog that no test expects. Registered first, so the
// hooks of wxTEST_DIALOG, registered later, see dialogs before it does.
class UnexpectedDialogGuard : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override
    {
        if (ScopedRealModal::Active() && dynamic_cast<CTemplateDialog*>(dialog))
            return wxID_NONE;
        std::string what = Utf8(dialog->GetTitle());
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            what += ": " + Utf8(box->GetMessage());
        ADD_FAILURE() << "Unexpected dialog " << what;
        return wxID_CANCEL;
    }
};

// A failed wx assertion must fail the test rather than open a blocking box.
void ThrowOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    throw std::runtime_error("wx assertion at " + Utf8(file) + ":" + std::to_string(line) + " in " + Utf8(func) +
                             ": " + Utf8(cond) + " " + Utf8(msg));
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
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new CScriptDbApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "Cannot initialise wxWidgets (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(ThrowOnAssert);
    wxLog::EnableLogging(false);
    int status;
    {
        UnexpectedDialogGuard guard;
        guard.Register();
        status = RUN_ALL_TESTS();
    }
    wxEntryCleanup();
    return status;
}
