// The hover effects: short animations that blend the new state in the work picture into the
// shown buffer a frame at a time, each frame presented through RepaintFromBuffer. A web
// button's frames show the buffer alone, its work picture holding icon and caption already; the
// push button's draw its icon into the work picture again, which later frames blend, and its
// caption onto the surface over the frame.
//
// The loops count with the effect's own frame counter, never the fade level, so a cross-fade
// started by the same draw goes on from its level afterwards. The loops have fixed lengths; a
// blend rectangle that does not convert (a border size stored past its limits) ends the effect.
#include <cstdint>

#include "button/decoration/icon_geometry.h"
#include "button/engine/button_engine.h"
#include "button/layers/picture_snapshot.h"
#include "platform/host/random.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"

namespace zx::button {

namespace {

using host::Require;

enum HoverEffect : std::int32_t {
    GlowBorder = 0,
    DriftAndGrow = 1,
    FlashAndBack = 2,
    Brighten = 3,
    Shake = 4,
    SlideIn = 5,
};

constexpr std::int32_t kPerPixel = 1, kConstant = 0;

std::int32_t whole(double value) {
    return Require(host::CheckedRoundToInt32(value));
}

struct Area {
    double x, y, w, h;
};

}  // namespace

void ButtonEngine::DrawEffect(std::int32_t state) {
    const double W = pic_.ScaleWidth(), H = pic_.ScaleHeight();
    const double W2 = pic2_.ScaleWidth(), H2 = pic2_.ScaleHeight();
    // Blends the area `from` of the work picture onto `to` of the buffer.
    const auto blend = [&](const Area& to, const Area& from, std::int32_t alpha,
                           std::int32_t perPixel) {
        AlphaBlendArea(pic2_.hDC(), whole(to.x), whole(to.y), whole(to.w), whole(to.h), pic_.hDC(),
                       whole(from.x), whole(from.y), whole(from.w), whole(from.h), alpha, perPixel);
    };
    const Area all{0, 0, W, H}, allOfBuffer{0, 0, W2, H2};
    // The inner area, `d` in from every edge, blended in fully.
    const auto inner = [&](double d) {
        blend({d, d, W2 - 2 * d, H2 - 2 * d}, {d, d, W - 2 * d, H - 2 * d}, 100, kConstant);
    };
    const auto frame = [&] { RepaintFromBuffer(); };
    std::int32_t& i = effectFrame_;

    switch (f_.Effects) {
        case GlowBorder:
            host::RunStep([&] {
                const double d = (W2 + H2) * f_.BorderSize / 100 + 1;
                for (i = 0; i <= 20; ++i) {
                    blend(allOfBuffer, all, 20, kPerPixel);
                    inner(d);
                    frame();
                }
            });
            break;
        case DriftAndGrow:
            host::RunStep([&] {
                const double d = (W2 + H2) * f_.BorderSize / 100;
                for (i = 0; i <= 10; ++i) {
                    blend({double(i), double(i), W2 + i, H2 + i}, all, 20, kPerPixel);
                    inner(d);
                    frame();
                }
            });
            break;
        case FlashAndBack:
            savedBufferPicture_ = pic2_.Picture();
            host::RunStep([&] {
                for (i = 0; i <= 5; ++i) {
                    blend(allOfBuffer, all, 30, kPerPixel);
                    frame();
                }
            });
            // What the frames drew goes; without a kept picture the buffer shows its back colour.
            pic2_.SetPicture(std::move(savedBufferPicture_));
            break;
        case Brighten:
            host::RunStep([&] {
                for (i = 0; i <= 250; i += 10) {
                    if (i <= 130 || i >= 250) continue;
                    blend(allOfBuffer, all, i, kConstant);
                    frame();
                }
            });
            break;
        case Shake:
            savedBufferPicture_ = pic2_.Picture();
            DrawButtonIcon(pic_, state);
            pic2_.SetPicture(nullptr);
            host::RunStep([&] {
                for (i = 0; i <= 10; ++i) {
                    const double r1 = host::Rnd();
                    const double r2 = host::Rnd();
                    blend({double(i), 3 - 6 * r1, W2 + i, H2 + 6 * r2}, all, 65 - 5 * i, kPerPixel);
                    frame();
                }
            });
            pic2_.SetPicture(std::move(savedBufferPicture_));
            break;
        case SlideIn: {
            DrawButtonIcon(pic_, state);
            pic2_.SetPicture(SnapshotOf(pic_));
            host::RunStep([&] {
                for (i = 10; i >= 0; --i) {
                    // Slides in from the side of the icon; for the centre it shrinks into place.
                    double a = 0, b = 0, c = 0, m = 0;
                    switch (f_.ButtonIconPos) {
                        case IconLeft:
                            a = c = i;
                            break;
                        case IconTop:
                            b = m = i;
                            break;
                        case IconRight:
                            a = c = -i;
                            break;
                        case IconBottom:
                            b = m = -i;
                            break;
                        case IconCentre:
                            a = b = -i;
                            c = m = 2 * i;
                            break;
                        default:
                            break;
                    }
                    blend({4 * a, 4 * b, W2 + 4 * c, H2 + 4 * m}, all, 50 - 5 * i, kConstant);
                    frame();
                }
            });
            break;
        }
        default:
            break;
    }
}

}  // namespace zx::button
