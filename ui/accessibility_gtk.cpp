#include "accessibility.h"

#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

namespace {

// The widget a screen reader meets: a multi-line text box's text view and a
// data view's tree view, not their scrolled windows; the window's own widget
// otherwise.
GtkWidget* AccessibleWidget(wxWindow& window)
{
    if (auto* list = dynamic_cast<wxDataViewCtrl*>(&window))
        return list->GtkGetTreeView();
    GtkWidget* widget = window.GetHandle();
    if (auto* text = dynamic_cast<wxTextCtrl*>(&window); text && text->IsMultiLine() && GTK_IS_BIN(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    return widget;
}

AtkObject* AccessibleOf(wxWindow& window)
{
    GtkWidget* widget = AccessibleWidget(window);
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

// A window's visible caption without its mnemonic.
wxString PlainLabel(wxWindow& window)
{
    return wxControl::RemoveMnemonics(window.GetLabel());
}

// The accessible of a notification: a plain ATK object that says it shows,
// or screen readers take it for one that is gone and ignore it.
struct Notification {
    AtkObject parent;
};
struct NotificationClass {
    AtkObjectClass parent;
};

AtkStateSet* NotificationStates(AtkObject*)
{
    AtkStateSet* states = atk_state_set_new();
    for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING})
        atk_state_set_add_state(states, state);
    return states;
}

GType NotificationType()
{
    static const GType type = g_type_register_static_simple(
        ATK_TYPE_OBJECT, "TarvoniNotification", sizeof(NotificationClass),
        [](gpointer klass, gpointer) { ATK_OBJECT_CLASS(klass)->ref_state_set = NotificationStates; },
        sizeof(Notification), nullptr, GTypeFlags(0));
    return type;
}

void AddRelation(AtkObject* from, AtkRelationType type, AtkObject* to)
{
    AtkRelationSet* set = atk_object_ref_relation_set(from);
    atk_relation_set_add_relation_by_type(set, type, to);
    g_object_unref(set);
}

// `from` stands in `type` to `to`, and `to` in `inverse` to `from`. False
// when either has no accessible.
bool Relate(wxWindow& from, AtkRelationType type, wxWindow& to, AtkRelationType inverse)
{
    AtkObject* one = AccessibleOf(from);
    AtkObject* other = AccessibleOf(to);
    if (!one || !other)
        return false;
    AddRelation(one, type, other);
    AddRelation(other, inverse, one);
    return true;
}

AtkRole AtkRoleOf(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Dialog: return ATK_ROLE_DIALOG;
    case AccessibleRole::Label: return ATK_ROLE_LABEL;
    case AccessibleRole::Image: return ATK_ROLE_IMAGE;
    case AccessibleRole::Redundant: return ATK_ROLE_REDUNDANT_OBJECT;
    }
    return ATK_ROLE_UNKNOWN;
}

} // namespace

void SetAccessibleRole(wxWindow& window, AccessibleRole role)
{
    AtkObject* object = AccessibleOf(window);
    if (!object)
        return;
    atk_object_set_role(object, AtkRoleOf(role));
}

void SetAccessibleName(wxWindow& window, const wxString& name)
{
    if (AtkObject* object = AccessibleOf(window))
        atk_object_set_name(object, name.utf8_str());
}

void SetAccessibleDescription(wxWindow& window, const wxString& description)
{
    if (AtkObject* object = AccessibleOf(window))
        atk_object_set_description(object, description.utf8_str());
}

void SetAccessibleLabel(wxWindow& label, wxWindow& control, const wxString& name)
{
    GtkWidget* target = AccessibleWidget(control);
    if (dynamic_cast<wxStaticText*>(&label) && GTK_IS_LABEL(label.GetHandle())) {
        // GTK's own relation, with the name it gives; the label has no
        // mnemonic, so no key changes.
        // GTK's entry takes no name from it by itself.
        gtk_label_set_mnemonic_widget(GTK_LABEL(label.GetHandle()), target);
        if (name.empty())
            SetAccessibleName(control, PlainLabel(label));
    } else {
        if (!Relate(label, ATK_RELATION_LABEL_FOR, control, ATK_RELATION_LABELLED_BY))
            return;
        if (name.empty())
            SetAccessibleName(control, PlainLabel(label));
    }
    if (!name.empty())
        SetAccessibleName(control, name);
}

void SetAccessibleGroup(wxWindow& group, wxWindow& control)
{
    if (!Relate(group, ATK_RELATION_DESCRIPTION_FOR, control, ATK_RELATION_DESCRIBED_BY))
        return;
    AtkObject* to = AccessibleOf(control);
    const char* description = atk_object_get_description(to);
    if (description == nullptr || *description == '\0')
        atk_object_set_description(to, PlainLabel(group).utf8_str());
}

void Announce(wxWindow& window, const wxString& text)
{
    // A notification that shows, the way GTK programs report a status
    // change: screen readers speak it at once ("notification, Matches found:
    // 32"), where ATK's newer announcement signal goes unheard by Debian's.
    // It lives until the window's next one, for the screen reader to read.
    AtkObject* parent = AccessibleOf(window);
    if (!parent)
        return;
    auto* note = ATK_OBJECT(g_object_new(NotificationType(), nullptr));
    atk_object_set_role(note, ATK_ROLE_NOTIFICATION);
    atk_object_set_name(note, text.utf8_str());
    atk_object_set_parent(note, parent);
    g_object_set_data_full(G_OBJECT(parent), "tarvoni-notification", note, g_object_unref);
    atk_object_notify_state_change(note, ATK_STATE_SHOWING, TRUE);
}
