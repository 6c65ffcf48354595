#include "message_box.h"

#include <wx/msgdlg.h>

#include <gtk/gtk.h>

#include <string>

namespace {

// While a box runs its GTK dialog: the widget that wx made for it, the
// title it must carry and its style.
struct PendingTitle {
    const wxMessageDialog* box;
    std::string title;  // UTF-8
    long style;
};

// The theme icon of a box's wxICON_... style, or nullptr for none.
const char* IconName(long style)
{
    if (style & wxICON_ERROR)
        return "dialog-error";
    if (style & wxICON_WARNING)
        return "dialog-warning";
    if (style & wxICON_QUESTION)
        return "dialog-question";
    if (style & wxICON_INFORMATION)
        return "dialog-information";
    return nullptr;
}

// Plain Y and N answer a Yes/No box, as they do on the desktop the program
// comes from; GTK itself only knows Alt+Y and Alt+N.
gboolean AnswerYesNoKey(GtkWidget* widget, GdkEventKey* key, gpointer)
{
    if (key->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK))
        return FALSE;
    switch (key->keyval) {
    case GDK_KEY_y:
    case GDK_KEY_Y:
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_YES);
        return TRUE;
    case GDK_KEY_n:
    case GDK_KEY_N:
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_NO);
        return TRUE;
    default:
        return FALSE;
    }
}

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
    if (GTK_IS_MESSAGE_DIALOG(widget)) {
        // GTK 3 message boxes show no icon unless one is given.
        if (const char* icon = IconName(pending->style)) {
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
            gtk_widget_show(image);
            gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(widget), image);
            G_GNUC_END_IGNORE_DEPRECATIONS
        }
        const bool answering = g_signal_handler_find(widget, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                                     reinterpret_cast<gpointer>(AnswerYesNoKey), nullptr) != 0;
        if ((pending->style & wxYES_NO) == wxYES_NO && !answering)
            g_signal_connect(widget, "key-press-event", G_CALLBACK(AnswerYesNoKey), nullptr);
    }
    return TRUE;  // CScopedTitleHook removes the hook once ShowModal returns
}

// Keeps GiveTitle hooked to "realize" while alive.
class CScopedTitleHook {
public:
    explicit CScopedTitleHook(PendingTitle& pending)
        : m_signal(g_signal_lookup("realize", GTK_TYPE_WIDGET)),
          m_hook(m_signal != 0 ? g_signal_add_emission_hook(m_signal, 0, GiveTitle, &pending, nullptr) : 0)
    {
    }
    ~CScopedTitleHook()
    {
        if (m_hook != 0)
            g_signal_remove_emission_hook(m_signal, m_hook);
    }
    CScopedTitleHook(const CScopedTitleHook&) = delete;
    CScopedTitleHook& operator=(const CScopedTitleHook&) = delete;

private:
    guint m_signal;
    gulong m_hook;
};

} // namespace

int ShowMessageBox(wxWindow* owner, const wxString& text, const wxString& caption, long style)
{
    wxMessageDialog box(owner, text, caption, style);
    PendingTitle pending{&box, caption.utf8_string(), style};
    CScopedTitleHook hook(pending);
    return box.ShowModal();
}

bool EndShownMessageBox(wxDialog& dialog)
{
    if (dynamic_cast<wxMessageDialog*>(&dialog) == nullptr)
        return false;
    // GTK runs the message boxes itself, outside wx's modal loop.
    if (GtkWidget* widget = dialog.GetHandle(); widget != nullptr && GTK_IS_DIALOG(widget))
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_DELETE_EVENT);
    return true;
}
