// The frame's layers, painted over its fill in this order: the see-through of the container,
// the texture tile, the picture and the bar theme; and the blend they share. Each layer paints
// its content into the work picture `Pic` (which nothing clears between the layers) and copies
// or blends it onto the surface.
//
// The skin sheets are addressed by rectangles from members the setters do not range-test
// (TextureStyle, BarStyle): a rectangle is cut to its sheet, and a copy whose rectangle lies
// wholly outside the sheet is left out, so a style past the last tile draws nothing instead of
// laying stale scratch pixels over the frame.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdi/types.h"

namespace zx::picture {
class Picture;
}
namespace zx::host {
class PictureBox;
}

namespace zx::controls {

// The texture sheet: 15 tiles of 60 x 40 one below the other; tile n starts at y = 40 n.
constexpr int kTextureTileWidth = 60, kTextureTileHeight = 40, kTextureTiles = 15;
// The bar sheet: 9 rows of 41; in every row x 0..9 is the left cap, 10..109 the middle and
// 110..119 the right cap.
constexpr int kBarRowHeight = 41, kBarRows = 9;
constexpr int kBarCapWidth = 10, kBarMiddleLeft = 10, kBarMiddleWidth = 100, kBarRightCap = 110;
// The bar row whose middle also greys a disabled frame.
constexpr int kDisabledBarRow = 2;

// The rectangle (x, y, width, height) cut to the surface selected into `sheet`; nothing when no
// pixel of it lies on the sheet.
std::optional<gdi::RECT> SheetRect(gdi::HDC sheet, std::int64_t x, std::int64_t y,
                                   std::int64_t width, std::int64_t height);

// AlphaBlend with the low 8 bits of `alpha` and `format`, operation and flags 0; the platform's
// result is ignored (a source rectangle outside the source draws nothing).
void BlendImage(gdi::HDC destination, std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height, gdi::HDC source, std::int32_t sx, std::int32_t sy,
                std::int32_t swidth, std::int32_t sheight, std::int32_t alpha, std::int32_t format);

// What lies under the frame in its container (`container`'s pixels at the frame's position in
// pixels), blended over the surface at AlphaValue. Without a container surface nothing is
// drawn.
void DrawSeeThrough(host::PictureBox& surface, host::PictureBox& pic, gdi::HDC container,
                    std::int32_t left, std::int32_t top, std::int32_t alphaValue);

// One tile of the texture sheet (TextureStyle 0..14), or `textureImage` for 15, stretched over
// `pic` and blended over the surface at TextureAlpha. A style without a tile, or 15 without a
// picture that draws, draws nothing.
void DrawTexture(host::PictureBox& surface, host::PictureBox& pic, gdi::HDC textureSheet,
                 std::int32_t textureStyle, const picture::Picture* textureImage,
                 std::int32_t textureAlpha);

// Where the picture lands for PicturePosition, and its displayed size; reals, as the layer
// rounds them only when it draws.
struct PicturePlacement {
    double x = 0, y = 0, width = 0, height = 0;
};
// `h` is the caption's text height, `borderSize` b: margin b + 10, top line 2b + h + 3.
PicturePlacement PlacePicture(const picture::Picture& picture, float pictureSize,
                              std::int32_t position, int surfaceWidth, int surfaceHeight,
                              std::int32_t borderSize, double h);

// The picture layer: the picture stretched over `pic`, then drawn by PictureEffect (0
// stretched, 1 placed, 2 placed with reflection, 3 stretched and blended, 4 placed and blended
// at TextureAlpha). A PictureSize of 0 becomes 100, in the member too.
void DrawPicture(host::PictureBox& surface, host::PictureBox& pic, const picture::Picture& picture,
                 float& pictureSize, std::int32_t position, std::int32_t effect,
                 std::int32_t textureAlpha, std::int32_t borderSize, double h);

// The rows of the reflection below a placed picture `ph` high: (ph x 255, rounded) \ 1000,
// none for a negative height.
std::int64_t ReflectionRows(double ph);
// The opacity of reflection row i: 255 - (1000 i) \ (ph, rounded), at least 0.
std::int32_t ReflectionAlpha(std::int64_t i, double ph);

// The bar of BarStyle across the caption: middle, left cap and right cap, each stretched with
// halftone from the bar sheet to the band from y = b down b + h + 3 rows.
void DrawBarTheme(host::PictureBox& surface, gdi::HDC barSheet, std::int32_t barStyle,
                  std::int32_t borderSize, double h);

// The greyed look of a disabled frame: the middle of bar row 2 stretched over `pic` and blended
// over the whole surface at 100.
void DrawDisabledOverlay(host::PictureBox& surface, host::PictureBox& pic, gdi::HDC barSheet);

}  // namespace zx::controls
