// The dialog templates: what each dialog is made of, as
// data. Every dialog builds itself from its template, so the rectangles,
// captions, styles and tab order live here and nowhere else.
#pragma once

#include <span>
#include <string_view>

// Control classes, as the dialog manager knows them.
enum class ControlClass {
    Button,    // push button, check box or group box, chosen by the style
    Edit,
    Static,    // text, bitmap or icon, chosen by the style
    TreeView,
};

// Styles: what the dialogs read from their templates. A push button is a
// button with neither check-box nor group-box style.
enum : unsigned {
    kStyleDisabled = 1u << 0,
    kStyleTabStop = 1u << 1,

    kButtonDefPush = 1u << 9,
    kButtonAutoCheckBox = 1u << 10,
    kButtonGroupBox = 1u << 11,

    kStaticCenter = 1u << 13,
    kStaticBitmap = 1u << 14,
    kStaticIcon = 1u << 15,
    kStaticNotify = 1u << 16,     // reports clicks
    kStaticSunken = 1u << 17,

    kEditUpperCase = 1u << 20,
    kEditAutoHScroll = 1u << 21,
    kEditMultiline = 1u << 22,
    kEditReadOnly = 1u << 23,

    kTreeHasButtons = 1u << 24,
    kTreeHasLines = 1u << 25,
    kTreeLinesAtRoot = 1u << 26,
};

// Dialog styles.
enum : unsigned {
    kDialogCaption = 1u << 0,
    kDialogSysMenu = 1u << 1,
    kDialogMinimizeBox = 1u << 2,
};

// A rectangle in dialog units: x, y, width, height.
struct DialogRect {
    int x;
    int y;
    int width;
    int height;
};

struct DialogControl {
    int id;                  // -1: never addressed by the code
    ControlClass cls;
    const char* text;        // caption or initial text, Windows-1252
    unsigned resource;       // bitmap or icon shown by a picture, else 0
    DialogRect rect;
    unsigned style;
};

struct DialogTemplate {
    unsigned id;
    const char* caption;
    DialogRect rect;
    const char* fontFace;
    int fontPoints;
    unsigned style;
    std::span<const DialogControl> controls;  // template order: tab order and z-order
};

// The template `id`, or nullptr when the program carries none.
const DialogTemplate* FindDialogTemplate(unsigned id);
