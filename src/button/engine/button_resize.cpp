// The resize step: run by the host whenever the control's size changes, and by the AutoSize
// setter. It keeps the control within kMaxControlSide pixels a side, takes the size of the
// custom picture drawn last when AutoSize is on, sizes the work picture, the fade buffer and the
// shape mask to the control and redraws the normal state.
#include <algorithm>

#include "button/core/draw_bounds.h"
#include "button/engine/button_engine.h"
#include "platform/host/rounding.h"
#include "platform/host/user_control.h"
#include "platform/picture/picture.h"

namespace zx::button {

namespace {

// A picture's HIMETRIC size in pixels of this screen, within what the control may be.
int pixelsOf(std::int32_t himetric) {
    const std::int32_t pixels = host::RoundToInt32(double(himetric) * 96.0 / 2540.0);
    return std::clamp(pixels, 1, kMaxControlSide);
}

}  // namespace

void ButtonEngine::Resize() {
    resizeStep();
}

void ButtonEngine::resizeStep() {
    s_.CursorOutFlag = false;
    host::UserControl& surface = Surface();
    const int width = surface.PixelWidth(), height = surface.PixelHeight();
    if (width > kMaxControlSide || height > kMaxControlSide) {
        // The new size runs this step again, from inside this call, and that run finishes it.
        surface.Resize(std::min(width, kMaxControlSide), std::min(height, kMaxControlSide));
        return;
    }
    applyAutoSize();
    const int w = surface.PixelWidth(), h = surface.PixelHeight();
    pic_.Resize(w, h);
    pic2_.Resize(w, h);
    picTemp_.Resize(w, h);
    DrawButton(0);
}

void ButtonEngine::applyAutoSize() {
    if (!f_.AutoSize) return;
    const PicturePtr picture = s_.CurrentPicture;
    if (!picture || picture->Type() == picture::PICTYPE_NONE) return;
    // Each change of size runs the whole step again before this one goes on.
    Surface().SetWidth(float(pixelsOf(picture->Width())) * host::PictureBox::kTwipsPerPixel);
    Surface().SetHeight(float(pixelsOf(picture->Height())) * host::PictureBox::kTwipsPerPixel);
}

}  // namespace zx::button
