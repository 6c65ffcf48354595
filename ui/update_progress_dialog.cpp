/*
 * Shows that work is going on without measuring it: a timer owned by the dialog sends its ticks
 * back to the dialog, and each one moves the bar a step. The timer is a member, so it stops when
 * the dialog is destroyed.
 */
#include "update_progress_dialog.h"

#include "ui_texts.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(CUpdateProgressDialog, wxDialog)
    EVT_TIMER(wxID_ANY, CUpdateProgressDialog::OnPulse)
wxEND_EVENT_TABLE()

CUpdateProgressDialog::CUpdateProgressDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, kUpdateProgressTitle, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX),
      m_pulse(this)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, kUpdateProgressText), wxSizerFlags().Border(wxALL, 10));
    m_bar = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(260, -1), wxGA_HORIZONTAL | wxGA_SMOOTH);
    top->Add(m_bar, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 10));
    top->Add(CreateStdDialogButtonSizer(wxCANCEL), wxSizerFlags().Expand().Border(wxALL, 10));
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);
    CentreOnParent();
    // Puts the gauge into its indeterminate mode at once, not only after the first 100 millisecond
    // tick.
    m_bar->Pulse();
    m_pulse.Start(100);
}

void CUpdateProgressDialog::OnPulse(wxTimerEvent&)
{
    m_bar->Pulse();
}
