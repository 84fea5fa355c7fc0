// Changing a picture's colours: through the image-adjustment library (TintPicture,
// BrightenArea) and through the platform's colour adjustment of a DC (AdjustPictureColors).
//
// Every DC and bitmap a routine makes is released before it returns, on every path.
#pragma once

#include <cstdint>

namespace zx::host {
class PictureBox;
}

namespace zx::drawing {

// Saturation, hue and brightness of the whole picture through the image-adjustment library,
// each amount -100..100 (sat -100 is grey; all 0 changes nothing). Works on a copy and
// stretches it back over the picture with HALFTONE, so the picture's colour adjustment acts
// too. False, with the picture as it was, when the library cannot be loaded.
bool TintPicture(host::PictureBox& pic, std::int32_t bright, std::int32_t hue, std::int32_t sat);

// Brightens the rectangle (x, y, w, h) of the picture by amount * 255 / 200 (rounded; -200..200
// maps to -255..255) through the image-adjustment library: the rectangle's part of the picture
// is adjusted in a copy and stretched back, with HALFTONE, so the picture's colour adjustment
// acts too. A negative w or h runs back from x or y, as in a stretch; a rectangle that misses
// the picture changes nothing. False, with the picture as it was, when the library cannot be
// loaded.
bool BrightenArea(host::PictureBox& pic, std::int32_t amount, std::int32_t x, std::int32_t y,
                  std::int32_t w, std::int32_t h);

// Sets the picture DC's colour adjustment (each value limited to -100..100; colorfulness -100
// is grey), stretches the picture onto itself with HALFTONE so that it takes effect, and
// refreshes the picture. The adjustment stays on the DC: later HALFTONE stretches into the
// picture are adjusted the same way.
void AdjustPictureColors(host::PictureBox& pic, std::int32_t brightness, std::int32_t redGreenTint,
                         std::int32_t colorfulness);

}  // namespace zx::drawing
