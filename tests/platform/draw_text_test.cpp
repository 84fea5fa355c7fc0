/*
 * Exercises the DrawText emulation by drawing into an off-screen canvas and reading its pixels
 * back. Page bundles a white canvas, a selected 14-pixel font and transparent background mode.
 * Strings and line height are measured through that same DC, so expected positions follow the
 * installed font instead of fixed pixel counts. The tests cover word wrapping, explicit line
 * breaks, DT_CALCRECT measurement, alignment checked against an equivalent TextOut call, ampersand
 * prefixes and their underline, clipping, and failing arguments. Several tests build two Pages and
 * compare them pixel for pixel, which only works because every Page starts in the same state.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"
#include "text_support.h"

namespace zx::gdi {
namespace {

using test::Canvas;
using test::inkBox;
using test::logFont;
using test::ScopedFont;

// Every ink scan below treats any pixel that reads back as something other than this colour as
// drawn.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A white canvas with 14-pixel Arial selected, drawing transparently in black.
struct Page {
    // The font member is declared after canvas, so it is constructed after it and can select
    // itself into canvas.dc(). The default 200x120 size holds every rectangle the tests use.
    explicit Page(int width = 200, int height = 120)
        : canvas(width, height, 0xFFFFFFFF), font(canvas.dc(), logFont("Arial", -14)) {
        SetBkMode(canvas.dc(), TRANSPARENT);
    }
    HDC dc() const { return canvas.dc(); }
    // Wrap widths in the tests are derived from this value. For example, width("abc abc") - 1 is
    // one pixel too narrow for two words, so each word lands on its own line.
    LONG width(std::string_view text) const { return test::extentOf(dc(), text).cx; }
    // DrawText is expected to return this height once per output line, so the tests scale it by
    // the line count.
    LONG lineHeight() const { return test::metricsOf(dc()).tmHeight; }
    // Which text lines (bands of lineHeight rows from `top`) hold ink, and the ink's extent.
    std::vector<RECT> inkPerLine(int top, int lines) const {
        std::vector<RECT> out;
        for (int k = 0; k < lines; ++k) {
            // The box starts inverted, with left at the canvas width and right at 0, so the first
            // ink pixel sets both edges. If a band has no ink, right stays 0 and the band reports
            // an empty RECT. Only left and right are tracked.
            RECT box{canvas.width(), 0, 0, 0};
            // Band k covers rows top + k*lh up to, but not including, top + (k+1)*lh. With top 5
            // and a line height of 16, band 1 spans rows 21 to 36.
            for (int y = top + k * lineHeight(); y < top + (k + 1) * lineHeight(); ++y)
                for (int x = 0; x < canvas.width(); ++x)
                    if (canvas.color(x, y) != kWhite) {
                        box.left = std::min<LONG>(box.left, x);
                        box.right = std::max<LONG>(box.right, x + 1);
                    }
            out.push_back(box.right > 0 ? box : RECT{});
        }
        return out;
    }
    Canvas canvas;
    ScopedFont font;
};

// Each case's width is set relative to measured extents. A rectangle exactly as wide as "abc abc"
// still holds both words, while one pixel less splits them. Runs of spaces at a break vanish
// rather than starting the next line. A word wider than the rectangle stays on one line of its own
// instead of being split. An explicit CR LF starts a new line as well as any wrapping.
TEST(DrawText, WordBreakWrapsAtSpacesAndKeepsLongWordsWhole) {
    Page page;
    const LONG lh = page.lineHeight();
    struct Case {
        const char* text;
        LONG width;
        std::vector<const char*> lines;
    };
    const std::vector<Case> cases = {
        {"abc abc abc abc", page.width("abc abc") + 2, {"abc abc", "abc abc"}},
        {"abc abc abc abc", page.width("abc abc"), {"abc abc", "abc abc"}},
        {"abc abc abc abc", page.width("abc abc") - 1, {"abc", "abc", "abc", "abc"}},
        {"abc abc abc abc", 500, {"abc abc abc abc"}},
        {"one   two", page.width("one") + 3, {"one", "two"}},  // the spaces go with the break
        {"a Incomprehensibilities b", page.width("a Incom"), {"a", "Incomprehensibilities", "b"}},
        {"first\r\nsecond third", page.width("second") + 2, {"first", "second", "third"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        page.canvas.fill(0xFFFFFFFF);
        // Only the width changes per case; a bottom of 115 leaves room for the four-line case.
        RECT rect{10, 5, 10 + c.width, 115};
        // DrawText reports the height of what it drew, which equals the number of output lines
        // times the line height.
        const int height = DrawText(page.dc(), c.text, &rect, DT_WORDBREAK);
        EXPECT_EQ(height, int(c.lines.size()) * lh);
        // One band more than the expected line count is scanned, so ink.back() can confirm that
        // nothing spilled onto an extra line.
        const std::vector<RECT> ink = page.inkPerLine(5, int(c.lines.size()) + 1);
        for (std::size_t k = 0; k < c.lines.size(); ++k) {
            SCOPED_TRACE(c.lines[k]);
            // Each line's ink starts at the left edge and ends where its own extent ends
            // (or at the rectangle when a lone word is wider).
            EXPECT_NEAR(ink[k].left, 11, 1);
            // For the over-long word, the extent from 10 exceeds rect.right, so the expected end
            // is clamped to the rectangle, where the drawing is clipped.
            const LONG end = std::min<LONG>(10 + page.width(c.lines[k]), rect.right);
            EXPECT_LE(ink[k].right, end);
            EXPECT_GE(ink[k].right, end - 2);
        }
        EXPECT_EQ(ink.back(), RECT{}) << "nothing below the last line";
    }
}

// CR LF, a lone CR and a lone LF each count as one break, so "a\r\nb\rc\nd" gives 4 lines.
// Consecutive breaks leave an empty line that still counts, and a trailing break adds an empty
// last line. DT_SINGLELINE ignores both breaks and DT_WORDBREAK, giving 1 line.
TEST(DrawText, LineBreaksAndSingleLine) {
    Page page;
    const LONG lh = page.lineHeight();
    struct Case {
        const char* text;
        UINT flags;
        int lines;
    };
    const Case cases[] = {
        {"a\r\nb\rc\nd", 0, 4},
        {"a\r\n\r\nb", 0, 3},
        {"ends with a break\n", 0, 2},
        {"a\r\nb\rc\nd", DT_SINGLELINE, 1},
        {"many words that would wrap", DT_SINGLELINE | DT_WORDBREAK, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The 40-pixel width matters only to the DT_WORDBREAK case. That case is single-line, so
        // the count depends on the breaks alone. DT_CALCRECT must also set bottom to the measured
        // height.
        RECT rect{0, 0, 40, 100};
        EXPECT_EQ(DrawText(page.dc(), c.text, &rect, c.flags | DT_CALCRECT), c.lines * lh);
        EXPECT_EQ(rect.bottom, c.lines * lh);
        // Drawing without DT_CALCRECT in a roomy rectangle must report the same height as
        // measuring did.
        rect = RECT{0, 0, 200, 120};
        EXPECT_EQ(DrawText(page.dc(), c.text, &rect, c.flags), c.lines * lh);
    }
}

// With DT_CALCRECT, left and top stay put and right/bottom are rewritten. {7,9,8,10} becomes {7,
// 9, 7 + extent, 9 + lh}. For several lines, the width is that of the widest line.
TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    Page page;
    const LONG lh = page.lineHeight();
    RECT single{7, 9, 8, 10};
    EXPECT_EQ(DrawText(page.dc(), "Measure me", &single, DT_CALCRECT | DT_SINGLELINE), lh);
    EXPECT_EQ(single, (RECT{7, 9, 7 + page.width("Measure me"), 9 + lh}));

    RECT lines{0, 0, 5, 5};
    EXPECT_EQ(DrawText(page.dc(), "short\nthe longest line\nmid", &lines, DT_CALCRECT), 3 * lh);
    EXPECT_EQ(lines, (RECT{0, 0, page.width("the longest line"), 3 * lh}));

    // Wrapped text keeps its width and grows downwards; a word wider than the width widens it.
    RECT wrapped{0, 0, page.width("abc abc") + 2, 1};
    DrawText(page.dc(), "abc abc abc abc", &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(wrapped, (RECT{0, 0, page.width("abc abc") + 2, 2 * lh}));
    // A 10-pixel width is narrower than any word, so the rectangle widens to the longest word and
    // holds two lines.
    RECT narrow{0, 0, 10, 1};
    DrawText(page.dc(), "a Incomprehensibilities", &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(narrow, (RECT{0, 0, page.width("Incomprehensibilities"), 2 * lh}));

    // inkBox returns an empty RECT when every pixel still has the background colour, which shows
    // that none of the measurements above drew anything.
    EXPECT_EQ(inkBox(page.canvas, kWhite), RECT{}) << "measuring draws nothing";

    RECT empty{3, 4, 50, 60};
    // Empty text returns 0 and collapses the rectangle to its top-left corner, leaving right and
    // bottom there too.
    EXPECT_EQ(DrawText(page.dc(), "", &empty, DT_CALCRECT), 0);
    EXPECT_EQ(empty, (RECT{3, 4, 3, 4}));
}

// Placement in the rectangle is pixel for pixel what TextOut draws at the computed point.
TEST(DrawText, PlacementMatchesTextOut) {
    // Each case draws into a copy of box, so the final check can show that drawing does not write
    // the rectangle back.
    const RECT box{10, 8, 170, 58};
    struct Case {
        UINT flags;
        bool centreX, right, centreY, bottom;
    };
    const Case cases[] = {
        {DT_LEFT, false, false, false, false},
        {DT_CENTER, true, false, false, false},
        {DT_RIGHT, false, true, false, false},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, true, false, true, false},
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, false, true, false, true},
        {DT_CENTER | DT_VCENTER | DT_WORDBREAK, true, false, false, false},  // no single line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Page drawn, expected;
        const LONG width = drawn.width("Caption text");
        const LONG lh = drawn.lineHeight();
        RECT rect = box;
        const int result = DrawText(drawn.dc(), "Caption text", &rect, c.flags);
        // Centre positions use integer division. For a text width of 80, x = (10 + 170 - 80) / 2 =
        // 50. Right alignment puts the text's right edge on box.right.
        const int x = c.centreX ? (box.left + box.right - width) / 2
                      : c.right ? box.right - width
                                : box.left;
        // Vertical placement applies only to single-line text. The last case sets DT_VCENTER with
        // DT_WORDBREAK but no DT_SINGLELINE, so centreY is false there and the text stays at the
        // top.
        const int y = c.centreY  ? (box.top + box.bottom - lh) / 2
                      : c.bottom ? box.bottom - lh
                                 : box.top;
        TextOut(expected.dc(), x, y, "Caption text");
        EXPECT_TRUE(test::sameColours(drawn.canvas, expected.canvas));
        // For bottom alignment, y = 58 - lh, so the expected result is 58 - lh - 8 + lh = 50,
        // which is the box height.
        EXPECT_EQ(result, y - box.top + lh) << "the height reaches the text's bottom";
        EXPECT_EQ(rect, box) << "drawing leaves the rectangle alone";
    }
}

// A doubled ampersand draws one ampersand with no underline, and a lone trailing ampersand draws
// nothing. The expected image is drawn by TextOut at the rectangle's top-left corner, so prefix
// handling must not shift the text either.
TEST(DrawText, PrefixesUnderlineAndDoubleAmpersandsShowOne) {
    Page page;
    const LONG lh = page.lineHeight();
    // "&&" draws exactly what one "&" draws; "&x" draws x (and its underline).
    for (const auto& [prefixed, plain] :
         {std::pair{"A&&B", "A&B"}, std::pair{"Save && exit", "Save & exit"},
          std::pair{"trailing&", "trailing"}}) {
        SCOPED_TRACE(prefixed);
        Page drawn, expected;
        RECT rect{5, 5, 195, 40};
        DrawText(drawn.dc(), prefixed, &rect, 0);
        TextOut(expected.dc(), 5, 5, plain);
        EXPECT_TRUE(test::sameColours(drawn.canvas, expected.canvas));
    }
    // DT_NOPREFIX shows the ampersands as they are.
    {
        Page drawn, expected;
        RECT rect{5, 5, 195, 40};
        DrawText(drawn.dc(), "&File &&", &rect, DT_NOPREFIX);
        TextOut(expected.dc(), 5, 5, "&File &&");
        EXPECT_TRUE(test::sameColours(drawn.canvas, expected.canvas));
    }

    RECT calc{0, 0, 1, 1};
    DrawText(page.dc(), "&File", &calc, DT_CALCRECT | DT_SINGLELINE);
    // The prefix character takes no width, so "&File" measures exactly as wide as "File".
    EXPECT_EQ(calc.right, page.width("File"));

    // "&File": a solid line under F only, in the rows below the baseline.
    RECT rect{5, 5, 195, 5 + lh};
    DrawText(page.dc(), "&File", &rect, 0);
    const TEXTMETRIC tm = test::metricsOf(page.dc());
    const LONG f = page.width("F");
    int underlineRows = 0;
    // The scan runs from the baseline (top + ascent) to the bottom of the cell. A row counts as
    // underline only if every pixel under F's extent is black, so F's own strokes are excluded.
    for (int y = 5 + tm.tmAscent; y < 5 + tm.tmHeight; ++y) {
        bool solid = true;
        for (int x = 5; x < 5 + f; ++x)
            solid = solid && page.canvas.color(x, y) == RGB(0, 0, 0);
        if (!solid) continue;
        ++underlineRows;
        // In each underline row, the columns under "ile" must remain background.
        for (int x = 5 + f; x < 5 + page.width("File"); ++x)
            EXPECT_EQ(page.canvas.color(x, y), kWhite) << "only F is underlined";
    }
    EXPECT_GE(underlineRows, 1);
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
    // The same scene is drawn once clipped and once with DT_NOCLIP.
    for (const UINT flags : {0u, UINT(DT_NOCLIP)}) {
        SCOPED_TRACE(flags);
        Page page;
        // The rectangle is 40 pixels wide and 6 tall. The clipped ink must stay inside it and end
        // exactly at bottom 26, which shows the glyphs are cut there. It must also reach past 55,
        // which shows partial glyphs are drawn rather than dropped.
        RECT rect{20, 20, 60, 26};  // narrower and lower than the text
        DrawText(page.dc(), "Overflowing words", &rect, flags);
        const RECT ink = inkBox(page.canvas, kWhite);
        if (flags & DT_NOCLIP) {
            EXPECT_GT(ink.right, 60);
            EXPECT_GT(ink.bottom, 26);
        } else {
            EXPECT_GE(ink.left, 20);
            EXPECT_GE(ink.top, 20);
            EXPECT_LE(ink.right, 60);
            EXPECT_GT(ink.right, 55);
            EXPECT_EQ(ink.bottom, 26);
        }
    }
}

// A null DC, a null rectangle and empty text all return 0 and leave the canvas blank.
TEST(DrawText, BadArgumentsFail) {
    Page page;
    RECT rect{0, 0, 10, 10};
    EXPECT_EQ(DrawText(0, "x", &rect, 0), 0);
    EXPECT_EQ(DrawText(page.dc(), "x", nullptr, 0), 0);
    EXPECT_EQ(DrawText(page.dc(), "", &rect, 0), 0);
    EXPECT_EQ(inkBox(page.canvas, kWhite), RECT{});
}

}  // namespace
}  // namespace zx::gdi
