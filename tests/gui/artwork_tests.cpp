// The pictures the dialogs show, as wx decodes them from the resources.
#include "resource_ids.h"
#include "resources.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <vector>

namespace {

// A failed lookup returns a default wxImage, whose IsOk() is false, so callers need one check for
// both a missing resource and a picture that cannot be decoded. An index of -1 leaves the choice
// among several images to the handler.
wxImage Decode(const char* type, unsigned id, wxBitmapType format, int index = -1)
{
    const auto bytes = FindResource(type, id);
    if (!bytes)
        return wxImage();
    // The stream reads the bytes in place and does not copy them, so they have to stay alive until
    // the image is decoded.
    wxMemoryInputStream in(bytes->data(), bytes->size());
    return wxImage(in, format, index);
}

TEST(Artwork, BitmapsAre24BitPicturesOfTheirSize)
{
    const struct {
        unsigned id;
        int width, height;
    } bitmaps[] = {
        {IDB_LOGO, 280, 60},    {IDB_SIDE, 70, 86},     {IDB_HESTRA, 40, 40}, {IDB_LIMORA, 40, 40},
        {IDB_IVELLE, 40, 40},   {IDB_BASTRO, 40, 40},   {IDB_KELVANE, 40, 40}, {IDB_GORVIN, 40, 40},
    };
    for (const auto& b : bitmaps) {
        const auto bytes = FindResource(kResTypeBitmap, b.id);
        ASSERT_TRUE(bytes) << b.id;
        // A BMP's 14-byte file header and 40-byte info header make 54 bytes. A larger resource has
        // something after them, and offsets 28 and 29 can be read.
        ASSERT_GT(bytes->size(), 54u) << b.id;
        // The bit count is a little-endian word: 24 is stored as 0x18, 0x00, and the shift binds
        // before the or.
        EXPECT_EQ((*bytes)[28] | (*bytes)[29] << 8, 24) << "bits per pixel of bitmap " << b.id;
        const wxImage image = Decode(kResTypeBitmap, b.id, wxBITMAP_TYPE_BMP);
        ASSERT_TRUE(image.IsOk()) << b.id;
        EXPECT_EQ(image.GetWidth(), b.width) << b.id;
        EXPECT_EQ(image.GetHeight(), b.height) << b.id;
    }
}

TEST(Artwork, IconHoldsA32And16PixelImageOf16ColoursWithTransparentCorners)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO))
        wxImage::AddHandler(new wxICOHandler);
    const auto bytes = FindResource(kResTypeIcon, IDR_MAINFRAME);
    ASSERT_TRUE(bytes);
    wxMemoryInputStream in(bytes->data(), bytes->size());
    ASSERT_EQ(wxImage::GetImageCount(in, wxBITMAP_TYPE_ICO), 2);
    const int sizes[] = {32, 16};
    // The entries follow a 6-byte header, 16 bytes each, so they start at 6 and 22. Decode gets
    // the same i, which ties each entry to its picture.
    for (int i = 0; i < 2; ++i) {
        // Directory entry: width, height, colour count, ..., bits per pixel.
        const unsigned char* entry = bytes->data() + 6 + 16 * i;
        EXPECT_EQ(entry[0], sizes[i]);
        EXPECT_EQ(entry[2], 16);
        EXPECT_EQ(entry[6] | entry[7] << 8, 4);
        const wxImage image = Decode(kResTypeIcon, IDR_MAINFRAME, wxBITMAP_TYPE_ICO, i);
        ASSERT_TRUE(image.IsOk()) << sizes[i];
        EXPECT_EQ(image.GetWidth(), sizes[i]);
        EXPECT_EQ(image.GetHeight(), sizes[i]);
        const int last = sizes[i] - 1;
        // For 32 pixels, (0, 31) and (31, 0) must be transparent but the centre (16, 16) must not,
        // so a wholly empty icon fails.
        EXPECT_TRUE(image.IsTransparent(0, last) && image.IsTransparent(last, 0)) << sizes[i];
        EXPECT_FALSE(image.IsTransparent(sizes[i] / 2, sizes[i] / 2)) << sizes[i];
    }
}

// Each portrait is its own character; a copied or blank picture would make
// two check boxes look alike.
TEST(Artwork, PortraitsDifferClearlyFromEachOther)
{
    const unsigned ids[] = {IDB_HESTRA, IDB_LIMORA, IDB_IVELLE, IDB_BASTRO, IDB_KELVANE, IDB_GORVIN};
    std::vector<wxImage> images;
    for (unsigned id : ids) {
        images.push_back(Decode(kResTypeBitmap, id, wxBITMAP_TYPE_BMP));
        ASSERT_TRUE(images.back().IsOk()) << id;
    }
    for (std::size_t a = 0; a < images.size(); ++a) {
        for (std::size_t b = a + 1; b < images.size(); ++b) {
            const unsigned char* pa = images[a].GetData();
            const unsigned char* pb = images[b].GetData();
            long total = 0;
            for (int k = 0; k < 40 * 40 * 3; ++k)
                total += std::abs(pa[k] - pb[k]);
            // Integer division: the mean difference per channel value must reach 26, a total of
            // 124800 over the 4800 values.
            EXPECT_GT(total / (40 * 40 * 3), 25) << "portraits " << ids[a] << " and " << ids[b] << " look alike";
        }
    }
}

} // namespace
