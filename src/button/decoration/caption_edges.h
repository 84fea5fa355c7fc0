// What the web and push buttons' caption layouts share: the three text formats, the margin of
// the fixed alignments, and a rectangle's edges rounded to whole pixels. Their formulas for
// the edges differ and stay with each layout.
#pragma once

#include <optional>

#include "button/decoration/caption_layout.h"
#include "platform/host/rounding.h"

namespace zx::button::caption {

// Centred, left or right in a word-wrapped block; vertical centring means nothing without the
// single-line flag, but the format carries it.
inline constexpr gdi::UINT kCentred = gdi::DT_WORDBREAK | gdi::DT_VCENTER | gdi::DT_CENTER;
inline constexpr gdi::UINT kLeft = gdi::DT_WORDBREAK | gdi::DT_VCENTER | gdi::DT_LEFT;
inline constexpr gdi::UINT kRight = gdi::DT_WORDBREAK | gdi::DT_VCENTER | gdi::DT_RIGHT;

// The margin of the fixed alignments.
inline constexpr double kMargin = 5;

struct Edges {
    double left, top, right, bottom;
};

// The edges rounded to whole pixels; nothing when one does not convert.
inline std::optional<CaptionLayout> ToLayout(const Edges& e, gdi::UINT format) {
    const auto left = host::CheckedRoundToInt32(e.left);
    const auto top = host::CheckedRoundToInt32(e.top);
    const auto right = host::CheckedRoundToInt32(e.right);
    const auto bottom = host::CheckedRoundToInt32(e.bottom);
    if (!left || !top || !right || !bottom) return std::nullopt;
    return CaptionLayout{gdi::RECT{*left, *top, *right, *bottom}, format};
}

}  // namespace zx::button::caption
