// A web button whose pipeline, layers and hidden pictures a test can reach, and which records
// every constant-alpha blend it makes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "button/button_test_support.h"
#include "common/golden.h"
#include "common/picture_box_pixels.h"
#include "common/sheet.h"

namespace zx::button::test {

using zx::test::BoxPixels;
using zx::test::RgbaImage;
using zx::test::Sheet;

class OpenButton : public VurUzirur {
  public:
    using ButtonEngine::DrawAlpha;
    using ButtonEngine::DrawArrow;
    using ButtonEngine::DrawBorder;
    using ButtonEngine::DrawButton;
    using ButtonEngine::DrawShadow;
    using ButtonEngine::DrawTextureOverlay;
    using ButtonEngine::FadeTick;
    using VurUzirur::VurUzirur;

    host::PictureBox& work() { return pic_; }
    host::PictureBox& buffer() { return pic2_; }
    host::PictureBox& mask() { return picTemp_; }
    host::PictureBox& scratch() { return picShadow_; }
    ButtonFields& fields() { return f_; }
    EngineState& state() { return s_; }
    // The pointer poll would draw state 0 as soon as it finds the pointer elsewhere; tests of
    // the pipeline alone switch it off.
    void StopPointerPoll() { OverTimer_.SetEnabled(false); }

    struct Blend {
        gdi::HDC dest;
        std::int32_t x, y, w, h, alpha, perPixel;
    };
    std::vector<Blend> blends;

    void AlphaBlendArea(gdi::HDC hdcDest, std::int32_t xDest, std::int32_t yDest,
                        std::int32_t wDest, std::int32_t hDest, gdi::HDC hdcSrc, std::int32_t xSrc,
                        std::int32_t ySrc, std::int32_t wSrc, std::int32_t hSrc, std::int32_t alpha,
                        std::int32_t perPixel) override {
        blends.push_back(Blend{hdcDest, xDest, yDest, wDest, hDest, alpha, perPixel});
        ButtonEngine::AlphaBlendArea(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc,
                                     hSrc, alpha, perPixel);
    }
};

// A button of the given size on a fresh host, with every layer off (the caption too) and the
// fade off, so that a test switches on only what it looks at.
inline OpenButton& PlainButton(host::ScriptedHost& host, int width, int height) {
    OpenButton& b = host.Add<OpenButton>("WB");
    host.Place(b, 0, 0, width, height);
    b.StopPointerPoll();
    ButtonFields& f = b.fields();
    f.Fade = false;
    f.EnableEffects = false;
    f.Caption.clear();
    return b;
}

// Fills a picture box with a simple known picture: four coloured quarters.
inline void PaintQuarters(host::PictureBox& box) {
    const float w = box.ScaleWidth(), h = box.ScaleHeight();
    box.Line(0, 0, w, h, gdi::RGB(40, 90, 200), host::LineForm::FilledBox);
    box.Line(w / 2, 0, w, h / 2, gdi::RGB(220, 60, 40), host::LineForm::FilledBox);
    box.Line(0, h / 2, w / 2, h, gdi::RGB(60, 170, 80), host::LineForm::FilledBox);
}

// A checker of 8-pixel squares in two greys with a diagonal colour stripe: a container
// background whose every part can be told apart.
inline void PaintPattern(host::PictureBox& box) {
    const int w = int(box.ScaleWidth()), h = int(box.ScaleHeight());
    for (int y = 0; y < h; y += 8)
        for (int x = 0; x < w; x += 8) {
            const bool dark = ((x / 8) + (y / 8)) % 2 != 0;
            const gdi::COLORREF c = dark ? gdi::RGB(110, 110, 120) : gdi::RGB(200, 200, 190);
            box.Line(float(x), float(y), float(x + 7), float(y + 7), c, host::LineForm::FilledBox);
        }
    for (int x = 0; x < w; x += 24)
        box.Line(float(x), 0, float(x + h), float(h), gdi::RGB(250, 200, 0));
}

}  // namespace zx::button::test
