#include "message_box.h"

#include <gtk/gtk.h>
#include <wx/msgdlg.h>

#include <string>

namespace {

// While a box runs its GTK dialog: the widget that wx made for it and the
// title it must carry.
struct PendingTitle {
    const wxMessageDialog* box;
    std::string title;  // UTF-8
};

// Runs on every "realize" of a GtkWidget while a box is up and acts on the
// box's own window only. wx creates the GTK dialog inside ShowModal, so the
// box's widget is only known by then; realize comes before the window is
// mapped, so the window manager sees the title from the start.
gboolean GiveTitle(GSignalInvocationHint*, guint count, const GValue* params, gpointer data)
{
    const auto* pending = static_cast<const PendingTitle*>(data);
    if (count == 0 || !G_VALUE_HOLDS_OBJECT(&params[0]))
        return TRUE;
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&params[0]));
    if (widget == nullptr || widget != pending->box->GetHandle() || !GTK_IS_WINDOW(widget))
        return TRUE;
    const gchar* current = gtk_window_get_title(GTK_WINDOW(widget));
    if (g_strcmp0(current, pending->title.c_str()) != 0)
        gtk_window_set_title(GTK_WINDOW(widget), pending->title.c_str());
    return TRUE;  // ScopedTitleHook removes the hook once ShowModal returns
}

// Keeps GiveTitle hooked to "realize" while alive.
class ScopedTitleHook {
public:
    explicit ScopedTitleHook(PendingTitle& pending)
        : m_signal(g_signal_lookup("realize", GTK_TYPE_WIDGET)),
          m_hook(m_signal != 0 ? g_signal_add_emission_hook(m_signal, 0, GiveTitle, &pending, nullptr) : 0)
    {
    }
    ~ScopedTitleHook()
    {
        if (m_hook != 0)
            g_signal_remove_emission_hook(m_signal, m_hook);
    }
    ScopedTitleHook(const ScopedTitleHook&) = delete;
    ScopedTitleHook& operator=(const ScopedTitleHook&) = delete;

private:
    guint m_signal;
    gulong m_hook;
};

} // namespace

int ShowMessageBox(wxWindow* owner, const wxString& text, const wxString& caption, long style)
{
    wxMessageDialog box(owner, text, caption, style);
    PendingTitle pending{&box, caption.utf8_string()};
    ScopedTitleHook hook(pending);
    return box.ShowModal();
}
