#include "dialog_templates.h"

#include "resource_ids.h"
#include "version.h"

#include <iterator>

namespace {

constexpr unsigned kCheck = kButtonAutoCheckBox | kStyleTabStop;
constexpr unsigned kPush = kButtonPush | kStyleTabStop;
constexpr unsigned kPhraseEdit = kStyleBorder | kStyleTabStop | kEditUpperCase | kEditAutoHScroll;
constexpr unsigned kPortrait = kStaticBitmap | kStaticNotify | kStaticSunken | kStyleBorder;
constexpr unsigned kAboutEdges = kExClientEdge | kExStaticEdge;

constexpr unsigned kPopupDialog = kDialogCaption | kDialogSysMenu | kDialogModalFrame;

// Main search dialog.
const DialogControl kMainControls[] = {
    {IDC_GORVIN, ControlClass::Button, "&Gorvin", 0, {13, 19, 32, 10}, kCheck, 0},
    {IDC_KELVANE, ControlClass::Button, "&Kelvane", 0, {67, 19, 44, 10}, kCheck, 0},
    {IDC_BASTRO, ControlClass::Button, "&Bastro", 0, {121, 19, 31, 10}, kCheck, 0},
    {IDC_HESTRA, ControlClass::Button, "&Hestra", 0, {13, 66, 39, 10}, kCheck, 0},
    {IDC_LIMORA, ControlClass::Button, "&Limora", 0, {67, 66, 39, 10}, kCheck, 0},
    {IDC_IVELLE, ControlClass::Button, "&Ivelle", 0, {121, 66, 41, 10}, kCheck, 0},
    {IDC_OTHER, ControlClass::Button, "&Other:", 0, {13, 110, 35, 10}, kCheck, 0},
    {IDC_OTHER_NAME, ControlClass::Edit, "", 0, {51, 108, 113, 14}, kStyleDisabled | kPhraseEdit, 0},
    {IDC_PHRASE1, ControlClass::Edit, "", 0, {181, 28, 150, 14}, kPhraseEdit, 0},
    {IDC_PHRASE2_CHECK, ControlClass::Button, "A&nd", 0, {181, 46, 29, 10}, kCheck, 0},
    {IDC_PHRASE2, ControlClass::Edit, "", 0, {181, 58, 150, 14}, kStyleDisabled | kPhraseEdit, 0},
    {IDC_PHRASE3_CHECK, ControlClass::Button, "An&d", 0, {181, 79, 29, 10}, kCheck, 0},
    {IDC_PHRASE3, ControlClass::Edit, "", 0, {181, 92, 150, 14}, kStyleDisabled | kPhraseEdit, 0},
    {IDC_RESULT_TREE, ControlClass::TreeView, "Tree1", 0, {13, 139, 321, 63},
     kStyleBorder | kStyleTabStop | kTreeHasButtons | kTreeHasLines | kTreeLinesAtRoot | kTreeDisableDragDrop,
     kExClientEdge},
    {IDC_ABOUT, ControlClass::Button, "&About...", 0, {7, 210, 50, 14}, kPush, 0},
    {IDC_SEARCH, ControlClass::Button, "&Search", 0, {234, 210, 50, 14}, kButtonDefPush | kStyleTabStop, 0},
    {IDC_OK, ControlClass::Button, "E&xit", 0, {290, 210, 50, 14}, kPush, 0},
    {IDC_STATIC, ControlClass::Button, "Scene contains character:", 0, {7, 7, 162, 121}, kButtonGroupBox, 0},
    {IDC_STATIC, ControlClass::Button, "Scene contains word or phrase:", 0, {174, 7, 166, 121}, kButtonGroupBox, 0},
    {IDC_STATIC, ControlClass::Button, "Results:", 0, {7, 129, 333, 77}, kButtonGroupBox, 0},
    {IDC_STATIC, ControlClass::Static, "Word or Phrase:", 0, {181, 18, 52, 8}, kStaticLeft | kStyleGroup, 0},
    {IDC_GORVIN_PORTRAIT, ControlClass::Static, "", IDB_GORVIN, {13, 31, 32, 30}, kPortrait, kExClientEdge},
    {IDC_KELVANE_PORTRAIT, ControlClass::Static, "", IDB_KELVANE, {67, 31, 32, 30}, kPortrait, kExClientEdge},
    {IDC_BASTRO_PORTRAIT, ControlClass::Static, "", IDB_BASTRO, {121, 31, 32, 30}, kPortrait, kExClientEdge},
    {IDC_HESTRA_PORTRAIT, ControlClass::Static, "", IDB_HESTRA, {13, 76, 32, 30}, kPortrait, kExClientEdge},
    {IDC_LIMORA_PORTRAIT, ControlClass::Static, "", IDB_LIMORA, {67, 76, 32, 30}, kPortrait, kExClientEdge},
    {IDC_IVELLE_PORTRAIT, ControlClass::Static, "", IDB_IVELLE, {121, 76, 32, 30}, kPortrait, kExClientEdge},
    {IDC_UPDATE, ControlClass::Button, "&Update?", 0, {62, 210, 50, 14}, kPush, 0},
    {IDC_VIEW_SCRIPT, ControlClass::Button, "&View Script", 0, {151, 210, 50, 14}, kStyleDisabled | kPush, 0},
};

// Which seasons the built-in transcripts cover, for the About box.
#define TARVONI_CORPUS_COVERAGE "Seasons 1 to 6"

// About box.
const DialogControl kAboutControls[] = {
    {IDC_OK, ControlClass::Button, "&Great", 0, {180, 120, 52, 14}, kButtonDefPush | kStyleGroup | kStyleTabStop, 0},
    {IDC_STATIC, ControlClass::Static, "", IDB_LOGO, {40, 7, 192, 42}, kStaticBitmap | kStaticSunken | kStyleBorder,
     kAboutEdges},
    {IDC_STATIC, ControlClass::Static, "", IDB_SIDE, {180, 56, 52, 58},
     kStaticBitmap | kStaticRealSizeImage | kStaticSunken | kStyleBorder, kAboutEdges},
    {IDC_STATIC, ControlClass::Static,
     "Tarvoni Database " TARVONI_VERSION_SHORT " (" TARVONI_CORPUS_COVERAGE "):\n"
     "Copyright \xA9 " TARVONI_RELEASE_YEAR " " TARVONI_COMPANY "\n"
     "Written by " TARVONI_AUTHOR ", " TARVONI_AUTHOR_CONTACT,
     0, {7, 56, 167, 31}, kStaticCenter | kStaticSunken | kStyleBorder | kStyleGroup, kAboutEdges},
    {IDC_STATIC, ControlClass::Static,
     "Get it from " TARVONI_WEB_ADDRESS "\n"
     "Free to copy and give away; never for money.",
     0, {7, 96, 167, 38}, kStaticCenter | kStaticSunken | kStyleBorder | kStyleGroup, kAboutEdges},
    {IDC_STATIC, ControlClass::Static, "", IDR_MAINFRAME, {7, 15, 20, 20}, kStaticIcon | kStaticSunken | kStyleBorder,
     kAboutEdges},
};

// Script viewer. Its text box reuses the number 1025 in its own numbering.
const DialogControl kScriptViewControls[] = {
    {IDC_OK, ControlClass::Button, "&Great", 0, {348, 164, 50, 14}, kButtonDefPush | kStyleTabStop, 0},
    {IDC_SCRIPT_TEXT, ControlClass::Edit, "", 0, {7, 7, 391, 153},
     kEditMultiline | kEditAutoHScroll | kEditReadOnly | kStyleVScroll | kStyleBorder | kStyleTabStop, kAboutEdges},
};

template <std::size_t N>
constexpr std::span<const DialogControl> Controls(const DialogControl (&controls)[N])
{
    return std::span<const DialogControl>(controls, N);
}

const DialogTemplate kTemplates[] = {
    {IDD_SCRIPTDB_DIALOG, "The Tarvoni Database", {0, 0, 347, 231}, "MS Sans Serif", 8,
     kDialogVisible | kDialogCaption | kDialogSysMenu | kDialogMinimizeBox | kDialogModalFrame, kExAppWindow,
     Controls(kMainControls)},
    {IDD_ABOUTBOX, "About the Tarvoni Database", {0, 0, 239, 141}, "MS Sans Serif", 8, kPopupDialog, 0,
     Controls(kAboutControls)},
    {IDD_SCRIPT_VIEW, "Script", {0, 0, 405, 185}, "MS Sans Serif", 8, kPopupDialog, 0,
     Controls(kScriptViewControls)},
};

struct StringEntry {
    unsigned id;
    std::string_view text;
};

const StringEntry kStrings[] = {
    {IDS_ABOUTBOX, "&About The Tarvoni Database..."},
};

} // namespace

const DialogTemplate* FindDialogTemplate(unsigned id)
{
    for (const DialogTemplate& t : kTemplates) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

std::string_view LoadStringResource(unsigned id)
{
    for (const StringEntry& s : kStrings) {
        if (s.id == id)
            return s.text;
    }
    return {};
}
