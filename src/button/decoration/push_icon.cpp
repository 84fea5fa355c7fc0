// The push button's icon: the ButtonIcon picture put into the icon copy, which takes the
// picture's size, and drawn stretched into its box with the colour of its top-left pixel left
// out; under it a soft halo, when the icon has a shadow and no cross-fade runs: what lies under
// the icon and the icon itself, copied through the small scratch picture and blended back four
// times, each a pixel wider on every side and fainter (alphas 60, 30, 20, 15).
//
// A button without a picture (or with one without pixels) draws no icon and keeps the last
// geometry. Every step runs on its own; one that fails is left out.
#include "button/controls/nimbi_click.h"
#include "button/core/draw_bounds.h"
#include "button/core/ranged_values.h"
#include "button/decoration/push_icon_geometry.h"
#include "platform/gdi/gdi.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"
#include "platform/picture/picture.h"

namespace zx::button {

namespace {

using host::Require;
using host::RunStep;

constexpr int kHaloRings = 4;
constexpr double kHaloAlpha = 60;  // of the innermost ring; ring i blends at 60 / i

std::int32_t coordinate(double value) {
    return Require(host::CheckedRoundToInt32(value));
}

// A side as drawn: checked, then held within the largest control.
std::int32_t side(double value) {
    return BoundedCount(coordinate(value), kMaxControlSide);
}

}  // namespace

void NimbiClick::DrawButtonIcon(host::PictureBox& target, std::int32_t) {
    if (!f_.ButtonIconShow) return;
    const PicturePtr& icon = f_.ButtonIcon;
    if (!icon || icon->Type() == picture::PICTYPE_NONE || icon->Width() <= 0 || icon->Height() <= 0)
        return;

    const bool placed = RunStep([&] {
        const double aspect = double(icon->Width()) / double(icon->Height());
        const PushIconBox box = Require(PlacePushIcon(
            f_.ButtonIconPos, target.ScaleWidth(), target.ScaleHeight(), aspect, s_.UpMotionOffset,
            WithinSetterSize(f_.ButtonIconSize, kButtonIconSizeMax)));
        s_.IconAspect = aspect;
        s_.IconLeft = box.left;
        s_.IconTop = box.top;
        s_.IconWidth = box.width;
        s_.IconHeight = box.height;
    });
    if (!placed) return;

    gdi::UINT key = 0;
    const bool copied = RunStep([&] {
        picIcon_.SetPicture(icon);
        const std::int32_t topLeft = picIcon_.Point(0, 0);
        Require(topLeft >= 0);
        key = gdi::UINT(topLeft);
    });
    const std::int32_t iconW = host::RoundToInt32(picIcon_.ScaleWidth());
    const std::int32_t iconH = host::RoundToInt32(picIcon_.ScaleHeight());

    if (copied && f_.ButtonIconShadow && !tmrFade_.Enabled()) {
        RunStep([&] {
            const std::int32_t ws = host::RoundToInt32(picShadow_.ScaleWidth());
            const std::int32_t hs = host::RoundToInt32(picShadow_.ScaleHeight());
            const std::int32_t x = coordinate(s_.IconLeft), y = coordinate(s_.IconTop);
            const std::int32_t w = side(s_.IconWidth), h = side(s_.IconHeight);
            gdi::StretchBlt(picShadow_.hDC(), 0, 0, ws, hs, target.hDC(), x, y, w, h, gdi::SRCCOPY);
            gdi::TransparentBlt(picShadow_.hDC(), 0, 0, ws, hs, picIcon_.hDC(), 0, 0, iconW, iconH,
                                key);
            // The wider, fainter rings land on top of the narrower ones.
            for (int i = 1; i <= kHaloRings; ++i) {
                AlphaBlendArea(target.hDC(), coordinate(s_.IconLeft - i),
                               coordinate(s_.IconTop - i), side(s_.IconWidth + 2 * i),
                               side(s_.IconHeight + 2 * i), picShadow_.hDC(), 0, 0, ws, hs,
                               host::RoundToInt32(kHaloAlpha / i), 0);
            }
        });
    }
    if (copied) {
        RunStep([&] {
            gdi::TransparentBlt(target.hDC(), coordinate(s_.IconLeft), coordinate(s_.IconTop),
                                side(s_.IconWidth), side(s_.IconHeight), picIcon_.hDC(), 0, 0,
                                iconW, iconH, key);
        });
    }
}

}  // namespace zx::button
