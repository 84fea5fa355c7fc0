// The icon: the icon file's 32 x 32, 32-bit picture (or the ButtonIcon picture), made
// transparent where it has its top-left pixel's colour, sized and placed by the icon members,
// changed by the state's icon effect and blended over the work picture with a small shadow.
//
// The work picture is copied into an image object, the icon is blended into that copy and the
// copy is drawn back, so that icons with partial transparency blend as they should. Every step
// runs on its own: one that fails is left out and the next one runs. The sizes come from
// members a settings string may have stored past the setters' limits: ButtonIconSize is held
// within the size its setter allows, and every size is converted through the checked helpers and
// held within kMaxControlSide before anything is made of that size.
#include <string_view>

#include "button/core/draw_bounds.h"
#include "button/core/ranged_values.h"
#include "button/decoration/icon_geometry.h"
#include "button/engine/button_engine.h"
#include "imaging/image/image.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"
#include "platform/picture/picture.h"

namespace zx::button {

namespace {

using host::Require;
using host::RunStep;
using imaging::cImage32;

// The icon entry asked of an icon file.
constexpr std::int32_t kIconEntrySide = 32;
constexpr std::int32_t kIconEntryBits = 32;

// What the effects draw beside the icon: the over state's drop shadow and reflection, and the
// small shadow under every icon.
constexpr int kDropShadowBlur = 6, kDropShadowOpacity = 75;
constexpr int kReflectionOpacity = 50;
constexpr double kReflectionGap = 0.9;  // of the icon's height, below its top
constexpr int kIconShadowBlur = 3, kIconShadowOpacity = 50;
constexpr std::int32_t kBlack = 0;

std::int32_t coordinate(double value) {
    return Require(host::CheckedRoundToInt32(value));
}

// An icon side as drawn: checked, then held within the largest control; 0 draws nothing.
std::int32_t side(double value) {
    return BoundedCount(coordinate(value), kMaxControlSide);
}

// A blank image of the target's size plus a pixel each side, then the icon over it: from the
// file when one is named, else from the picture. With neither, or a file that cannot be read,
// nothing visible is drawn.
void loadIcon(cImage32& icon, const host::PictureBox& target, std::string_view file,
              const PicturePtr& picture) {
    icon.isGDIplusEnabled(false);
    icon.HighQualityInterpolation(true);
    RunStep([&] {
        Require(icon.InitializeDIB(int(target.ScaleWidth()) + 2, int(target.ScaleHeight()) + 2));
    });
    RunStep([&] {
        if (!file.empty()) {
            icon.LoadPicture_File(file, kIconEntrySide, kIconEntrySide, false, kIconEntryBits);
        } else if (picture && picture->Handle()) {
            icon.LoadPicture_ByHandle(picture->Handle());
        }
    });
}

// The icon box of the loaded icon: its size, then its place. A picture without pixels keeps
// the last size; a position outside 0..4 keeps the last place.
void measureLoaded(EngineState& s, const cImage32& icon, const host::PictureBox& target,
                   const ButtonFields& f, std::int32_t effect, std::int32_t state) {
    RunStep([&] {
        const IconSize size = Require(
            SizeIcon(icon.Width(), icon.Height(),
                     WithinSetterSize(f.ButtonIconSize, kButtonIconSizeMax), effect, state));
        s.IconAspect = size.aspect;
        s.IconWidth = size.width;
        s.IconHeight = size.height;
    });
    RunStep([&] {
        const IconSpot spot =
            Require(PlaceIcon(f.ButtonIconPos, target.ScaleWidth(), target.ScaleHeight(),
                              s.IconWidth, s.IconHeight, s.UpMotionOffset));
        s.IconLeft = spot.left;
        s.IconTop = spot.top;
    });
}

// The pixel effects the state's icon effect makes on the icon itself.
void changePixels(cImage32& icon, std::int32_t effect, std::int32_t state, std::int32_t width,
                  std::int32_t height) {
    const auto mirror = [&](bool acrossX, bool acrossY) {
        icon.Resize(width, height);
        icon.MirrorImage(acrossX, acrossY);
    };
    switch (effect) {
        case IconEffectGrayToColor:
            if (state == 0) icon.MakeGrayScale(0);
            break;
        case IconEffectDarkToBright:
            if (state == 0) icon.MakeLighterDarker(-15);
            if (state == 1) icon.MakeLighterDarker(15);
            break;
        case IconEffectGlow:
            if (state == 1) icon.MakeLighterDarker(25);
            break;
        case IconEffectMirrorHorizontal:
            if (state == 1) mirror(true, false);
            break;
        case IconEffectMirrorVertical:
            if (state == 1) mirror(false, true);
            break;
        case IconEffectFlip:
            if (state == 1) mirror(true, true);
            break;
        default:
            break;
    }
}

}  // namespace

void ButtonEngine::MeasureIcon(const host::PictureBox& target, std::int32_t state) {
    if (!f_.ButtonIconShow) return;
    cImage32 icon;
    loadIcon(icon, target, IconFile(), f_.ButtonIcon);
    measureLoaded(s_, icon, target, f_, IconEffectNumber(), state);
}

void ButtonEngine::DrawButtonIcon(host::PictureBox& target, std::int32_t state) {
    if (!f_.ButtonIconShow) return;
    const std::int32_t effect = IconEffectNumber();

    cImage32 canvas;
    canvas.isGDIplusEnabled(false);
    RunStep([&] {
        canvas.InitializeDIB(int(target.ScaleWidth()) + 2, int(target.ScaleHeight()) + 2);
        Require(canvas.LoadPicture_ByHandle(target.Image().Handle));
    });
    canvas.HighQualityInterpolation(true);
    const gdi::HDC canvasDC = canvas.LoadDIBinDC(true);

    cImage32 icon;
    loadIcon(icon, target, IconFile(), f_.ButtonIcon);
    RunStep([&] { icon.MakeTransparent(icon.GetPixel(0, 0)); });
    measureLoaded(s_, icon, target, f_, effect, state);
    RunStep([&] { changePixels(icon, effect, state, side(s_.IconWidth), side(s_.IconHeight)); });
    // A side of 0 would leave the picture at its own size: such an icon draws nothing, and
    // neither do its shadows.
    const bool sized = RunStep([&] {
        const std::int32_t width = side(s_.IconWidth), height = side(s_.IconHeight);
        Require(width != 0 && height != 0);
        icon.Resize(width, height);
    });

    const auto x = [&] { return coordinate(s_.IconLeft); };
    const auto y = [&] { return coordinate(s_.IconTop); };
    if (sized && state == 1 && effect == IconEffectDropShadow) {
        RunStep([&] {
            icon.RenderDropShadow_JIT(canvasDC, coordinate(s_.IconLeft - s_.IconWidth / 4),
                                      coordinate(s_.IconTop - s_.IconHeight / 4), kDropShadowBlur,
                                      kBlack, kDropShadowOpacity, 0);
        });
    }
    if (sized && state == 1 && effect == IconEffectReflect) {
        RunStep([&] {
            const std::int32_t below = coordinate(kReflectionGap * s_.IconHeight + s_.IconTop);
            icon.MirrorImage(false, true);
            icon.Render(canvasDC, x(), below, side(s_.IconWidth), side(s_.IconHeight), 0, 0, 0, 0,
                        kReflectionOpacity, true, true);
            icon.MirrorImage(false, true);
        });
    }
    if (sized && !tmrFade_.Enabled() && f_.ButtonIconShadow) {
        RunStep([&] {
            icon.RenderDropShadow_JIT(canvasDC, coordinate(s_.IconLeft - 1),
                                      coordinate(s_.IconTop - 1), kIconShadowBlur, kBlack,
                                      kIconShadowOpacity, 0);
        });
    }
    if (sized) {
        RunStep([&] {
            icon.Render(canvasDC, x(), y(), side(s_.IconWidth), side(s_.IconHeight), 0, 0, 0, 0,
                        100, true, true);
        });
    }
    canvas.LoadDIBinDC(false);
    RunStep([&] { canvas.Render(target.hDC(), 0, 0, 0, 0, 0, 0, 0, 0, 100); });
}

}  // namespace zx::button
