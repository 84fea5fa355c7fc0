/*
 * Computes the main window's rectangles in pixels from the screen size. Maximised, the panels
 * stack up from 12 px above the bottom edge, and the picture area takes what is left. Otherwise
 * every panel has fixed coordinates. The shape samples, caption buttons, theme list, toolbar and
 * colour pickers are then placed relative to those panels or to the width.
 */
#include "designer/layout/main_layout.h"

#include <algorithm>

namespace zx::designer {

const std::array<LayoutRect, 8> kShapeSampleSizes{{{0, 0, 59, 33},
                                                   {0, 0, 59, 33},
                                                   {0, 0, 59, 33},
                                                   {0, 0, 59, 33},
                                                   {0, 0, 59, 33},
                                                   {0, 0, 59, 33},
                                                   {0, 0, 58, 33},
                                                   {0, 0, 38, 33}}};

namespace {

// Frames place their children in twips; at 15 to the pixel the constants are whole pixels.
constexpr double kTwipsPerPixel = 15;

LayoutRect Rect(double left, double top, double width, double height) {
    // Negative widths and heights become 0, so a small maximised screen yields empty rather than
    // inverted rectangles.
    return LayoutRect{left, top, std::max(width, 0.0), std::max(height, 0.0)};
}

}  // namespace

std::optional<MainLayout> LayOutMainWindow(int sw, int sh, bool maximised) {
    if (sw <= 0 || sh <= 0) return std::nullopt;
    MainLayout l;
    const double SW = sw, SH = sh;

    l.ncTopBar = Rect(0, 0, SW, 30);
    l.ncToolBar = Rect(0, l.ncTopBar.height, SW, 40);
    l.nfBack = Rect(1, 1, SW + 1, SH + 1);

    if (maximised) {
        // Example SH=768: the text panel's top is 768-12-187 = 569. The picture area above it then
        // spans 108 to 567, height 459.
        l.nfPanelText = Rect(12, SH - 12 - 187, 263, 187);
        l.nfPanelIcon = Rect(l.nfPanelText.right() + 2, SH - 12 - 187, 211, 187);
        l.nfPanelLink = Rect(l.nfPanelIcon.right() + 2, SH - 12 - 83, 325, 83);
        l.nfPanelExport = Rect(l.nfPanelIcon.right() + 2, l.nfPanelLink.top - 2 - 102, 325, 102);
        l.nfPanelTexture = Rect(l.nfPanelLink.right() + 2, SH - 12 - 105, 151, 105);
        l.nfPanelTheme = Rect(l.nfPanelTexture.left, 108, 151, l.nfPanelTexture.top - 2 - 108);
        l.nfPanelStyle =
            Rect(l.nfPanelTexture.left - 2 - 70, 108, 70, l.nfPanelExport.top - 2 - 108);
        l.picBack = Rect(12, 108, l.nfPanelStyle.left - 2 - 12, l.nfPanelText.top - 2 - 108);
    } else {
        l.picBack = Rect(8, 108, 619, 171);
        l.nfPanelExport = Rect(314, 472, 313, 105);
        l.nfPanelIcon = Rect(274, 282, 211, 187);
        l.nfPanelLink = Rect(8, 472, 303, 105);
        l.nfPanelStyle = Rect(488, 282, 139, 187);
        l.nfPanelText = Rect(8, 282, 263, 187);
        l.nfPanelTexture = Rect(630, 472, 151, 105);
        l.nfPanelTheme = Rect(630, 74, 151, 395);
    }

    // picStyles in twips of its frame: 2 px in, 20 px down, 4 px narrower and 22 px lower.
    l.picStyles = Rect(30 / kTwipsPerPixel, 300 / kTwipsPerPixel,
                       (l.nfPanelStyle.width * kTwipsPerPixel - 60) / kTwipsPerPixel,
                       (l.nfPanelStyle.height * kTwipsPerPixel - 330) / kTwipsPerPixel);

    // All samples share the first entry's height of 33; only the widths differ, 58 and 38 for the
    // last two.
    const double sampleHeight = kShapeSampleSizes[0].height;
    for (int i = 0; i < 8; ++i) {
        const LayoutRect& size = kShapeSampleSizes[std::size_t(i)];
        double left, top;
        if (maximised) {
            // Maximised, the samples form one column centred in the style panel's width less 6,
            // with rows 43 px apart starting at 10.
            left = (l.nfPanelStyle.width - 4 - size.width - 2) / 2;
            top = i * (sampleHeight + 10) + 10;
        } else {
            // Not maximised, the samples form two columns of four in the 139 px panel. Half is
            // 66.5, so the left column sits at 4 and a 59 px sample in the right column at 70.25,
            // with rows 38 px apart.
            const double half = (l.nfPanelStyle.width - 6) / 2;
            if (i < 4) {
                left = 4;
                top = i * (sampleHeight + 5) + 4;
            } else {
                left = half + (half - size.width) / 2;
                top = (i - 4) * (sampleHeight + 5) + 5;
            }
        }
        l.cmdShape[std::size_t(i)] = Rect(left, top, size.width, size.height);
    }

    l.cmdMin = Rect(SW - 90, 3, 29, 23);
    l.cmdMax = Rect(SW - 60, 3, 29, 23);
    l.cmdExit = Rect(SW - 30, 3, 29, 23);

    // The theme list is 68 px shorter than its panel, 327 of 395 when not maximised. Its scroll
    // bar is the list's rightmost 15 px.
    l.picThemes = Rect(8, 58, 135, l.nfPanelTheme.height - 68);
    l.nsvThemes = Rect(l.picThemes.width - 15, 0, 15, l.picThemes.height);

    double left = 1;
    for (LayoutRect& button : l.toolBar) {
        // Toolbar buttons are 79 px wide, starting at x 1, just under the 30 px top bar.
        button = Rect(left, l.ncTopBar.height, 79, 40);
        left += 79;
    }

    // The pickers sit 3500 twips, about 233.3 px, right of the text panel's left edge. They are
    // 420 or 870 twips (28 or 58 px) down, with zero size.
    l.ncpCaptionColor = Rect(l.nfPanelText.left + 3500 / kTwipsPerPixel,
                             l.nfPanelText.top + 420 / kTwipsPerPixel, 0, 0);
    l.ncpShadowColor = Rect(l.nfPanelText.left + 3500 / kTwipsPerPixel,
                            l.nfPanelText.top + 870 / kTwipsPerPixel, 0, 0);
    return l;
}

}  // namespace zx::designer
