// Render: drawing a rectangle of the picture onto a DC or into another image, through
// AlphaBlend, GDI+ or the program's own software path, whichever can draw what is asked.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "imaging/bindings/gdip_binding.h"
#include "imaging/image/image.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"

namespace zx::imaging {

namespace {

// INT_MIN has no positive counterpart in int, so it maps to INT_MAX instead of overflowing:
// Negate(INT_MIN) is 2147483647.
int Negate(int v) {
    return v == INT_MIN ? INT_MAX : -v;
}

// Built on Negate, so the result is never negative: Magnitude(INT_MIN) is INT_MAX.
int Magnitude(int v) {
    return v < 0 ? Negate(v) : v;
}

// Saturates a 64-bit sum back into int, as when centring moves destX by half a width past INT_MIN.
int ClampToInt(std::int64_t v) {
    return int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// Runs `undo` when the scope ends, on every way out.
template <class F>
class OnExit {
  public:
    explicit OnExit(F undo) : undo_(std::move(undo)) {}
    ~OnExit() { undo_(); }
    // With copying deleted, no implicit move exists either, so each guard runs its undo exactly
    // once.
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

  private:
    F undo_;
};

// A rotation is asked for by a fractional angle, or a whole one that is not a full turn.
// Angles that are not finite draw unrotated.
bool WantsRotation(float Angle) {
    if (!std::isfinite(Angle)) return false;
    const double a = Angle;
    // A fractional angle such as 90.5 rotates; 720 and -360 give a remainder of zero (or -0, which
    // equals 0) and draw unrotated; 45 rotates.
    return a != std::trunc(a) || std::fmod(std::nearbyint(a), 360.0) != 0;
}

}  // namespace

cImage32::RenderPath cImage32::ChooseRenderPath(bool rotate, bool mirror, bool scale, int grayScale,
                                                float LightAdjustment) const {
    // Rotation takes precedence over everything else. AlphaBlend is chosen only when nothing it
    // cannot do is asked; otherwise GDI+ draws if enabled, else the software stages.
    if (rotate) return RenderPath::Rotated;
    // A token of the caller's means GDI+ is running anyway: it draws rather than AlphaBlend.
    const bool gdiplus = isGDIplusEnabled();
    // AlphaBlend cannot mirror (a negative size), apply grey scale (-1 means none) or lightness,
    // or do high-quality scaling; keepGDIplusActive_ rules it out outright.
    if (!keepGDIplusActive_ && !(gdiToken_ != 0 && gdiplus) && isAlphaBlendFriendly() && !mirror &&
        grayScale == -1 && LightAdjustment == 0 && (!scale || !highQualityInterpolation_)) {
        return RenderPath::AlphaBlend;
    }
    return gdiplus ? RenderPath::GDIplus : RenderPath::Software;
}

bool cImage32::RenderThroughGDIplus(gdi::HDC dc, float angle, int Opacity, int destX, int destY,
                                    int destWidth, int destHeight, int SrcX, int SrcY, int srcWidth,
                                    int srcHeight, bool highQuality, int grayScale,
                                    float LightAdjustment, bool holdHelper) {
    if (!dc) return false;
    PartOwner<cGdipBinding> temporary{nullptr, nullptr};
    cGdipBinding* helper = GDIplusHelper(temporary, holdHelper);
    if (!helper) return false;
    // Taken before LoadDIBinDC(true), so the guard deselects only a bitmap this call selected; a
    // caller's selection stays.
    const bool wasSelected = previousSelection_ != 0;
    LoadDIBinDC(true);
    const OnExit release([&] {
        if (!wasSelected) LoadDIBinDC(false);
    });
    return helper->RenderGDIplus(*this, dc, angle, Opacity, destX, destY, destWidth, destHeight,
                                 SrcX, SrcY, srcWidth, srcHeight, highQuality, grayScale, gdiToken_,
                                 LightAdjustment);
}

bool cImage32::Render(gdi::HDC destinationDC, int destX, int destY, int destWidth, int destHeight,
                      int SrcX, int SrcY, int srcWidth, int srcHeight, int Opacity, bool /*Blend*/,
                      bool SetHalfTone, cImage32* destHostDIB, int grayScale, float LightAdjustment,
                      float Angle, bool CenterOnDestXY) {
    // Cleared first so that every early return reports None.
    lastRenderPath_ = RenderPath::None;
    // Opacity below 1 draws nothing and counts as success whenever there is a picture.
    if (Opacity < 1) return bits_ != nullptr;
    if (!bits_) return false;
    if (!destinationDC && !destHostDIB) return false;
    if (destHostDIB && !destHostDIB->bits_) return false;

    // Zero means the natural size of the picture.
    if (destWidth == 0) destWidth = width_;
    if (destHeight == 0) destHeight = height_;
    SrcX = std::max(SrcX, 0);
    SrcY = std::max(SrcY, 0);
    if (srcWidth == 0) {
        srcWidth = width_;
    } else if (srcWidth < 0) {
        srcWidth = Negate(srcWidth);
        destWidth = Negate(destWidth);
    }
    if (srcHeight == 0) {
        srcHeight = height_;
    } else if (srcHeight < 0) {
        srcHeight = Negate(srcHeight);
        destHeight = Negate(destHeight);
    }
    // Summed in 64 bits so that a large SrcX cannot overflow; width_ 100, SrcX 90, srcWidth 50
    // clips to 10.
    if (std::int64_t(SrcX) + srcWidth > width_) srcWidth = width_ - SrcX;
    if (std::int64_t(SrcY) + srcHeight > height_) srcHeight = height_ - SrcY;
    // A rectangle that starts beyond the picture has nothing to read.
    if (srcWidth < 1 || srcHeight < 1) return false;

    const bool rotate = WantsRotation(Angle);
    // Opacity is at least 1 here; 100 becomes 0 and then 100 again, while 150 or 250 become 50.
    Opacity %= 100;
    if (Opacity == 0) Opacity = 100;
    // NaN fails both comparisons, so it is reset to 0 along with out-of-range values.
    if (!(LightAdjustment >= -100 && LightAdjustment <= 100)) LightAdjustment = 0;
    if (CenterOnDestXY) {
        // Centring uses magnitudes so a mirrored size centres like an unmirrored one: destX 100
        // with destWidth -40 gives 80.
        destX = ClampToInt(std::int64_t(destX) - Magnitude(destWidth) / 2);
        destY = ClampToInt(std::int64_t(destY) - Magnitude(destHeight) / 2);
    }

    // A host is drawn on through its own DC; its bitmap is left selected or not as it was.
    gdi::HDC destination = destinationDC;
    // Read before hostDC selects the host's bitmap, so releaseHost restores the host's earlier
    // state.
    const bool hostWasSelected = destHostDIB && destHostDIB->previousSelection_ != 0;
    // Selects the host lazily, only on the paths that draw through a DC; the software path passes
    // destinationDC and destHostDIB on unchanged.
    const auto hostDC = [&] {
        if (destHostDIB) destination = destHostDIB->LoadDIBinDC(true);
        return destination;
    };
    const OnExit releaseHost([&] {
        if (destHostDIB && !hostWasSelected) destHostDIB->LoadDIBinDC(false);
    });

    const bool mirror = destWidth < 0 || destHeight < 0;
    // Mirroring alone is not scaling, since magnitudes are compared.
    const bool scale = Magnitude(destWidth) != srcWidth || Magnitude(destHeight) != srcHeight;
    const RenderPath path = ChooseRenderPath(rotate, mirror, scale, grayScale, LightAdjustment);
    lastRenderPath_ = path;

    switch (path) {
        case RenderPath::Rotated:
            return RenderRotated(hostDC(), Angle, destX, destY, destWidth, destHeight, SrcX, SrcY,
                                 srcWidth, srcHeight, Opacity, destHostDIB, grayScale,
                                 LightAdjustment);
        case RenderPath::GDIplus:
            return RenderThroughGDIplus(hostDC(), 0, Opacity, destX, destY, destWidth, destHeight,
                                        SrcX, SrcY, srcWidth, srcHeight, highQualityInterpolation_,
                                        grayScale, LightAdjustment, true);
        case RenderPath::AlphaBlend: {
            const bool wasSelected = previousSelection_ != 0;
            const gdi::HDC source = LoadDIBinDC(true);
            const OnExit release([&] {
                if (!wasSelected) LoadDIBinDC(false);
            });
            // The source is selected before the host; on failure the guard still deselects it.
            if (!source || !hostDC()) return false;
            int previousMode = 0;
            // A returned mode of 0 is never restored.
            if (SetHalfTone && (flags_ & capNTFamily)) {
                previousMode = gdi::SetStretchBltMode(destination, gdi::HALFTONE);
            }
            gdi::BLENDFUNCTION blend;
            blend.BlendOp = gdi::AC_SRC_OVER;
            blend.BlendFlags = 0;
            // Opacity 100 gives 255; 50 gives 127.
            blend.SourceConstantAlpha = gdi::BYTE(Opacity * 255 / 100);
            // Per-pixel alpha is used only when the picture has an alpha channel.
            blend.AlphaFormat = alpha_ > AlphaNone ? gdi::AC_SRC_ALPHA : 0;
            const bool drawn = gdi::AlphaBlend(destination, destX, destY, destWidth, destHeight,
                                               source, SrcX, SrcY, srcWidth, srcHeight, blend);
            if (previousMode) gdi::SetStretchBltMode(destination, previousMode);
            return drawn;
        }
        case RenderPath::Software:
        case RenderPath::None:
            break;
    }

    // While empty, the later stages read the picture's own bits.
    ByteArray prepared;
    // On success SrcX and SrcY become 0, the destination sizes positive, and LightAdjustment is
    // applied and zeroed.
    if (mirror && !CreateMirroredCopy(SrcX, SrcY, srcWidth, srcHeight, destWidth, destHeight,
                                      prepared, nullptr, LightAdjustment)) {
        return false;
    }
    if (scale) {
        // ResampleImage consumes `prepared`, writes back the cut output size into destWidth and
        // destHeight, and applies and zeroes any lightness.
        ByteArray scaled;
        if (!ResampleImage(scaled, prepared, nullptr, SrcX, SrcY, srcWidth, srcHeight, destX, destY,
                           destWidth, destHeight, LightAdjustment)) {
            return false;
        }
        prepared = std::move(scaled);
        // The scaled copy comes already cut at the left and top edges.
        destX = std::max(destX, 0);
        destY = std::max(destY, 0);
    }
    // The software blender gets the caller's DC and host directly, with opacity scaled to 0..255.
    return BlendSoftware(destinationDC, prepared, SrcX, SrcY, destX, destY, destWidth, destHeight,
                         Opacity * 255 / 100, destHostDIB, grayScale, LightAdjustment);
}

}  // namespace zx::imaging
