/*
 * Paints the frame's image layers by way of the work picture `pic`: the see-through, texture,
 * picture and disabled layers fill `pic` with a stretched copy or a painted picture, then copy or
 * blend it onto the surface, while the bar theme copies straight from its sheet. SheetRect clips
 * every sheet rectangle to the sheet's selected bitmap, so copyFromSheet skips a tile or bar row
 * lying outside it. PlacePicture, ReflectionRows and ReflectionAlpha give real-valued positions,
 * sizes and fades that DrawPicture rounds with Pixel only when it draws.
 */
#include "controls/frame/frame_layers.h"

#include <algorithm>

#include "controls/frame/frame_pixels.h"
#include "platform/gdi/gdi.h"
#include "platform/host/picture_box.h"
#include "platform/picture/picture.h"

namespace zx::controls {

namespace {

// Gives 0 x 0 when the DC has no selected bitmap or its query fails, and SheetRect then clips
// every rectangle away.
gdi::SIZE surfaceSize(gdi::HDC hdc) {
    gdi::BITMAP bm;
    const gdi::HGDIOBJ bitmap = gdi::GetCurrentObject(hdc, gdi::OBJ_BITMAP);
    if (!bitmap || !gdi::GetObject(bitmap, sizeof bm, &bm)) return {};
    return gdi::SIZE{bm.bmWidth, bm.bmHeight};
}

int widthOf(const host::PictureBox& box) {
    return int(box.ScaleWidth());
}
int heightOf(const host::PictureBox& box) {
    return int(box.ScaleHeight());
}

// A halftone copy of a sheet's rectangle onto (x, y, width, height) of `target`; nothing when
// the rectangle lies off the sheet.
void copyFromSheet(gdi::HDC target, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height, gdi::HDC sheet, std::int64_t sx, std::int64_t sy,
                   std::int64_t swidth, std::int64_t sheight) {
    // The source is clipped first, so a rectangle reaching past the sheet's edge stretches only
    // its on-sheet part over the whole target.
    const auto source = SheetRect(sheet, sx, sy, swidth, sheight);
    if (!source) return;
    gdi::SetStretchBltMode(target, gdi::HALFTONE);
    gdi::StretchBlt(target, x, y, width, height, sheet, source->left, source->top,
                    source->right - source->left, source->bottom - source->top, gdi::SRCCOPY);
}

// A picture that can be drawn: a bitmap or an icon with its handle.
bool drawable(const picture::Picture* p) {
    return p && p->Type() != picture::PICTYPE_NONE && p->Handle() != 0;
}

}  // namespace

std::optional<gdi::RECT> SheetRect(gdi::HDC sheet, std::int64_t x, std::int64_t y,
                                   std::int64_t width, std::int64_t height) {
    const gdi::SIZE size = surfaceSize(sheet);
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(x + width, size.cx);
    const std::int64_t bottom = std::min<std::int64_t>(y + height, size.cy);
    // Example: on a sheet 600 rows high, TextureStyle 14 asks for y 560 and height 40 and gets
    // rows 560..600; a negative width or height puts right or bottom below left or top and yields
    // nothing.
    if (left >= right || top >= bottom) return std::nullopt;
    return gdi::RECT{gdi::LONG(left), gdi::LONG(top), gdi::LONG(right), gdi::LONG(bottom)};
}

void BlendImage(gdi::HDC destination, std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height, gdi::HDC source, std::int32_t sx, std::int32_t sy,
                std::int32_t swidth, std::int32_t sheight, std::int32_t alpha,
                std::int32_t format) {
    // The fields are operation, flags, constant alpha and alpha format; masking wraps rather than
    // clamps, so an alpha of 256 becomes 0, fully transparent.
    const gdi::BLENDFUNCTION blend{gdi::AC_SRC_OVER, 0, gdi::BYTE(alpha & 255),
                                   gdi::BYTE(format & 255)};
    gdi::AlphaBlend(destination, x, y, width, height, source, sx, sy, swidth, sheight, blend);
}

void DrawSeeThrough(host::PictureBox& surface, host::PictureBox& pic, gdi::HDC container,
                    std::int32_t left, std::int32_t top, std::int32_t alphaValue) {
    if (!container) return;
    const int sw = widthOf(surface), sh = heightOf(surface);
    // The container's sw x sh pixels at (left, top) are stretched over all of `pic` and blended
    // back at the surface's size, so the layer covers the whole surface.
    gdi::StretchBlt(pic.hDC(), 0, 0, widthOf(pic), heightOf(pic), container, left, top, sw, sh,
                    gdi::SRCCOPY);
    BlendImage(surface.hDC(), 0, 0, sw, sh, pic.hDC(), 0, 0, widthOf(pic), heightOf(pic),
               alphaValue, 0);
}

void DrawTexture(host::PictureBox& surface, host::PictureBox& pic, gdi::HDC textureSheet,
                 std::int32_t textureStyle, const picture::Picture* textureImage,
                 std::int32_t textureAlpha) {
    const int sw = widthOf(surface), sh = heightOf(surface);
    if (textureStyle == kTextureTiles) {
        if (!drawable(textureImage)) return;
        pic.PaintPicture(*textureImage, 0, 0, float(widthOf(pic)), float(heightOf(pic)));
    } else {
        // Computed in 64 bits so a large style cannot overflow; a negative style puts the tile
        // above the sheet (style -1 asks for rows -40..0) and SheetRect returns nothing.
        const auto tile =
            SheetRect(textureSheet, 0, std::int64_t(kTextureTileHeight) * textureStyle,
                      kTextureTileWidth, kTextureTileHeight);
        if (!tile) return;
        copyFromSheet(pic.hDC(), 0, 0, sw, sh, textureSheet, tile->left, tile->top,
                      tile->right - tile->left, tile->bottom - tile->top);
    }
    BlendImage(surface.hDC(), 0, 0, sw, sh, pic.hDC(), 0, 0, widthOf(pic), heightOf(pic),
               textureAlpha, 0);
}

PicturePlacement PlacePicture(const picture::Picture& picture, float pictureSize,
                              std::int32_t position, int surfaceWidth, int surfaceHeight,
                              std::int32_t borderSize, double h) {
    constexpr double twipsPerPixel = host::PictureBox::kTwipsPerPixel;
    const double pw = double(picture.Width()) * pictureSize / (twipsPerPixel * 1000.0);
    const double ph = double(picture.Height()) * pictureSize / (twipsPerPixel * 1000.0);
    const double sw = surfaceWidth, sh = surfaceHeight, b = borderSize;
    // Example: b 2, h 13, a 200 x 150 surface and a 50 x 30 picture give margin 12, top 20, bottom
    // 108, left 12, right 138 and centre (75, 60).
    const double m = b + 10.0;
    const double centreX = (sw - pw) / 2.0, centreY = (sh - ph) / 2.0;
    const double top = 2.0 * b + h + 3.0, bottom = sh - ph - m;
    const double left = m, right = sw - pw - m;
    PicturePlacement at{0, 0, pw, ph};
    // Positions 0..2 are centred horizontally, 3..5 sit left and 6..8 right; in each group the
    // order is middle, top, bottom. Any other value leaves (0, 0).
    switch (position) {
        case 0:
            at.x = centreX, at.y = centreY;
            break;
        case 1:
            at.x = centreX, at.y = top;
            break;
        case 2:
            at.x = centreX, at.y = bottom;
            break;
        case 3:
            at.x = left, at.y = centreY;
            break;
        case 4:
            at.x = left, at.y = top;
            break;
        case 5:
            at.x = left, at.y = bottom;
            break;
        case 6:
            at.x = right, at.y = centreY;
            break;
        case 7:
            at.x = right, at.y = top;
            break;
        case 8:
            at.x = right, at.y = bottom;
            break;
        default:
            break;
    }
    return at;
}

std::int64_t ReflectionRows(double ph) {
    return std::max<std::int64_t>(0, std::int64_t(Pixel(ph * 255.0)) / 1000);
}

std::int32_t ReflectionAlpha(std::int64_t i, double ph) {
    const std::int64_t rows = Pixel(ph);
    if (rows == 0) return 0;
    // A height rounding to 0 returned 0 above instead of dividing by it; ph 100 gives row 1 alpha
    // 255 - 10 = 245 and row 25 alpha 255 - 250 = 5.
    return std::int32_t(std::max<std::int64_t>(0, 255 - (1000 * i) / rows));
}

void DrawPicture(host::PictureBox& surface, host::PictureBox& pic, const picture::Picture& picture,
                 float& pictureSize, std::int32_t position, std::int32_t effect,
                 std::int32_t textureAlpha, std::int32_t borderSize, double h) {
    const int sw = widthOf(surface), sh = heightOf(surface);
    const int pwidth = widthOf(pic), pheight = heightOf(pic);
    // The picture is painted at the surface's size, but the copies below read all of `pic`, so a
    // larger `pic` brings in what earlier layers left outside that area.
    pic.PaintPicture(picture, 0, 0, float(sw), float(sh));
    if (pictureSize == 0.0f) pictureSize = 100.0f;
    const PicturePlacement at = PlacePicture(picture, pictureSize, position, sw, sh, borderSize, h);
    const std::int32_t x = Pixel(at.x), y = Pixel(at.y), pw = Pixel(at.width),
                       ph = Pixel(at.height);
    const gdi::HDC dc = surface.hDC();
    switch (effect) {
        case 0:
            gdi::SetStretchBltMode(dc, gdi::HALFTONE);
            gdi::StretchBlt(dc, 0, 0, sw, sh, pic.hDC(), 0, 0, pwidth, pheight, gdi::SRCCOPY);
            break;
        case 1:
        case 2:
            gdi::SetStretchBltMode(dc, gdi::HALFTONE);
            gdi::StretchBlt(dc, x, y, pw, ph, pic.hDC(), 0, 0, pwidth, pheight, gdi::SRCCOPY);
            // Effect 2 shares the placed copy of effect 1 and adds the reflection below it.
            if (effect == 1) break;
            {
                // Row i below the picture mirrors row i above the bottom of `pic`, fading out.
                // Rows that would come from above `pic` or land below the surface draw
                // nothing, so the loop stops there.
                const std::int64_t rows =
                    std::min<std::int64_t>(ReflectionRows(at.height), pheight);
                for (std::int64_t i = 1; i <= rows; ++i) {
                    const std::int32_t row = Pixel(at.y + at.height + double(i));
                    if (row >= sh) break;
                    if (row < 0) continue;
                    BlendImage(dc, x, row, pw, 1, pic.hDC(), 0, pheight - std::int32_t(i), pwidth,
                               1, ReflectionAlpha(i, at.height), 0);
                }
            }
            break;
        case 3:
            BlendImage(dc, 0, 0, sw, sh, pic.hDC(), 0, 0, pwidth, pheight, textureAlpha, 0);
            break;
        case 4:
            BlendImage(dc, x, y, pw, ph, pic.hDC(), 0, 0, pwidth, pheight, textureAlpha, 0);
            break;
        default:
            break;
    }
}

void DrawBarTheme(host::PictureBox& surface, gdi::HDC barSheet, std::int32_t barStyle,
                  std::int32_t borderSize, double h) {
    const std::int64_t y0 = std::int64_t(kBarRowHeight) * barStyle;
    const std::int32_t sw = widthOf(surface), b = borderSize;
    const std::int32_t hb = Pixel(double(b) + h + 3.0);
    const gdi::HDC dc = surface.hDC();
    // The middle spans b + 10 to sw - 10 and the caps are drawn over it afterwards: b 2 on a
    // 200-wide surface puts the middle at 12..190, the left cap at 2..12 and the right cap at
    // 188..198, covering the middle's last two columns.
    copyFromSheet(dc, Pixel(double(b) + 10), b, Pixel(double(sw) - b - 20), hb, barSheet,
                  kBarMiddleLeft, y0, kBarMiddleWidth, kBarRowHeight);
    copyFromSheet(dc, b, b, kBarCapWidth, hb, barSheet, 0, y0, kBarCapWidth, kBarRowHeight);
    copyFromSheet(dc, Pixel(double(sw) - b - 10), b, kBarCapWidth, hb, barSheet, kBarRightCap, y0,
                  kBarCapWidth, kBarRowHeight);
}

void DrawDisabledOverlay(host::PictureBox& surface, host::PictureBox& pic, gdi::HDC barSheet) {
    const int sw = widthOf(surface), sh = heightOf(surface);
    copyFromSheet(pic.hDC(), 0, 0, sw, sh, barSheet, kBarMiddleLeft,
                  std::int64_t(kBarRowHeight) * kDisabledBarRow, kBarMiddleWidth, kBarRowHeight);
    // The source size is sw x sh, the area just filled in `pic`, and a constant alpha of 100 out
    // of 255 lays the grey at about 39% opacity.
    BlendImage(surface.hDC(), 0, 0, sw, sh, pic.hDC(), 0, 0, sw, sh, 100, 0);
}

}  // namespace zx::controls
