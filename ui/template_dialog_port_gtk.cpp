/*
 * Makes GTK follow the templates' sizes, font and keys. One style sheet for the whole screen lifts
 * the theme's minimum sizes, the classic font names are mapped to a substitute, and Enter is
 * turned into a button event here instead of being left to GTK.
 */
#include "template_dialog_port.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

namespace {

// Adwaita wants buttons and entries 34 pixels high and check boxes 20; the
// templates give 23 and 16. Without this, GTK squashes the controls and
// warns about every one of them.
const char kDialogCss[] =
    "button { min-height: 0; min-width: 0; padding: 1px 4px; }\n"
    "entry { min-height: 0; padding-top: 1px; padding-bottom: 1px; }\n"
    "checkbutton { padding: 0; min-height: 0; }\n"
    "checkbutton check { min-width: 13px; min-height: 13px; margin: 0 4px 0 0; }\n";

} // namespace

void InstallDialogTheme()
{
    static bool s_installed = false;
    if (s_installed)
        return;
    s_installed = true;
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, kDialogCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen keeps its own reference to the provider, so this one can be released.
    g_object_unref(provider);
}

wxString DialogFontFace(const wxString& face)
{
    if (face == "MS Sans Serif" || face == "MS Shell Dlg")
        return "DejaVu Sans Condensed";
    return face;
}

void RunEscapeCancel(wxDialog&, std::function<void()> cancel)
{
    cancel();
}

bool PressDefaultButtonOnEnter(wxDialog& dialog, const wxKeyEvent& event)
{
    if ((event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER) ||
        event.GetModifiers() != wxMOD_NONE)
        return false;
    wxWindow* focus = wxWindow::FindFocus();
    auto* text = dynamic_cast<wxTextCtrl*>(focus);
    // With the focus anywhere else, a multi-line box included, Enter keeps its usual meaning.
    const bool entersDefault = (text && !text->IsMultiLine()) || dynamic_cast<wxCheckBox*>(focus);
    auto* button = dynamic_cast<wxButton*>(dialog.GetDefaultItem());
    if (!entersDefault || !button || !button->IsEnabled())
        return false;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    // The button's handler runs inside this call, so the dialog may already have ended its modal
    // run when true is returned.
    button->HandleWindowEvent(click);
    return true;
}
