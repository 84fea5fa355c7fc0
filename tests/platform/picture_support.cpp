/*
 * Helpers for picture tests: they load pictures from bytes and read a picture's DIB section back
 * through GetObject. dibOf fetches the DIBSECTION once and records a test failure when the handle
 * is not one. dibInfo, pictureRgba and pictureIndices then read the size, depth, row order and
 * colour table from it and walk the rows from the top, whichever way the section is stored.
 */
#include "picture_support.h"

#include <gtest/gtest.h>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

namespace zx::test {

std::unique_ptr<picture::Picture> loadBytes(const std::vector<std::uint8_t>& bytes) {
    // The vector's bytes are handed over as a read-only span without copying; an empty vector
    // gives an empty span.
    return picture::LoadPicture(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
}

namespace {

// Holds a copy of the DIBSECTION, whose bits pointer still points into the picture's live pixel
// memory.
struct Dib {
    gdi::DIBSECTION ds;
    const std::uint8_t* bits() const { return static_cast<const std::uint8_t*>(ds.dsBm.bmBits); }
    const std::uint8_t* row(int y) const {  // from the top
        const int h = ds.dsBm.bmHeight;
        const bool bottomUp = ds.dsBmih.biHeight > 0;
        // A positive biHeight means bottom-up, so top row y lives at stored row h - 1 - y. With h
        // = 4, y = 0 reads stored row 3. bmWidthBytes is the padded stride.
        return bits() + std::ptrdiff_t(bottomUp ? h - 1 - y : y) * ds.dsBm.bmWidthBytes;
    }
};

Dib dibOf(const picture::Picture& picture) {
    Dib dib{};
    // GetObject reports how many bytes it filled; anything short of a whole DIBSECTION counts as
    // not a DIB section. The failure is recorded but the zeroed struct is still returned, so
    // callers see width and height 0.
    if (gdi::GetObject(picture.Handle(), sizeof dib.ds, &dib.ds) != int(sizeof dib.ds))
        ADD_FAILURE() << "the picture's handle is not a DIB section";
    return dib;
}

}  // namespace

DibInfo dibInfo(const picture::Picture& picture) {
    const Dib dib = dibOf(picture);
    DibInfo info;
    info.width = dib.ds.dsBm.bmWidth;
    info.height = dib.ds.dsBm.bmHeight;
    info.bitsPixel = dib.ds.dsBm.bmBitsPixel;
    info.bottomUp = dib.ds.dsBmih.biHeight > 0;
    // The colour table comes from the GDI layer's own bitmap record, since a DIBSECTION carries
    // none; when no record is found, colors stays empty.
    if (const auto* bitmap = gdi::detail::findBitmap(picture.Handle()))
        info.colors = bitmap->colors;
    return info;
}

RgbaImage pictureRgba(const picture::Picture& picture) {
    const Dib dib = dibOf(picture);
    const DibInfo info = dibInfo(picture);
    RgbaImage image;
    image.width = info.width;
    image.height = info.height;
    image.pixels.resize(std::size_t(info.width) * info.height * 4);
    for (int y = 0; y < info.height; ++y) {
        const std::uint8_t* row = dib.row(y);
        for (int x = 0; x < info.width; ++x) {
            std::uint8_t* q = image.at(x, y);
            if (info.bitsPixel == 8) {
                // at() throws for an index beyond the table rather than reading past it.
                const gdi::RGBQUAD c = info.colors.at(row[x]);
                q[0] = c.rgbRed, q[1] = c.rgbGreen, q[2] = c.rgbBlue, q[3] = 255;
                continue;
            }
            // Stored bytes are blue, green, red(, alpha), so they are swapped into red, green,
            // blue order. Only 4-byte pixels keep their stored alpha; others get 255.
            const int bytes = info.bitsPixel / 8;
            const std::uint8_t* p = row + x * bytes;
            q[0] = p[2], q[1] = p[1], q[2] = p[0], q[3] = bytes == 4 ? p[3] : 255;
        }
    }
    return image;
}

std::vector<std::uint8_t> pictureIndices(const picture::Picture& picture) {
    const Dib dib = dibOf(picture);
    std::vector<std::uint8_t> indices;
    // Only 8-bit pictures have indices one byte per pixel; anything else records a failure and
    // returns an empty list.
    if (dib.ds.dsBm.bmBitsPixel != 8) {
        ADD_FAILURE() << "not an 8-bit picture";
        return indices;
    }
    for (int y = 0; y < dib.ds.dsBm.bmHeight; ++y)
        indices.insert(indices.end(), dib.row(y), dib.row(y) + dib.ds.dsBm.bmWidth);
    return indices;
}

}  // namespace zx::test
