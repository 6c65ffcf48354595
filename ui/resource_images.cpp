/*
 * Finds an image resource's bytes by type and id and decodes them from memory; a failed lookup
 * gives an empty object.
 */
#include "resource_images.h"

#include "resource_ids.h"
#include "resources.h"

#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/mstream.h>

namespace {

// Without an ICO handler, wx shows a modal "no handler" box instead of failing.
void EnsureIcoHandler()
{
    // wxImage owns the added handler; the lookup keeps later calls from adding another.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
        wxImage::AddHandler(new wxICOHandler);
}

} // namespace

wxBitmap LoadBitmapResource(unsigned id)
{
    const auto bytes = FindResource(kResTypeBitmap, id);
    if (!bytes)
        return wxBitmap();
    // The stream reads the bytes in place, so `bytes` must outlive it.
    wxMemoryInputStream stream(bytes->data(), bytes->size());
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_BMP))
        return wxBitmap();
    return wxBitmap(image);
}

wxIconBundle LoadIconResource(unsigned id)
{
    const auto bytes = FindResource(kResTypeIcon, id);
    if (!bytes)
        return wxIconBundle();
    EnsureIcoHandler();
    wxMemoryInputStream stream(bytes->data(), bytes->size());
    return wxIconBundle(stream, wxBITMAP_TYPE_ICO);
}
