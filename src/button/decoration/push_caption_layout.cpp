#include "button/decoration/push_caption_layout.h"

#include "button/decoration/icon_geometry.h"
#include "platform/host/rounding.h"

namespace zx::button {

namespace {

using host::CheckedIntDivide;

constexpr gdi::UINT kCentred = gdi::DT_WORDBREAK | gdi::DT_VCENTER | gdi::DT_CENTER;
constexpr gdi::UINT kLeft = gdi::DT_WORDBREAK | gdi::DT_VCENTER | gdi::DT_LEFT;
constexpr gdi::UINT kRight = gdi::DT_WORDBREAK | gdi::DT_VCENTER | gdi::DT_RIGHT;

// The margin of the fixed alignments.
constexpr double kMargin = 5;

struct Edges {
    double left, top, right, bottom;
};

std::optional<CaptionLayout> toLayout(const Edges& e, gdi::UINT format) {
    const auto left = host::CheckedRoundToInt32(e.left);
    const auto top = host::CheckedRoundToInt32(e.top);
    const auto right = host::CheckedRoundToInt32(e.right);
    const auto bottom = host::CheckedRoundToInt32(e.bottom);
    if (!left || !top || !right || !bottom) return std::nullopt;
    return CaptionLayout{gdi::RECT{*left, *top, *right, *bottom}, format};
}

// A block of 19/20 of the button centred across it, its top where `lines` lines of text centre
// it (whole-number halves), moved by the offset.
std::optional<CaptionLayout> centredBlock(const PushCaptionMeasures& m, std::int32_t lines) {
    const double W = m.width, H = m.height, inner = W - W / 20;
    const auto left = CheckedIntDivide(W - inner, 2);
    const auto top = CheckedIntDivide(H - m.textHeight * lines, 2);
    if (!left || !top) return std::nullopt;
    const double T = *top + double(m.offset);
    return toLayout({double(*left), T, *left + inner, T + (H - H / 20)}, kCentred);
}

std::optional<CaptionLayout> besideIcon(std::int32_t position, const PushCaptionMeasures& m,
                                        const PushIconBox& icon) {
    const double W = m.width, H = m.height, textH = m.textHeight;
    const double inner = W - W / 20, innerHeight = H - H / 20, side = W / 20;
    switch (position) {
        case IconTop:
            // The icon's top already holds the offset: the caption moves by it twice.
            return toLayout({side, icon.top + icon.height + m.offset, inner, innerHeight},
                            kCentred);
        case IconRight:
            return toLayout({side, (H - textH) / 2, inner - icon.width, innerHeight}, kCentred);
        case IconBottom:
            // The top margin is a twentieth of the width, not of the height.
            return toLayout({side, side, inner, innerHeight - icon.height}, kCentred);
        case IconCentre: {
            // Whole lines beyond the first: a caption narrower than the block counts none, so
            // its top lies at the button's middle.
            const auto lines = CheckedIntDivide(m.textWidth, inner + 1);
            if (!lines) return std::nullopt;
            return centredBlock(m, *lines);
        }
        default:  // left, and any position that is none of the five
            return toLayout({icon.left + icon.width, (H - textH) / 2, inner, innerHeight},
                            kCentred);
    }
}

std::optional<CaptionLayout> across(const PushCaptionMeasures& m) {
    const double W = m.width;
    const auto more = CheckedIntDivide(m.textWidth, W - W / 20);
    if (!more) return std::nullopt;
    return centredBlock(m, 1 + *more);
}

// One text line high at the top, middle or bottom; the offset moves the top only.
std::optional<CaptionLayout> fixed(std::int32_t alignment, const PushCaptionMeasures& m) {
    if (alignment < 0 || alignment > 8) alignment = 0;
    const double W = m.width, H = m.height, textH = m.textHeight;
    const std::int32_t row = alignment % 3, column = alignment / 3;
    double top = (H - textH) / 2, bottom = (H + textH) / 2;
    if (row == 1) top = kMargin, bottom = textH + kMargin;
    if (row == 2) top = H - textH - kMargin, bottom = H - kMargin;
    const gdi::UINT format = column == 0 ? kCentred : column == 1 ? kLeft : kRight;
    return toLayout({kMargin, top + m.offset, W - kMargin, bottom}, format);
}

}  // namespace

std::optional<CaptionLayout> LayOutPushCaption(const CaptionAlign& align,
                                               const PushCaptionMeasures& m,
                                               const PushIconBox& icon) {
    if (!align.autoAlign) return fixed(align.alignment, m);
    if (align.beside) return besideIcon(align.iconPosition, m, icon);
    return across(m);
}

}  // namespace zx::button
