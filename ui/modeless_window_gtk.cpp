/*
 * Takes a window out of the modal dialog's input grab.
 */
#include "modeless_window.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

void TakeInputBesideModal(wxTopLevelWindow& window)
{
    GtkWindowGroup* group = gtk_window_group_new();
    gtk_window_group_add_window(group, GTK_WINDOW(window.GetHandle()));
    // The window added above holds its own reference to the group.
    g_object_unref(group);
}
