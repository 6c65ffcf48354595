/*
 * Turns a dialog template into a live wxDialog. Build creates the window, sets the font, measures
 * the base units from it, makes the controls in template order and then links labels and groups
 * for screen readers. That order matters, because every pixel rectangle is computed from m_baseX
 * and m_baseY, which are 0 until the font has been measured. Once the dialog is open, the OK
 * button leads to OnOK, while Esc, the close box and the Cancel button lead to OnCancel; both
 * finish through EndDialog.
 */
#include "template_dialog.h"

#include "accessibility.h"
#include "click_sound.h"
#include "dialog_templates.h"
#include "picture_static.h"
#include "resource_ids.h"
#include "result_tree_ctrl.h"
#include "template_dialog_port.h"
#include "upper_case_edit.h"

#include "wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

wxBEGIN_EVENT_TABLE(CTemplateDialog, wxDialog)
    EVT_BUTTON(IDC_OK, CTemplateDialog::OnOkButton)
    EVT_BUTTON(IDC_CANCEL, CTemplateDialog::OnCancelButton)
    EVT_CHAR_HOOK(CTemplateDialog::OnCharHook)
    EVT_CLOSE(CTemplateDialog::OnCloseWindow)
    EVT_INIT_DIALOG(CTemplateDialog::OnInitDialogEvent)
wxEND_EVENT_TABLE()

namespace {

wxFont DialogFont(const DialogTemplate& tmpl)
{
    return wxFont(wxFontInfo(tmpl.fontPoints).FaceName(DialogFontFace(tmpl.fontFace)));
}

long DialogWindowStyle(unsigned style)
{
    long wx = 0;
    if (style & kDialogCaption)
        wx |= wxCAPTION;
    // One template bit sets two styles, since wxWidgets treats the close box separately from the
    // system menu.
    if (style & kDialogSysMenu)
        wx |= wxSYSTEM_MENU | wxCLOSE_BOX;
    if (style & kDialogMinimizeBox)
        wx |= wxMINIMIZE_BOX;
    return wx;
}

wxWindow* CreateButtonClass(wxWindow* parent, const DialogControl& c, const wxRect& r)
{
    const wxString text = FromCp1252(c.text);
    if (c.style & kButtonGroupBox)
        return new wxStaticBox(parent, c.id, text, r.GetPosition(), r.GetSize());
    if (c.style & kButtonAutoCheckBox) {
        auto* box = new wxCheckBox(parent, c.id, text, r.GetPosition(), r.GetSize());
        // The captions may need more room than the template gives them here;
        // the left edge stays where the template puts it.
        const int best = box->GetBestSize().x;
        // Only ever widens: a caption that needs 90 pixels in an 80 pixel rectangle gets 90, one
        // that needs 60 keeps 80.
        if (best > r.width)
            box->SetSize(r.x, r.y, best, r.height);
        return box;
    }
    auto* button = new wxButton(parent, c.id, text, r.GetPosition(), r.GetSize());
    // This is the button that GetDefaultItem later reports to PressDefaultButtonOnEnter.
    if (c.style & kButtonDefPush)
        button->SetDefault();
    return button;
}

wxWindow* CreateEditClass(wxWindow* parent, const DialogControl& c, const wxRect& r)
{
    if (c.style & kEditMultiline) {
        // Rich, so that text can be highlighted on every platform.
        long style = wxTE_MULTILINE | wxTE_RICH2 | wxBORDER_SIMPLE;
        if (c.style & kEditReadOnly)
            style |= wxTE_READONLY;
        if (c.style & kEditAutoHScroll)
            style |= wxTE_DONTWRAP;
        return new wxTextCtrl(parent, c.id, FromCp1252(c.text), r.GetPosition(), r.GetSize(), style);
    }
    // This box starts empty, as its constructor takes no text from the template.
    if (c.style & kEditUpperCase)
        return new CUpperCaseEdit(parent, c.id, r.GetPosition(), r.GetSize());
    return new wxTextCtrl(parent, c.id, FromCp1252(c.text), r.GetPosition(), r.GetSize());
}

wxWindow* CreateStaticClass(wxWindow* parent, const DialogControl& c, const wxRect& r)
{
    if (c.style & kStaticBitmap)
        return new CPictureStatic(parent, c.id, CPictureStatic::Content::Bitmap, c.resource, wxString(), r,
                                  (c.style & kStaticNotify) != 0);
    if (c.style & kStaticIcon)
        return new CPictureStatic(parent, c.id, CPictureStatic::Content::Icon, c.resource, wxString(), r,
                                  (c.style & kStaticNotify) != 0);
    if (c.style & kStaticSunken)
        return new CPictureStatic(parent, c.id, CPictureStatic::Content::Text, 0, FromCp1252(c.text), r,
                                  (c.style & kStaticNotify) != 0);
    // Without wxST_NO_AUTORESIZE a later SetLabel would shrink the control to its text, and
    // centred text would lose the width it is centred in.
    return new wxStaticText(parent, c.id, FromCp1252(c.text), r.GetPosition(), r.GetSize(),
                            ((c.style & kStaticCenter) ? wxALIGN_CENTRE_HORIZONTAL : 0) | wxST_NO_AUTORESIZE);
}

wxWindow* CreateTreeClass(wxWindow* parent, const DialogControl& c, const wxRect& r)
{
    long style = wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SIMPLE;
    if (c.style & kTreeHasButtons)
        style |= wxTR_HAS_BUTTONS;
    // wxWidgets draws the lines unless told not to, so this flag is tested the other way round.
    if (!(c.style & kTreeHasLines))
        style |= wxTR_NO_LINES;
    if (c.style & kTreeLinesAtRoot)
        style |= wxTR_LINES_AT_ROOT;
    auto* tree = new CResultTreeCtrl(parent, c.id, r.GetPosition(), r.GetSize(), style);
    // The generic tree ignores an inherited font, and a SetFont with the font
    // it already has: set another one first.
    const wxFont font = parent->GetFont();
    tree->SetFont(font.Larger());
    tree->SetFont(font);
    return tree;
}

} // namespace

// The base class is default constructed, which makes no native window; only Create in Build does.
// An unknown id therefore leaves GetHandle null, which is what ShowModal tests.
CTemplateDialog::CTemplateDialog(unsigned templateId, wxWindow* parent) : m_templateId(templateId)
{
    if (const DialogTemplate* tmpl = FindDialogTemplate(templateId))
        Build(*tmpl, parent);
}

CTemplateDialog::CTemplateDialog(const DialogTemplate& tmpl, wxWindow* parent) : m_templateId(tmpl.id)
{
    Build(tmpl, parent);
}

void CTemplateDialog::Build(const DialogTemplate& tmpl, wxWindow* parent)
{
    InstallDialogTheme();
    if (!Create(parent, wxID_ANY, FromCp1252(tmpl.caption), wxDefaultPosition, wxDefaultSize,
                DialogWindowStyle(tmpl.style)))
        return;
    SetAccessibleRole(*this, AccessibleRole::Dialog);
    SetFont(DialogFont(tmpl));
    // A base unit is 4 dialog units wide and 8 high, so converting 4 x 8 yields the base units
    // themselves, 6 x 13 pixels for a 6 x 13 font. It has to follow SetFont, since the conversion
    // measures the dialog's current font.
    const wxSize base = ConvertDialogToPixels(wxSize(4, 8));
    m_baseX = base.x;
    m_baseY = base.y;
    BuildControls(tmpl);
    const wxRect frame = DialogRectToPixels(tmpl.rect);
    // The template's rectangle is the area inside the frame, so the caption and borders are added
    // around it. Its position is not used, as Centre places the window.
    SetClientSize(frame.GetSize());
    Centre();
}

void CTemplateDialog::ThrowMissingControl(int id) const
{
    throw std::logic_error("dialog template " + std::to_string(m_templateId) + " has no control " +
                           std::to_string(id) + " of the class the dialog needs");
}

wxRect CTemplateDialog::DialogRectToPixels(const DialogRect& rect) const
{
    // Each edge on its own, rounded to the nearest pixel, as the dialog manager maps a rectangle.
    const auto px = [](int units, int base, int divisor) { return (units * base + divisor / 2) / divisor; };
    // Adding half the divisor rounds to the nearest pixel. With a base of 6, x 1 and width 1 give
    // left (6 + 2) / 4 = 2 and right (12 + 2) / 4 = 3, a width of 1, where rounding the width
    // alone would give 2. Controls that share an edge in units so share it in pixels too.
    const int left = px(rect.x, m_baseX, 4);
    const int top = px(rect.y, m_baseY, 8);
    const int right = px(rect.x + rect.width, m_baseX, 4);
    const int bottom = px(rect.y + rect.height, m_baseY, 8);
    return wxRect(left, top, right - left, bottom - top);
}

void CTemplateDialog::BuildControls(const DialogTemplate& tmpl)
{
    // The entries point into tmpl.controls, so this list must not be kept beyond the call.
    std::vector<BuiltControl> built;
    // The order of creation is also the tab order in wxWidgets, so the template's order must be
    // kept.
    for (const DialogControl& c : tmpl.controls) {
        const wxRect r = DialogRectToPixels(c.rect);
        wxWindow* control = nullptr;
        switch (c.cls) {
        case ControlClass::Button:
            control = CreateButtonClass(this, c, r);
            break;
        case ControlClass::Edit:
            control = CreateEditClass(this, c, r);
            break;
        case ControlClass::Static:
            control = CreateStaticClass(this, c, r);
            break;
        case ControlClass::TreeView:
            control = CreateTreeClass(this, c, r);
            break;
        }
        // A class value that matches no case leaves the pointer null and ends up here.
        if (control == nullptr)
            throw std::logic_error("dialog template " + std::to_string(tmpl.id) + ": control " + std::to_string(c.id) +
                                   " has the unknown control class " + std::to_string(static_cast<int>(c.cls)));
        if (c.style & kStyleDisabled)
            control->Disable();
        // 0 stands for none found yet, so the first enabled tab stop wins. OnInitDialogEvent gives
        // it the focus.
        if (m_firstTabStop == 0 && (c.style & kStyleTabStop) && !(c.style & kStyleDisabled))
            m_firstTabStop = c.id;
        built.push_back({&c, control});
    }
    // Waits until all the controls exist, since a label or group box may come before the controls
    // it belongs to.
    RelateControls(built);
}

void CTemplateDialog::RelateControls(const std::vector<BuiltControl>& built)
{
    // What the dialog manager's layout says to the eye, said to a screen
    // reader: a plain static text right above an edit box is its label, and
    // a group box holds the controls inside its rectangle.
    const auto isPlainText = [](const DialogControl& c) {
        return c.cls == ControlClass::Static && !(c.style & (kStaticBitmap | kStaticIcon | kStaticSunken));
    };
    const auto isGroupBox = [](const DialogControl& c) {
        return c.cls == ControlClass::Button && (c.style & kButtonGroupBox);
    };
    const auto isPicture = [](const DialogControl& c) {
        return c.cls == ControlClass::Static && (c.style & (kStaticBitmap | kStaticIcon));
    };
    for (const BuiltControl& label : built) {
        if (!isPlainText(*label.tmpl))
            continue;
        const DialogRect& l = label.tmpl->rect;
        for (const BuiltControl& edit : built) {
            const DialogRect& e = edit.tmpl->rect;
            // Measured in dialog units: the left edges may differ by 2, and the edit box must
            // start one to two label heights below the label's top. A label at y 10 with height 8
            // takes an edit box whose y is 18 to 26.
            if (edit.tmpl->cls == ControlClass::Edit && std::abs(e.x - l.x) <= 2 && e.y >= l.y + l.height &&
                e.y <= l.y + 2 * l.height) {
                SetAccessibleLabel(*label.window, *edit.window);
                // One label names one edit box, the first match in template order.
                break;
            }
        }
    }
    for (const BuiltControl& group : built) {
        if (!isGroupBox(*group.tmpl))
            continue;
        const DialogRect& g = group.tmpl->rect;
        for (const BuiltControl& member : built) {
            const DialogRect& m = member.tmpl->rect;
            // The member must lie wholly inside, shared edges included: in a group at x 5 with
            // width 100 it may reach 105. A control inside two overlapping groups is reported for
            // both, in template order.
            if (member.window != group.window && !isGroupBox(*member.tmpl) && !isPicture(*member.tmpl) && m.x >= g.x && m.y >= g.y &&
                m.x + m.width <= g.x + g.width && m.y + m.height <= g.y + g.height)
                SetAccessibleGroup(*group.window, *member.window);
        }
    }
}

int CTemplateDialog::ShowModal()
{
    if (!GetHandle())
        return -1;
    return wxDialog::ShowModal();
}

void CTemplateDialog::OnOK()
{
    // Played before the checks, so the click is heard even when a failed validation or transfer
    // keeps the dialog open.
    if (m_clickOnOk)
        PlayClickSound();
    if (Validate() && TransferDataFromWindow())
        EndDialog(IDC_OK);
}

void CTemplateDialog::OnCancel()
{
    EndDialog(IDC_CANCEL);
}

void CTemplateDialog::EndDialog(int code)
{
    // EndModal is only valid during a modal run. Without one the code is stored by hand, so
    // GetReturnCode still answers.
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

void CTemplateDialog::OnOkButton(wxCommandEvent&)
{
    // Going through the virtual method lets a derived dialog change what OK does without handling
    // the button itself.
    OnOK();
}

void CTemplateDialog::OnCancelButton(wxCommandEvent&)
{
    OnCancel();
}

void CTemplateDialog::OnCharHook(wxKeyEvent& event)
{
    // Left to itself wx would turn Esc into a click on the OK button.
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
        // Returning without Skip consumes the key, so the dialog's built-in Esc handling does not
        // run as well.
        RunEscapeCancel(*this, [this] { OnCancel(); });
        return;
    }
    if (PressDefaultButtonOnEnter(*this, event))
        return;
    // Passes the key on; without this the focused control would never see what is typed.
    event.Skip();
}

void CTemplateDialog::OnCloseWindow(wxCloseEvent& event)
{
    // The close box and Alt+F4 are the cancel path; the window itself stays
    // until the modal run ends, so the close is vetoed.
    if (event.CanVeto())
        event.Veto();
    // Also runs for a close that cannot be vetoed, so a modal run still ends with the cancel code.
    OnCancel();
}

void CTemplateDialog::OnInitDialogEvent(wxInitDialogEvent&)
{
    // This handler replaces the one in wxWidgets that fills the controls, so the transfer has to
    // be made here.
    TransferDataToWindow();
    // GTK gives the first focus to whatever it likes (the text box in the
    // viewer); the dialog manager gives it to the first tab stop.
    if (m_firstTabStop != 0) {
        // Deferred so that it comes after the toolkit's own choice of focus. The control is looked
        // up by id at that point, and one that is gone by then is skipped.
        CallAfter([this] {
            if (wxWindow* first = FindWindow(m_firstTabStop))
                first->SetFocus();
        });
    }
}
