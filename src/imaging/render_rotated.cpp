// Rotation: through GDI+ when it is enabled, otherwise by inverse mapping into a square buffer
// (the destination's diagonal) that the software blender composites.
//
// The software rotation maps the centre of every buffer pixel back into the source rectangle,
// turned about the rectangle's centre and scaled from the source size to the destination
// size, and takes the source pixel under it (nearest) or the bilinear sample between pixel
// centres that the resampler uses. Mapping centres keeps quarter turns exact: a centre lands
// on a centre, never on a pixel edge where rounding would pick either neighbour.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "imaging/image.h"
#include "imaging/resample.h"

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
    // Whole degrees, keeping the angle's sign; positive turns clockwise on the screen, which
    // with rows counted upwards is a negative angle.
    const double theta = std::fmod(std::nearbyint(double(Angle)), 360.0);
    const double rho = theta * (4.0 * std::atan(1.0)) / -180.0;
    const double c = std::cos(rho), s = std::sin(rho);

    const double diagonal =
        std::nearbyint(std::sqrt(double(destWidth) * destWidth + double(destHeight) * destHeight));
    if (!detail::FitsImageLimits(std::int64_t(diagonal), std::int64_t(diagonal))) return false;
    const int D = int(diagonal);
    ByteArray buffer;
    if (!detail::MakePreparedCopy(buffer, D, D)) return false;
    const detail::PixelRows out = detail::RowsOf(buffer);

    const std::int64_t cx = srcWidth / 2 + SrcX, cy = srcHeight / 2 + base;
    const std::int64_t ox = (D - srcWidth) / 2 - SrcX, oy = (D - srcHeight) / 2 - base;
    const double left = SrcX, right = double(SrcX) + srcWidth;
    const double bottom = double(base), top = double(base) + srcHeight;
    const int lastColumn = SrcX + srcWidth - 1, lastRow = int(base + srcHeight - 1);
    // Along a buffer row the source position moves by constant steps.
    const double stepX = c / sx, stepY = -s / sy;
    for (int py = 0; py < D; ++py) {
        const double y = py + 0.5 - double(oy) - double(cy);
        const double x0 = 0.5 - double(ox) - double(cx);
        const double rowX = x0 * c / sx + y * s / sx + double(cx);
        const double rowY = y * c / sy - x0 * s / sy + double(cy);
        std::uint8_t* dst = out.row(py);
        for (int px = 0; px < D; ++px, dst += 4) {
            const double xs = rowX + px * stepX;
            const double ys = rowY + px * stepY;
            if (!(xs >= left && xs < right && ys >= bottom && ys < top)) continue;
            if (highQualityInterpolation_) {
                detail::SampleBilinear(in.bits, in.stride(), xs - 0.5, ys - 0.5, SrcX, lastColumn,
                                       int(base), lastRow, dst);
            } else {
                std::memcpy(dst, in.row(std::int64_t(ys)) + std::int64_t(xs) * 4, 4);
            }
        }
    }
    copy.Erase();

    return BlendSoftware(destinationDC, buffer, 0, 0, destX + destWidth / 2 - D / 2,
                         destY + destHeight / 2 - D / 2, D, D, Opacity * 255 / 100, destHostDIB,
                         grayScale, 0);
}

}  // namespace zx::imaging
