// The About box, the script viewer and the upper-case edit boxes.
#include "gui_test_support.h"

#include "about_dialog.h"
#include "cp1252.h"
#include "dialog_templates.h"
#include "picture_static.h"
#include "resource_ids.h"
#include "script_db_dlg.h"
#include "script_view_dlg.h"
#include "upper_case_edit.h"
#include "version_block.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <stdexcept>

namespace {

std::vector<std::string> Lines(const wxString& text)
{
    std::vector<std::string> lines;
    wxStringTokenizer t(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (t.HasMoreTokens())
        lines.push_back(Utf8(t.GetNextToken()));
    return lines;
}

// The pictures and text blocks of a dialog, in template order.
std::vector<CPictureStatic*> Statics(wxWindow& dialog)
{
    std::vector<CPictureStatic*> statics;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* s = dynamic_cast<CPictureStatic*>(child))
            statics.push_back(s);
    return statics;
}

class DialogsTest : public testing::Test {
protected:
    DialogsTest() { m_parent.Show(); }
    CScriptDbDlg m_parent;
};

TEST_F(DialogsTest, AboutBoxContent)
{
    for (int showing = 0; showing < 2; ++showing) {
        CAboutDialog about(&m_parent);
        EXPECT_EQ(Utf8(about.GetTitle()), "About the Tarvoni Database");
        auto* great = about.Control<wxButton>(IDC_OK);
        ASSERT_NE(great, nullptr);
        EXPECT_EQ(Utf8(great->GetLabel()), "&Great");
        EXPECT_EQ(about.GetDefaultItem(), great);
        const auto statics = Statics(about);
        ASSERT_EQ(statics.size(), 5u);
        EXPECT_EQ(statics[0]->GetPicture().GetSize(), wxSize(280, 60));
        EXPECT_EQ(statics[1]->GetPicture().GetSize(), wxSize(70, 86));
        EXPECT_EQ(statics[4]->GetPicture().GetSize(), wxSize(32, 32));
        const auto a = Lines(statics[2]->GetText());
        ASSERT_EQ(a.size(), 3u);
        EXPECT_EQ(a[0].rfind("Tarvoni Database v1.05 (", 0), 0u) << a[0];
        EXPECT_EQ(a[0].substr(a[0].size() - 2), "):") << a[0];
        EXPECT_NE(a[1].find("2026"), std::string::npos) << a[1];
        EXPECT_NE(a[2].find("@"), std::string::npos) << a[2];
        const auto b = Lines(statics[3]->GetText());
        ASSERT_EQ(b.size(), 2u);
        EXPECT_NE(b[0].find("http://tarvoni-database.example.org/"), std::string::npos) << b[0];
        // The texts fit their blocks.
        for (CPictureStatic* block : {statics[2], statics[3]}) {
            wxClientDC dc(block);
            dc.SetFont(block->GetFont());
            for (const auto& line : Lines(block->GetText()))
                EXPECT_LE(dc.GetTextExtent(wxString::FromUTF8(line)).x, block->GetClientSize().x - 4) << line;
        }
    }
}

TEST_F(DialogsTest, AboutAndViewerClosePaths)
{
    struct Case {
        const char* name;
        std::function<void(wxDialog&)> close;
        int result;
    };
    const Case cases[] = {
        {"Great", [](wxDialog& d) { ClickButton(d, IDC_OK); }, IDC_OK},
        {"Enter on the default button",
         [](wxDialog& d) {
             wxCommandEvent click(wxEVT_BUTTON, d.GetDefaultItem()->GetId());
             d.GetDefaultItem()->ProcessWindowEvent(click);
         },
         IDC_OK},
        {"Esc", [](wxDialog& d) { PressEscape(d); }, IDC_CANCEL},
        {"close box", [](wxDialog& d) { d.Close(); }, IDC_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAboutDialog about(&m_parent);
        EXPECT_EQ(RunModal(about, [&] { c.close(about); }), c.result);
        CScriptViewDlg viewer("Line one\r\nLine two", &m_parent);
        EXPECT_EQ(RunModal(viewer, [&] { c.close(viewer); }), c.result);
        EXPECT_EQ(Utf8(viewer.GetScript()), "Line one\r\nLine two");
    }
}

TEST_F(DialogsTest, ViewerOpensOnTheFirstLineWithTheFocusOnGreat)
{
    std::string script;
    for (int i = 0; i < 200; ++i)
        script += "LINE " + std::to_string(i) + ": " + std::string(300, 'x') + " caf\xE9 \x93quoted\x94\r\n";
    CScriptViewDlg viewer(script, &m_parent);
    EXPECT_EQ(Utf8(viewer.GetTitle()), "Script");
    auto* text = viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->HasFlag(wxTE_DONTWRAP)) << "long lines scroll sideways";
    EXPECT_TRUE(text->HasFlag(wxTE_MULTILINE));
    const int result = RunModal(viewer, [&] {
        // The window's own focus widget: the X focus may be elsewhere without a window manager.
        EXPECT_TRUE(YieldUntil([&] {
            return gtk_window_get_focus(GTK_WINDOW(viewer.GetHandle())) == viewer.Control<wxWindow>(IDC_OK)->GetHandle();
        }));
        long from = -1, to = -1;
        text->GetSelection(&from, &to);
        EXPECT_EQ(from, to) << "no selection";
        EXPECT_EQ(text->GetInsertionPoint(), 0);
        EXPECT_FALSE(text->IsEditable());
        EXPECT_EQ(Utf8(text->GetValue()), Cp1252ToUtf8(script));
        EXPECT_EQ(Utf8(text->GetLineText(0)).substr(0, 8), "LINE 0: ");
        ClickButton(viewer, IDC_OK);
    });
    EXPECT_EQ(result, IDC_OK);
}

TEST(ViewerTest, EmptyScriptOpensAnEmptyBox)
{
    CScriptViewDlg viewer("", nullptr);
    EXPECT_EQ(RunModal(viewer, [&] {
                  EXPECT_TRUE(viewer.Control<wxTextCtrl>(IDC_SCRIPT_TEXT)->IsEmpty());
                  PressEscape(viewer);
              }),
              IDC_CANCEL);
}

// ---- Upper-case edit boxes -----------------------------------------------------

TEST(UpperCaseEditTest, NormalizeUsesTheCorpusMapping)
{
    const struct {
        const char* in;
        const char* out;
    } kCases[] = {
        {"abc xyz", "ABC XYZ"},
        {"café déjà", "CAFÉ DÉJÀ"},
        {"µß", "µß"},              // no capital in Windows-1252: stays
        {"ÿšœž", "ŸŠŒŽ"},          // capitals in 0x80-0x9F
        {"€ „quotes“", "€ „QUOTES“"},
        {"aΩbЖc😀", "ABC"},        // Windows-1252 cannot hold them
        {"first\r\nsecond", "FIRST"},
        {"tab\there", "TAB\tHERE"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Utf8(CUpperCaseEdit::Normalize(wxString::FromUTF8(c.in))), c.out) << c.in;
}

class EditTest : public DialogsTest {
protected:
    CUpperCaseEdit& Phrase() { return *m_parent.Control<CUpperCaseEdit>(IDC_PHRASE1); }
};

TEST_F(EditTest, TypedCharactersBecomeCapitalsWithTheCaretAfterThem)
{
    auto& edit = Phrase();
    TypeChars(edit, "aéßµΩz");
    EXPECT_EQ(Utf8(edit.GetValue()), "AÉßµZ");
    EXPECT_EQ(edit.GetInsertionPoint(), 5);
    // In the middle, and over a selection.
    edit.SetInsertionPoint(1);
    TypeChars(edit, "x");
    EXPECT_EQ(Utf8(edit.GetValue()), "AXÉßµZ");
    EXPECT_EQ(edit.GetInsertionPoint(), 2);
    edit.SetSelection(1, 4);
    TypeChars(edit, "y");
    EXPECT_EQ(Utf8(edit.GetValue()), "AYµZ");
    EXPECT_EQ(edit.GetInsertionPoint(), 2);
    EXPECT_EQ(edit.GetCp1252Value(), "AY\xB5Z");
}

TEST_F(EditTest, PastedTextIsNormalized)
{
    auto& edit = Phrase();
    edit.ChangeValue("XY");
    edit.SetInsertionPoint(1);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("aΩbé\r\nnext line")));
    wxTheClipboard->Close();
    edit.Paste();
    EXPECT_TRUE(YieldUntil([&] { return Utf8(edit.GetValue()) == "XABÉY"; })) << Utf8(edit.GetValue());
    EXPECT_EQ(edit.GetInsertionPoint(), 4);
}

TEST_F(EditTest, TextThatArrivesAnotherWayIsNormalizedToo)
{
    auto& edit = Phrase();
    edit.ChangeValue("AB");
    edit.SetInsertionPoint(2);
    edit.WriteText(wxString::FromUTF8("cΩd"));  // as a drop or an input method would
    EXPECT_TRUE(YieldUntil([&] { return Utf8(edit.GetValue()) == "ABCD"; })) << Utf8(edit.GetValue());
    EXPECT_EQ(edit.GetInsertionPoint(), 4);
}

} // namespace

namespace {

TEST(VersionBlockTest, FieldsFollowTheProjectVersion)
{
    const struct {
        const char* key;
        const char* value;
    } kStrings[] = {
        {"FileDescription", "Tarvoni Database Application"},
        {"FileVersion", "1, 0, 5, 0"},
        {"InternalName", "TarvoniDB"},
        {"LegalTrademarks", "none"},
        {"PrivateBuild", "1.0.5"},
        {"ProductName", "TarvoniDB Application"},
        {"ProductVersion", "1, 0, 5, 0"},
        {"SpecialBuild", "1.0.5"},
    };
    for (const auto& s : kStrings) {
        const char* value = VersionBlockString(s.key);
        ASSERT_NE(value, nullptr) << s.key;
        EXPECT_STREQ(value, s.value) << s.key;
    }
    for (const char* key : {"Comments", "CompanyName", "LegalCopyright"})
        EXPECT_NE(VersionBlockString(key), nullptr) << key;
    const VersionBlock& block = GetVersionBlock();
    EXPECT_EQ(std::vector<unsigned>(block.fileVersion, block.fileVersion + 4), (std::vector<unsigned>{1, 0, 5, 0}));
    EXPECT_EQ(std::vector<unsigned>(block.productVersion, block.productVersion + 4),
              (std::vector<unsigned>{1, 0, 5, 0}));
    EXPECT_TRUE(block.privateBuild && block.specialBuild);
    EXPECT_EQ(block.language, 0x0409u);
    EXPECT_EQ(block.codePage, 1200u);
    EXPECT_EQ(Utf8(wxTheApp->GetAppDisplayName()), "TarvoniDB Application");
}

} // namespace

namespace {

TEST(TemplateDialogTest, MissingTemplateFailsAtOnce)
{
    CTemplateDialog missing(999, nullptr);
    EXPECT_EQ(missing.ShowModal(), -1);  // the guard would fail a shown dialog
}

// Programming errors in a template are caught where they happen, naming the
// template and the control, instead of leaving a null control for later.
TEST(TemplateDialogTest, UnknownControlClassIsReportedWithTemplateAndControl)
{
    const DialogControl controls[] = {
        {IDC_OK, ControlClass::Button, "&Great", 0, {10, 10, 50, 14}, kButtonDefPush | kStyleTabStop},
        {1077, static_cast<ControlClass>(42), "", 0, {10, 30, 50, 14}, 0},
    };
    const DialogTemplate tmpl{777, "Broken", {0, 0, 100, 60}, "MS Sans Serif", 8, kDialogCaption, controls};
    try {
        CTemplateDialog dialog(tmpl, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "dialog template 777: control 1077 has the unknown control class 42");
    }
}

TEST(TemplateDialogTest, MissingControlIsReportedWithTemplateAndControl)
{
    CTemplateDialog about(IDD_ABOUTBOX, nullptr);
    EXPECT_NE(about.RequiredControl<wxButton>(IDC_OK), nullptr);
    const struct {
        int id;
        const char* what;
    } cases[] = {
        {IDC_SEARCH, "dialog template 100 has no control 1013 of the class the dialog needs"},
        {IDC_CANCEL, "dialog template 100 has no control 2 of the class the dialog needs"},
    };
    for (const auto& c : cases) {
        try {
            about.RequiredControl<wxButton>(c.id);
            ADD_FAILURE() << "no exception for " << c.id;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.what);
        }
    }
    // A control of another class than the code needs counts as missing.
    EXPECT_THROW(about.RequiredControl<wxTextCtrl>(IDC_OK), std::logic_error);
}

TEST(TemplateDialogTest, DialogsShowWithoutGtkWarnings)
{
    CScriptDbDlg main;
    main.Show();
    CAboutDialog about(&main);
    about.Show();
    CScriptViewDlg viewer("One line\r\nAnother line", &main);
    viewer.Show();
    YieldUntil([] { return false; }, 0.3);
    const auto warnings = GtkWarnings();
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

} // namespace
