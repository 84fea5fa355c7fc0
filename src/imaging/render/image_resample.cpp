// Resizing and the copies it is built on: the software resampler, the mirrored copy, the
// lightness change the software stages share, CopyImageTo and Resize.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "imaging/effects/lightness_rows.h"
#include "imaging/image/image.h"
#include "imaging/render/resample.h"

namespace zx::imaging {

namespace {

using detail::MakePreparedCopy;
using detail::PixelRows;
using detail::RowsOf;

// Widens before negating, so INT_MIN gives 2147483648 without overflow.
std::int64_t Abs64(int v) {
    return v < 0 ? -std::int64_t(v) : std::int64_t(v);
}

// The lightness change of one row of pixels. `step` holds, per alpha, how far a channel
// moves: round(a x f) / 255, truncated toward zero.
void AdjustRowLightness(std::uint8_t* p, int count, const int* step, bool lighten) {
    for (int i = 0; i < count; ++i, p += 4) {
        const int a = p[3];
        // Fully transparent pixels keep all channels unchanged.
        if (a == 0) continue;
        for (int k = 0; k < 3; ++k) {
            const int c = p[k] + step[a];
            // Lightening caps each channel at the pixel's alpha so premultiplied values stay
            // valid: a=200, channel 190, step 30 gives 200. Darkening clamps to 0..255.
            p[k] = std::uint8_t(lighten ? std::min(c, a) : std::clamp(c, 0, 255));
        }
    }
}

void LightnessSteps(float Percent, int* step) {
    const float f = Percent / 100.0f * 255.0f;
    for (int a = 0; a < 256; ++a) {
        // Halves go to the even neighbour under the default rounding mode.
        const double u = std::nearbyint(double(a) * double(f));
        step[a] = int(u / 255.0);  // toward zero
    }
}

// Nearest neighbour: output column x takes input column floor(xs (x + skip)) + SrcX, output
// memory row r input row floor(ys (r + rowOffset)) + base, each held inside the rectangle.
void ResampleNearest(const PixelRows& in, PixelRows out, int SrcX, int srcWidth, int base,
                     int srcHeight, double xs, double ys, std::int64_t skip,
                     std::int64_t rowOffset) {
    // Source columns are computed once and reused for every output row.
    std::vector<std::int32_t> column(std::size_t(out.width));
    for (int x = 0; x < out.width; ++x) {
        // With xs 2 (halving) and skip 0, output column 3 reads column SrcX + 6, clamped into the
        // rectangle.
        const double pos = std::floor(xs * double(x + skip)) + SrcX;
        column[std::size_t(x)] =
            std::int32_t(std::clamp(pos, double(SrcX), double(SrcX + srcWidth - 1)));
    }
    int previous = -1;
    for (int r = 0; r < out.height; ++r) {
        const double pos = std::floor(ys * double(r + rowOffset)) + base;
        const int source = int(std::clamp(pos, double(base), double(base + srcHeight - 1)));
        std::uint8_t* dst = out.row(r);
        // When enlarging, consecutive output rows often share a source row; the previous output
        // row is copied instead. previous is set only after row 0, so row r - 1 exists.
        if (source == previous) {
            std::memcpy(dst, out.row(r - 1), std::size_t(out.stride()));
            continue;
        }
        const std::uint8_t* src = in.row(source);
        for (int x = 0; x < out.width; ++x) {
            std::memcpy(dst + std::ptrdiff_t(x) * 4,
                        src + std::ptrdiff_t(column[std::size_t(x)]) * 4, 4);
        }
        previous = source;
    }
}

// One output row from two rows mixed across: (lower x (256 - w) + upper x w + 2^15) >> 16.
void MixRowsDown(std::uint8_t* dst, const std::uint16_t* lower, const std::uint16_t* upper,
                 std::size_t count, int weight) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Inputs are channel x 256 and the two weights sum to 256, so products reach 2^24; mullo and
    // mulhi give the low and high halves that the unpacks join into 32-bit lanes.
    const __m128i wl = _mm_set1_epi16(short(256 - weight)), wu = _mm_set1_epi16(short(weight));
    const __m128i half = _mm_set1_epi32(32768);
    // Eight 16-bit lanes times a weight, summed as 32-bit products and rounded to bytes.
    const auto mix8 = [&](const std::uint16_t* l, const std::uint16_t* u) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u));
        const __m128i alo = _mm_mullo_epi16(a, wl), ahi = _mm_mulhi_epu16(a, wl);
        const __m128i blo = _mm_mullo_epi16(b, wu), bhi = _mm_mulhi_epu16(b, wu);
        const __m128i sum0 = _mm_add_epi32(
            _mm_add_epi32(_mm_unpacklo_epi16(alo, ahi), _mm_unpacklo_epi16(blo, bhi)), half);
        const __m128i sum1 = _mm_add_epi32(
            _mm_add_epi32(_mm_unpackhi_epi16(alo, ahi), _mm_unpackhi_epi16(blo, bhi)), half);
        // Shifting by 16 removes both factors of 256; results fit in a byte, so the signed and
        // unsigned packs do not saturate.
        return _mm_packs_epi32(_mm_srli_epi32(sum0, 16), _mm_srli_epi32(sum1, 16));
    };
    for (; i + 16 <= count; i += 16) {
        const __m128i first = mix8(lower + i, upper + i);
        const __m128i second = mix8(lower + i + 8, upper + i + 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(first, second));
    }
#endif
    // Finishes the tail after the 16-byte steps, or the whole row without SSE2.
    for (; i < count; ++i) {
        // Lower 100 x 256, upper 200 x 256, weight 64: 25600 x 192 + 51200 x 64 + 32768, shifted
        // by 16, gives 125.
        dst[i] = std::uint8_t((std::uint32_t(lower[i]) * std::uint32_t(256 - weight) +
                               std::uint32_t(upper[i]) * std::uint32_t(weight) + 32768u) >>
                              16);
    }
}

// Bilinear between pixel centres, clamped to the rectangle: separable, each source row mixed
// across once (kept as channel x 256) and every output row mixed down from two such rows.
void ResampleBilinear(const PixelRows& in, PixelRows out, int SrcX, int srcWidth, int base,
                      int srcHeight, double xs, double ys, std::int64_t skip,
                      std::int64_t rowOffset) {
    const std::size_t n = std::size_t(out.width);
    std::vector<std::int32_t> first(n), second(n);
    std::vector<std::uint16_t> weight(n);
    for (std::size_t x = 0; x < n; ++x) {
        // Maps the centre of output column x back to source coordinates, centre to centre, before
        // the tap is clamped into the rectangle's columns.
        const double u = (double(std::int64_t(x) + skip) + 0.5) * xs - 0.5 + SrcX;
        const detail::Tap t = detail::TapAt(u, SrcX, SrcX + srcWidth - 1);
        first[x] = t.first * 4;
        second[x] = t.second * 4;
        weight[x] = std::uint16_t(t.weight);
    }
    std::vector<std::uint16_t> across[2] = {std::vector<std::uint16_t>(n * 4),
                                            std::vector<std::uint16_t>(n * 4)};
    // Source rows currently mixed into the two buffers; -1 marks an empty buffer.
    int held[2] = {-1, -1};
    const auto mixAcross = [&](int sourceRow, std::uint16_t* h) {
        const std::uint8_t* src = in.row(sourceRow);
        for (std::size_t x = 0; x < n; ++x) {
            const std::uint8_t* a = src + first[x];
            const std::uint8_t* b = src + second[x];
            const std::uint32_t w = weight[x];
            for (int k = 0; k < 4; ++k) {
                h[x * 4 + std::size_t(k)] = std::uint16_t(detail::MixAcross(a[k], b[k], int(w)));
            }
        }
    };
    // The mixed row for `sourceRow`, reusing one of the two held when it is there.
    const auto rowMix = [&](int sourceRow, int keep) -> const std::uint16_t* {
        for (int i = 0; i < 2; ++i) {
            if (held[i] == sourceRow) return across[i].data();
        }
        // Overwrites the buffer not holding `keep`: fetching the upper row passes the lower row,
        // so its pointer stays valid.
        const int slot = held[0] == keep ? 1 : 0;
        mixAcross(sourceRow, across[slot].data());
        held[slot] = sourceRow;
        return across[slot].data();
    };
    for (int r = 0; r < out.height; ++r) {
        const double v = (double(r + rowOffset) + 0.5) * ys - 0.5 + base;
        const detail::Tap t = detail::TapAt(v, base, base + srcHeight - 1);
        const std::uint16_t* lower = rowMix(t.first, -1);
        const std::uint16_t* upper = rowMix(t.second, t.first);
        MixRowsDown(out.row(r), lower, upper, n * 4, t.weight);
    }
}

}  // namespace

bool cImage32::ResampleImage(ByteArray& outPixels, ByteArray& inPixels, cImage32* targetImage,
                             int SrcX, int SrcY, int srcWidth, int srcHeight, int destX, int destY,
                             int& destWidth, int& destHeight, float& LightAdjustment) {
    // Moved out immediately, so the caller's buffer is empty afterwards on every return.
    ByteArray input = std::move(inPixels);  // consumed whatever happens
    inPixels.Erase();
    const PixelRows in = input.empty() ? PixelRows{bits_, width_, height_} : RowsOf(input);
    if (!in.bits) return false;
    if (srcWidth == 0) srcWidth = width_;
    if (srcHeight == 0) srcHeight = height_;
    // The rectangle must lie inside `in`, which may be a copy no larger than the rectangle itself.
    if (SrcX < 0 || SrcY < 0 || srcWidth < 1 || srcHeight < 1 ||
        std::int64_t(SrcX) + srcWidth > in.width || std::int64_t(SrcY) + srcHeight > in.height) {
        return false;
    }

    std::int64_t newW, newH, skip, rowOffset;
    // Without a target the output is |dest| in size and skip counts the columns lost left of zero.
    // With a target, the target fixes the size and destX and destY offset into the full output.
    if (!targetImage) {
        newW = Abs64(destWidth);
        newH = Abs64(destHeight);
        if (newW == 0 || newH == 0) return false;
        skip = destX < 0 ? -std::int64_t(destX) : 0;
        rowOffset = 0;
    } else {
        if (!targetImage->bits_) return false;
        newW = targetImage->width_;
        newH = targetImage->height_;
        skip = destX;
        rowOffset = destY;
    }
    // The factors belong to the whole output, before the cut at the left and top.
    const double xs = double(srcWidth) / double(newW);
    const double ys = double(srcHeight) / double(newH);
    if (!targetImage) {
        newW += std::min(destX, 0);
        // Rows are stored bottom-up, so rows cut above the top are the last memory rows, and no
        // row offset is needed.
        newH += std::min(destY, 0);
    }
    if (newW < 1 || newH < 1) return false;

    ByteArray made;
    PixelRows out;
    if (targetImage) {
        out = {targetImage->bits_, targetImage->width_, targetImage->height_};
    } else {
        if (!MakePreparedCopy(made, newW, newH)) return false;
        out = RowsOf(made);
    }
    // Turns top-down SrcY into the memory row of the rectangle's bottom: height 100, srcHeight 30,
    // SrcY 10 gives base 60, rows 60 to 89.
    const int base = in.height - srcHeight - SrcY;
    // The row tables are vectors whose allocation can throw; that is reported as failure.
    try {
        if (highQualityInterpolation_) {
            ResampleBilinear(in, out, SrcX, srcWidth, base, srcHeight, xs, ys, skip, rowOffset);
        } else {
            ResampleNearest(in, out, SrcX, srcWidth, base, srcHeight, xs, ys, skip, rowOffset);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }

    // Reports the size actually produced, after the cut, back to the caller.
    destWidth = int(newW);
    destHeight = int(newH);
    if (!targetImage) {
        outPixels = std::move(made);
        // Lightness is applied to a fresh output only and then zeroed so the caller does not apply
        // it again; a target is left unadjusted.
        if (LightAdjustment != 0) {
            int x = 0, y = 0;
            AdjustLightness(nullptr, LightAdjustment, outPixels, x, y, int(newW), int(newH));
            LightAdjustment = 0;
        }
    }
    return true;
}

bool cImage32::CreateMirroredCopy(int& SrcX, int& SrcY, int srcWidth, int srcHeight, int& destWidth,
                                  int& destHeight, ByteArray& outPixels, cImage32* targetImage,
                                  float& LightAdjustment) {
    // Needs at least one size that is zero or negative.
    if (destWidth > 0 && destHeight > 0) return false;
    if (!bits_ || SrcX < 0 || SrcY < 0 || srcWidth < 1 || srcHeight < 1 ||
        std::int64_t(SrcX) + srcWidth > width_ || std::int64_t(SrcY) + srcHeight > height_) {
        return false;
    }
    ByteArray made;
    PixelRows out;
    if (targetImage) {
        // The target's pixels are written as srcWidth x srcHeight: they must be that size.
        if (!targetImage->bits_ || targetImage->width_ != srcWidth ||
            targetImage->height_ != srcHeight) {
            return false;
        }
        out = {targetImage->bits_, srcWidth, srcHeight};
    } else {
        if (!MakePreparedCopy(made, srcWidth, srcHeight)) return false;
        out = RowsOf(made);
    }

    // Mirroring left to right takes the rectangle from the picture as it is; a flip counts
    // SrcY from the bottom edge, and mirroring both ways also SrcX from the right edge.
    const bool flip = destHeight < 0;
    // Horizontal only: reverse, starting at SrcX + srcWidth - 1. Vertical only: no reversal, from
    // SrcX. Both (or a zero width): reverse from width_ - 1 - SrcX. With width 100, SrcX 10,
    // srcWidth 20, that reads columns 29 down to 10, or 89 down to 70.
    const bool reverse = !flip || destWidth <= 0;
    const int firstColumn = !flip ? SrcX + srcWidth - 1 : destWidth <= 0 ? width_ - 1 - SrcX : SrcX;
    const PixelRows in{bits_, width_, height_};
    for (int n = 0; n < srcHeight; ++n) {
        // Rows counted top-down; a flip reads upward from height_ - 1 - SrcY.
        const int pictureRow = flip ? height_ - 1 - SrcY - n : SrcY + n;
        // Picture rows are top-down and memory rows bottom-up, hence the conversion on both sides.
        const std::uint8_t* src = in.row(height_ - 1 - pictureRow);
        std::uint8_t* dst = out.row(srcHeight - 1 - n);
        if (!reverse) {
            std::memcpy(dst, src + std::ptrdiff_t(firstColumn) * 4, std::size_t(srcWidth) * 4);
            continue;
        }
        for (int x = 0; x < srcWidth; ++x) {
            std::memcpy(dst + std::ptrdiff_t(x) * 4, src + std::ptrdiff_t(firstColumn - x) * 4, 4);
        }
    }

    // Afterwards the copy is addressed from origin 0 at positive sizes; Abs64(INT_MIN) exceeds
    // INT32_MAX and is clamped.
    SrcX = 0;
    SrcY = 0;
    destWidth = int(Abs64(destWidth) > INT32_MAX ? INT32_MAX : Abs64(destWidth));
    destHeight = int(Abs64(destHeight) > INT32_MAX ? INT32_MAX : Abs64(destHeight));
    // Applied here with a per-alpha step table and zeroed, so later stages skip it.
    if (LightAdjustment != 0) {
        const bool lighten = LightAdjustment > 0;
        int step[256];
        LightnessSteps(LightAdjustment, step);
        for (int r = 0; r < srcHeight; ++r)
            AdjustRowLightness(out.row(r), srcWidth, step, lighten);
        LightAdjustment = 0;
    }
    if (!targetImage) outPixels = std::move(made);
    return true;
}

void cImage32::AdjustLightness(const cImage32* source, float Percent, ByteArray& pixels, int& srcX,
                               int& srcY, int width, int height) {
    // These early returns leave srcX and srcY unchanged.
    if (Percent == 0 || std::isnan(Percent)) return;
    if (source && !source->bits_) return;
    const LightnessRows change(Percent);

    if (source) {
        // A new copy of the region; parts of it outside the picture stay transparent. Each row
        // is adjusted on its way from the picture into the copy.
        ByteArray copy;
        // If the copy cannot be made, `pixels` is still replaced, by an empty buffer;
        // RenderRotated treats that as failure.
        if (MakePreparedCopy(copy, width, height)) {
            const PixelRows out = RowsOf(copy);
            const PixelRows in{source->bits_, source->width_, source->height_};
            // Columns of the region that fall inside the picture: srcX -5, width 20, picture width
            // 100 gives left 5 and right 20, read from picture columns 0 to 14.
            const std::int64_t left = std::max<std::int64_t>(0, -std::int64_t(srcX));
            const std::int64_t right = std::min<std::int64_t>(width, std::int64_t(in.width) - srcX);
            for (int i = 0; i < height && right > left; ++i) {
                const std::int64_t pictureRow = std::int64_t(srcY) + i;
                if (pictureRow < 0 || pictureRow >= in.height) continue;
                change.apply(in.row(int(in.height - 1 - pictureRow)) + (srcX + left) * 4,
                             out.row(height - 1 - i) + left * 4, std::size_t(right - left));
            }
        }
        pixels = std::move(copy);
    } else {
        const PixelRows rows = RowsOf(pixels);
        // In place: the rows of `pixels` are both read and written.
        const std::int64_t left = std::max(0, srcX);
        const std::int64_t right = std::min<std::int64_t>(std::int64_t(srcX) + width, rows.width);
        for (int i = 0; i < height && right > left; ++i) {
            const std::int64_t pictureRow = std::int64_t(srcY) + i;
            if (pictureRow < 0 || pictureRow >= rows.height) continue;
            std::uint8_t* row = rows.row(int(rows.height - 1 - pictureRow)) + left * 4;
            change.apply(row, row, std::size_t(right - left));
        }
    }
    // On every path that reaches here, both are reset to 0.
    srcX = 0;
    srcY = 0;
}

// ---- copies at another size ------------------------------------------------------------------

// Fills `target` (already |newWidth| x |newHeight|) with the whole picture, mirrored along each
// negative axis and then scaled when the size differs.
void cImage32::DrawWholeInto(cImage32& target, int newWidth, int newHeight) {
    // Copies, because the callees rewrite sizes and positions through references.
    int dw = newWidth, dh = newHeight;
    float noLight = 0;
    if (newWidth < 0 || newHeight < 0) {
        int sx = 0, sy = 0;
        // At the same size, the mirror is written straight into the target with nothing to
        // resample.
        if (Abs64(newWidth) == width_ && Abs64(newHeight) == height_) {
            ByteArray unused;
            CreateMirroredCopy(sx, sy, width_, height_, dw, dh, unused, &target, noLight);
            return;
        }
        ByteArray mirrored, unused;
        if (!CreateMirroredCopy(sx, sy, width_, height_, dw, dh, mirrored, nullptr, noLight))
            return;
        // The mirrored copy has origin 0 and the full picture size; the target's size sets the
        // output.
        ResampleImage(unused, mirrored, &target, 0, 0, width_, height_, 0, 0, dw, dh, noLight);
        return;
    }
    ByteArray none, unused;
    // An empty input makes ResampleImage read the picture's own bits.
    ResampleImage(unused, none, &target, 0, 0, width_, height_, 0, 0, dw, dh, noLight);
}

void cImage32::CopyImageTo(std::unique_ptr<cImage32>& targetImage, int newWidth, int newHeight,
                           bool CopyOriginalFormat) {
    // With no picture, no target is created.
    if (!bits_) return;
    if (!targetImage) {
        // A new target takes this picture's token, GDI+ setting and interpolation.
        auto made = std::make_unique<cImage32>();
        made->gdiToken(gdiToken_);
        made->isGDIplusEnabled(isGDIplusEnabled());
        made->HighQualityInterpolation(highQualityInterpolation_);
        targetImage = std::move(made);
    }
    CopyImageTo(*targetImage, newWidth, newHeight, CopyOriginalFormat);
}

void cImage32::CopyImageTo(cImage32& targetImage, int newWidth, int newHeight,
                           bool CopyOriginalFormat) {
    // Copying a picture into itself does nothing.
    if (!bits_ || &targetImage == this) return;
    if (newWidth == 0) newWidth = width_;
    if (newHeight == 0) newHeight = height_;
    cImage32& target = targetImage;
    target.gdiToken(gdiToken_);
    // Reallocated only when the size differs; on failure the target is destroyed, and only the
    // format step below still runs.
    if (target.width_ != Abs64(newWidth) || target.height_ != Abs64(newHeight)) {
        if (Abs64(newWidth) > gdi::kMaxPictureSide || Abs64(newHeight) > gdi::kMaxPictureSide ||
            !target.InitializeDIB(int(Abs64(newWidth)), int(Abs64(newHeight)))) {
            target.DestroyDIB();
        }
    }
    if (target.bits_) {
        target.alpha_ = alpha_;
        target.imageType_ = imageType_;
        // A negative size never equals width_ or height_, so mirroring always takes the drawing
        // branch.
        if (newWidth == width_ && newHeight == height_) {
            std::memcpy(target.bits_, bits_, std::size_t(scanWidth()) * std::size_t(height_));
        } else if (!(isGDIplusEnabled() &&
                     RenderThroughGDIplus(target.LoadDIBinDC(true), 0, 100, 0, 0, newWidth,
                                          newHeight, 0, 0, width_, height_, true, -1, 0, false))) {
            DrawWholeInto(target, newWidth, newHeight);
        }
        // Deselects the target's bitmap that the GDI+ attempt may have selected.
        target.LoadDIBinDC(false);
    }
    // Runs even when the target has no bitmap.
    if (CopyOriginalFormat) target.SetOriginalFormat(sourceBytes_);
}

bool cImage32::Resize(int newWidth, int newHeight) {
    if (!bits_) return false;
    if (newWidth == 0) newWidth = width_;
    if (newHeight == 0) newHeight = height_;
    // An unchanged size succeeds with no work.
    if (newWidth == width_ && newHeight == height_) return true;
    if (Abs64(newWidth) > gdi::kMaxPictureSide || Abs64(newHeight) > gdi::kMaxPictureSide)
        return false;

    cImage32 next;
    next.gdiToken(gdiToken_);
    // A bitmap that cannot be made leaves the old picture as it was.
    if (!next.InitializeDIB(int(Abs64(newWidth)), int(Abs64(newHeight)))) return false;
    next.isGDIplusEnabled(isGDIplusEnabled());
    next.highQualityInterpolation_ = highQualityInterpolation_;
    next.imageType_ = imageType_;
    next.alpha_ = alpha_;
    next.sourceBytes_ = sourceBytes_;

    bool drawn = false;
    // GDI+ is used only for high-quality interpolation.
    if (isGDIplusEnabled() && highQualityInterpolation_) {
        drawn = RenderThroughGDIplus(next.LoadDIBinDC(true), 0, 100, 0, 0, newWidth, newHeight, 0,
                                     0, width_, height_, true, -1, 0, false);
        next.LoadDIBinDC(false);
    }
    if (!drawn) {
        // Negative sizes mirror through the software copy.
        if (newWidth < 0 || newHeight < 0) {
            DrawWholeInto(next, newWidth, newHeight);
        } else if (isAlphaBlendFriendly() && !highQualityInterpolation_) {
            // Nearest neighbour through Render, kept off AlphaBlend.
            flags_ &= ~std::uint32_t(capUseAlphaBlend);
            // Draws into `next` through its DC with the flag cleared so ChooseRenderPath skips
            // AlphaBlend; the result is not checked.
            Render(0, 0, 0, newWidth, newHeight, 0, 0, 0, 0, 100, true, false, &next);
            flags_ |= capUseAlphaBlend;
        } else {
            DrawWholeInto(next, newWidth, newHeight);
        }
    }
    // The picture takes next's bitmap; true is returned whichever path drew.
    SwapDIBs(&next);
    return true;
}

}  // namespace zx::imaging
