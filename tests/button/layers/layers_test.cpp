// The border, drop-shadow, texture and arrow layers, by their numbers.
#include <gtest/gtest.h>

#include "button/layers/picture_snapshot.h"
#include "button/pipeline/open_button.h"

namespace zx::button {
namespace {

using gdi::COLORREF;
using gdi::RGB;
using host::ScriptedHost;
using test::BoxPixels;
using test::OpenButton;

constexpr COLORREF kGrey = RGB(90, 90, 90);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Fill paints one filled box from the corner to the picture's scale size, giving a uniform ground,
// so any pixel that differs from it afterwards was drawn by the layer under test.
void Fill(host::PictureBox& box, COLORREF c) {
    box.Line(0, 0, box.ScaleWidth(), box.ScaleHeight(), c, host::LineForm::FilledBox);
}

// The x of every pixel in row y of the given colour.
std::vector<int> InkInRow(const BoxPixels& p, int y, COLORREF c) {
    // InkInRow scans from x = 0 upwards, so its result is always in ascending order and can be
    // compared directly against a Range.
    std::vector<int> xs;
    for (int x = 0; x < p.width(); ++x)
        if (p.color(x, y) == c) xs.push_back(x);
    return xs;
}

// Range includes both ends, so Range(66, 75) has ten values, Range(70, 70) just one, and a from
// past to gives an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int x = from; x <= to; ++x)
        v.push_back(x);
    return v;
}

// ---- arrow -------------------------------------------------------------------------------------

struct ArrowButton {
    // Each ArrowButton is an 81 by 33 plain button on a grey ground with two marker pixels in
    // distinct colours, which lets a test tell the first separator line from the second and both
    // from the grey.
    ArrowButton(ScriptedHost& host, std::int32_t position, std::int32_t direction)
        : b(test::PlainButton(host, 81, 33)) {
        Fill(b.work(), kGrey);
        b.work().PSet(40, 16, RGB(1, 1, 200));  // under (W / 2, H / 2): the first separator
        b.work().PSet(20, 8, RGB(200, 1, 1));   // under (W / 4, H / 4): the second
        b.fields().ArrowPosition = position;
        b.fields().ArrowDirection = direction;
        b.DrawArrow();
    }
    // b is bound to the button PlainButton returns for the given host, and every test keeps that
    // host alive for as long as it uses the ArrowButton.
    OpenButton& b;
};

TEST(Arrow, RightPositionSplitsAtWidthLessFourSizesAndPointsDown) {
    ScriptedHost host;
    // Position 0 with direction 0 is the right-hand position pointing down; no ArrowSize is set,
    // and the expected split of 61 is 81 less four sizes of 5.
    ArrowButton a(host, 0, 0);
    const BoxPixels p(a.b.work());
    for (const int y : {0, 10, 32}) {
        EXPECT_EQ(p.color(61, y), RGB(1, 1, 200)) << y;
        EXPECT_EQ(p.color(62, y), RGB(200, 1, 1)) << y;
    }
    // The centre x of 71 is 61 + 10, half-way across the zone from 61 to 81, and the centre y of
    // 16 is the middle row of the 33 rows.
    EXPECT_EQ(a.b.State().ArrowSplitPosition, 61.0f);
    EXPECT_EQ(a.b.State().ArrowCenterX, 71.0);
    EXPECT_EQ(a.b.State().ArrowCenterY, 16.0);
    // Row 21 - i for i = 0..5, from 71 - i to 71 + i without the end pixel; i = 0 is the tip,
    // a line of no length.
    EXPECT_TRUE(InkInRow(p, 21, kWhite).empty());
    // Each row above the tip widens by one pixel on each side but stops one short of its right
    // end, so row 20 (i = 1) is just x = 70 and row 16 (i = 5) runs from 66 to 75.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(InkInRow(p, 21 - i, kWhite), Range(71 - i, 71 + i - 1)) << i;
    // The base of the triangle lies on the centre row 16, so the row above it stays clear.
    EXPECT_TRUE(InkInRow(p, 15, kWhite).empty());
}

TEST(Arrow, PositionsAndDirections) {
    struct Case {
        const char* what;
        std::int32_t position, direction;
        double cx, cy;
        float zone;
        int separatorY;  // -1: none across
    };
    // Bottom and top expect horizontal separators, checked at x = 3; the left position expects
    // none across, and the centre and unknown positions leave the zone at 0.
    const Case cases[] = {
        {"bottom", 2, 0, 40, 23, 18, 18},
        {"top", 3, 0, 40, 10, 15, 15},
        {"left", 1, 0, 10, 16, 20, -1},
        {"centre: no separator, zone kept", 4, 0, 40, 16, 0, -1},
        {"unknown position: centre kept", 7, 0, 0, 0, 0, -1},
    };
    // Every case builds a fresh host, so a kept zone or centre is the starting value of 0, which
    // is what the last two cases expect.
    for (const Case& c : cases) {
        ScriptedHost host;
        ArrowButton a(host, c.position, c.direction);
        EXPECT_EQ(a.b.State().ArrowCenterX, c.cx) << c.what;
        EXPECT_EQ(a.b.State().ArrowCenterY, c.cy) << c.what;
        EXPECT_EQ(a.b.State().ArrowSplitPosition, c.zone) << c.what;
        // The first separator's colour must lie on separatorY and the second's on the row just
        // below it, so the order of the two lines is pinned as well as their place.
        if (c.separatorY >= 0) {
            const BoxPixels p(a.b.work());
            EXPECT_EQ(p.color(3, c.separatorY), RGB(1, 1, 200)) << c.what;
            EXPECT_EQ(p.color(3, c.separatorY + 1), RGB(200, 1, 1)) << c.what;
        }
    }
    {
        // Around (0, 0): the base row 0 from -5 to 4.
        ScriptedHost host;
        // Of the base row from -5 to 4, only x = 0 to 4 falls inside the picture, so those are the
        // only white pixels in row 0.
        ArrowButton a(host, 7, 0);
        EXPECT_EQ(InkInRow(BoxPixels(a.b.work()), 0, kWhite), Range(0, 4));
    }
    {
        ScriptedHost host;
        ArrowButton a(host, 0, 4);  // separators only
        const BoxPixels p(a.b.work());
        EXPECT_EQ(p.color(61, 5), RGB(1, 1, 200));
        // Direction 4 still draws the right-position separator through x = 61, yet no row anywhere
        // holds white ink.
        for (int y = 0; y < 33; ++y)
            EXPECT_TRUE(InkInRow(p, y, kWhite).empty()) << y;
    }
}

// DrawArrow does not reset the draw width, so it draws with the width of 3 that the border left on
// the work picture.
TEST(Arrow, LinesTakeTheLineWidthTheBorderLeft) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 81, 33);
    Fill(b.work(), kGrey);
    b.work().PSet(40, 16, RGB(1, 1, 200));
    b.work().PSet(20, 8, RGB(200, 1, 1));
    b.fields().BorderStyle = 1;
    b.fields().BorderSize = 3;
    b.DrawBorder();
    b.DrawArrow();
    EXPECT_EQ(b.work().DrawWidth(), 3);
    // Three pixels wide around x = 61, the second line over the first from 61 on.
    const BoxPixels p(b.work());
    // The first line, 3 wide and centred on 61, covers 60 to 62; the second is drawn afterwards
    // over 61 to 63, so 60 keeps the first colour, 61 to 63 show the second, and 64 is still grey.
    EXPECT_EQ(p.color(60, 10), RGB(1, 1, 200));
    EXPECT_EQ(p.color(61, 10), RGB(200, 1, 1));
    EXPECT_EQ(p.color(63, 10), RGB(200, 1, 1));
    EXPECT_EQ(p.color(64, 10), kGrey);
}

// ---- border ------------------------------------------------------------------------------------

TEST(Border, RingsAndDoubleLines) {
    const COLORREF one = RGB(250, 0, 0), two = RGB(0, 0, 250);
    struct Case {
        const char* what;
        std::int32_t style;
        float size;
        std::vector<COLORREF> leftColumns;  // x = 0, 1, ... in the middle row
        int widthAfter;
    };
    const Case cases[] = {
        {"style 2, size 1: two rings", 2, 1, {two, one, kGrey}, 1},
        // A wide line is centred on its edge, so half of it lies outside the picture.
        {"style 3, size 2: colour 1 at the edge, 2 at inset 2", 3, 2, {one, two, two, kGrey}, 2},
        {"style 1, size 3", 1, 3, {one, one, kGrey}, 3},
    };
    // widthAfter is the draw width the border leaves for later layers; for style 1 size 3, a line
    // centred on column 0 covers -1 to 1, so two columns of colour 1 show.
    for (const Case& c : cases) {
        ScriptedHost host;
        OpenButton& b = test::PlainButton(host, 40, 20);
        Fill(b.work(), kGrey);
        ButtonFields& f = b.fields();
        f.BorderStyle = c.style;
        f.BorderSize = c.size;
        f.BorderColor1 = std::int32_t(one);
        f.BorderColor2 = std::int32_t(two);
        b.DrawBorder();
        const BoxPixels p(b.work());
        for (std::size_t x = 0; x < c.leftColumns.size(); ++x)
            EXPECT_EQ(p.color(int(x), 10), c.leftColumns[x]) << c.what << " x " << x;
        EXPECT_EQ(b.work().DrawWidth(), c.widthAfter) << c.what;
    }
}

TEST(Border, EqualColoursGiveEveryRingThatColourAndAThousandWideBorderDraws) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 81, 33);
    Fill(b.work(), kGrey);
    ButtonFields& f = b.fields();
    f.BorderStyle = 2;
    f.BorderSize = 4;
    f.BorderColor1 = f.BorderColor2 = std::int32_t(RGB(0, 120, 0));
    b.DrawBorder();
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(BoxPixels(b.work()).color(x, 16), RGB(0, 120, 0)) << x;

    f.BorderStyle = 1;
    f.BorderSize = 1000;
    f.BorderColor1 = std::int32_t(RGB(10, 20, 30));
    b.DrawBorder();
    EXPECT_EQ(b.work().DrawWidth(), 1000);
    EXPECT_EQ(BoxPixels(b.work()).color(40, 16), RGB(10, 20, 30));
}

// ---- drop shadow -------------------------------------------------------------------------------

TEST(Shadow, StyleZeroLayersSixAlphasAndShrinksTheButtonBySix) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 60, 30);
    test::PaintPattern(host.Form().Surface());
    const COLORREF body = RGB(30, 60, 220);
    Fill(b.work(), body);
    b.fields().ShadowStyle = 0;
    b.fields().ShadowSize = 6;
    b.DrawShadow();

    std::vector<std::int32_t> alphas, insets;
    // Each blend is a rectangle inset equally from both sides, so inset 6 gives 60 - 12 = 48
    // across; the insets run from 0 to 6, seven blends for a ShadowSize of 6.
    for (const auto& blend : b.blends) {
        alphas.push_back(blend.alpha);
        insets.push_back(blend.x);
        EXPECT_EQ(blend.w, 60 - 2 * blend.x);
        EXPECT_EQ(blend.h, 30 - 2 * blend.y);
    }
    EXPECT_EQ(alphas, (std::vector<std::int32_t>{250, 254, 251, 246, 239, 230, 219}));
    EXPECT_EQ(insets, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
    const BoxPixels p(b.work());
    // The body now spans 6 to 53 across and 6 to 23 down, the 60 by 30 button shrunk by six on
    // every side; one pixel further out, and the left edge at mid-height, show shadow instead.
    for (const auto& [x, y] : {std::pair{6, 6}, std::pair{53, 23}, std::pair{30, 15}})
        EXPECT_EQ(p.color(x, y), body) << x << "," << y;
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{54, 24}, std::pair{0, 15}})
        EXPECT_NE(p.color(x, y), body) << x << "," << y;
    // The mask picture and the buffer now hold the button before and after the shadow.
    EXPECT_EQ(BoxPixels(b.mask()).color(0, 0), body);
    EXPECT_EQ(BoxPixels(b.buffer()).color(5, 5), p.color(5, 5));
}

TEST(Shadow, OffsetRectangleAndZeroSize) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 40, 20);
    const COLORREF body = RGB(30, 60, 220), shade = RGB(5, 5, 5);
    Fill(b.work(), body);
    ButtonFields& f = b.fields();
    f.ShadowStyle = 2;
    f.ShadowSize = 4;
    f.ShadowColor = std::int32_t(shade);
    b.DrawShadow();
    const BoxPixels p(b.work());
    // With size 4, the points (4, 4) and (35, 15), each four in from an edge, still show the body.
    EXPECT_EQ(p.color(4, 4), body);
    EXPECT_EQ(p.color(35, 15), body);
    EXPECT_EQ(p.color(37, 17), shade);  // the band along the lower right
    EXPECT_NE(p.color(2, 2), shade);    // the rectangle starts at (8, 8)
    EXPECT_NE(p.color(2, 2), body);

    f.ShadowSize = 0;  // no layers: the button at full size again
    Fill(b.work(), body);
    b.DrawShadow();
    // Back at size 0, the corner (0, 0) is body again, so the earlier shrink does not carry over
    // into the next draw.
    EXPECT_EQ(BoxPixels(b.work()).color(0, 0), body);
}

// ---- texture -----------------------------------------------------------------------------------

host::PicturePtr StripedTexture() {
    // Stripes two rows tall every four rows, plus a band across x = 0 to 10, give the texture
    // detail in both directions, so any change in how it is laid over the button shows up in the
    // pixels.
    host::PictureBox box(64, 64);
    for (int y = 0; y < 64; y += 4)
        box.Line(0, float(y), 63, float(y + 1), RGB(240, 200, 40), host::LineForm::FilledBox);
    box.Line(0, 0, 10, 63, RGB(20, 180, 250), host::LineForm::FilledBox);
    return SnapshotOf(box);
}

// Each call builds its own host and button, so results from separate calls share no state.
BoxPixels TextureResult(int w, int h, std::int32_t type, float alpha) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, w, h);
    test::PaintQuarters(b.work());
    b.fields().TextureImage = StripedTexture();
    b.fields().TextureType = type;
    b.fields().TextureAlpha = alpha;
    b.DrawTextureOverlay();
    return BoxPixels(b.work());
}

// Only a's width and height are walked, so callers pass pictures of the same size.
bool SamePixels(const BoxPixels& a, const BoxPixels& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.color(x, y) != b.color(x, y)) return false;
    return true;
}

TEST(Texture, TypesZeroAndOneAgreeBelowTheScratchSizeAndDifferAbove) {
    EXPECT_TRUE(SamePixels(TextureResult(100, 40, 0, 100), TextureResult(100, 40, 1, 100)));
    // Only the button's size differs between the two checks, so the difference at 400 by 150 comes
    // from size alone.
    EXPECT_FALSE(SamePixels(TextureResult(400, 150, 0, 100), TextureResult(400, 150, 1, 100)));
}

TEST(Texture, AddingWithAlphaZeroChangesNothingAndGreyIsGrey) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 50, 20);
    test::PaintQuarters(b.work());
    const BoxPixels before(b.work());
    // TextureResult paints the same quarters on its own host, so its picture can be compared
    // against before from this one.
    EXPECT_TRUE(SamePixels(TextureResult(50, 20, 2, 0), before));
    EXPECT_FALSE(SamePixels(TextureResult(50, 20, 2, 255), before));

    // On black, type 3 leaves only the grey texture, scaled by A.
    OpenButton& c = test::PlainButton(host, 50, 20);
    // c is never painted, so the texture lands on the picture's starting black, as the comment
    // above relies on.
    c.fields().TextureImage = StripedTexture();
    c.fields().TextureType = 3;
    c.fields().TextureAlpha = 255;
    c.DrawTextureOverlay();
    const BoxPixels p(c.work());
    // (2, 2) lies in the band, (30, 0) on a stripe and (30, 2) between stripes, and each must have
    // equal red, green and blue.
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{30, 0}, std::pair{30, 2}}) {
        const COLORREF v = p.color(x, y);
        EXPECT_EQ(gdi::GetRValue(v), gdi::GetGValue(v)) << x << "," << y;
        EXPECT_EQ(gdi::GetGValue(v), gdi::GetBValue(v)) << x << "," << y;
    }
}

TEST(Texture, WithoutAPictureNothingReachesTheButton) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 50, 20);
    b.fields().ButtonStyleNormal = 18;  // a background with something to lose
    b.fields().ButtonColorNormal1 = gdi::RGB(200, 40, 90);
    b.fields().ButtonColorNormal2 = gdi::RGB(30, 160, 220);
    // The first draw gives the reference; the second repeats state 0 with only Texture changed.
    b.DrawButton(0);
    const BoxPixels before(b.work());
    // TextureImage is never set on this button, so turning Texture on must leave the drawn
    // background exactly as it was.
    b.fields().Texture = true;
    b.DrawButton(0);
    EXPECT_TRUE(SamePixels(BoxPixels(b.work()), before));
}

}  // namespace
}  // namespace zx::button
