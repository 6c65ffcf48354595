// The image resources (res/resources.h) decoded for wx.
#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

// The bitmap resource `id` (a BMP image), or an invalid bitmap.
wxBitmap LoadBitmapResource(unsigned id);
// The icon resource `id` with all its sizes, or an empty bundle.
wxIconBundle LoadIconResource(unsigned id);
