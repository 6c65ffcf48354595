// Every fixed number of the program in one place: resource types and
// identifiers, dialog templates, strings and control identifiers.
#pragma once

// Resource types (looked up by name together with a numeric identifier).
inline constexpr const char kResTypeText[] = "TEXT";
inline constexpr const char kResTypeWave[] = "WAVE";
inline constexpr const char kResTypeIcon[] = "ICON";
inline constexpr const char kResTypeBitmap[] = "BITMAP";

// Dialog templates.
enum : unsigned {
    IDD_ABOUTBOX = 100,
    IDD_SCRIPTDB_DIALOG = 102,
    IDD_SCRIPT_VIEW = 140,
    IDD_WHERE_IT_OCCURS = 141,   // the grid of a search's hits by episode
};

// Strings, icons, bitmaps, corpus and sound.
enum : unsigned {
    IDS_ABOUTBOX = 101,          // the window-menu entry that opens the About box
    IDR_MAINFRAME = 128,         // application icon, 32x32 and 16x16
    IDR_CORPUS = 129,            // "TEXT": the transcripts
    IDB_LOGO = 130,              // About box logo, 280x60
    IDB_SIDE = 131,              // About box side picture, 70x86
    IDB_HESTRA = 133,            // portraits, 40x40
    IDB_LIMORA = 134,
    IDB_IVELLE = 135,
    IDB_BASTRO = 136,
    IDB_KELVANE = 137,
    IDB_GORVIN = 138,
    IDR_CLICK = 139,             // "WAVE": the click sound
};

// Window-menu command that opens the About box; compared after masking with 0xFFF0.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
// Window-menu check items of the search options, in the same range and masked the same way.
inline constexpr unsigned IDM_ACROSS_LINES = 0x0020;
inline constexpr unsigned IDM_IGNORE_ACCENTS = 0x0030;

// Commands of keys and menus beyond the templates: the viewer's find keys and
// the result tree's menu. Below 0x7FFF, as wx wants, and far from the
// window-menu range 16 to 31 and wx's own identifiers.
enum : int {
    IDM_FIND_BOX = 28672,        // Ctrl+F in the viewer
    IDM_FIND_NEXT = 28673,       // F3
    IDM_FIND_PREVIOUS = 28674,   // Shift+F3
    IDM_COPY_RESULT = 28680,     // the selected item, as text
    IDM_COPY_ALL_RESULTS = 28681,
    IDM_VIEW_SCRIPT = 28682,
    IDM_WHERE_IT_OCCURS = 28683,  // the grid of every hit of the last search
};

// The viewer's find box (built in code, not from a template).
enum : int {
    IDC_FIND_TEXT = 1101,
    IDC_FIND_MATCH_CASE = 1102,
    IDC_FIND_STATUS = 1103,
    IDC_FIND_NEXT = 1104,
    IDC_FIND_PREVIOUS = 1105,
};

// The Where It Occurs window: its summary line and the grid.
enum : int {
    IDC_WHERE_SUMMARY = 1201,
    IDC_WHERE_GRID = 1202,
};

// Controls. 1 is the OK button of every dialog ("E&xit" in the main dialog).
enum : int {
    IDC_STATIC = -1,
    IDC_OK = 1,
    IDC_CANCEL = 2,
    IDC_GORVIN = 1001,
    IDC_HESTRA = 1002,
    IDC_KELVANE = 1003,
    IDC_LIMORA = 1004,
    IDC_BASTRO = 1005,
    IDC_IVELLE = 1006,
    IDC_OTHER = 1007,
    IDC_OTHER_NAME = 1008,
    IDC_PHRASE1 = 1009,
    IDC_PHRASE2_CHECK = 1010,
    IDC_PHRASE2 = 1011,
    IDC_PHRASE3_CHECK = 1012,
    IDC_SEARCH = 1013,
    IDC_PHRASE3 = 1014,
    IDC_RESULT_TREE = 1015,
    IDC_ABOUT = 1016,
    IDC_GORVIN_PORTRAIT = 1018,
    IDC_KELVANE_PORTRAIT = 1019,
    IDC_BASTRO_PORTRAIT = 1020,
    IDC_HESTRA_PORTRAIT = 1021,
    IDC_LIMORA_PORTRAIT = 1022,
    IDC_IVELLE_PORTRAIT = 1023,
    IDC_UPDATE = 1024,
    IDC_VIEW_SCRIPT = 1025,      // main dialog: the View Script button
    IDC_SCRIPT_TEXT = 1025,      // script viewer: the text box (its own numbering)
};
