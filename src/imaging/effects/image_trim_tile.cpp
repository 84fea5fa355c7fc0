// Effects about the picture's extent: trimming it to its visible pixels, and tiling it over a
// rectangle of a DC with gaps, staggered rows and alternate tiles mirrored.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "imaging/image/image.h"

namespace zx::imaging {

namespace {

int Magnitude(int v) {
    return v == INT_MIN ? INT_MAX : v < 0 ? -v : v;
}

// Picture row y (from the top) of 32-bit bottom-up pixels.
std::uint8_t* PictureRow(std::uint8_t* bits, int width, int height, int y) {
    return bits + std::ptrdiff_t(height - 1 - y) * width * 4;
}

bool RowHasVisible(const std::uint8_t* row, int from, int to) {
    for (int x = from; x <= to; ++x) {
        if (row[std::ptrdiff_t(x) * 4 + 3] != 0) return true;
    }
    return false;
}

}  // namespace

bool cImage32::TrimImage(bool UpdateDIB, int Method, int* X, int* Y, int* Width, int* Height) {
    if (!bits_ || Method < 0) return false;
    if (Method == 0) Method = 15;
    const auto report = [&](int x, int y, int w, int h) {
        if (X) *X = x;
        if (Y) *Y = y;
        if (Width) *Width = w;
        if (Height) *Height = h;
    };
    const auto row = [&](int y) { return PictureRow(bits_, width_, height_, y); };
    const int lastColumn = width_ - 1;

    int top = 0, bottom = height_ - 1, left = 0, right = lastColumn;
    if (Method & 2) {
        while (top < height_ && !RowHasVisible(row(top), 0, lastColumn))
            ++top;
        if (top == height_) return report(0, 0, 0, 0), false;
    }
    if (Method & 8) {
        while (bottom >= top && !RowHasVisible(row(bottom), 0, lastColumn))
            --bottom;
        if (bottom < top) return report(0, 0, 0, 0), false;
    }
    if (Method & 5) {
        int lo = width_, hi = -1;
        for (int y = top; y <= bottom; ++y) {
            const std::uint8_t* r = row(y);
            // Only columns outside what is already known visible can widen the box.
            for (int x = 0; x < lo; ++x) {
                if (r[std::ptrdiff_t(x) * 4 + 3]) {
                    lo = x;
                    break;
                }
            }
            for (int x = lastColumn; x > hi; --x) {
                if (r[std::ptrdiff_t(x) * 4 + 3]) {
                    hi = x;
                    break;
                }
            }
        }
        if (hi < 0) return report(0, 0, 0, 0), false;
        if (Method & 1) left = lo;
        if (Method & 4) right = hi;
    }

    const int boxWidth = right - left + 1, boxHeight = bottom - top + 1;
    if (UpdateDIB && (boxWidth != width_ || boxHeight != height_)) {
        cImage32 cropped;
        cropped.gdiToken(gdiToken_);
        if (!cropped.InitializeDIB(boxWidth, boxHeight)) return false;
        cropped.Alpha(alpha_);
        cropped.SetImageType(imageType_);
        cropped.SetOriginalFormat(sourceBytes_);
        cropped.Tag(tag_);
        for (int y = 0; y < boxHeight; ++y) {
            std::memcpy(PictureRow(cropped.bits_, boxWidth, boxHeight, y),
                        row(top + y) + std::ptrdiff_t(left) * 4, std::size_t(boxWidth) * 4);
        }
        SwapDIBs(&cropped);
        left = 0;
        top = 0;
    }
    report(left, top, boxWidth, boxHeight);
    return true;
}

bool cImage32::TileImage(gdi::HDC destinationDC, int destX, int destY, int destWidth,
                         int destHeight, int TileWidth, int TileHeight, int ColumnGap, int RowGap,
                         bool StaggerRows, bool FlipAlternateTilesX, bool FlipAlternateTilesY,
                         int Opacity, int grayScale, float LightAdjustment) {
    if (!destinationDC || destWidth == 0 || destHeight == 0 || !bits_) return false;
    if (TileWidth == 0) TileWidth = width_;
    if (TileHeight == 0) TileHeight = height_;
    const std::int64_t columnGap = Magnitude(ColumnGap), rowGap = Magnitude(RowGap);
    const std::int64_t tw = Magnitude(TileWidth), th = Magnitude(TileHeight);
    const std::int64_t px = tw + columnGap, py = th + rowGap;

    if (tw > destWidth && th > destHeight) {
        Render(destinationDC, destX, destY, destWidth, destHeight, 0, 0, 0, 0, Opacity, true, true,
               nullptr, grayScale, LightAdjustment);
        return true;
    }
    if (destWidth < 0 || destHeight < 0) return false;

    cImage32 canvas;
    canvas.gdiToken(gdiToken_);
    if (!canvas.InitializeDIB(destWidth, destHeight)) return false;

    // Tiles are drawn whole into images of their own; only what can show on the canvas is
    // kept of a tile larger than it.
    const bool flip = FlipAlternateTilesX || FlipAlternateTilesY;
    const bool second = flip || (StaggerRows && destWidth < tw);
    const int visibleRows = int(std::min<std::int64_t>(th, destHeight));
    cImage32 first, other;
    first.gdiToken(gdiToken_);
    other.gdiToken(gdiToken_);
    if (!first.InitializeDIB(int(std::min<std::int64_t>(tw, destWidth)), visibleRows)) {
        return false;
    }
    if (second && !other.InitializeDIB(int(tw), visibleRows)) return false;

    // Scaling an opaque picture is kept to whole pixels; the caller's setting comes back.
    const bool highQuality = highQualityInterpolation_;
    if (alpha_ == AlphaNone) highQualityInterpolation_ = false;
    Render(0, 0, 0, TileWidth, TileHeight, 0, 0, 0, 0, 100, true, true, &first, grayScale,
           LightAdjustment);
    if (second) {
        Render(0, 0, 0, FlipAlternateTilesX ? -TileWidth : TileWidth,
               FlipAlternateTilesY ? -TileHeight : TileHeight, 0, 0, 0, 0, 100, true, true, &other,
               grayScale, LightAdjustment);
    }
    highQualityInterpolation_ = highQuality;
    if (alpha_ == AlphaNone) {
        // An opaque picture's alpha bytes carry nothing; on the canvas they must say opaque.
        for (cImage32* tile : {&first, &other}) {
            std::uint8_t* p = tile->bits_;
            const std::size_t count = std::size_t(tile->width_) * std::size_t(tile->height_);
            for (std::size_t i = 0; i < count; ++i, p += 4)
                p[3] = 255;
        }
    }

    const auto tileRow = [](const cImage32& tile, int y) {
        return PictureRow(tile.bits_, tile.width_, tile.height_, y);
    };
    const std::int64_t canvasWidth = destWidth;
    // Lays tiles along a canvas row from `start` on, every px, alternate ones mirrored.
    const auto lay = [&](std::uint8_t* dst, int ty, std::int64_t start) {
        for (std::int64_t k = 0, x = start; x < canvasWidth; ++k, x += px) {
            const cImage32& tile = flip && (k & 1) ? other : first;
            const std::int64_t n = std::min({tw, canvasWidth - x, std::int64_t(tile.width_)});
            std::memcpy(dst + x * 4, tileRow(tile, ty), std::size_t(n) * 4);
        }
    };
    const std::int64_t half = tw / 2;
    const std::int64_t staggerStart = (tw + 2 * columnGap) / 2;
    for (int y = 0; y < destHeight; ++y) {
        const std::int64_t band = y / py, ty = y % py;
        if (ty >= th) continue;  // gap rows stay transparent
        std::uint8_t* dst = PictureRow(canvas.bits_, destWidth, destHeight, y);
        // Bands of the same kind repeat: copy the row from the last band of that kind.
        const std::int64_t period = StaggerRows ? 2 * py : py;
        if (y >= period) {
            std::memcpy(dst, PictureRow(canvas.bits_, destWidth, destHeight, int(y - period)),
                        std::size_t(destWidth) * 4);
            continue;
        }
        if (StaggerRows && (band & 1)) {
            // A shifted band opens with the right half of a tile.
            const cImage32& source = second ? other : first;
            const std::int64_t n = std::min({half, canvasWidth, source.width_ - half});
            if (n > 0) std::memcpy(dst, tileRow(source, int(ty)) + half * 4, std::size_t(n) * 4);
            lay(dst, int(ty), staggerStart);
        } else {
            lay(dst, int(ty), 0);
        }
    }

    canvas.Alpha(std::max<std::int32_t>(alpha_, AlphaSimple));
    canvas.Render(destinationDC, destX, destY, destWidth, destHeight, 0, 0, 0, 0, Opacity);
    return true;
}

}  // namespace zx::imaging
