// Text drawn into the image object, or made into it: the logical font of a font description,
// line layout, the coverage-to-alpha mapping, ink that reaches past the advances, and how it
// looks in a few faces.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/golden.h"
#include "imaging/image/image.h"
#include "imaging/render_support.h"
#include "platform/gdi/gdi.h"

namespace zx::imaging {
namespace {

using test::Bgra;
using test::pixelAt;
using test::pixelsOf;
using zx::test::Canvas;

// Returns a LOGFONT whose negative lfHeight asks GDI for a character height of the given pixels
// rather than a cell height, with ClearType natural quality; the face name is copied with at most
// LF_FACESIZE - 1 characters so a long name is cut instead of overrunning the array.
gdi::LOGFONT fontOf(const char* face, int pixels, int weight = 400, bool italic = false) {
    gdi::LOGFONT lf;
    lf.lfHeight = -pixels;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfQuality = gdi::CLEARTYPE_NATURAL_QUALITY;
    std::strncpy(lf.lfFaceName, face, gdi::LF_FACESIZE - 1);
    return lf;
}

// A font made for one test and deleted after it.
struct Font {
    // The handle from CreateFontIndirect is held by a GdiObject for as long as the Font lives, and
    // get() casts it back to a font handle for the GDI and DrawText calls.
    explicit Font(const gdi::LOGFONT& lf) : owner(gdi::CreateFontIndirect(&lf)) {}
    gdi::HFONT get() const { return gdi::HFONT(owner.get()); }
    GdiObject owner;
};

// Measures the text on a screen DC with the font selected, giving the advance width (cx) and cell
// height (cy) that the DrawText tests check image sizes against.
gdi::SIZE extentOf(gdi::HFONT font, const std::string& text) {
    const WindowDC screen;
    const Selection selected(screen.get(), font);
    gdi::SIZE size{};
    gdi::GetTextExtentPoint32(screen.get(), text, &size);
    return size;
}

// The coverage of white text drawn with plain TextOut on black, summed.
std::uint64_t coverageOf(gdi::HFONT font, const std::string& text) {
    // The 400 x 200 black canvas and the origin at (100, 50) leave room on every side, so ink that
    // reaches before or past the advances is still counted; since the text is white on black, the
    // low byte alone measures coverage.
    const Canvas canvas(400, 200, 0);
    const Selection selected(canvas.dc(), font);
    gdi::SetTextColor(canvas.dc(), 0xFFFFFF);
    gdi::SetBkMode(canvas.dc(), gdi::TRANSPARENT);
    gdi::TextOut(canvas.dc(), 100, 50, text);
    std::uint64_t sum = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            sum += canvas.px(x, y) & 0xFF;
    return sum;
}

// Summed alpha of a whole image, compared with coverageOf to show that DrawText keeps every bit of
// ink that plain TextOut draws.
std::uint64_t alphaSum(const cImage32& image) {
    std::uint64_t sum = 0;
    for (const Bgra& p : pixelsOf(image))
        sum += p.a;
    return sum;
}

// Rows [first, last] and columns [left, right] holding visible pixels.
struct Ink {
    // left and top start far above any column or row and right and bottom at -1, so the first
    // pixel with alpha sets all four; with no ink they keep these values and right stays below
    // left.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
// A negative toRow means the last row; both row bounds are inclusive and only the alpha byte
// decides whether a pixel is ink.
Ink inkOf(const cImage32& image, int fromRow = 0, int toRow = -1) {
    if (toRow < 0) toRow = image.Height() - 1;
    Ink ink;
    for (int y = fromRow; y <= toRow; ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (pixelAt(image, x, y).a) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// Tracing the size rule: 8.25 gives -165, and -165 / 15 is -11; 7.4 gives -148, and -148 / 15 is
// -9.87, cut toward zero to -9; 0.025 gives -0.5, which rounds to even 0. In the attribute half,
// the 40-character name comes back as its first 31 characters, underline stays 0 because it is
// never set, and escapement is always 0.
TEST(LogicalFontOf, SizesAndAttributes) {
    struct Case {
        double size;
        long height;
    };
    // -20 x Size to the nearest (halves to even), then divided by 15 toward zero.
    for (const Case c : {Case{9, -12}, Case{8.25, -11}, Case{12, -16}, Case{7.4, -9},
                         Case{0.025, 0}, Case{36, -48}}) {
        cImage32::FontDescription font;
        font.Size = c.size;
        EXPECT_EQ(cImage32::LogicalFontOf(font).lfHeight, c.height) << c.size;
    }
    cImage32::FontDescription font;
    font.Name = std::string(40, 'x');
    font.Weight = 700;
    font.Italic = true;
    font.Strikethrough = true;
    font.Charset = 2;
    const gdi::LOGFONT lf = cImage32::LogicalFontOf(font);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    EXPECT_EQ(lf.lfCharSet, 2);
    EXPECT_EQ(lf.lfQuality, gdi::CLEARTYPE_NATURAL_QUALITY);
    EXPECT_EQ(lf.lfEscapement, 0);
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(31, 'x'));
}

// Each refusal is checked on an image without a bitmap (the handle stays 0, so no bitmap is made)
// and then on a 4 x 4 picture, whose pixels must come through a refused draw unchanged.
TEST(DrawText, RefusesWithoutFontOrText) {
    const Font font(fontOf("Arial", 16));
    cImage32 image;
    EXPECT_FALSE(image.DrawText_hFont(font.get(), ""));
    EXPECT_FALSE(image.DrawText_hFont(0, "A"));
    EXPECT_FALSE(image.DrawText_stdFont(nullptr, "A"));
    EXPECT_FALSE(image.DrawText_hFont(font.get(), "\r\n")) << "no line has any width";
    EXPECT_EQ(image.Handle(), 0u);

    ASSERT_TRUE(image.InitializeDIB(4, 4));
    const auto before = pixelsOf(image);
    EXPECT_FALSE(image.DrawText_hFont(font.get(), ""));
    EXPECT_EQ(pixelsOf(image), before);
}

// H is the cell height of the font. Each case must give exactly one cell per line and a width from
// the widest line's advance up to 2 pixels more; a trailing CRLF adds an empty line and CRLF CRLF
// an empty middle one.
TEST(DrawText, LinesSplitAtCrLfOneCellHighEach) {
    const Font font(fontOf("Arial", 16));
    const gdi::SIZE ab = extentOf(font.get(), "AB");
    const int H = ab.cy;
    struct Case {
        std::string text;
        int lines;
        std::string widest;
    };
    // A lone CR stays in its line.
    for (const Case& c : {Case{"AB\r\nC", 2, "AB"}, Case{"AB\r\n", 2, "AB"},
                          Case{"AB\rC", 1, "AB\rC"}, Case{"AB\r\n\r\nC", 3, "AB"}}) {
        SCOPED_TRACE(c.text);
        cImage32 image;
        ASSERT_TRUE(image.DrawText_hFont(font.get(), c.text));
        const int W = extentOf(font.get(), c.widest).cx;
        EXPECT_GE(image.Width(), W);
        EXPECT_LE(image.Width(), W + 2);
        EXPECT_EQ(image.Height(), c.lines * H);
        EXPECT_EQ(image.ImageType(), itPremultipliedAlpha);
        EXPECT_EQ(image.Alpha(), AlphaPartial) << "anti-aliased edges";
    }
    cImage32 image;
    ASSERT_TRUE(image.DrawText_hFont(font.get(), "AB\r\nC"));
    // Only rows H to 2H - 1 are searched; the right edge of C lying under half of AB's advance
    // plus 2 shows the second line starts at the left edge rather than being centred or
    // right-aligned.
    const Ink second = inkOf(image, H, 2 * H - 1);
    EXPECT_GE(second.top, H) << "C lies in the second cell";
    EXPECT_LT(second.right, ab.cx / 2 + 2) << "C is narrower than AB and starts at the left";
}

TEST(DrawText, CentredLinesShareTheirCentre) {
    const Font font(fontOf("Arial", 20));
    const int H = extentOf(font.get(), "WWWW").cy;
    cImage32 image;
    ASSERT_TRUE(image.DrawText_hFont(font.get(), "WWWW\r\nI", gdi::TA_CENTER));
    const int centre = extentOf(font.get(), "WWWW").cx / 2;
    for (const int line : {0, 1}) {
        const Ink ink = inkOf(image, line * H, line * H + H - 1);
        EXPECT_NEAR((ink.left + ink.right) / 2.0, centre, 2.0) << line;
    }
}

// Bold, and italic, faces at 40 pixels with descenders and overhanging f and j; equal alpha and
// TextOut coverage show no ink was cut at any side of the image.
TEST(DrawText, SlantedInkIsNeverClipped) {
    for (const bool italic : {false, true}) {
        for (const char* face : {"Times New Roman", "Arial"}) {
            SCOPED_TRACE(std::string(face) + (italic ? " italic" : ""));
            const Font font(fontOf(face, 40, 700, italic));
            const std::string text = "fly jf";
            cImage32 image;
            ASSERT_TRUE(image.DrawText_hFont(font.get(), text));
            EXPECT_EQ(alphaSum(image), coverageOf(font.get(), text));
            const Ink ink = inkOf(image);
            EXPECT_GT(ink.left, -1);
            if (italic) {
                EXPECT_GT(image.Width(), extentOf(font.get(), text).cx)
                    << "the slanted f reaches past its advance";
            }
        }
    }
}

// lfEscapement and lfOrientation are in tenths of a degree, so 900 turns the text a quarter turn;
// DrawText must give the same pixels as the upright font, and GetObject afterwards shows the
// caller's font still holds its escapement.
TEST(DrawText, EscapementIsIgnoredAndTheFontKept) {
    gdi::LOGFONT turned = fontOf("Arial", 18);
    turned.lfEscapement = 900;
    turned.lfOrientation = 900;
    const Font upright(fontOf("Arial", 18));
    const Font font(turned);
    cImage32 a, b;
    ASSERT_TRUE(a.DrawText_hFont(font.get(), "Upright"));
    ASSERT_TRUE(b.DrawText_hFont(upright.get(), "Upright"));
    EXPECT_EQ(pixelsOf(a), pixelsOf(b));
    gdi::LOGFONT after;
    ASSERT_EQ(gdi::GetObject(font.get(), sizeof after, &after), int(sizeof after));
    EXPECT_EQ(after.lfEscapement, 900);
}

// The colour is a COLORREF laid out as 0x00BBGGRR, so 0xC06030 means red 0x30, green 0x60, blue
// 0xC0. Every pixel must equal colour x alpha / 255 truncated; for alpha 128, blue 192 gives 192 x
// 128 / 255 = 96.
TEST(DrawText, CoverageBecomesPremultipliedAlpha) {
    const Font font(fontOf("Arial", 24));
    struct Case {
        std::int32_t color;
        int r, g, b;
    };
    for (const Case c : {Case{0x000000, 0, 0, 0}, Case{0xFFFFFF, 255, 255, 255},
                         Case{0x0000FF, 255, 0, 0}, Case{0xC06030, 0x30, 0x60, 0xC0}}) {
        SCOPED_TRACE(c.color);
        cImage32 image;
        ASSERT_TRUE(image.DrawText_hFont(font.get(), "Sample", 0, 0, 0, 0, 0, c.color));
        int partial = 0;
        for (const Bgra& p : pixelsOf(image)) {
            const int v = p.a;
            partial += v > 0 && v < 255;
            const Bgra expected{std::uint8_t(c.b * v / 255), std::uint8_t(c.g * v / 255),
                                std::uint8_t(c.r * v / 255), std::uint8_t(v)};
            ASSERT_EQ(p, expected);
        }
        EXPECT_GT(partial, 10) << "anti-aliased edges";
    }
}

// A back colour turns the result into an opaque bitmap: every alpha is 255, some pixels are dark
// from the black text, and the corner pixel shows the background.
TEST(DrawText, BackColourMakesAnOpaquePicture) {
    const Font font(fontOf("Arial", 16));
    cImage32 image;
    ASSERT_TRUE(image.DrawText_hFont(font.get(), "Hi", 0, 0, 0, 0, 0, 0x000000, 0x00FFFF));
    EXPECT_EQ(image.ImageType(), itBitmap);
    EXPECT_EQ(image.Alpha(), AlphaNone);
    bool dark = false;
    for (const Bgra& p : pixelsOf(image)) {
        ASSERT_EQ(p.a, 255);
        dark |= p.r < 100;
    }
    EXPECT_TRUE(dark);
    EXPECT_EQ(pixelAt(image, 0, 0), (Bgra{0, 255, 255, 255})) << "yellow background";
}

// A white opaque 120 x 40 picture gets italic text at (6, 5); afterwards its bitmap must not be
// left selected into any DC, and the green channel must match plain TextOut on a white canvas
// within 2 levels at every pixel.
TEST(DrawText, IntoAPictureWhereTextOutWouldDrawIt) {
    const Font font(fontOf("Arial", 20, 400, true));
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(120, 40));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            test::putPixel(image, x, y, test::level(255));
    image.Alpha(AlphaNone);
    ASSERT_TRUE(image.DrawText_hFont(font.get(), "jiffy", 0, 6, 5));
    EXPECT_FALSE(test::isSelectedSomewhere(image.Handle()));
    EXPECT_EQ(image.Alpha(), AlphaNone) << "text over opaque pixels leaves them opaque";

    const Canvas reference(120, 40, 0xFFFFFFFF);
    {
        const Selection selected(reference.dc(), font.get());
        gdi::SetBkMode(reference.dc(), gdi::TRANSPARENT);
        gdi::SetTextColor(reference.dc(), 0);
        gdi::TextOut(reference.dc(), 6, 5, "jiffy");
    }
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_NEAR(int(pixelAt(image, x, y).g), int((reference.px(x, y) >> 8) & 0xFF), 2)
                << x << "," << y;
}

// The alpha kind follows the anti-aliased edges, whether the text makes the picture or is drawn
// into a transparent one, so that a writer keeps them.
TEST(DrawText, PartialAlphaOfTheEdgesSurvivesSaving) {
    // A freshly initialised picture reports AlphaSimple, and in both cases the draw must raise it
    // to AlphaPartial; the PNG round trip with GDI+ switched off must then return the same alpha
    // kind and pixels.
    const Font font(fontOf("Arial", 22));
    for (const bool intoPicture : {false, true}) {
        SCOPED_TRACE(intoPicture ? "into a transparent picture" : "made from the text");
        cImage32 image;
        if (intoPicture) {
            ASSERT_TRUE(image.InitializeDIB(90, 30));
            ASSERT_EQ(image.Alpha(), AlphaSimple);
        }
        ASSERT_TRUE(image.DrawText_hFont(font.get(), "Soft", 0, 4, 2, 0, 0, 0x2040C0));
        EXPECT_EQ(image.Alpha(), AlphaPartial);

        image.isGDIplusEnabled(false);
        ByteArray png;
        ASSERT_TRUE(image.SaveToStream_PNG(png));
        cImage32 back;
        ASSERT_TRUE(back.LoadPicture_Stream(png.bytes));
        EXPECT_EQ(back.Alpha(), AlphaPartial);
        EXPECT_EQ(pixelsOf(back), pixelsOf(image));
    }
}

// Drawing from a description must give exactly the pixels of drawing with the font that
// LogicalFontOf makes from it.
TEST(DrawText, FromAFontDescription) {
    cImage32::FontDescription description;
    description.Name = "Arial";
    description.Size = 12;
    const gdi::LOGFONT lf = cImage32::LogicalFontOf(description);
    const Font font(lf);
    cImage32 a, b;
    ASSERT_TRUE(a.DrawText_stdFont(&description, "Same"));
    ASSERT_TRUE(b.DrawText_hFont(font.get(), "Same"));
    EXPECT_EQ(pixelsOf(a), pixelsOf(b));
}

// Four draws of different faces, weights, colours, lines and placements on a white opaque 320 x
// 170 picture, rendered onto a white sheet and compared with the stored golden image, so any
// change in how text looks shows as a golden mismatch.
TEST(DrawTextLook, FacesWeightsSlantAndTurn) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(320, 170));
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 320; ++x)
            test::putPixel(image, x, y, test::level(255));
    image.Alpha(AlphaNone);
    const Font arial(fontOf("Arial", 22));
    const Font timesBold(fontOf("Times New Roman", 24, 700));
    const Font italic(fontOf("Arial", 24, 400, true));
    const Font turned(fontOf("Times New Roman", 20, 700, true));
    ASSERT_TRUE(image.DrawText_hFont(arial.get(), "Arial regular", 0, 8, 6, 0, 0, 0x202020));
    ASSERT_TRUE(
        image.DrawText_hFont(timesBold.get(), "Times bold\r\ntwo lines", 0, 8, 36, 0, 0, 0x8B0000));
    ASSERT_TRUE(image.DrawText_hFont(italic.get(), "Italic fjord", 0, 8, 100, 0, 0, 0x006400,
                                     0xE0F0FF, 80));
    ASSERT_TRUE(image.DrawText_hFont(turned.get(), "Turned", 0, 250, 85, 0, 0, 0xCC3300, -1, 100,
                                     -1, 30, true));
    Canvas sheet(320, 170, 0xFFFFFFFF);
    ASSERT_TRUE(image.Render(sheet.dc()));
    EXPECT_GOLDEN("text_rendering", sheet);
}

}  // namespace
}  // namespace zx::imaging
