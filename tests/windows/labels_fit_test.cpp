// Every text label of the dialog templates fits its rectangle in the
// template's font, as the Windows dialog manager measures and breaks it: a
// label that needs a second line its rectangle has no room for loses its last
// words ("Word or" for "Word or Phrase:").
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_templates.h"
#include "resource_ids.h"

namespace {

INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

std::wstring Wide(const char* text, UINT codePage)
{
    const int size = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text, -1, wide.data(), size);
    wide.pop_back();
    return wide;
}

// A hidden dialog with the template's size and font and nothing in it.
HWND EmptyDialog(const DialogTemplate& dialog)
{
    std::vector<WORD> t(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    auto* head = reinterpret_cast<DLGTEMPLATE*>(t.data());
    head->style = DS_SETFONT | WS_POPUP | WS_CAPTION;
    head->cx = static_cast<short>(dialog.rect.width);
    head->cy = static_cast<short>(dialog.rect.height);
    t.insert(t.end(), {0, 0, 0, static_cast<WORD>(dialog.fontPoints)});
    for (const wchar_t c : Wide(dialog.fontFace, CP_UTF8))
        t.push_back(static_cast<WORD>(c));
    t.push_back(0);
    t.resize(t.size() + 2, 0);
    return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<DLGTEMPLATE*>(t.data()), nullptr,
                                      NoDialogProc, 0);
}

TEST(TemplateLabels, EachFitsItsRectangleInTheDialogFont)
{
    for (const unsigned id : {IDD_SCRIPTDB_DIALOG, IDD_ABOUTBOX, IDD_SCRIPT_VIEW}) {
        const DialogTemplate* dialog = FindDialogTemplate(id);
        ASSERT_NE(dialog, nullptr) << id;
        HWND window = EmptyDialog(*dialog);
        ASSERT_NE(window, nullptr) << GetLastError();
        HDC dc = GetDC(window);
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
        for (const DialogControl& control : dialog->controls) {
            if (control.cls != ControlClass::Static || (control.style & (kStaticBitmap | kStaticIcon)) ||
                *control.text == '\0')
                continue;
            SCOPED_TRACE(control.text);
            RECT room{0, 0, control.rect.width, control.rect.height};
            MapDialogRect(window, &room);
            // As a static control breaks its text: at word ends, '&' marking a mnemonic.
            const std::wstring text = Wide(control.text, 1252);
            RECT needed{0, 0, room.right, 0};
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                      DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
            EXPECT_LE(needed.right, room.right) << "template " << id;
            EXPECT_LE(needed.bottom, room.bottom) << "template " << id << ": its lines need " << needed.bottom
                                                  << " pixels of " << room.bottom;
        }
        ReleaseDC(window, dc);
        DestroyWindow(window);
    }
}

} // namespace
