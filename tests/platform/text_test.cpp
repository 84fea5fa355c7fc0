/*
 * Checks the text drawing and measuring of the gdi layer by drawing onto a Canvas and reading back
 * its pixels. Covered are extents, UTF-8 decoding while measuring, where ink lands against the
 * extent box, alignment, the current position, the two background modes, greyscale coverage with
 * its alpha rule, clipping across different depths, underline and strike-out, escapement, and a
 * golden image. Each case builds its own Canvas and selects a font through ScopedFont, which
 * restores the DC's previous font at the end of its scope. Checks go through inkBox, which finds
 * the box of pixels that differ from a background colour, or through direct reads of colour and
 * alpha.
 */
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/canvas.h"
#include "common/golden.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "text_support.h"

namespace zx::gdi {
namespace {

using test::Canvas;
using test::inkBox;
using test::logFont;
using test::ScopedFont;

// The white canvases are filled with 0xFFFFFFFF, and color() ignores alpha, so inkBox can compare
// their pixels against this value.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The texts are made of pairs that kerned fonts would tighten (AV, Wa, To, yo). Requiring the
// whole string to equal the sum of its parts, across the "aT" join as well, shows that each
// advance is counted alone.
TEST(TextExtent, SumsWholePixelAdvancesAndIsOneCellHigh) {
    Canvas canvas(8, 8);
    for (const char* face : {"Arial", "Times New Roman", "Calibri"}) {
        SCOPED_TRACE(face);
        ScopedFont font(canvas.dc(), logFont(face, -13));
        const TEXTMETRIC tm = test::metricsOf(canvas.dc());
        // Even an empty string reports a full cell height, with zero width.
        const SIZE empty = test::extentOf(canvas.dc(), "");
        EXPECT_EQ(empty.cx, 0);
        EXPECT_EQ(empty.cy, tm.tmHeight);
        const SIZE ab = test::extentOf(canvas.dc(), "AV Wa");
        const SIZE cd = test::extentOf(canvas.dc(), "To.yo");
        const SIZE all = test::extentOf(canvas.dc(), "AV WaTo.yo");
        // A longer string must measure wider, so an extent that dropped the last glyph would fail
        // here.
        EXPECT_GT(ab.cx, test::extentOf(canvas.dc(), "AV W").cx);
        EXPECT_EQ(all.cx, ab.cx + cd.cx) << "no kerning: a string is as wide as its parts";
        EXPECT_EQ(all.cy, tm.tmHeight);
    }
    // A zero DC and a null output pointer each make the call return false.
    SIZE size;
    EXPECT_FALSE(GetTextExtentPoint32(0, "x", &size));
    EXPECT_FALSE(GetTextExtentPoint32(canvas.dc(), "x", nullptr));
}

TEST(TextExtent, Utf8CharactersMeasureAsOneGlyph) {
    Canvas canvas(8, 8);
    ScopedFont font(canvas.dc(), logFont("Arial", -16));
    // é and e share their advance in this face; a decoder that split é would measure two boxes.
    EXPECT_EQ(test::extentOf(canvas.dc(), "\xC3\xA9").cx, test::extentOf(canvas.dc(), "e").cx);
    // The three-byte sequence has to count as one glyph. The check relies on this face giving the
    // euro sign the same advance as the digit zero.
    EXPECT_EQ(test::extentOf(canvas.dc(), "\xE2\x82\xAC").cx,  // the euro sign
              test::extentOf(canvas.dc(), "0").cx);
    // A stray byte stands for one replacement character.
    EXPECT_EQ(test::extentOf(canvas.dc(),
                             "a\xFF"
                             "b")
                  .cx,
              test::extentOf(canvas.dc(),
                             "a\xEF\xBF\xBD"
                             "b")
                  .cx);
}

// The ink of a line lies inside its extent box; only italic glyphs lean past its right end.
TEST(TextOut, InkStaysInsideTheExtentBox) {
    struct Case {
        const char* face;
        LONG weight;
        bool italic;
    };
    // Each face, weight and slant is drawn at the same origin (10, 12) on a fresh canvas.
    for (const Case c :
         {Case{"Arial", 400, false}, Case{"Arial", 700, false}, Case{"Times New Roman", 400, false},
          Case{"Calibri", 400, false}, Case{"Tahoma", 700, false}, Case{"Courier New", 400, false},
          Case{"Arial", 400, true}}) {
        SCOPED_TRACE(std::string(c.face) + (c.weight > 400 ? " bold" : "") +
                     (c.italic ? " italic" : ""));
        Canvas canvas(300, 60, 0xFFFFFFFF);
        ScopedFont font(canvas.dc(), logFont(c.face, -20, c.weight, c.italic));
        // With a transparent background only glyph pixels leave the white, so inkBox finds the ink
        // alone.
        SetBkMode(canvas.dc(), TRANSPARENT);
        const char* text = "Hello, Quality jig 0123";
        ASSERT_TRUE(TextOut(canvas.dc(), 10, 12, text));
        const SIZE size = test::extentOf(canvas.dc(), text);
        const RECT ink = inkBox(canvas, kWhite);
        // The ink may start up to 3 pixels right of the origin, which leaves room for a glyph's
        // left bearing.
        EXPECT_GE(ink.left, 10);
        EXPECT_LE(ink.left, 13);
        EXPECT_GE(ink.top, 12);
        EXPECT_LE(ink.bottom, 12 + size.cy);
        // Italic ink may lean past the extent by a quarter of the cell height; a cell 23 high
        // allows 23 / 4 = 5 pixels.
        const LONG lean = c.italic ? size.cy / 4 : 0;
        EXPECT_LE(ink.right, 10 + size.cx + lean);
        // The ink must also reach within 3 pixels of the extent's right end, so an extent that is
        // too wide fails.
        EXPECT_GE(ink.right, 10 + size.cx - 3);
    }
}

TEST(TextOut, AlignmentPlacesTheReferencePoint) {
    const char* text = "HIH";  // flat tops and feet on the baseline
    // A fresh canvas for each alignment means nothing carries over between cases; the reference
    // point is always (100, 50).
    const auto inkFor = [&](UINT align, SIZE* size, TEXTMETRIC* tm) {
        Canvas canvas(200, 100, 0xFFFFFFFF);
        ScopedFont font(canvas.dc(), logFont("Arial", -20));
        SetBkMode(canvas.dc(), TRANSPARENT);
        SetTextAlign(canvas.dc(), align);
        TextOut(canvas.dc(), 100, 50, text);
        if (size) *size = test::extentOf(canvas.dc(), text);
        if (tm) *tm = test::metricsOf(canvas.dc());
        return inkBox(canvas, kWhite);
    };
    SIZE size;
    TEXTMETRIC tm;
    // The top-left drawing is the baseline case, and it also captures the size and metrics that
    // the table of shifts uses.
    const RECT base = inkFor(TA_LEFT | TA_TOP, &size, &tm);
    struct Case {
        UINT align;
        int dx, dy;  // where the ink moves relative to TA_LEFT | TA_TOP at the same point
    };
    // A centred line shifts by half the width, rounded toward zero by the integer division; a
    // width of 41 shifts it by -20.
    const Case cases[] = {
        {TA_RIGHT | TA_TOP, -size.cx, 0},
        {TA_CENTER | TA_TOP, -(size.cx / 2), 0},
        {TA_LEFT | TA_BASELINE, 0, -tm.tmAscent},
        {TA_LEFT | TA_BOTTOM, 0, -tm.tmHeight},
        {TA_CENTER | TA_BASELINE, -(size.cx / 2), -tm.tmAscent},
        {TA_RIGHT | TA_BOTTOM, -size.cx, -tm.tmHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        const RECT ink = inkFor(c.align, nullptr, nullptr);
        EXPECT_EQ(ink,
                  (RECT{base.left + c.dx, base.top + c.dy, base.right + c.dx, base.bottom + c.dy}));
    }
    // The feet of "H" stand on the row just above the baseline.
    EXPECT_EQ(inkFor(TA_BASELINE, nullptr, nullptr).bottom, 50);
}

TEST(TextOut, UpdateCurrentPositionContinuesTheLine) {
    Canvas joined(200, 40, 0xFFFFFFFF), apart(200, 40, 0xFFFFFFFF);
    for (Canvas* c : {&joined, &apart})
        SetBkMode(c->dc(), TRANSPARENT);
    ScopedFont f1(joined.dc(), logFont("Arial", -16));
    ScopedFont f2(apart.dc(), logFont("Arial", -16));
    // With TA_UPDATECP, TextOut ignores its (0, 0) arguments and starts at the current position
    // set by MoveToEx, moving that position on after each call.
    SetTextAlign(joined.dc(), TA_UPDATECP);
    MoveToEx(joined.dc(), 5, 5, nullptr);
    TextOut(joined.dc(), 0, 0, "Left");
    TextOut(joined.dc(), 0, 0, "Right");
    POINT cp;
    GetCurrentPositionEx(joined.dc(), &cp);
    // After both calls the position has advanced by the width of the joined text, and its y stays
    // at 5.
    EXPECT_EQ(cp.x, 5 + test::extentOf(apart.dc(), "LeftRight").cx);
    EXPECT_EQ(cp.y, 5);
    TextOut(apart.dc(), 5, 5, "LeftRight");
    // Drawing in two pieces must give exactly the pixels of one draw at (5, 5).
    EXPECT_TRUE(test::sameColours(joined, apart));
}

TEST(TextOut, OpaqueFillsTheCellTransparentKeepsTheBackground) {
    const COLORREF green = RGB(0, 160, 0);
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode);
        // The fill 0xFF00A000 is the colour green with full alpha, so untouched pixels compare
        // equal to green.
        Canvas canvas(120, 40, 0xFF00A000);
        ScopedFont font(canvas.dc(), logFont("Arial", -14));
        SetBkMode(canvas.dc(), mode);
        SetBkColor(canvas.dc(), RGB(255, 0, 0));
        SetTextColor(canvas.dc(), RGB(0, 0, 255));
        TextOut(canvas.dc(), 7, 9, "Mix it");
        const SIZE size = test::extentOf(canvas.dc(), "Mix it");
        // The cell is the extent box placed at the origin of the text.
        const RECT cell{7, 9, 7 + size.cx, 9 + size.cy};
        int untouchedInCell = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const bool inside =
                    x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
                const COLORREF c = canvas.color(x, y);
                if (!inside) {
                    ASSERT_EQ(c, green) << x << "," << y;
                    ASSERT_EQ(canvas.px(x, y) >> 24, 255u);
                } else if (mode == OPAQUE) {
                    // Red background under blue text: no green survives, and alpha is 0.
                    ASSERT_EQ(GetGValue(c), 0) << x << "," << y;
                    // Each pixel inside an opaque cell mixes the blue text with the red
                    // background, so red plus blue stays at 255.
                    ASSERT_EQ(GetRValue(c) + GetBValue(c), 255) << x << "," << y;
                    ASSERT_EQ(canvas.px(x, y) >> 24, 0u);
                } else if (c == green) {
                    ++untouchedInCell;
                    ASSERT_EQ(canvas.px(x, y) >> 24, 255u) << "untouched pixels keep alpha";
                }
            }
        }
        if (mode == TRANSPARENT) {
            // More than half the cell must stay green, which shows the background was not filled.
            EXPECT_GT(untouchedInCell, size.cx * size.cy / 2);
        }
    }
}

// Black on white gives grey levels only, with real intermediate coverage; every pixel the
// text touches gets alpha 0, the rest keep their alpha.
TEST(TextOut, GreyscaleCoverageAndTheAlphaRule) {
    Canvas canvas(160, 40, 0xFFFFFFFF);
    ScopedFont font(canvas.dc(), logFont("Arial", -16));
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 4, 4, "Anti-aliased grey");
    int partial = 0, full = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t p = canvas.px(x, y);
            const unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Black on white has to stay grey: the three channels are equal at every pixel.
            ASSERT_EQ(r, g);
            ASSERT_EQ(g, b);
            // Pure white pixels were never touched and keep full alpha.
            if (b == 255) {
                ASSERT_EQ(p >> 24, 255u) << x << "," << y;
                continue;
            }
            ASSERT_EQ(p >> 24, 0u) << x << "," << y;
            (b == 0 ? full : partial)++;
        }
    }
    // These lower bounds require both partly covered edge pixels and fully covered ones, which
    // rules out drawing with on/off coverage only.
    EXPECT_GT(partial, 50);
    EXPECT_GT(full, 20);
}

// The 32-bit fast path and the general path of other depths mix colours identically.
TEST(TextOut, SameColoursOnEveryDepth) {
    Canvas reference(150, 30, 0xFF2050A0);
    // The loop draws the reference on the first pass (24 bits), so it already exists when the
    // 32-bit pass compares against it.
    for (const int bits : {24, 32}) {
        Canvas canvas(150, 30, 0xFF2050A0, bits, bits == 24);
        ScopedFont font(canvas.dc(), logFont("Times New Roman", -18, 700, true));
        SetBkMode(canvas.dc(), TRANSPARENT);
        SetTextColor(canvas.dc(), RGB(250, 200, 20));
        TextOut(canvas.dc(), 3, 3, "Depths agree");
        if (bits == 24) {
            ScopedFont f(reference.dc(), logFont("Times New Roman", -18, 700, true));
            SetBkMode(reference.dc(), TRANSPARENT);
            SetTextColor(reference.dc(), RGB(250, 200, 20));
            TextOut(reference.dc(), 3, 3, "Depths agree");
        } else {
            EXPECT_TRUE(test::sameColours(canvas, reference));
        }
    }
}

TEST(TextOut, DrawsOnlyInsideTheClip) {
    Canvas canvas(200, 40, 0xFFFFFFFF);
    ScopedFont font(canvas.dc(), logFont("Arial", -20));
    SetBkMode(canvas.dc(), OPAQUE);
    SetBkColor(canvas.dc(), RGB(255, 255, 0));
    // The clip is set straight on the DC record as two rectangles and cleared after the draw.
    detail::findDC(canvas.dc())->clip = std::vector<RECT>{{20, 5, 60, 30}, {100, 0, 120, 40}};
    // With an opaque yellow background every pixel of the cell inside the clip changes, so the
    // clip's shape shows exactly.
    TextOut(canvas.dc(), 0, 0, "WWWWWWWWWWWWWWWWWW");
    detail::findDC(canvas.dc())->clip.reset();
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // A pixel may leave white only where it lies inside a clip rectangle and within the
            // rows of the cell, which starts at y = 0.
            const bool inClip = (x >= 20 && x < 60 && y >= 5 && y < 30) || (x >= 100 && x < 120);
            const bool inCell = y < test::metricsOf(canvas.dc()).tmHeight;
            ASSERT_EQ(canvas.color(x, y) != kWhite, inClip && inCell) << x << "," << y;
        }
    }
}

// Underline and strike-out are solid lines across the whole text: one below the baseline,
// one through the lower-case letters.
TEST(TextOut, UnderlineAndStrikeOutSpanTheText) {
    Canvas canvas(200, 40, 0xFFFFFFFF);
    LOGFONT lf = logFont("Arial", -20);
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    ScopedFont font(canvas.dc(), lf);
    SetBkMode(canvas.dc(), TRANSPARENT);
    // With baseline alignment, y = 25 is the baseline itself.
    SetTextAlign(canvas.dc(), TA_BASELINE);
    TextOut(canvas.dc(), 10, 25, "ox ox");
    const LONG width = test::extentOf(canvas.dc(), "ox ox").cx;
    const TEXTMETRIC tm = test::metricsOf(canvas.dc());
    // A row counts only if it is black across the whole extent and white just beyond each end, so
    // the line spans exactly the text.
    const auto solidRow = [&](int y) {
        for (int x = 10; x < 10 + width; ++x)
            if (canvas.color(x, y) != RGB(0, 0, 0)) return false;
        return canvas.color(9, y) == kWhite && canvas.color(10 + width, y) == kWhite;
    };
    int below = 0, through = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        if (!solidRow(y)) continue;
        // An underline row lies on or below the baseline and within the descent.
        if (y >= 25 && y < 25 + tm.tmDescent) ++below;
        // A strike-out row lies in the half of the ascent just above the baseline; an ascent of 18
        // allows rows 17 to 24.
        if (y < 25 && y > 25 - tm.tmAscent / 2) ++through;
    }
    EXPECT_GE(below, 1);
    EXPECT_GE(through, 1);
}

// Escapement turns the line counter-clockwise about the reference point.
TEST(TextOut, EscapementRotatesAboutTheReferencePoint) {
    // The ink box is returned relative to the reference point (120, 120), so rotated boxes can be
    // built from r0 by swapping and negating its sides.
    const auto inkAt = [](LONG escapement) {
        Canvas canvas(240, 240, 0xFFFFFFFF);
        LOGFONT lf = logFont("Arial", -20);
        lf.lfEscapement = escapement;
        ScopedFont font(canvas.dc(), lf);
        SetBkMode(canvas.dc(), TRANSPARENT);
        TextOut(canvas.dc(), 120, 120, "HHHHHH");
        const RECT ink = inkBox(canvas, kWhite);
        return RECT{ink.left - 120, ink.top - 120, ink.right - 120, ink.bottom - 120};
    };
    const RECT r0 = inkAt(0);  // (left, top, right, bottom) relative to the reference point
    struct Case {
        LONG escapement;
        RECT expected;
    };
    // Escapement is in tenths of a degree. A 90-degree turn counter-clockwise, with y pointing
    // down, maps (x, y) to (y, -x), so the new left is r0.top and the new top is -r0.right. -900
    // matches 2700, and 4500 wraps to 900.
    const Case cases[] = {
        {900, {r0.top, -r0.right, r0.bottom, -r0.left}},
        {1800, {-r0.right, -r0.bottom, -r0.left, -r0.top}},
        {2700, {-r0.bottom, r0.left, -r0.top, r0.right}},
        {-900, {-r0.bottom, r0.left, -r0.top, r0.right}},
        {3600 + 900, {r0.top, -r0.right, r0.bottom, -r0.left}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escapement);
        const RECT ink = inkAt(c.escapement);
        // A tolerance of 2 pixels absorbs rounding in the rotated glyphs.
        EXPECT_NEAR(ink.left, c.expected.left, 2);
        EXPECT_NEAR(ink.top, c.expected.top, 2);
        EXPECT_NEAR(ink.right, c.expected.right, 2);
        EXPECT_NEAR(ink.bottom, c.expected.bottom, 2);
    }
    // At 45 degrees the line climbs to the upper right.
    const RECT diagonal = inkAt(450);
    // At 45 degrees the line's length projects to about 0.707 of itself on each axis, and 6/10
    // stays below that. With r0.right at 80, the ink must pass 48 to the right and 48 upward.
    EXPECT_GT(diagonal.right, r0.right * 6 / 10);
    EXPECT_LT(diagonal.top, -r0.right * 6 / 10);
}

TEST(TextOut, FailsForABadDc) {
    // Both a zero handle and a handle value that was never issued fail.
    EXPECT_FALSE(TextOut(0, 0, 0, "x"));
    EXPECT_FALSE(TextOut(0x12345, 0, 0, "x"));
}

TEST(TextGolden, FontsWeightsSlantsAndRotation) {
    Canvas canvas(260, 150, 0xFFFFFFFF);
    SetBkMode(canvas.dc(), TRANSPARENT);
    struct Line {
        const char* face;
        LONG height, weight;
        bool italic;
        COLORREF color;
        const char* text;
    };
    const Line lines[] = {
        {"Arial", -16, 400, false, RGB(0, 0, 0), "Arial 16: Sphinx of quartz"},
        {"Times New Roman", -16, 400, false, RGB(0, 0, 0), "Times 16: judge my vow"},
        {"Arial", -14, 700, false, RGB(0, 64, 160), "Bold caption 14"},
        {"Times New Roman", -15, 400, true, RGB(150, 0, 0), "Italic words, gently"},
    };
    // Lines are spaced 22 pixels apart from y = 4, and each line's font is restored before the
    // next line is drawn.
    int y = 4;
    for (const Line& l : lines) {
        ScopedFont font(canvas.dc(), logFont(l.face, l.height, l.weight, l.italic));
        SetTextColor(canvas.dc(), l.color);
        TextOut(canvas.dc(), 6, y, l.text);
        y += 22;
    }
    LOGFONT rotated = logFont("Arial", -13, 700);
    rotated.lfEscapement = 200;  // 20 degrees
    // This font stays selected until the end of the test, so it is still in place when the image
    // is compared.
    ScopedFont font(canvas.dc(), rotated);
    SetTextColor(canvas.dc(), RGB(0, 110, 0));
    TextOut(canvas.dc(), 10, 125, "Rotated caption");
    EXPECT_GOLDEN("text_fonts", canvas);
}

}  // namespace
}  // namespace zx::gdi
