/*
 * Holds the layout of every dialog as constant tables and finds one by its number. Each control
 * array describes one dialog; Controls wraps it in a span, and kTemplates joins that span to a
 * caption, rectangle, font and dialog style. FindDialogTemplate hands out a pointer into
 * kTemplates, so a caller reaches the whole dialog, controls included, without anything being
 * copied. Row order within a control array matters, as it sets both tab order and z-order.
 */
#include "dialog_templates.h"

#include "resource_ids.h"
#include "version.h"

#include <iterator>

namespace {

// Buttons, statics, edits and trees have separate ranges in one set of style bits, so control
// styles combine by OR without clashing: bits 10 and 1 here give 0x402.
constexpr unsigned kCheck = kButtonAutoCheckBox | kStyleTabStop;
// Leaving out the check-box and group-box bits is what makes this a push button. Default buttons
// spell out kButtonDefPush | kStyleTabStop instead.
constexpr unsigned kPush = kStyleTabStop;
// Boxes that start out disabled, such as the second and third phrase, add kStyleDisabled to this.
constexpr unsigned kPhraseEdit = kStyleTabStop | kEditUpperCase | kEditAutoHScroll;
// kStaticNotify makes a portrait report clicks; the About box pictures leave it out.
constexpr unsigned kPortrait = kStaticBitmap | kStaticNotify | kStaticSunken;

// Dialog styles are numbered apart from control styles: this value is 3, which in a control's
// style would mean disabled plus tab stop.
constexpr unsigned kPopupDialog = kDialogCaption | kDialogSysMenu;

// Main search dialog.
const DialogControl kMainControls[] = {
    {IDC_GORVIN, ControlClass::Button, "&Gorvin", 0, {13, 19, 32, 10}, kCheck},
    {IDC_KELVANE, ControlClass::Button, "&Kelvane", 0, {67, 19, 44, 10}, kCheck},
    {IDC_BASTRO, ControlClass::Button, "&Bastro", 0, {121, 19, 31, 10}, kCheck},
    {IDC_HESTRA, ControlClass::Button, "&Hestra", 0, {13, 66, 39, 10}, kCheck},
    {IDC_LIMORA, ControlClass::Button, "&Limora", 0, {67, 66, 39, 10}, kCheck},
    {IDC_IVELLE, ControlClass::Button, "&Ivelle", 0, {121, 66, 41, 10}, kCheck},
    {IDC_OTHER, ControlClass::Button, "&Other:", 0, {13, 110, 35, 10}, kCheck},
    {IDC_OTHER_NAME, ControlClass::Edit, "", 0, {51, 108, 113, 14}, kStyleDisabled | kPhraseEdit},
    {IDC_PHRASE1, ControlClass::Edit, "", 0, {181, 28, 150, 14}, kPhraseEdit},
    {IDC_PHRASE2_CHECK, ControlClass::Button, "A&nd", 0, {181, 46, 29, 10}, kCheck},
    {IDC_PHRASE2, ControlClass::Edit, "", 0, {181, 58, 150, 14}, kStyleDisabled | kPhraseEdit},
    {IDC_PHRASE3_CHECK, ControlClass::Button, "An&d", 0, {181, 79, 29, 10}, kCheck},
    {IDC_PHRASE3, ControlClass::Edit, "", 0, {181, 92, 150, 14}, kStyleDisabled | kPhraseEdit},
    {IDC_RESULT_TREE, ControlClass::TreeView, "Tree1", 0, {13, 139, 321, 63},
     kStyleTabStop | kTreeHasButtons | kTreeHasLines | kTreeLinesAtRoot},
    {IDC_ABOUT, ControlClass::Button, "&About...", 0, {7, 210, 50, 14}, kPush},
    {IDC_SEARCH, ControlClass::Button, "&Search", 0, {234, 210, 50, 14}, kButtonDefPush | kStyleTabStop},
    {IDC_OK, ControlClass::Button, "E&xit", 0, {290, 210, 50, 14}, kPush},
    {IDC_STATIC, ControlClass::Button, "Scene contains character:", 0, {7, 7, 162, 121}, kButtonGroupBox},
    {IDC_STATIC, ControlClass::Button, "Scene contains word or phrase:", 0, {174, 7, 166, 121}, kButtonGroupBox},
    {IDC_STATIC, ControlClass::Button, "Results:", 0, {7, 129, 333, 77}, kButtonGroupBox},
    // Two units wider than MS Sans Serif needs (77 of the 78 pixels that 52
    // units give at 96 dpi): where another font stands in for it, as DejaVu
    // Sans does under Wine (93 pixels of 91), the text broke after "or".
    {IDC_STATIC, ControlClass::Static, "Word or Phrase:", 0, {181, 18, 54, 8}, 0},
    {IDC_GORVIN_PORTRAIT, ControlClass::Static, "", IDB_GORVIN, {13, 31, 32, 30}, kPortrait},
    {IDC_KELVANE_PORTRAIT, ControlClass::Static, "", IDB_KELVANE, {67, 31, 32, 30}, kPortrait},
    {IDC_BASTRO_PORTRAIT, ControlClass::Static, "", IDB_BASTRO, {121, 31, 32, 30}, kPortrait},
    {IDC_HESTRA_PORTRAIT, ControlClass::Static, "", IDB_HESTRA, {13, 76, 32, 30}, kPortrait},
    {IDC_LIMORA_PORTRAIT, ControlClass::Static, "", IDB_LIMORA, {67, 76, 32, 30}, kPortrait},
    {IDC_IVELLE_PORTRAIT, ControlClass::Static, "", IDB_IVELLE, {121, 76, 32, 30}, kPortrait},
    {IDC_UPDATE, ControlClass::Button, "&Update?", 0, {62, 210, 50, 14}, kPush},
    {IDC_VIEW_SCRIPT, ControlClass::Button, "&View Script", 0, {151, 210, 50, 14}, kStyleDisabled | kPush},
};

// Which seasons the built-in transcripts cover, for the About box.
#define TARVONI_CORPUS_COVERAGE "Seasons 1 to 6"

// About box.
const DialogControl kAboutControls[] = {
    {IDC_OK, ControlClass::Button, "&Great", 0, {180, 120, 52, 14}, kButtonDefPush | kStyleTabStop},
    {IDC_STATIC, ControlClass::Static, "", IDB_LOGO, {40, 7, 192, 42}, kStaticBitmap | kStaticSunken},
    {IDC_STATIC, ControlClass::Static, "", IDB_SIDE, {180, 56, 52, 58},
     kStaticBitmap | kStaticSunken},
    {IDC_STATIC, ControlClass::Static,
     TARVONI_BARE_NAME " " TARVONI_VERSION_SHORT " (" TARVONI_CORPUS_COVERAGE "):\n"
     "Copyright \xA9 " TARVONI_RELEASE_YEAR " " TARVONI_COMPANY "\n"
     "Written by " TARVONI_AUTHOR ", " TARVONI_AUTHOR_CONTACT,
     0, {7, 56, 167, 31}, kStaticCenter | kStaticSunken},
    {IDC_STATIC, ControlClass::Static,
     "Get it from " TARVONI_WEB_ADDRESS "\n"
     "Free to copy and change (MIT licence).",
     0, {7, 96, 167, 38}, kStaticCenter | kStaticSunken},
    {IDC_STATIC, ControlClass::Static, "", IDR_MAINFRAME, {7, 15, 20, 20}, kStaticIcon | kStaticSunken},
};

// Script viewer. Its text box reuses the number 1025 in its own numbering.
const DialogControl kScriptViewControls[] = {
    {IDC_OK, ControlClass::Button, "&Great", 0, {348, 164, 50, 14}, kButtonDefPush | kStyleTabStop},
    {IDC_SCRIPT_TEXT, ControlClass::Edit, "", 0, {7, 7, 391, 153},
     kEditMultiline | kEditAutoHScroll | kEditReadOnly | kStyleTabStop},
};

// Takes the row count from the array's type, so a row can be added without updating a number:
// kScriptViewControls gives a span of 2. The span refers to the array itself, which must outlive
// it; the arrays here last as long as the program.
template <std::size_t N>
constexpr std::span<const DialogControl> Controls(const DialogControl (&controls)[N])
{
    return std::span<const DialogControl>(controls, N);
}

// Where It Occurs: the grid's rectangle is the placeholder's, 120 cells of
// 14 units in six rows of 20 and a column for each row's count.
const DialogControl kWhereItOccursControls[] = {
    {IDC_WHERE_SUMMARY, ControlClass::Static, "", 0, {7, 7, 391, 10}, 0},
    {IDC_WHERE_GRID, ControlClass::Static, "", 0, {7, 20, 391, 118}, kStyleTabStop},
    {IDC_OK, ControlClass::Button, "&Close", 0, {348, 142, 50, 14}, kButtonDefPush | kStyleTabStop},
};

// Ids must differ, since a lookup stops at the first match. Control rectangles lie inside the
// dialog's, so change them together: the main dialog's Exit button ends at 290 + 50 = 340 and 210
// + 14 = 224, 7 units short of 347 and 231.
const DialogTemplate kTemplates[] = {
    {IDD_SCRIPTDB_DIALOG, kProductName, {0, 0, 347, 231}, "MS Sans Serif", 8,
     kDialogCaption | kDialogSysMenu | kDialogMinimizeBox,
     Controls(kMainControls)},
    {IDD_ABOUTBOX, "About the " TARVONI_BARE_NAME, {0, 0, 239, 141}, "MS Sans Serif", 8, kPopupDialog,
     Controls(kAboutControls)},
    {IDD_SCRIPT_VIEW, "Script", {0, 0, 405, 185}, "MS Sans Serif", 8, kPopupDialog,
     Controls(kScriptViewControls)},
    {IDD_WHERE_IT_OCCURS, "Where It Occurs", {0, 0, 405, 163}, "MS Sans Serif", 8, kPopupDialog,
     Controls(kWhereItOccursControls)},
};

} // namespace

// Searches kTemplates row by row: 140 is found third, after 102 and 100. The result points into
// that table, so it stays valid while the program runs and is not the caller's to free.
const DialogTemplate* FindDialogTemplate(unsigned id)
{
    // The loop variable must be a reference, or the address returned would be that of a copy that
    // is gone after the loop.
    for (const DialogTemplate& t : kTemplates) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}
