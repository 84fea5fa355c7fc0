// Text drawn into the picture: lines rasterised white on black into a scratch surface, whose
// grey coverage becomes premultiplied alpha in the wanted colour, then drawn through Render so
// that text gets opacity, grey scale, rotation and centring like any picture.
//
// The text picture is sized from the ink, not only from the advances: slanted, bold or
// overhanging glyphs reach past their advance, and the font reports no overhang to make room
// for it. The scratch surface therefore has a margin of one line height on every side; the
// text picture is the union of the lines' cells and every pixel the glyphs touched, and at
// natural size it is drawn shifted so that the lines' origin lands on (destX, destY).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "imaging/image/alpha_channel.h"
#include "imaging/image/image.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/text.h"

namespace zx::imaging {

namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

struct Box {
    int left, top, right, bottom;  // right and bottom exclusive
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// The pixels a white-on-black drawing touched, joined to `box`.
Box JoinInk(const std::uint8_t* bits, int width, int height, Box box) {
    for (int m = 0; m < height; ++m) {
        const std::uint8_t* row = bits + std::ptrdiff_t(m) * width * 4;
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            if (row[std::ptrdiff_t(x) * 4]) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        const int y = height - 1 - m;
        box.left = std::min(box.left, first);
        box.right = std::max(box.right, last + 1);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y + 1);
    }
    return box;
}

// Draws the lines with the DC's font, colour and alignment, line i at (x, top + i * lineHeight).
void DrawLines(gdi::HDC dc, const std::vector<std::string_view>& lines, int x, int top,
               int lineHeight, int alignment) {
    const gdi::UINT previousAlign = gdi::SetTextAlign(dc, gdi::UINT(alignment));
    const int previousMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        gdi::TextOut(dc, x, top + int(i) * lineHeight, lines[i]);
    }
    if (previousMode) gdi::SetBkMode(dc, previousMode);
    if (previousAlign != gdi::GDI_ERROR) gdi::SetTextAlign(dc, previousAlign);
}

// The alpha kind of a picture after text was drawn over it: partial alpha raises a picture
// that had alpha to kind 2; a picture without alpha keeps none, as drawing over opaque pixels
// leaves them opaque.
std::int32_t KindAfterDrawing(const std::uint8_t* bits, int width, int height, std::int32_t kind) {
    if (kind == AlphaNone || kind == AlphaPartial) return kind;
    const std::int32_t found = AlphaKindOf(ConstPixelByteGrid{bits, width * 4, height, width * 4});
    return found == AlphaPartial ? AlphaPartial : kind;
}

}  // namespace

gdi::LOGFONT cImage32::LogicalFontOf(const FontDescription& theFont, double twipsPerPixel) {
    gdi::LOGFONT lf;
    // Both roundings go to the nearest integer, halves to even; the division truncates.
    const long long twentieths = std::llrint(-20.0 * theFont.Size);
    const long long perPixel = std::llrint(twipsPerPixel);
    lf.lfHeight = perPixel != 0 ? gdi::LONG(twentieths / perPixel) : 0;
    lf.lfWeight = theFont.Weight;
    lf.lfItalic = theFont.Italic ? 1 : 0;
    lf.lfUnderline = theFont.Underline ? 1 : 0;
    lf.lfStrikeOut = theFont.Strikethrough ? 1 : 0;
    lf.lfCharSet = gdi::BYTE(theFont.Charset);
    lf.lfQuality = gdi::CLEARTYPE_NATURAL_QUALITY;
    const std::size_t n = std::min<std::size_t>(theFont.Name.size(), gdi::LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, theFont.Name.data(), n);
    lf.lfFaceName[n] = '\0';
    return lf;
}

bool cImage32::DrawText_stdFont(const FontDescription* theFont, std::string_view theText,
                                int Alignment, int destX, int destY, int destWidth, int destHeight,
                                std::int32_t ForeColor, std::int32_t BackColor, int Opacity,
                                int grayScale, float Angle, bool CenterOnDestXY) {
    if (!theFont) return false;
    const gdi::LOGFONT lf = LogicalFontOf(*theFont);
    const GdiObject font(gdi::CreateFontIndirect(&lf));
    if (!font) return false;
    return RenderText(gdi::HFONT(font.get()), theText, Alignment, destX, destY, destWidth,
                      destHeight, ForeColor, BackColor, Opacity, grayScale, Angle, CenterOnDestXY);
}

bool cImage32::DrawText_hFont(gdi::HFONT theFontHandle, std::string_view theText, int Alignment,
                              int destX, int destY, int destWidth, int destHeight,
                              std::int32_t ForeColor, std::int32_t BackColor, int Opacity,
                              int grayScale, float Angle, bool CenterOnDestXY) {
    if (!theFontHandle) return false;
    gdi::LOGFONT lf;
    if (gdi::GetObject(theFontHandle, sizeof lf, &lf) != int(sizeof lf)) return false;
    // Turning is Angle's business: a font that would turn its own glyphs is drawn upright.
    GdiObject upright;
    if (lf.lfEscapement != 0 || lf.lfOrientation != 0) {
        lf.lfEscapement = 0;
        lf.lfOrientation = 0;
        upright.reset(gdi::CreateFontIndirect(&lf));
    }
    const gdi::HFONT font = upright ? gdi::HFONT(upright.get()) : theFontHandle;
    return RenderText(font, theText, Alignment, destX, destY, destWidth, destHeight, ForeColor,
                      BackColor, Opacity, grayScale, Angle, CenterOnDestXY);
}

bool cImage32::RenderText(gdi::HFONT font, std::string_view text, int Alignment, int destX,
                          int destY, int destWidth, int destHeight, std::int32_t ForeColor,
                          std::int32_t BackColor, int Opacity, int grayScale, float Angle,
                          bool CenterOnDestXY) {
    if (!font || text.empty()) return false;
    const std::vector<std::string_view> lines = SplitLines(text);

    // Measure on the picture's own DC when there is a picture, else on the screen's.
    const bool wasSelected = previousSelection_ != 0;
    struct Release {
        cImage32* image;
        bool selectedHere;
        ~Release() {
            if (selectedHere) image->LoadDIBinDC(false);
        }
    } release{this, false};
    gdi::HDC imageDC = 0;
    if (bits_) {
        imageDC = LoadDIBinDC(true);
        release.selectedHere = imageDC && !wasSelected;
        if (!imageDC) return false;
    }

    int W = 0, H = 0;
    {
        const WindowDC screen;
        const gdi::HDC measure = imageDC ? imageDC : screen.get();
        const Selection selected(measure, font);
        if (!selected) return false;
        for (const std::string_view line : lines) {
            gdi::SIZE extent{};
            if (!gdi::GetTextExtentPoint32(measure, line, &extent)) return false;
            W = std::max<int>(W, extent.cx);
            H = std::max<int>(H, extent.cy);
        }
    }
    if (W < 1 || H < 1) return false;
    const std::int64_t logicalHeight = std::int64_t(lines.size()) * H;
    const int margin = H;
    if (std::int64_t(W) + 2 * margin > gdi::kMaxPictureSide ||
        logicalHeight + 2 * margin > gdi::kMaxPictureSide) {
        return false;
    }

    const int reference = (Alignment & 6) == 6 ? W / 2 : (Alignment & 2) ? W : 0;

    // Coverage: white glyphs on black, with room around the lines' cells.
    cImage32 scratch;
    if (!scratch.InitializeDIB(W + 2 * margin, int(logicalHeight) + 2 * margin)) return false;
    {
        const gdi::HDC dc = scratch.LoadDIBinDC(true);
        if (!dc) return false;
        const Selection selected(dc, font);
        if (!selected) return false;
        gdi::SetTextColor(dc, 0xFFFFFF);
        gdi::SetBkColor(dc, 0);
        DrawLines(dc, lines, reference + margin, margin, H, Alignment);
        scratch.LoadDIBinDC(false);
    }
    const Box box = JoinInk(scratch.bits_, scratch.width_, scratch.height_,
                            {margin, margin, margin + W, margin + int(logicalHeight)});

    cImage32 textImage;
    textImage.gdiToken(gdiToken_);
    textImage.isGDIplusEnabled(isGDIplusEnabled());
    textImage.HighQualityInterpolation(highQualityInterpolation_);
    if (!textImage.InitializeDIB(box.width(), box.height())) return false;

    if (BackColor >= 0) {
        const gdi::HDC dc = textImage.LoadDIBinDC(true);
        if (!dc) return false;
        {
            const GdiObject brush(gdi::CreateSolidBrush(gdi::COLORREF(BackColor)));
            const gdi::RECT all{0, 0, box.width() + 1, box.height() + 1};
            if (brush) gdi::FillRect(dc, &all, gdi::HBRUSH(brush.get()));
            const Selection selected(dc, font);
            gdi::SetTextColor(dc, gdi::COLORREF(ForeColor));
            DrawLines(dc, lines, reference + margin - box.left, margin - box.top, H, Alignment);
        }
        textImage.LoadDIBinDC(false);
        std::uint8_t* p = textImage.bits_;
        const std::size_t count = std::size_t(box.width()) * std::size_t(box.height());
        for (std::size_t i = 0; i < count; ++i, p += 4)
            p[3] = 255;
        textImage.imageType_ = itBitmap;
        textImage.alpha_ = AlphaNone;
    } else {
        // Coverage v becomes alpha v over the colour premultiplied by it.
        const std::uint32_t c = std::uint32_t(ForeColor);
        const std::uint32_t red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
        std::uint32_t pixelOf[256];
        for (std::uint32_t v = 0; v < 256; ++v) {
            pixelOf[v] =
                (v << 24) | ((red * v / 255) << 16) | ((green * v / 255) << 8) | (blue * v / 255);
        }
        for (int y = 0; y < box.height(); ++y) {
            const std::uint8_t* src =
                scratch.bits_ +
                (std::ptrdiff_t(scratch.height_ - 1 - (box.top + y)) * scratch.width_ + box.left) *
                    4;
            std::uint32_t* dst = reinterpret_cast<std::uint32_t*>(
                textImage.bits_ + std::ptrdiff_t(box.height() - 1 - y) * box.width() * 4);
            for (int x = 0; x < box.width(); ++x)
                dst[x] = pixelOf[src[std::ptrdiff_t(x) * 4]];
        }
        textImage.imageType_ = itPremultipliedAlpha;
        // Anti-aliased edges are partial alpha; a kind of 1 would let the writers drop them.
        textImage.alpha_ =
            KindAfterDrawing(textImage.bits_, textImage.width_, textImage.height_, AlphaSimple);
    }

    if (!bits_) {
        SwapDIBs(&textImage);
        return true;
    }
    ReleaseGDIplusHelper();
    if (destWidth == 0 && destHeight == 0 && !CenterOnDestXY) {
        destX -= margin - box.left;
        destY -= margin - box.top;
    }
    const bool drawn =
        textImage.Render(imageDC, destX, destY, destWidth, destHeight, 0, 0, 0, 0, Opacity, true,
                         true, nullptr, grayScale, 0, Angle, CenterOnDestXY);
    if (drawn) alpha_ = KindAfterDrawing(bits_, width_, height_, alpha_);
    return drawn;
}

}  // namespace zx::imaging
