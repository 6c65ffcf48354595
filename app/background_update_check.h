// The update check of the main dialog with the fetch on a worker thread: the
// dialog keeps repainting, shows a busy cursor and, when the answer takes
// longer than half a second, a modal progress box whose Cancel stops the
// transfer at once. Questions and answers stay on the dialog's thread.
#pragma once

#include "update_check.h"

#include <wx/event.h>

#include <string>

class wxWindow;

class CBackgroundUpdateCheck : public wxEvtHandler {
public:
    CBackgroundUpdateCheck(wxWindow* parent, UpdateUi& ui) : m_parent(parent), m_ui(ui) {}

    // Everything after the click sound: the consent question, the fetch of
    // `url` and the answer, as RunUpdateCheck does. A cancelled check shows
    // nothing more. A download that broke off rethrows its CHttpReadError
    // here, on the dialog's thread. While one check runs, another does nothing.
    void Run(const std::string& url);

    // How long a fetch may take before the progress box appears.
    static constexpr int kProgressDelayMs = 500;

private:
    wxWindow* m_parent;
    UpdateUi& m_ui;
};
