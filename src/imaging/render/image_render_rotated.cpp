// Rotation: through GDI+ when it is enabled, otherwise by inverse mapping into a square buffer
// (the destination's diagonal) that the software blender composites.
//
// The software rotation maps the centre of every buffer pixel back into the source rectangle,
// turned about the rectangle's centre and scaled from the source size to the destination
// size, and takes the source pixel under it (nearest) or the bilinear sample between pixel
// centres that the resampler uses. Positive angles turn clockwise on the screen. Mapping
// centres, with the turned box's edges on whole pixels, keeps quarter turns exact: a centre
// lands on a centre, never on a pixel edge where rounding would pick either neighbour.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "imaging/image/image.h"
#include "imaging/render/resample.h"

namespace zx::imaging {

bool cImage32::RenderRotated(gdi::HDC destinationDC, float Angle, int destX, int destY,
                             int destWidth, int destHeight, int SrcX, int SrcY, int srcWidth,
                             int srcHeight, int Opacity, cImage32* destHostDIB, int grayScale,
                             float LightAdjustment) {
    if (!bits_) return false;
    if (isGDIplusEnabled() &&
        RenderThroughGDIplus(destinationDC, Angle, Opacity, destX, destY, destWidth, destHeight,
                             SrcX, SrcY, srcWidth, srcHeight, highQualityInterpolation_, grayScale,
                             LightAdjustment, false)) {
        return true;
    }
    if (destWidth == 0 || destHeight == 0 || !std::isfinite(Angle)) return false;

    // The source: mirrored first when a destination size is negative, or lightened.
    ByteArray copy;
    if (destWidth < 0 || destHeight < 0) {
        if (!CreateMirroredCopy(SrcX, SrcY, srcWidth, srcHeight, destWidth, destHeight, copy,
                                nullptr, LightAdjustment)) {
            return false;
        }
    } else if (LightAdjustment != 0 && !std::isnan(LightAdjustment)) {
        AdjustLightness(this, LightAdjustment, copy, SrcX, SrcY, srcWidth, srcHeight);
        if (copy.empty()) return false;
    }
    const detail::PixelRows in =
        copy.empty() ? detail::PixelRows{bits_, width_, height_} : detail::RowsOf(copy);
    const std::int64_t base = std::int64_t(in.height) - srcHeight - SrcY;
    if (!in.holds(SrcX, base, srcWidth, srcHeight)) return false;

    const double sx = double(destWidth) / double(srcWidth);
    const double sy = double(destHeight) / double(srcHeight);
    // Whole degrees, keeping the angle's sign; quarter turns exact.
    const double theta = std::fmod(std::nearbyint(double(Angle)), 360.0);
    double c = std::cos(theta * (4.0 * std::atan(1.0)) / 180.0);
    double s = std::sin(theta * (4.0 * std::atan(1.0)) / 180.0);
    if (std::fmod(theta, 90.0) == 0) {
        c = std::nearbyint(c);
        s = std::nearbyint(s);
    }

    // The turned picture's box is centred on the destination's centre, with its left and top
    // edges on whole pixels: quarter turns then map pixel centres onto pixel centres.
    const double boxWidth = std::abs(destWidth * c) + std::abs(destHeight * s);
    const double boxHeight = std::abs(destWidth * s) + std::abs(destHeight * c);
    const double centreX =
        std::floor(destX + destWidth / 2.0 - boxWidth / 2.0 + 0.5) + boxWidth / 2.0;
    const double centreY =
        std::floor(destY + destHeight / 2.0 - boxHeight / 2.0 + 0.5) + boxHeight / 2.0;

    // The buffer: the destination's diagonal with a margin, so no part of the box is cut.
    const double diagonal =
        std::nearbyint(std::sqrt(double(destWidth) * destWidth + double(destHeight) * destHeight));
    const std::int64_t side = std::int64_t(diagonal) + 4;
    if (!gdi::PictureSizeAllowed(side, side)) return false;
    ByteArray buffer;
    if (!detail::MakePreparedCopy(buffer, side, side)) return false;
    const detail::PixelRows out = detail::RowsOf(buffer);
    const std::int64_t bufferX = std::int64_t(std::floor(centreX)) - side / 2;
    const std::int64_t bufferY = std::int64_t(std::floor(centreY)) - side / 2;
    if (bufferX < INT_MIN || bufferY < INT_MIN || bufferX > INT_MAX || bufferY > INT_MAX) {
        return false;
    }

    // Picture coordinates (y down) of the source rectangle in the source rows.
    const double top = double(in.height) - double(base) - srcHeight;
    const double left = SrcX;
    const double middleX = left + srcWidth / 2.0, middleY = top + srcHeight / 2.0;
    const int lastColumn = SrcX + srcWidth - 1, lastRow = int(base + srcHeight - 1);
    // Along a buffer row the source position moves by constant steps.
    const double stepX = c / sx, stepY = -s / sy;
    for (std::int64_t t = 0; t < side; ++t) {
        const double dy = double(bufferY + t) + 0.5 - centreY;
        const double dx0 = double(bufferX) + 0.5 - centreX;
        const double rowX = middleX + (dx0 * c + dy * s) / sx;
        const double rowY = middleY + (dy * c - dx0 * s) / sy;
        std::uint8_t* dst = out.row(side - 1 - t);
        for (std::int64_t k = 0; k < side; ++k, dst += 4) {
            const double px = rowX + double(k) * stepX;
            const double py = rowY + double(k) * stepY;
            if (!(px >= left && px < left + srcWidth && py >= top && py < top + srcHeight))
                continue;
            // Memory rows count upwards from the bottom of the source rows.
            const double memoryRow = double(in.height) - py;
            if (highQualityInterpolation_) {
                detail::SampleBilinear(in.bits, in.stride(), px - 0.5, memoryRow - 0.5, SrcX,
                                       lastColumn, int(base), lastRow, dst);
            } else {
                const std::int64_t row = std::min<std::int64_t>(std::int64_t(memoryRow), lastRow);
                std::memcpy(dst, in.row(row) + std::int64_t(px) * 4, 4);
            }
        }
    }
    copy.Erase();

    return BlendSoftware(destinationDC, buffer, 0, 0, int(bufferX), int(bufferY), int(side),
                         int(side), Opacity * 255 / 100, destHostDIB, grayScale, 0);
}

}  // namespace zx::imaging
