// A dialog built from one of the program's dialog templates, with the dialog
// manager's rules for OK (control 1), cancel (Esc and the close box), the
// initial focus and the data exchange.
#pragma once

#include <wx/dialog.h>

#include <vector>

struct DialogTemplate;
struct DialogRect;
struct DialogControl;

class CTemplateDialog : public wxDialog {
public:
    // Builds the dialog and its controls from template `templateId`. A
    // template the program does not carry leaves the dialog without a
    // window, and ShowModal then fails at once with -1.
    CTemplateDialog(unsigned templateId, wxWindow* parent);
    // Builds the dialog from `tmpl`, which must outlive the constructor. A
    // control of a class the dialog manager does not know is a programming
    // error: std::logic_error, naming the template and the control.
    CTemplateDialog(const DialogTemplate& tmpl, wxWindow* parent);

    int ShowModal() override;

    // The control with identifier `id` as its own class, or nullptr.
    template <class T>
    T* Control(int id) const
    {
        return dynamic_cast<T*>(FindWindow(id));
    }

    // The same for a control the code cannot work without: a template that
    // lacks it (or has it of another class) is a programming error, reported
    // as std::logic_error naming the template and the identifier.
    template <class T>
    T* RequiredControl(int id) const
    {
        T* control = Control<T>(id);
        if (control == nullptr)
            ThrowMissingControl(id);
        return control;
    }

    // The pixels of a rectangle in this dialog's units (its own font's base units).
    wxRect DialogRectToPixels(const DialogRect& rect) const;

protected:
    // Control 1: the data exchange from the controls, then the end with 1.
    virtual void OnOK();
    // Esc, the close box, Alt+F4: the end with 2.
    virtual void OnCancel();
    // Ends a modal run with `code`; a dialog shown without one just hides.
    void EndDialog(int code);
    // Makes OK play the click sound before it ends the dialog, as the
    // program's own windows do.
    void ClickOnOk() { m_clickOnOk = true; }

private:
    void OnOkButton(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnInitDialogEvent(wxInitDialogEvent& event);

    void Build(const DialogTemplate& tmpl, wxWindow* parent);
    void BuildControls(const DialogTemplate& tmpl);
    struct BuiltControl {
        const DialogControl* tmpl;
        wxWindow* window;
    };
    void RelateControls(const std::vector<BuiltControl>& built);
    [[noreturn]] void ThrowMissingControl(int id) const;

    unsigned m_templateId = 0;
    bool m_clickOnOk = false;

    int m_baseX = 0;  // the font's base units, in pixels
    int m_baseY = 0;
    int m_firstTabStop = 0;  // control that gets the focus when the dialog opens

    wxDECLARE_EVENT_TABLE();
};
