// The paint pipeline: every pixel of the frame, from scratch, in sixteen steps. It paints the
// persistent surface and leaves showing it to the host (Refresh shows it at once).
#include "controls/frame/frame_borders.h"
#include "controls/frame/frame_captions.h"
#include "controls/frame/frame_color.h"
#include "controls/frame/frame_layers.h"
#include "controls/frame/frame_pixels.h"
#include "controls/frame/nimbi_frame.h"
#include "platform/gdi/gdi.h"
#include "platform/picture/picture.h"

namespace zx::controls {

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;

void drawText(host::PictureBox& surface, std::string_view text, gdi::RECT rect, gdi::UINT flags) {
    const std::string wide = ToWideBytes(text);
    gdi::DrawText(surface.hDC(), wide, &rect, flags);
}

}  // namespace

void NimbiFrame::paintShapeMask(const FrameOutline& o, std::int32_t r) {
    // A white area over the outline rectangle with its rounded corners, on black: the frame
    // shows, and takes the mouse, only there.
    Pic_.Cls();
    Pic_.Resize(Surface().PixelWidth(), Surface().PixelHeight());
    Pic_.SetFillColor(kWhite);
    gdi::RoundRect(Pic_.hDC(), Pixel(o.x1 - 1), Pixel(o.y1 - 1), Pixel(o.x2 + 2), Pixel(o.y2 + 2),
                   r, r);
    Surface().SetMaskColor(0);
    Surface().SetMaskPicture(Pic_.Image().Handle);
}

void NimbiFrame::Redraw() {
    ++redrawCount_;
    host::UserControl& surface = Surface();
    const gdi::HDC dc = surface.hDC();
    const int sw = surface.PixelWidth(), sh = surface.PixelHeight();
    const std::int32_t b = f_.BorderSize;

    // 1-4: clear, outline, corner size, shape mask.
    surface.Cls();
    FrameOutline outline = OutlineForSides(f_.BorderSides, sw, sh, b);
    const std::int32_t r = f_.RoundBorder ? Pixel(f_.RoundSize) : 0;
    paintShapeMask(outline, r);

    // 5-6: system colours in the border colours become what they name now, and stay so.
    f_.BorderColor1 = TranslatedColor(f_.BorderColor1);
    f_.BorderColor2 = TranslatedColor(f_.BorderColor2);
    const ThreeDColors colors = FrameThreeDColors(f_.UseCustomColor, f_.BorderColor1);

    // 7: fill.
    if (f_.GradientFill)
        DrawGradient(TranslatedColor(f_.GradientColor1), TranslatedColor(f_.GradientColor2),
                     f_.GradientType);
    else
        surface.Line(0, 0, float(sw), float(sh), surface.BackColor(), host::LineForm::FilledBox);

    // 8: layers.
    if (f_.Alpha) DrawSeeThrough();
    if (f_.Texture) DrawTexture();
    if (const PicturePtr& picture = Picture(); picture && picture->Handle()) DrawPicture();
    if (f_.BarTheme) DrawBarTheme();

    // 9-11: caption flags, font and band.
    const gdi::UINT captionFlags = CaptionFlags(f_.Alignment);
    CaptionLayout layout{sw, b};
    std::optional<CaptionGap> gap;
    if (f_.CaptionShow) {
        gdi::SetGraphicsMode(dc, gdi::GM_ADVANCED);
        const gdi::LOGFONT lf = CaptionLogFont(Font());
        paintFont_.Select(dc, gdi::CreateFontIndirect(&lf));
        layout.h = MeasureText(dc, f_.Caption).height;
        layout.tw3 = MeasureText(dc, f_.Caption + "   ").width;
        layout.tw4 = MeasureText(dc, f_.Caption + "    ").width;
        const CaptionColors bandColors{f_.UseCustomColor ? colors.face : colors.dark,
                                       colors.light,
                                       colors.dark,
                                       BackColor(),
                                       f_.BorderColor1,
                                       f_.BorderColor2};
        DrawCaptionBand(surface, Pic_, f_.CaptionStyle, f_.Alignment, layout, bandColors,
                        f_.GradientSize, outline);
        if (f_.CaptionStyle == 4) gap = GroupBoxGap(f_.Alignment, layout);
    }

    // 12: border.
    if (f_.BorderShow)
        DrawFrameBorder(surface, outline, r, f_.BorderStyle, colors, f_.BorderColor1,
                        f_.BorderColor2, b);

    // 13: caption text; its rectangle's bottom is where the body text starts.
    gdi::LONG textBottom = 0;
    if (f_.CaptionShow) {
        const double h = layout.h;
        if (gap) DrawCaptionGap(surface, *gap, BackColor());
        if (f_.CaptionShadow) {
            surface.SetForeColor(gdi::OLE_COLOR(f_.CaptionShadowColor));
            drawText(surface, f_.Caption,
                     gdi::RECT{Pixel(b + 7.0), Pixel(b + 3.0), Pixel(double(sw) - b - 5),
                               Pixel(b + 3.0 + h)},
                     captionFlags);
        }
        surface.SetForeColor(gdi::OLE_COLOR(f_.CaptionColor));
        const gdi::RECT rect{Pixel(b + 6.0), Pixel(b + 2.0), Pixel(double(sw) - b - 6),
                             Pixel(b + 2.0 + h)};
        drawText(surface, f_.Caption, rect, captionFlags);
        textBottom = rect.bottom;
    }

    // 14: body text, in the body font, which stays selected after the paint.
    {
        const gdi::LOGFONT lf = BodyLogFont(BodyTextFont());
        paintFont_.Select(dc, gdi::CreateFontIndirect(&lf));
        const gdi::UINT bodyFlags = CaptionFlags(f_.BodyTextAlign);
        const gdi::RECT base{Pixel(b + 5.0), Pixel(double(textBottom) + 5),
                             Pixel(double(sw) - 5 - b), Pixel(double(sh) - 5 - b)};
        if (f_.BodyTextShadow) {
            surface.SetForeColor(gdi::OLE_COLOR(f_.BodyTextShadowColor));
            drawText(surface, f_.BodyText,
                     gdi::RECT{base.left + 1, base.top + 1, base.right + 1, base.bottom + 1},
                     bodyFlags);
        }
        surface.SetForeColor(gdi::OLE_COLOR(f_.BodyTextColor));
        drawText(surface, f_.BodyText, base, bodyFlags);
    }

    // 15: the greyed look of a disabled frame, over everything, text included.
    if (!Enabled()) DrawDisabledOverlay(surface, Pic_, picBars_.hDC());

    // 16: the animation runs exactly while effects are on.
    tmrAnimate_.SetEnabled(f_.EffectsOn);
}

}  // namespace zx::controls
