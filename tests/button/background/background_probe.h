// A web button whose background can be painted on its own, with its members set raw (as a theme
// or settings string stores them) and every strip blend it asks for recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "button/button_test_support.h"
#include "common/picture_box_pixels.h"
#include "platform/host/picture_box.h"
#include "platform/host/scripted_host.h"

namespace zx::button::test {

class BackgroundProbe : public VurUzirur {
  public:
    explicit BackgroundProbe(host::UserControl& surface) : VurUzirur(surface) {}

    // The background of `state` on the work picture as the layers before left it.
    void Paint(std::int32_t state) {
        blends.clear();
        DrawBackground(state);
    }
    // The same on a work picture with a new button's pen and fill style.
    void PaintFresh(std::int32_t state) {
        pic_.SetDrawWidth(1);
        pic_.SetFillStyle(host::vbFSTransparent);
        Paint(state);
    }
    // The whole state pipeline, of which the background is the first layer.
    void Draw(std::int32_t state) { DrawButton(state); }
    // The same style for all three states.
    void SetLook(std::int32_t style) {
        f_.ButtonStyleNormal = f_.ButtonStyleOver = f_.ButtonStyleDown = style;
    }
    ButtonFields& Raw() { return f_; }
    host::PictureBox& Work() { return pic_; }

    struct BlendCall {
        std::int32_t xDest, yDest, wDest, hDest, xSrc, ySrc, wSrc, hSrc, alpha, perPixel;
        bool sameDC;
    };
    std::vector<BlendCall> blends;

  protected:
    void AlphaBlendArea(gdi::HDC hdcDest, std::int32_t xDest, std::int32_t yDest,
                        std::int32_t wDest, std::int32_t hDest, gdi::HDC hdcSrc, std::int32_t xSrc,
                        std::int32_t ySrc, std::int32_t wSrc, std::int32_t hSrc, std::int32_t alpha,
                        std::int32_t perPixel) override {
        blends.push_back(BlendCall{xDest, yDest, wDest, hDest, xSrc, ySrc, wSrc, hSrc, alpha,
                                   perPixel, hdcDest == hdcSrc && hdcDest == pic_.hDC()});
        VurUzirur::AlphaBlendArea(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc,
                                  hSrc, alpha, perPixel);
    }
};

// A mask colour and state colours that no recipe makes by chance: C1, C2 and the extras.
inline constexpr gdi::COLORREF kProbeMask = gdi::RGB(1, 2, 3);
inline constexpr gdi::COLORREF kProbeC1 = gdi::RGB(100, 120, 140);
inline constexpr gdi::COLORREF kProbeC2 = gdi::RGB(10, 200, 30);
inline constexpr gdi::COLORREF kProbeE1 = gdi::RGB(200, 60, 20);
inline constexpr gdi::COLORREF kProbeE2 = gdi::RGB(0, 100, 50);

// `style` in all three states, with the colours above and the mask colour.
inline void Colourful(BackgroundProbe& b, std::int32_t style) {
    b.SetMaskColor(ColorValue(kProbeMask));
    b.SetLook(style);
    ButtonFields& f = b.Raw();
    f.ButtonColorNormal1 = f.ButtonColorOver1 = f.ButtonColorDown1 = ColorValue(kProbeC1);
    f.ButtonColorNormal2 = f.ButtonColorOver2 = f.ButtonColorDown2 = ColorValue(kProbeC2);
    f.ButtonColorExtra1 = ColorValue(kProbeE1);
    f.ButtonColorExtra2 = ColorValue(kProbeE2);
}

// The colours of a picture, row after row.
inline std::vector<gdi::COLORREF> Colours(const host::PictureBox& pic) {
    const zx::test::BoxPixels p(pic);
    std::vector<gdi::COLORREF> out;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            out.push_back(p.color(x, y));
    return out;
}

// A probe placed on a headless host at width x height pixels.
struct ProbeOnHost {
    ProbeOnHost(int width, int height) { host.Place(button, 0, 0, width, height); }
    host::ScriptedHost host;
    BackgroundProbe& button = host.Add<BackgroundProbe>("WB");
};

}  // namespace zx::button::test
