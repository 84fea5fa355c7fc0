/*
 * Tests how a bitmap picture renders onto a test canvas: whole or partial, stretched, mirrored,
 * flipped, clipped, drawn onto its own bitmap, and refused. makePicture builds a DIB section,
 * writes its pixels straight into the GDI layer's bitmap record and wraps it with
 * CreatePictureIndirect. Render takes a destination rectangle in device pixels and a source
 * rectangle in HIMETRIC whose y is counted up from the bottom, so (0, Height, Width, -Height) is
 * the upright whole picture. colours() reads the canvas back as 0xRRGGBB and maps untouched
 * background pixels to X, so each expectation is a list of pixels from the top-left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/picture/picture.h"

namespace zx::picture {
namespace {

using test::Canvas;

// The canvas is filled with this before each Render, so any pixel still equal to it was never
// written.
constexpr std::uint32_t kBackground = 0xFF808080;  // opaque grey: untouched pixels keep it
// Plain 0xRRGGBB values without alpha, in the same form colours() returns.
constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF;
constexpr std::uint32_t X = kBackground;

// A DIB section picture of `bits` bits whose pixel (x, y) from the top is colour(x, y) as
// 0xRRGGBB (palette pictures get the colours as their table, the index being colour(x, y)).
std::unique_ptr<Picture> makePicture(int width, int height, int bits,
                                     const std::function<std::uint32_t(int, int)>& colour,
                                     const std::vector<std::uint32_t>& table = {}) {
    // Room for the header followed by a 256-entry colour table, the most an 8-bit picture can
    // have, so the table loop below never writes past the block.
    std::vector<std::uint8_t> block(sizeof(gdi::BITMAPINFOHEADER) + 256 * 4);
    auto* info = reinterpret_cast<gdi::BITMAPINFO*>(block.data());
    info->bmiHeader = gdi::BITMAPINFOHEADER{};
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;  // bottom-up, as the loader makes them
    info->bmiHeader.biBitCount = gdi::WORD(bits);
    // RGBQUAD holds blue, green, red and a reserved byte, so each 0xRRGGBB entry is split low byte
    // first: 0x102030 becomes {0x30, 0x20, 0x10, 0}.
    for (std::size_t i = 0; i < table.size(); ++i)
        info->bmiColors[i] = gdi::RGBQUAD{std::uint8_t(table[i]), std::uint8_t(table[i] >> 8),
                                          std::uint8_t(table[i] >> 16), 0};
    void* memory = nullptr;
    const gdi::HBITMAP bitmap = gdi::CreateDIBSection(0, info, gdi::DIB_RGB_COLORS, &memory, 0, 0);
    // Pixels are written through the bitmap record, where row(y) counts from the top even though
    // the section is bottom-up.
    gdi::detail::Bitmap* b = gdi::detail::findBitmap(bitmap);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = b->row(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            switch (bits) {
                case 32:
                    // Copying the integer's bytes puts blue first on a little-endian host, the B,
                    // G, R, A order a DIB stores; the 24-bit case copies the first three of them.
                    std::memcpy(row + x * 4, &c, 4);
                    break;  // with its alpha byte
                case 24:
                    std::memcpy(row + x * 3, &c, 3);
                    break;
                case 16:
                    // The 16-bit value goes in low byte first, so colour() must already give it in
                    // packed 5-5-5 form, not as 0xRRGGBB.
                    row[x * 2] = std::uint8_t(c), row[x * 2 + 1] = std::uint8_t(c >> 8);
                    break;
                case 8:
                    row[x] = std::uint8_t(c);
                    break;
                case 1:
                    // The leftmost pixel sits in the byte's high bit: x = 0 sets bit 7 of byte 0,
                    // and x = 9 sets bit 6 of byte 1. Bits are ORed in, so the row must start with
                    // them clear.
                    row[x / 8] |= std::uint8_t((c & 1) << (7 - x % 8));
                    break;
            }
        }
    }
    return CreatePictureIndirect(PICTYPE_BITMAP, bitmap, true);
}

// 2 x 2 pixels: red, green / blue, white.
std::unique_ptr<Picture> fourColours() {
    // At 24 bits each value is stored as its blue, green, red bytes, so the picture reads back as
    // the same colours.
    return makePicture(2, 2, 24, [](int x, int y) { return y == 0 ? (x ? G : R) : (x ? W : B); });
}

// The canvas as 0xRRGGBB values, rows from the top, with untouched pixels as X (alpha kept
// apart: it is checked on its own).
std::vector<std::uint32_t> colours(const Canvas& canvas) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t p = canvas.px(x, y);
            // Only the background is mapped to X; any written pixel loses its alpha byte here, and
            // the depth test checks that byte separately.
            out.push_back(p == kBackground ? X : p & 0xFFFFFF);
        }
    return out;
}

TEST(PictureRender, WholePictureUprightStretchedOrMirrored) {
    const auto picture = fourColours();
    // Width and Height are the picture's HIMETRIC size, so source rectangles are given in those
    // units.
    const int hmW = picture->Width(), hmH = picture->Height();
    struct Case {
        const char* what;
        int x, y, cx, cy;
        int xSrc, ySrc, cxSrc, cySrc;
        int canvasWidth, canvasHeight;
        std::vector<std::uint32_t> expected;
    };
    // Case fields are the destination x, y, cx and cy in pixels, then the source rectangle in
    // HIMETRIC, then the canvas size. In the stretched case the destination starts at x = 1 and is
    // 6 x 4, so each of the 2 x 2 source pixels covers 3 columns and 2 rows, and column 0 keeps
    // the background. In the mirrored case x = 2 with cx = -2 covers columns 1 down to 0. Shrunk
    // to one pixel, the sample falls on the source's bottom-right pixel, W. With xSrc at minus
    // half a width, the left destination column maps outside the source and is left alone. At (-1,
    // -1) only source pixel (1, 1), W, lands on the canvas, at (0, 0).
    const Case cases[] = {
        {"the usual call: upright", 0, 0, 2, 2, 0, hmH, hmW, -hmH, 2, 2, {R, G, B, W}},
        {"positive source height: upside down", 0, 0, 2, 2, 0, 0, hmW, hmH, 2, 2, {B, W, R, G}},
        {"stretched 3 x 2 per pixel, at an offset", 1, 0, 6, 4, 0, hmH, hmW, -hmH, 7, 4, {X, R, R,
                                                                                          R, G, G,
                                                                                          G,  //
                                                                                          X, R, R,
                                                                                          R, G, G,
                                                                                          G,  //
                                                                                          X, B, B,
                                                                                          B, W, W,
                                                                                          W,  //
                                                                                          X, B, B,
                                                                                          B, W, W,
                                                                                          W}},
        {"negative destination width: mirrored",
         2,
         0,
         -2,
         2,
         0,
         hmH,
         hmW,
         -hmH,
         2,
         2,
         {G, R, W, B}},
        {"shrunk to one pixel: the centre's source", 0, 0, 1, 1, 0, hmH, hmW, -hmH, 1, 1, {W}},
        {"the right column only", 0, 0, 1, 2, hmW / 2, hmH, hmW / 2, -hmH, 1, 2, {G, W}},
        {"source half outside: the outside half left alone",
         0,
         0,
         2,
         2,
         -hmW / 2,
         hmH,
         hmW,
         -hmH,
         2,
         2,
         {X, R, X, B}},
        {"partly off the surface", -1, -1, 2, 2, 0, hmH, hmW, -hmH, 2, 2, {W, X, X, X}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(c.canvasWidth, c.canvasHeight, kBackground);
        // Each case gets a fresh canvas, so what one case draws can never leak into the next
        // case's expectation.
        ASSERT_EQ(
            picture->Render(canvas.dc(), c.x, c.y, c.cx, c.cy, c.xSrc, c.ySrc, c.cxSrc, c.cySrc),
            S_OK);
        EXPECT_EQ(colours(canvas), c.expected);
    }
}

TEST(PictureRender, SubRectanglesInHimetric) {
    // 96 x 96 pixels is exactly 2540 x 2540 HIMETRIC: quadrants red, green / blue, white.
    const auto picture = makePicture(
        96, 96, 24, [](int x, int y) { return y < 48 ? (x < 48 ? R : G) : (x < 48 ? B : W); });
    // 96 pixels is one inch at 96 dpi, and one inch is 2540 hundredths of a millimetre, so 1270 is
    // exactly the 48-pixel quadrant.
    ASSERT_EQ(picture->Width(), 2540);
    struct Case {
        const char* what;
        int xSrc, ySrc;  // the top-left corner, y counted up from the bottom
        std::uint32_t colour;
    };
    // ySrc names the quadrant's top edge counted from the bottom: 2540 for the top row of
    // quadrants, 1270 for the bottom row. cySrc = -1270 then reaches down to 1270 or to 0.
    for (const Case& c : {Case{"top left", 0, 2540, R}, Case{"top right", 1270, 2540, G},
                          Case{"bottom left", 0, 1270, B}, Case{"bottom right", 1270, 1270, W}}) {
        SCOPED_TRACE(c.what);
        Canvas canvas(24, 24, kBackground);
        // A 48-pixel quadrant is shrunk onto 24 x 24, so any sample that strayed across the middle
        // line would show up as a wrong colour.
        ASSERT_EQ(picture->Render(canvas.dc(), 0, 0, 24, 24, c.xSrc, c.ySrc, 1270, -1270), S_OK);
        EXPECT_EQ(colours(canvas), std::vector<std::uint32_t>(24 * 24, c.colour));
    }
}

TEST(PictureRender, EverySourceDepthWritesColourWithAlphaZero) {
    struct Case {
        const char* what;
        std::unique_ptr<Picture> picture;
        std::uint32_t left, right;
    };
    // 31 << 10 fills only the 5-bit red field and 0x7FFF fills all three fields, so the 16-bit
    // picture expects full red and white. The 8- and 1-bit pictures store indices, and their
    // expected colours are the table entries those indices pick.
    Case cases[] = {
        {"32-bit, alpha dropped",
         makePicture(2, 1, 32, [](int x, int) { return x ? 0x80123456u : 0xFF654321u; }), 0x654321,
         0x123456},
        {"24-bit", makePicture(2, 1, 24, [](int x, int) { return x ? 0x123456u : 0x654321u; }),
         0x654321, 0x123456},
        {"16-bit 5-5-5",
         makePicture(2, 1, 16, [](int x, int) { return x ? 0x7FFFu : (31u << 10); }), R, W},
        {"8-bit through its table",
         makePicture(
             2, 1, 8, [](int x, int) { return x ? 200u : 7u; },
             [] {
                 // All 256 entries exist, so index 200 falls inside the table, and only the two
                 // indices that are used get colours.
                 std::vector<std::uint32_t> t(256, 0);
                 t[7] = 0x102030, t[200] = 0xA0B0C0;
                 return t;
             }()),
         0x102030, 0xA0B0C0},
        {"1-bit through its table",
         makePicture(2, 1, 1, [](int x, int) { return x ? 1u : 0u; }, {0x0000FF, 0xFFFF00}),
         0x0000FF, 0xFFFF00},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(2, 1, kBackground);
        // Rendered onto the default canvas, the raw pixel compared with a plain 0xRRGGBB value
        // shows that the alpha byte written is zero, even for the 32-bit source whose alpha was
        // 0x80 or 0xFF.
        ASSERT_EQ(c.picture->Render(canvas.dc(), 0, 0, 2, 1, 0, c.picture->Height(),
                                    c.picture->Width(), -c.picture->Height()),
                  S_OK);
        EXPECT_EQ(canvas.px(0, 0), c.left);
        EXPECT_EQ(canvas.px(1, 0), c.right);

        // The same source is rendered again onto a 24-bit canvas, which has no alpha byte, and
        // compared as COLORREFs, so every depth must also convert correctly into a target without
        // alpha.
        Canvas rgb(2, 1, kBackground, 24);
        ASSERT_EQ(c.picture->Render(rgb.dc(), 0, 0, 2, 1, 0, c.picture->Height(),
                                    c.picture->Width(), -c.picture->Height()),
                  S_OK);
        EXPECT_EQ(rgb.color(0, 0), gdi::RGB(c.left >> 16, c.left >> 8, c.left));
        EXPECT_EQ(rgb.color(1, 0), gdi::RGB(c.right >> 16, c.right >> 8, c.right));
    }
}

TEST(PictureRender, KeepsToTheClip) {
    const auto picture = fourColours();
    Canvas canvas(2, 2, kBackground);
    // The clip allows only the top-right pixel {1,0,2,1} and the bottom-left pixel {0,1,1,2}; the
    // right and bottom edges are exclusive.
    gdi::detail::findDC(canvas.dc())->clip = std::vector<gdi::RECT>{{1, 0, 2, 1}, {0, 1, 1, 2}};
    ASSERT_EQ(picture->Render(canvas.dc(), 0, 0, 2, 2, 0, picture->Height(), picture->Width(),
                              -picture->Height()),
              S_OK);
    // The two pixels inside the clip get their source colours, G and B, and the other two keep the
    // background.
    EXPECT_EQ(colours(canvas), (std::vector<std::uint32_t>{X, G, B, X}));
}

TEST(PictureRender, OntoItsOwnBitmap) {
    // The picture's bitmap selected into the DC it draws on, turned upside down onto itself:
    // the result is the flip of the original, not of a half-overwritten copy.
    const auto picture = makePicture(1, 4, 32, [](int, int y) { return 0xFF000000u | (y + 1); });
    const gdi::HDC dc = gdi::CreateCompatibleDC(0);
    const gdi::HGDIOBJ previous = gdi::SelectObject(dc, picture->Handle());
    // A positive source height flips the picture. If Render read rows it had already written, the
    // bottom half would come out as a copy of the top half rather than 4, 3, 2, 1.
    ASSERT_EQ(picture->Render(dc, 0, 0, 1, 4, 0, 0, picture->Width(), picture->Height()), S_OK);
    const gdi::detail::Bitmap* b = gdi::detail::findBitmap(picture->Handle());
    std::vector<std::uint32_t> column;
    for (int y = 0; y < 4; ++y)
        column.push_back(*reinterpret_cast<const std::uint32_t*>(b->row(y)));
    EXPECT_EQ(column, (std::vector<std::uint32_t>{4, 3, 2, 1}));
    // The DC's previous bitmap is put back before the DC is deleted, so the picture's bitmap is no
    // longer selected when it is destroyed.
    gdi::SelectObject(dc, previous);
    gdi::DeleteDC(dc);
}

TEST(PictureRender, Failures) {
    const auto picture = fourColours();
    const int w = picture->Width(), h = picture->Height();
    Canvas canvas(2, 2, kBackground);
    // A null DC, a zero destination width and a zero source height are each rejected with
    // E_INVALIDARG.
    EXPECT_EQ(picture->Render(0, 0, 0, 2, 2, 0, h, w, -h), E_INVALIDARG) << "no DC";
    EXPECT_EQ(picture->Render(canvas.dc(), 0, 0, 0, 2, 0, h, w, -h), E_INVALIDARG);
    EXPECT_EQ(picture->Render(canvas.dc(), 0, 0, 2, 2, 0, h, w, 0), E_INVALIDARG);

    const gdi::HBITMAP borrowed = gdi::CreateCompatibleBitmap(canvas.dc(), 2, 2);
    // This picture wraps a bitmap whose handle is deleted on the next line, so Render finds no
    // bitmap behind it and reports E_FAIL.
    const auto wrapper = CreatePictureIndirect(PICTYPE_BITMAP, borrowed, false);
    gdi::DeleteObject(borrowed);
    EXPECT_EQ(wrapper->Render(canvas.dc(), 0, 0, 2, 2, 0, h, w, -h), E_FAIL) << "bitmap gone";

    const auto empty = CreatePictureIndirect(PICTYPE_NONE, 0, false);
    // A picture of type PICTYPE_NONE has nothing to draw, so it succeeds and the canvas keeps its
    // background.
    EXPECT_EQ(empty->Render(canvas.dc(), 0, 0, 2, 2, 0, h, w, -h), S_OK);
    EXPECT_EQ(colours(canvas), std::vector<std::uint32_t>(4, X)) << "nothing drawn";
}

}  // namespace
}  // namespace zx::picture
