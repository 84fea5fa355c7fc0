// Where the main window's layout handler puts the chrome and the property panels, for a client
// area of SW x SH pixels in the normal or the maximised layout: a pure function of the size, so
// that the window applies it and the tests check it.
//
// The maximised layout stands the panels along the bottom edge and lets the canvas, the shape
// column and the theme column grow with the height; on a client area too low for them their
// heights stop at 0 instead of going negative. A minimised window (an empty client area) gets
// no layout at all, so the panels keep their places until it is restored.
#pragma once

#include <array>
#include <optional>

namespace zx::designer {

// Left, top, width, height in pixels of the parent (fractions where the arithmetic leaves them:
// the window rounds them to the nearest pixel, halves to even).
struct LayoutRect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const LayoutRect&) const = default;
};

struct MainLayout {
    // On the window.
    LayoutRect ncTopBar, ncToolBar, nfBack;
    LayoutRect picBack;
    LayoutRect nfPanelText, nfPanelIcon, nfPanelLink, nfPanelExport, nfPanelTexture, nfPanelTheme,
        nfPanelStyle;
    LayoutRect cmdMin, cmdMax, cmdExit;
    // cmdNew, cmdOpen, cmdSave, cmdSaveAs, cmdPreview, cmdExport, cmdHTML, cmdHelp, cmdAbout.
    std::array<LayoutRect, 9> toolBar;
    // Left and top only: the pickers keep their own size.
    LayoutRect ncpCaptionColor, ncpShadowColor;
    // Inside nfPanelStyle (pixels; the frame measures its children in twips, 15 to the pixel).
    LayoutRect picStyles;
    // Inside picStyles.
    std::array<LayoutRect, 8> cmdShape;
    // Inside nfPanelTheme, and the slider inside picThemes.
    LayoutRect picThemes, nsvThemes;
};

// The design sizes of the shape samples: 59 x 33 for 0 to 5, 58 x 33 for 6, 38 x 33 for 7.
extern const std::array<LayoutRect, 8> kShapeSampleSizes;

// nullopt while the client area is empty (the window minimised).
std::optional<MainLayout> LayOutMainWindow(int clientWidth, int clientHeight, bool maximised);

}  // namespace zx::designer
