// A push button whose pipeline, painters and hidden pictures a test can reach, and which
// records every blend it makes with the byte it stored for the alpha.
#pragma once

#include <cstdint>
#include <vector>

#include "button/button_test_support.h"
#include "common/picture_box_pixels.h"
#include "common/png_io.h"

namespace zx::button::test {

using zx::test::BoxPixels;

class OpenPushButton : public NimbiClick {
  public:
    using ButtonEngine::FadeTick;
    using NimbiClick::AlphaBlendArea;
    using NimbiClick::DrawButton;
    using NimbiClick::DrawButtonIcon;
    using NimbiClick::DrawCaption;
    using NimbiClick::DrawEffect;
    using NimbiClick::DrawTextureOverlay;
    using NimbiClick::NimbiClick;

    host::PictureBox& work() { return pic_; }
    host::PictureBox& buffer() { return pic2_; }
    host::PictureBox& mask() { return picTemp_; }
    host::PictureBox& scratch() { return picShadow_; }
    host::PictureBox& iconCopy() { return picIcon_; }
    ButtonFields& fields() { return f_; }
    EngineState& state() { return s_; }
    void StopPointerPoll() { OverTimer_.SetEnabled(false); }

    struct Blend {
        gdi::HDC dest;
        std::int32_t x, y, w, h, alpha;
        std::uint8_t stored;
    };
    std::vector<Blend> blends;
    std::vector<Blend> blendsInto(gdi::HDC dest) const {
        std::vector<Blend> out;
        for (const Blend& b : blends)
            if (b.dest == dest) out.push_back(b);
        return out;
    }

    void AlphaBlendArea(gdi::HDC hdcDest, std::int32_t xDest, std::int32_t yDest,
                        std::int32_t wDest, std::int32_t hDest, gdi::HDC hdcSrc, std::int32_t xSrc,
                        std::int32_t ySrc, std::int32_t wSrc, std::int32_t hSrc, std::int32_t alpha,
                        std::int32_t perPixel) override {
        NimbiClick::AlphaBlendArea(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc,
                                   hSrc, alpha, perPixel);
        blends.push_back(Blend{hdcDest, xDest, yDest, wDest, hDest, alpha, s_.SourceConstantAlpha});
    }
};

// Two plain colours that tell the states apart, and a caption colour that none of them has.
constexpr gdi::COLORREF kNormalFace = gdi::RGB(30, 60, 120);
constexpr gdi::COLORREF kOverFace = gdi::RGB(40, 150, 60);
constexpr gdi::COLORREF kDownFace = gdi::RGB(160, 40, 40);
constexpr gdi::COLORREF kCaptionInk = gdi::RGB(255, 255, 255);

// A push button of the given size on `host`: each state one plain colour (style 0 with both
// colours alike), no border, fade and effects off, no caption, the pointer poll stopped.
inline OpenPushButton& PlainPushButton(host::ScriptedHost& host, int width, int height) {
    OpenPushButton& b = host.Add<OpenPushButton>("cmd");
    host.Place(b, 0, 0, width, height);
    b.StopPointerPoll();
    ButtonFields& f = b.fields();
    f.Fade = false;
    f.EnableEffects = false;
    f.Caption.clear();
    f.BorderStyle = 0;
    f.ButtonStyleNormal = f.ButtonStyleOver = f.ButtonStyleDown = 0;
    f.ButtonColorNormal1 = f.ButtonColorNormal2 = kNormalFace;
    f.ButtonColorOver1 = f.ButtonColorOver2 = kOverFace;
    f.ButtonColorDown1 = f.ButtonColorDown2 = kDownFace;
    return b;
}

// A bitmap picture of width x height: magenta (its key colour, top-left) with a yellow disc
// ringed in dark blue, so that the keyed drawing and the halo around it both show.
host::PicturePtr DiscIcon(int width, int height);

// What the control showed, frames side by side in rows with a 2-pixel magenta gap, as one image.
zx::test::RgbaImage FrameSheet(const std::vector<host::ScriptedHost::Frame>& frames, int perRow);

// Whether any pixel of the rows holds exactly `color` (0x00RRGGBB).
bool HasColor(const std::vector<std::uint32_t>& pixels, std::uint32_t color);
std::uint32_t Rgb(gdi::COLORREF c);

}  // namespace zx::button::test
