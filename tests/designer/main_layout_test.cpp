// The main window's two layouts, rectangle by rectangle, at the design size and maximised on a
// 1024 x 768 screen.
#include <gtest/gtest.h>

#include <ostream>

#include "designer/layout/main_layout.h"

namespace zx::designer {

// It is declared in zx::designer, outside the unnamed namespace, so googletest prints a failed
// LayoutRect as "(left, top, width x height)" rather than as raw bytes.
void PrintTo(const LayoutRect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
}

namespace {

TEST(MainLayout, NormalAtTheDesignSize) {
    // Not maximised, at the 790 x 585 design size; the result is an optional that is empty when no
    // layout is made, so ASSERT_TRUE stops the test before it is dereferenced.
    const auto l = LayOutMainWindow(790, 585, false);
    ASSERT_TRUE(l);
    struct Case {
        const char* name;
        LayoutRect actual, expected;
    };
    // Positions may be fractional, as with cmdShape(4) at 70.25, so each case compares the exact
    // rectangle.
    const Case cases[] = {
        {"ncTopBar", l->ncTopBar, {0, 0, 790, 30}},
        {"ncToolBar", l->ncToolBar, {0, 30, 790, 40}},
        {"nfBack", l->nfBack, {1, 1, 791, 586}},
        {"picBack", l->picBack, {8, 108, 619, 171}},
        {"nfPanelExport", l->nfPanelExport, {314, 472, 313, 105}},
        {"nfPanelIcon", l->nfPanelIcon, {274, 282, 211, 187}},
        {"nfPanelLink", l->nfPanelLink, {8, 472, 303, 105}},
        {"nfPanelStyle", l->nfPanelStyle, {488, 282, 139, 187}},
        {"nfPanelText", l->nfPanelText, {8, 282, 263, 187}},
        {"nfPanelTexture", l->nfPanelTexture, {630, 472, 151, 105}},
        {"nfPanelTheme", l->nfPanelTheme, {630, 74, 151, 395}},
        {"picStyles", l->picStyles, {2, 20, 135, 165}},
        {"cmdMin", l->cmdMin, {700, 3, 29, 23}},
        {"cmdMax", l->cmdMax, {730, 3, 29, 23}},
        {"cmdExit", l->cmdExit, {760, 3, 29, 23}},
        {"picThemes", l->picThemes, {8, 58, 135, 327}},
        {"nsvThemes", l->nsvThemes, {120, 0, 15, 327}},
        {"cmdShape(0)", l->cmdShape[0], {4, 4, 59, 33}},
        {"cmdShape(3)", l->cmdShape[3], {4, 118, 59, 33}},
        {"cmdShape(4)", l->cmdShape[4], {70.25, 5, 59, 33}},
        {"cmdShape(6)", l->cmdShape[6], {70.75, 81, 58, 33}},
        {"cmdShape(7)", l->cmdShape[7], {80.75, 119, 38, 33}},
        {"cmdNew", l->toolBar[0], {1, 30, 79, 40}},
        {"cmdAbout", l->toolBar[8], {633, 30, 79, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
    // The colour pickers sit inside the text panel at (8, 282); the caption picker's left is 8 +
    // 3500 / 15 = 241.33..., not a whole number, hence the double comparison. Its top is 282 + 28
    // = 310, and the shadow picker's top is 282 + 58 = 340.
    EXPECT_DOUBLE_EQ(l->ncpCaptionColor.left, 8 + 3500.0 / 15);
    EXPECT_DOUBLE_EQ(l->ncpCaptionColor.top, 282 + 28);
    EXPECT_DOUBLE_EQ(l->ncpShadowColor.top, 282 + 58);
}

TEST(MainLayout, MaximisedOn1024By738) {
    // Maximised at 1024 x 738, the bottom row of panels starts at 539, and the text panel ends at
    // 539 + 187 = 726, 12 pixels above the area's bottom.
    const auto l = LayOutMainWindow(1024, 738, true);
    ASSERT_TRUE(l);
    struct Case {
        const char* name;
        LayoutRect actual, expected;
    };
    const Case cases[] = {
        {"ncTopBar", l->ncTopBar, {0, 0, 1024, 30}},
        {"nfBack", l->nfBack, {1, 1, 1025, 739}},
        {"nfPanelText", l->nfPanelText, {12, 539, 263, 187}},
        {"nfPanelIcon", l->nfPanelIcon, {277, 539, 211, 187}},
        {"nfPanelExport", l->nfPanelExport, {490, 539, 325, 102}},
        {"nfPanelLink", l->nfPanelLink, {490, 643, 325, 83}},
        {"nfPanelTexture", l->nfPanelTexture, {817, 621, 151, 105}},
        {"nfPanelTheme", l->nfPanelTheme, {817, 108, 151, 511}},
        {"nfPanelStyle", l->nfPanelStyle, {745, 108, 70, 429}},
        {"picBack", l->picBack, {12, 108, 731, 429}},
        {"picStyles", l->picStyles, {2, 20, 66, 407}},
        {"cmdMin", l->cmdMin, {934, 3, 29, 23}},
        {"cmdMax", l->cmdMax, {964, 3, 29, 23}},
        {"cmdExit", l->cmdExit, {994, 3, 29, 23}},
        {"picThemes", l->picThemes, {8, 58, 135, 443}},
        {"cmdShape(0)", l->cmdShape[0], {2.5, 10, 59, 33}},
        {"cmdShape(1)", l->cmdShape[1], {2.5, 53, 59, 33}},
        {"cmdShape(7)", l->cmdShape[7], {13, 311, 38, 33}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
    // The export panel stands 2 pixels above the link panel; the canvas and the style column
    // end on one line 2 pixels above the bottom row; the theme column 2 above the texture panel.
    EXPECT_EQ(l->nfPanelExport.bottom() + 2, l->nfPanelLink.top);
    // Here bottom() is top plus height: the canvas and the style column both end at 108 + 429 =
    // 537, and the text panel starts at 539; the export panel ends at 641 with the link panel at
    // 643; the theme column ends at 108 + 511 = 619 with the texture panel at 621.
    EXPECT_EQ(l->picBack.bottom(), l->nfPanelStyle.bottom());
    EXPECT_EQ(l->picBack.bottom() + 2, l->nfPanelText.top);
    EXPECT_EQ(l->nfPanelTheme.bottom() + 2, l->nfPanelTexture.top);
}

TEST(MainLayout, TheSameSizeGivesTheSamePlacesAndRestoringGivesTheFixedOnes) {
    // The design size laid out again after a maximised call gives the same rectangles, so nothing
    // from the maximised layout carries over.
    const auto once = LayOutMainWindow(790, 585, false);
    const auto maximised = LayOutMainWindow(1280, 994, true);
    const auto restored = LayOutMainWindow(790, 585, false);
    ASSERT_TRUE(once && maximised && restored);
    EXPECT_EQ(once->picBack, restored->picBack);
    EXPECT_EQ(once->nfPanelTheme, restored->nfPanelTheme);
    EXPECT_EQ(once->cmdShape[5], restored->cmdShape[5]);
    // Wider than 968 pixels: the panels keep their horizontal places.
    EXPECT_EQ(maximised->nfPanelTexture.right(), 968);
    // Only the top bar follows the full 1280-pixel width, while the texture panel still ends at
    // 817 + 151 = 968, as it does at 1024.
    EXPECT_EQ(maximised->ncTopBar.width, 1280);
}

TEST(MainLayout, ALowMaximisedAreaStopsAtZeroAndAMinimisedOneIsNotLaidOut) {
    // Heights that would go negative stop at zero; the canvas, for one, would otherwise be 200 -
    // 309 = -109 pixels high.
    const auto low = LayOutMainWindow(1024, 200, true);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->picBack.height, 0);       // would be 200 - 309
    EXPECT_EQ(low->nfPanelStyle.height, 0);  // 200 - 309
    EXPECT_EQ(low->nfPanelTheme.height, 0);  // 200 - 227
    EXPECT_EQ(low->picStyles.height, 0);
    EXPECT_EQ(low->picThemes.height, 0);
    EXPECT_EQ(low->nsvThemes.height, 0);
    // A zero-sized maximised area, or a normal one with no height, yields no layout at all.
    EXPECT_EQ(LayOutMainWindow(0, 0, true), std::nullopt);
    EXPECT_EQ(LayOutMainWindow(790, 0, false), std::nullopt);
}

}  // namespace
}  // namespace zx::designer
