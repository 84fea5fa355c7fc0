#include "button/decoration/caption_layout.h"

#include "button/core/checked_math.h"
#include "button/decoration/caption_edges.h"
#include "button/decoration/icon_geometry.h"
#include "platform/host/rounding.h"

namespace zx::button {

namespace {

using host::CheckedIntDivide;
using namespace caption;

// The caption beside (or over) the icon.
std::optional<CaptionLayout> besideIcon(std::int32_t position, const CaptionMeasures& m,
                                        const IconBox& icon) {
    const double W = m.width, H = m.height, L = m.line;
    const double inner = 19 * W / 20, innerHeight = 19 * H / 20, side = W / 20;
    switch (position) {
        case IconTop:
            return ToLayout({side, icon.top + icon.height, inner, innerHeight}, kCentred);
        case IconRight:
            return ToLayout({side, (H - L) / 2, inner - icon.width, innerHeight}, kCentred);
        case IconBottom:
            // The top is a twentieth of the width, not of the height.
            return ToLayout({side, side, inner, innerHeight - icon.height}, kCentred);
        case IconCentre: {
            const auto left = CheckedIntDivide(W - inner, 2);
            // The whole lines the caption fills; one narrower than the space counts none, so
            // it starts at the middle of the button.
            const auto lines = CheckedIntDivide(m.textWidth, inner + 1);
            if (!left || !lines) return std::nullopt;
            const auto top = CheckedIntDivide(H - L * *lines, 2);
            if (!top) return std::nullopt;
            return ToLayout({double(*left), double(*top), inner + *left, *top + innerHeight},
                            kCentred);
        }
        default:  // left, and any position that is none of the five
            return ToLayout({icon.left + icon.width, (H - L) / 2, inner, innerHeight}, kCentred);
    }
}

// The caption across the button, without an icon.
std::optional<CaptionLayout> across(const CaptionMeasures& m) {
    const double W = m.width, H = m.height, L = m.line;
    const double inner = 19 * W / 20;
    const auto left = CheckedIntDivide(W - inner, 2);
    const auto lines = CheckedIntDivide(m.textWidth, inner);
    if (!left || !lines) return std::nullopt;
    const auto top = CheckedIntDivide(H - L * (1.0 + *lines), 2);
    if (!top) return std::nullopt;
    return ToLayout({double(*left), double(*top), inner + *left, *top + 19 * H / 20}, kCentred);
}

// One of the nine: the row is the alignment modulo 3 (middle, top, bottom), the column the
// alignment divided by 3 (centred, left, right).
std::optional<CaptionLayout> fixed(std::int32_t alignment, const CaptionMeasures& m) {
    const double W = m.width, H = m.height, L = m.line;
    const auto row = CheckedMod(alignment, 3);
    const auto column = CheckedIntDivide(alignment, 3);
    if (!row || !column) return std::nullopt;
    double top = (H - L) / 2;
    if (*row == 1) top = kMargin;
    if (*row == 2) top = H - L - kMargin;
    gdi::UINT format = 0;
    if (*column == 0) format = kCentred;
    if (*column == 1) format = kLeft;
    if (*column == 2) format = kRight;
    return ToLayout({kMargin, top, W - kMargin, H}, format);
}

}  // namespace

std::optional<CaptionLayout> LayOutCaption(const CaptionAlign& align, const CaptionMeasures& m,
                                           const IconBox& icon) {
    if (!align.autoAlign) return fixed(align.alignment, m);
    if (align.beside) return besideIcon(align.iconPosition, m, icon);
    return across(m);
}

}  // namespace zx::button
