// Drawing that is not alpha-aware leaves alpha 0 in a 32-bit target; copies between 32-bit
// surfaces keep all four bytes; AlphaBlend computes alpha. Several imaging steps build on this,
// so it is checked across every kind of drawing at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"

namespace zx::gdi {
namespace {

using test::Canvas;

// One drawing call under test: its name for failure messages, a lambda that draws into the 8 x 8
// target, and the alpha byte the target must hold at (4, 4) afterwards.
struct Case {
    const char* name;
    std::function<void(Canvas& target)> draw;
    int expectedAlpha;  // at (4, 4), drawn over alpha 255
};

// Selects a solid 1-pixel pen and a solid brush while draw runs. Afterwards it puts the DC's
// previous objects back before deleting the new ones, so neither is still selected when it is
// deleted.
void withPenAndBrush(Canvas& c, const std::function<void()>& draw) {
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(10, 20, 30));
    const HBRUSH brush = CreateSolidBrush(RGB(40, 50, 60));
    const HGDIOBJ oldPen = SelectObject(c.dc(), pen);
    const HGDIOBJ oldBrush = SelectObject(c.dc(), brush);
    draw();
    SelectObject(c.dc(), oldPen);
    SelectObject(c.dc(), oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST(AlphaRule, EachKindOfDrawingAgreesOnAlpha) {
    const Case cases[] = {
        {"FillRect",
         [](Canvas& c) {
             const HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
             const RECT r{0, 0, 8, 8};
             FillRect(c.dc(), &r, b);
             DeleteObject(b);
         },
         0},
        {"Rectangle", [](Canvas& c) { withPenAndBrush(c, [&] { Rectangle(c.dc(), 0, 0, 8, 8); }); },
         0},
        {"RoundRect",
         [](Canvas& c) { withPenAndBrush(c, [&] { RoundRect(c.dc(), 0, 0, 8, 8, 4, 4); }); }, 0},
        {"Ellipse", [](Canvas& c) { withPenAndBrush(c, [&] { Ellipse(c.dc(), 0, 0, 9, 9); }); }, 0},
        {"LineTo",
         [](Canvas& c) {
             withPenAndBrush(c, [&] {
                 MoveToEx(c.dc(), 0, 4, nullptr);
                 LineTo(c.dc(), 8, 4);
             });
         },
         0},
        {"SetPixelV", [](Canvas& c) { SetPixelV(c.dc(), 4, 4, RGB(9, 9, 9)); }, 0},
        {"TextOut",
         [](Canvas& c) {
             SetBkMode(c.dc(), OPAQUE);  // the opaque cell covers (4, 4) whatever the glyph
             TextOut(c.dc(), 0, 0, "MM");
         },
         0},
        {"BitBlt from 24-bit",
         [](Canvas& c) {
             // A 24-bit source has no alpha byte to copy, so the target's 255 at (4, 4) must
             // become 0.
             Canvas src(8, 8, 0x00808080, 24);
             BitBlt(c.dc(), 0, 0, 8, 8, src.dc(), 0, 0, SRCCOPY);
         },
         0},
        {"BitBlt from 32-bit keeps alpha",
         [](Canvas& c) {
             Canvas src(8, 8, 0x80404040);
             BitBlt(c.dc(), 0, 0, 8, 8, src.dc(), 0, 0, SRCCOPY);
         },
         0x80},
        {"StretchBlt from 32-bit keeps alpha",
         [](Canvas& c) {
             Canvas src(4, 4, 0x80404040);
             // The 4 x 4 source is stretched to 8 x 8; all its pixels hold the same value, so (4,
             // 4) gets alpha 0x80 whichever source pixel it maps to.
             StretchBlt(c.dc(), 0, 0, 8, 8, src.dc(), 0, 0, 4, 4, SRCCOPY);
         },
         0x80},
        {"AlphaBlend computes alpha",
         [](Canvas& c) {
             Canvas src(8, 8, 0x00000000);  // fully transparent premultiplied source
             // Source-over with constant alpha 255 and per-pixel alpha keeps the destination
             // scaled by one minus the source alpha. With source alpha 0 the target's 255 stays
             // 255, where a plain copy would write 0.
             AlphaBlend(c.dc(), 0, 0, 8, 8, src.dc(), 0, 0, 8, 8,
                        BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
         },
         0xFF},
    };
    for (const Case& tc : cases) {
        // Each case gets a fresh, opaque white target, so an alpha of 0 at (4, 4) can only have
        // been written by that case's drawing.
        Canvas target(8, 8, 0xFFFFFFFF);
        tc.draw(target);
        // The top byte of the ARGB pixel value is its alpha.
        EXPECT_EQ(int(target.px(4, 4) >> 24), tc.expectedAlpha) << tc.name;
    }
}

}  // namespace
}  // namespace zx::gdi
