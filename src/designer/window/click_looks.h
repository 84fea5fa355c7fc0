// The stored settings of the main window's push buttons, as the form keeps them: each button
// starts from a property store holding these values (ReadProperties), so it loads them as a
// saved form would, without setters or redraws between the values.
//
// The chrome (title bar, tool bar and its commands, window buttons) has the window's blue and
// white; the commands above the canvas, the canvas's scroll arrows and the shape samples share
// the tool bar's colours in smaller buttons, with our own glyphs where a caption would not fit.
// The glyphs and the help window's pictures are program resources (tools/make_chrome_pictures.py).
#pragma once

#include <string>
#include <string_view>

#include "platform/host/property_bag.h"

namespace zx::button {
class NimbiClick;
}

namespace zx::designer {

// The store of the push button named `name` ("ncTopBar", "cmdNew", "cmdShape(3)", "cmdLeft"...);
// an empty store (the control's defaults) for a name that has no stored look.
host::PropertyBag ClickStore(std::string_view name);

// The tool bar's blue face with a bold white caption, through setters, for the buttons the About
// and HTML windows build in code.
void ApplyToolBarLook(button::NimbiClick& button);

// The tool tip the form gives the button, empty when it has none of its own (the shift buttons
// and shape samples get theirs from the document).
std::string ClickToolTip(std::string_view name);

// The store of the help window's navigation button `index` (0..9): its three pictures, the
// mask colour that cuts away their corners, and the tool bar's colours behind them.
host::PropertyBag HelpButtonStore(int index);

// Picture resources (kind "BITMAP"), made by tools/make_chrome_pictures.py.
enum ChromePicture : int {
    kSplashPicture = 6001,
    kGlyphMinimise = 6011,
    kGlyphMaximise = 6012,
    kGlyphClose = 6013,
    kGlyphAdd = 6014,
    kGlyphRemove = 6015,
    kGlyphUndo = 6016,
    kGlyphRedo = 6017,
    kGlyphRow = 6018,
    kGlyphColumn = 6019,
    // Page p, state s (0 normal, 1 over, 2 down): kHelpButtons + 10 * p + s.
    kHelpButtons = 6100,
};

// A picture resource as a shared picture; null when it cannot be loaded (the button then shows
// none).
host::PicturePtr ChromePictureResource(int id);

}  // namespace zx::designer
