// The drop shadow: the button as painted so far is kept aside, a shadow is laid over the
// container's background that shows under the control, and the kept button goes back on top,
// shrunk by ShadowSize on every side. The shadow scratch picture keeps whatever it held where
// nothing paints over it; its key colour marks its empty pixels.
#include <algorithm>
#include <cmath>

#include "button/core/draw_bounds.h"
#include "button/engine/button_engine.h"
#include "button/layers/picture_snapshot.h"
#include "button/layers/shape_corners.h"
#include "platform/gdi/gdi.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"
#include "platform/host/user_control.h"

namespace zx::button {

using host::Require;

namespace {

constexpr gdi::UINT kShadowKey = 0xBD4E2D;
// Style 1's alphas reach their last value, 245, at the 40th layer; a few layers more leave
// the picture where it is, so no more are drawn.
constexpr std::int32_t kFullSizeLayersThatChange = 64;

std::int32_t whole(double v) {
    return Require(host::CheckedRoundToInt32(v));
}

// w - 2s, failing when it leaves 32 bits.
std::int32_t inset(std::int32_t side, std::int32_t s) {
    const std::int64_t v = std::int64_t(side) - 2 * std::int64_t(s);
    Require(v >= INT32_MIN && v <= INT32_MAX);
    return std::int32_t(v);
}

}  // namespace

void ButtonEngine::DrawShadow() {
    const std::int32_t w = whole(pic_.ScaleWidth()), h = whole(pic_.ScaleHeight());
    const std::int32_t w2 = whole(pic2_.ScaleWidth()), h2 = whole(pic2_.ScaleHeight());
    const std::int32_t ws = whole(picShadow_.ScaleWidth()), hs = whole(picShadow_.ScaleHeight());
    const std::int32_t wt = whole(picTemp_.ScaleWidth()), ht = whole(picTemp_.ScaleHeight());
    const gdi::UINT maskColour = gdi::UINT(MaskColor());

    // The button so far becomes the mask picture, and its silhouette the shadow's.
    host::PicturePtr snapshot = SnapshotOf(pic_);
    Require(snapshot != nullptr);
    picTemp_.SetPicture(std::move(snapshot));
    gdi::TransparentBlt(picShadow_.hDC(), 0, 0, ws, hs, picTemp_.hDC(), 0, 0, wt, ht, maskColour);

    // What lies under the control.
    const host::ControlExtender& extender = Surface().Extender();
    const gdi::HDC container = extender.Container().ContainerDC();
    Require(container != 0);
    gdi::StretchBlt(pic2_.hDC(), 0, 0, w2, h2, container, whole(extender.Left()),
                    whole(extender.Top()), Surface().PixelWidth(), Surface().PixelHeight(),
                    gdi::SRCCOPY);

    // One layer: the scratch copied in at inset s, the background blended over it.
    const auto layer = [&](std::int32_t s, std::int32_t alpha, bool copy) {
        if (copy)
            gdi::TransparentBlt(pic_.hDC(), s, s, inset(w, s), inset(h, s), picShadow_.hDC(), 0, 0,
                                ws, hs, kShadowKey);
        AlphaBlendArea(pic_.hDC(), s, s, inset(w, s), inset(h, s), pic2_.hDC(), s, s, inset(w2, s),
                       inset(h2, s), alpha, 0);
    };
    const double size = f_.ShadowSize;
    switch (f_.ShadowStyle) {
        case 0: {
            layer(0, 250, false);
            // Past half the picture a layer has no extent and the platform draws nothing.
            const std::int32_t last = BoundedCount(size, std::max(w, h) / 2 + 1);
            for (std::int32_t i = 1; i <= last; ++i)
                layer(i, 255 - i * i, true);  // i stays below 2^13: no overflow
            break;
        }
        case 1: {
            layer(0, 250, false);
            const std::int32_t last = BoundedCount(size, kFullSizeLayersThatChange);
            for (std::int32_t i = 1; i <= last; ++i)
                layer(0, host::RoundToInt32(255.0 - 10.0 * std::pow(7.0, 1.0 / i)), true);
            break;
        }
        case 2:
            layer(0, 250, false);
            pic_.Line(float(whole(2.0 * size)), float(whole(2.0 * size)),
                      float(Surface().PixelWidth()), float(Surface().PixelHeight()),
                      gdi::OLE_COLOR(f_.ShadowColor), host::LineForm::FilledBox);
            break;
        case 3: {
            layer(0, 250, false);
            const CornerSize round = RoundSizes(f_);
            const double cw = f_.RoundSizeAuto ? (double(w) + h) / 10.0 : round.width;
            const double ch = f_.RoundSizeAuto ? (double(w) + h) / 10.0 : round.height;
            pic_.SetFillStyle(host::vbFSSolid);
            pic_.SetFillColor(gdi::OLE_COLOR(f_.ShadowColor));
            pic_.SetForeColor(gdi::OLE_COLOR(f_.ShadowColor));
            gdi::RoundRect(pic_.hDC(), whole(2.0 * size), whole(2.0 * size), w, h, whole(cw),
                           whole(ch));
            pic_.SetFillStyle(host::vbFSTransparent);
            break;
        }
        default:
            break;
    }

    // The button as it was, shrunk over the shadow; the result is also the next fade's start.
    const std::int32_t s = whole(size);
    gdi::TransparentBlt(pic_.hDC(), s, s, inset(w, s), inset(h, s), picTemp_.hDC(), 0, 0, wt, ht,
                        maskColour);
    pic2_.SetPicture(SnapshotOf(pic_));
}

}  // namespace zx::button
