#include "platform/gdi/color.h"

#include <array>

namespace zx::gdi {
namespace {

// Our own calm light theme. Index 25 has no colour on the platform and none here.
constexpr COLORREF kUnknown = 0xFFFFFFFF;
constexpr std::array<COLORREF, 31> kSystemColors = {
    RGB(200, 200, 200),  //  0 scroll bar
    RGB(52, 101, 150),   //  1 desktop
    RGB(155, 185, 215),  //  2 active caption
    RGB(195, 208, 222),  //  3 inactive caption
    RGB(240, 240, 240),  //  4 menu
    RGB(255, 255, 255),  //  5 window
    RGB(100, 100, 100),  //  6 window frame
    RGB(0, 0, 0),        //  7 menu text
    RGB(0, 0, 0),        //  8 window text
    RGB(0, 0, 0),        //  9 caption text
    RGB(180, 180, 180),  // 10 active border
    RGB(240, 244, 250),  // 11 inactive border
    RGB(170, 170, 170),  // 12 application workspace
    RGB(0, 120, 215),    // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(240, 240, 240),  // 15 button face
    RGB(160, 160, 160),  // 16 button shadow
    RGB(110, 110, 110),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(70, 80, 90),     // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(105, 105, 105),  // 21 3-D dark shadow
    RGB(227, 227, 227),  // 22 3-D light
    RGB(0, 0, 0),        // 23 tooltip text
    RGB(255, 255, 225),  // 24 tooltip background
    kUnknown,            // 25
    RGB(0, 102, 204),    // 26 hot-tracked item
    RGB(185, 210, 235),  // 27 active caption gradient
    RGB(215, 228, 242),  // 28 inactive caption gradient
    RGB(0, 120, 215),    // 29 highlighted menu item
    RGB(240, 240, 240),  // 30 menu bar
};

bool knownIndex(std::uint32_t index) {
    return index < kSystemColors.size() && kSystemColors[index] != kUnknown;
}

constexpr OLE_COLOR kSystemColorFlag = 0x80000000;

}  // namespace

COLORREF GetSysColor(int index) {
    return index >= 0 && knownIndex(std::uint32_t(index)) ? kSystemColors[std::size_t(index)] : 0;
}

HRESULT OleTranslateColor(OLE_COLOR color, HPALETTE, COLORREF* result) {
    COLORREF translated;
    switch (color & 0xFF000000) {
        case 0:
            translated = color;
            break;
        case kSystemColorFlag: {
            const std::uint32_t index = color & 0x00FFFFFF;
            if (!knownIndex(index)) return E_INVALIDARG;
            translated = kSystemColors[index];
            break;
        }
        default:
            return E_INVALIDARG;
    }
    if (result) *result = translated;
    return S_OK;
}

}  // namespace zx::gdi
