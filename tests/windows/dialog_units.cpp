// Asks the Windows dialog manager itself what a dialog template's size is in
// pixels: it makes a hidden dialog from an in-memory template with the given
// font and maps the rectangle with MapDialogRect. The GUI smoke compares the
// program's dialogs with it.
//   dialog_units.exe WIDTH HEIGHT [POINTS FACE]   (dialog units; default 8 "MS Sans Serif")
// prints "PIXEL_WIDTH PIXEL_HEIGHT".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace {

INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3 && argc != 5) {
        std::fputs("usage: dialog_units WIDTH HEIGHT [POINTS FACE]\n", stderr);
        return 2;
    }
    const short width = static_cast<short>(std::wcstol(argv[1], nullptr, 10));
    const short height = static_cast<short>(std::wcstol(argv[2], nullptr, 10));
    const WORD points = argc == 5 ? static_cast<WORD>(std::wcstol(argv[3], nullptr, 10)) : 8;
    const wchar_t* face = argc == 5 ? argv[4] : L"MS Sans Serif";

    // DLGTEMPLATE, then the menu, class and title (all empty), then the font.
    std::vector<WORD> t(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* head = reinterpret_cast<DLGTEMPLATE*>(t.data());
    head->style = DS_SETFONT | WS_POPUP | WS_CAPTION;
    head->cx = width;
    head->cy = height;
    t.insert(t.end(), {0, 0, 0, points});
    for (const wchar_t* c = face; *c; ++c)
        t.push_back(static_cast<WORD>(*c));
    t.push_back(0);
    t.resize(t.size() + 2, 0);  // room for the alignment the format wants

    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(t.data()),
                                             nullptr, NoDialogProc, 0);
    if (dialog == nullptr) {
        std::fprintf(stderr, "dialog_units: no dialog (error %lu)\n", GetLastError());
        return 1;
    }
    RECT rect{0, 0, width, height};
    MapDialogRect(dialog, &rect);
    std::printf("%ld %ld\n", rect.right - rect.left, rect.bottom - rect.top);
    DestroyWindow(dialog);
    return 0;
}
