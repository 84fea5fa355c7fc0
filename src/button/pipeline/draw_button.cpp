// The state pipeline. For now DrawButton keeps only the pipeline's bookkeeping (the current
// state, the record of what was drawn, the custom picture chosen and its vertical offset, the
// state drawn last); composing the picture, the shape mask, the layers, the icon and caption,
// the cross-fade and the hover effect are still to come.
#include "button/engine/button_engine.h"
#include "platform/host/user_control.h"

namespace zx::button {

void ButtonEngine::DrawButton(std::int32_t state) {
    s_.CurrentState = state;
    drawLog_.push_back(state);
    chooseCustomPicture(state);
    s_.LastDrawnState = state;
}

void ButtonEngine::chooseCustomPicture(std::int32_t state) {
    if (!f_.CustomPic) return;
    // Over lifts the icon and down lowers it by a hundredth of the control's width and height.
    const float motion = float(Surface().PixelWidth() + Surface().PixelHeight()) / 100.0f;
    switch (state) {
        case 0:
            s_.CurrentPicture = f_.picNormal;
            s_.UpMotionOffset = 0;
            break;
        case 1:
            s_.CurrentPicture = f_.picOver;
            if (f_.UpMotion) s_.UpMotionOffset = -motion;
            break;
        case 2:
            s_.CurrentPicture = f_.picDown;
            if (f_.UpMotion) s_.UpMotionOffset = motion;
            break;
        default:
            break;  // the picture chosen last stays
    }
}

void ButtonEngine::FadeTick() {}

void ButtonEngine::AlphaBlendArea(gdi::HDC hdcDest, std::int32_t xDest, std::int32_t yDest,
                                  std::int32_t wDest, std::int32_t hDest, gdi::HDC hdcSrc,
                                  std::int32_t xSrc, std::int32_t ySrc, std::int32_t wSrc,
                                  std::int32_t hSrc, std::int32_t alpha, std::int32_t perPixel) {}

void ButtonEngine::RepaintFromBuffer() {}

void ButtonEngine::DrawAlpha() {}

}  // namespace zx::button
