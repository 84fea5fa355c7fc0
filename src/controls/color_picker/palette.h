// The colour picker's palette picture, made by formula so that every point's colour is known:
// 171 x 75 pixels; the hue runs across from red at column 0 through yellow, green, cyan, blue and
// magenta back to red at column 170 (cut off by the 170-pixel box that shows it); each column
// runs from white in row 0 through the fully saturated hue in row 37 to black in row 74.
#pragma once

#include <memory>

#include "platform/gdi/types.h"

namespace zx::picture {
class Picture;
}

namespace zx::controls {

constexpr int kPaletteWidth = 171;
constexpr int kPaletteHeight = 75;

// The colour of the palette at (x, y) (red in the low byte); black outside the picture.
gdi::COLORREF PaletteColor(int x, int y);

// The palette as a bitmap picture of its own.
std::shared_ptr<const picture::Picture> MakePalettePicture();

}  // namespace zx::controls
