// The effect animation. Every tmrAnimate tick repaints the frame, keeps a copy of it in Pic and
// plays the chosen effect over it: a bright sweep from left to right or a flash, each within
// the tick, or a fade through black or a glow of the caption band, spread over tmrFade's
// ticks. Each step shows the surface at once, without repainting it.
#include <algorithm>

#include "button/layers/picture_snapshot.h"
#include "controls/frame/nimbi_frame.h"
#include "platform/gdi/gdi.h"
#include "platform/host/rounding.h"
#include "platform/picture/picture.h"

namespace zx::controls {

namespace {

constexpr std::int32_t kSweep = 0, kFlash = 1, kFadeThroughBlack = 2, kCaptionGlow = 3;
constexpr std::int16_t kFadeSteps = 20;
constexpr std::int32_t kStraightAlpha = 0, kPremultiplied = 1;

std::int32_t whole(double v) {
    return host::RoundToInt32(v);
}

}  // namespace

// Pic at its size stretched over the whole surface: the snapshot back, or Pic's black.
void NimbiFrame::copyPicToSurface() {
    host::UserControl& surface = Surface();
    gdi::SetStretchBltMode(surface.hDC(), gdi::HALFTONE);
    gdi::StretchBlt(surface.hDC(), 0, 0, surface.PixelWidth(), surface.PixelHeight(), Pic_.hDC(), 0,
                    0, int(Pic_.ScaleWidth()), int(Pic_.ScaleHeight()), gdi::SRCCOPY);
}

void NimbiFrame::DrawEffects() {
    Redraw();
    host::UserControl& surface = Surface();
    const std::int32_t sw = surface.PixelWidth(), sh = surface.PixelHeight();
    const std::int32_t pw = std::int32_t(Pic_.ScaleWidth()), ph = std::int32_t(Pic_.ScaleHeight());

    gdi::SetStretchBltMode(Pic_.hDC(), gdi::HALFTONE);
    gdi::StretchBlt(Pic_.hDC(), 0, 0, pw, ph, surface.hDC(), 0, 0, sw, sh, gdi::SRCCOPY);

    switch (f_.Effects) {
        case kSweep:
            // A hundred slices, each brightened and left so: a wipe of light. Slices of a frame
            // up to 50 pixels wide round to nothing, and the last one starts at the right edge.
            for (int i = 1; i <= 100; ++i) {
                BlendImage(surface.hDC(), whole(sw * i / 100.0), 0, whole(sw / 100.0), sh,
                           Pic_.hDC(), whole(pw * i / 100.0), 0, whole(pw / 100.0), ph, 100,
                           kPremultiplied);
                surface.Refresh();
            }
            break;
        case kFlash:
            for (int i = 0; i < 10; ++i) {
                BlendImage(surface.hDC(), 0, 0, sw, sh, Pic_.hDC(), 0, 0, pw, ph, 100,
                           kPremultiplied);
                surface.Refresh();
            }
            break;
        case kFadeThroughBlack:
            effectSnapshot_ = button::SnapshotOf(Pic_);
            Pic_.SetPicture(nullptr);
            Pic_.Cls();
            tmrFade_.SetEnabled(true);
            break;
        case kCaptionGlow:
            tmrFade_.SetEnabled(true);
            break;
        default:
            break;
    }

    copyPicToSurface();
    surface.Refresh();
}

void NimbiFrame::tmrAnimateTick() {
    DrawEffects();
}

void NimbiFrame::tmrFadeTick() {
    host::UserControl& surface = Surface();
    ++fadeStep_;
    if (fadeStep_ > kFadeSteps) {
        // The tick after the last step restores the frame, then draws step 1 over it.
        fadeStep_ = 1;
        tmrFade_.SetEnabled(false);
        copyPicToSurface();
        surface.Refresh();
    }
    const std::int32_t s = fadeStep_;
    const std::int32_t sw = surface.PixelWidth(), sh = surface.PixelHeight();
    const std::int32_t pw = std::int32_t(Pic_.ScaleWidth()), ph = std::int32_t(Pic_.ScaleHeight());

    if (f_.Effects == kFadeThroughBlack) {
        if (s <= 10) {
            // Fading out: black over the snapshot, more each step (30, 55, ... 255).
            if (effectSnapshot_) surface.PaintPicture(*effectSnapshot_, 0, 0);
            BlendImage(surface.hDC(), 0, 0, sw, sh, Pic_.hDC(), 0, 0, pw, ph, 25 * s + 5,
                       kStraightAlpha);
            surface.Refresh();
            // From here Pic shows the snapshot, which the fade-in lays back over the black.
            if (s == 10) Pic_.SetPicture(effectSnapshot_);
        } else {
            BlendImage(surface.hDC(), 0, 0, sw, sh, Pic_.hDC(), 0, 0, pw, ph, 25 * s - 245,
                       kStraightAlpha);
            surface.Refresh();
        }
    } else if (f_.Effects == kCaptionGlow) {
        // The caption band and a little more brighten a little each step. A frame lower than
        // that band glows whole, rather than the blend refusing rows it does not have.
        const std::int32_t band =
            std::min({whole(4.0 * f_.BorderSize + double(surface.TextHeight(f_.Caption))), sh, ph});
        BlendImage(surface.hDC(), 0, 0, sw, band, Pic_.hDC(), 0, 0, pw, band, 10, kPremultiplied);
        surface.Refresh();
    }
}

}  // namespace zx::controls
