// Compositing and stretching on the button paint path, next to pixman doing the same work on
// the same pixels: AlphaBlend with and without per-pixel alpha against pixman OVER through a
// solid mask of the same opacity, and HALFTONE shrinking and growing against pixman's
// separable box/bilinear convolution.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdlib>

#include "platform/gdi/gdi.h"

namespace {

using namespace zx::gdi;

// A top-down 32-bit DIB section in its own memory DC.
class Surface {
  public:
    // Builds a memory DC and a 32-bit DIB section. The negative biHeight makes rows top-down, with
    // row 0 at the top, which is the layout pixman and the fill helpers index. The previously
    // selected object is kept so the destructor can restore it.
    Surface(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(0);
        // bits receives the section's pixel memory, which the fill helpers write directly and
        // pixman wraps.
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~Surface() {
        // The original object is selected back first, so the DIB section is no longer held by the
        // DC when it is deleted.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // Copying is disabled because two copies would delete the same DC and bitmap.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return dc_; }
    std::uint32_t* bits() const { return bits_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Multiplied as size_t so that large surfaces do not overflow int.
    std::size_t pixels() const { return std::size_t(width_) * std::size_t(height_); }

  private:
    int width_, height_;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
    std::uint32_t* bits_ = nullptr;
};

// A button-like picture: premultiplied, with transparent, opaque and soft parts.
void fillPicture(Surface& s) {
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            // Alpha follows (x * 5 + y * 3) mod 320, with 256 to 319 turned into 0. For example, x
            // = 10, y = 20 gives 110, while x = 60, y = 0 gives a transparent pixel.
            const int a = (x * 5 + y * 3) % 320 > 255 ? 0 : (x * 5 + y * 3) % 320;
            // Channels are scaled by a / 255 so each stays at or below alpha, the premultiplied
            // colour that a8r8g8b8 and per-pixel AlphaBlend work on.
            const auto c = [a](int v) { return std::uint32_t(v * a / 255); };
            s.bits()[std::size_t(y) * std::size_t(s.width()) + std::size_t(x)] =
                (std::uint32_t(a) << 24) | (c((x * 7) & 255) << 16) | (c((y * 11) & 255) << 8) |
                c((x + y) & 255);
        }
    }
}

void fillBackground(Surface& s) {
    for (std::size_t i = 0; i < s.pixels(); ++i)
        s.bits()[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
}

pixman_image_t* imageOf(const Surface& s, pixman_format_code_t format) {
    // Wraps the DIB memory with a stride of width * 4 bytes, for example 1200 for the 300-pixel
    // button.
    return pixman_image_create_bits(format, s.width(), s.height(), s.bits(), s.width() * 4);
}

constexpr int kButtonWidth = 300, kButtonHeight = 120;
// 50 * 255 / 100 truncates to 127.
constexpr BYTE kOpacity = 127;  // 50 percent, as the program converts it

void AlphaBlendButton(benchmark::State& state, BYTE format) {
    Surface src(kButtonWidth, kButtonHeight), dst(kButtonWidth, kButtonHeight);
    fillPicture(src);
    fillBackground(dst);
    // With AC_SRC_ALPHA, per-pixel alpha is combined with the constant 127. With format 0, only
    // the constant applies.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, kOpacity, format};
    for (auto _ : state) {
        // The source and destination rectangles are equal, so nothing is stretched. Each iteration
        // blends onto the previous result.
        AlphaBlend(dst.dc(), 0, 0, kButtonWidth, kButtonHeight, src.dc(), 0, 0, kButtonWidth,
                   kButtonHeight, blend);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(dst.pixels()));
}

// The same blend in pixman: OVER through a solid mask of the same opacity. A source format
// without alpha (x8r8g8b8) is the constant-opacity case.
void PixmanButton(benchmark::State& state, pixman_format_code_t sourceFormat) {
    Surface src(kButtonWidth, kButtonHeight), dst(kButtonWidth, kButtonHeight);
    fillPicture(src);
    fillBackground(dst);
    // With PIXMAN_x8r8g8b8, the alpha byte of the same pixels is ignored, so the source counts as
    // opaque.
    pixman_image_t* s = imageOf(src, sourceFormat);
    pixman_image_t* d = imageOf(dst, PIXMAN_a8r8g8b8);
    // 127 * 257 = 32639 is 127 widened to pixman's 16-bit channel range.
    const pixman_color_t opacity{0, 0, 0, std::uint16_t(kOpacity * 257)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&opacity);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, 0, 0, kButtonWidth,
                                 kButtonHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(mask);
    pixman_image_unref(d);
    pixman_image_unref(s);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(dst.pixels()));
}

void BM_AlphaBlend_PerPixel(benchmark::State& state) {
    AlphaBlendButton(state, AC_SRC_ALPHA);
}
void BM_Pixman_Over_SolidMask(benchmark::State& state) {
    PixmanButton(state, PIXMAN_a8r8g8b8);
}
void BM_AlphaBlend_Constant(benchmark::State& state) {
    AlphaBlendButton(state, 0);
}
void BM_Pixman_Over_SolidMask_Opaque(benchmark::State& state) {
    PixmanButton(state, PIXMAN_x8r8g8b8);
}
BENCHMARK(BM_AlphaBlend_PerPixel);
BENCHMARK(BM_Pixman_Over_SolidMask);
BENCHMARK(BM_AlphaBlend_Constant);
BENCHMARK(BM_Pixman_Over_SolidMask_Opaque);

// ---- HALFTONE ----------------------------------------------------------------------------------

void HalftoneStretch(benchmark::State& state, int sw, int sh, int dw, int dh) {
    Surface src(sw, sh), dst(dw, dh);
    fillPicture(src);
    // The stretch mode belongs to the destination DC, so setting it once before the loop covers
    // every StretchBlt.
    SetStretchBltMode(dst.dc(), HALFTONE);
    for (auto _ : state) {
        // Only the source is filled. SRCCOPY overwrites every destination pixel, so dst needs no
        // prior contents.
        StretchBlt(dst.dc(), 0, 0, dw, dh, src.dc(), 0, 0, sw, sh, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(dst.pixels()));
}

// pixman scaling the same pixels: a separable box filter for shrinking (the same area
// average), bilinear for growing.
void PixmanStretch(benchmark::State& state, int sw, int sh, int dw, int dh) {
    Surface src(sw, sh), dst(dw, dh);
    fillPicture(src);
    pixman_image_t* s = imageOf(src, PIXMAN_a8r8g8b8);
    pixman_image_t* d = imageOf(dst, PIXMAN_a8r8g8b8);
    pixman_transform_t scale;
    // The scale is source size over destination size, because pixman maps destination coordinates
    // to the source. Shrinking gives 1024 / 300 ≈ 3.41 and 768 / 200 = 3.84, and growing gives 100
    // / 400 = 0.25.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(sw) / dw),
                                pixman_double_to_fixed(double(sh) / dh));
    pixman_image_set_transform(s, &scale);
    pixman_image_set_repeat(s, PIXMAN_REPEAT_PAD);
    // Only the widths choose the filter. In both size pairs used here, width and height shrink or
    // grow together.
    if (dw < sw) {
        int n = 0;
        // IMPULSE reconstruction with BOX sampling averages each destination pixel's footprint in
        // the source. The two 4s give 2^4 = 16 subpixel positions per axis, and n receives the
        // number of fixed-point values in params.
        pixman_fixed_t* params = pixman_filter_create_separable_convolution(
            &n, pixman_double_to_fixed(double(sw) / dw), pixman_double_to_fixed(double(sh) / dh),
            PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4,
            4);
        pixman_image_set_filter(s, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
        // pixman_image_set_filter keeps its own copy of the parameters, so the array can be freed
        // at once.
        free(params);
    } else {
        pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, dw, dh);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(d);
    pixman_image_unref(s);
    // Items are destination pixels: 300 x 200 = 60,000 when shrinking and 400 x 160 = 64,000 when
    // growing.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(dst.pixels()));
}

void BM_Halftone_Shrink_1024x768_to_300x200(benchmark::State& state) {
    HalftoneStretch(state, 1024, 768, 300, 200);
}
void BM_Pixman_Box_1024x768_to_300x200(benchmark::State& state) {
    PixmanStretch(state, 1024, 768, 300, 200);
}
void BM_Halftone_Grow_100x40_to_400x160(benchmark::State& state) {
    HalftoneStretch(state, 100, 40, 400, 160);
}
void BM_Pixman_Bilinear_100x40_to_400x160(benchmark::State& state) {
    PixmanStretch(state, 100, 40, 400, 160);
}
BENCHMARK(BM_Halftone_Shrink_1024x768_to_300x200);
BENCHMARK(BM_Pixman_Box_1024x768_to_300x200);
BENCHMARK(BM_Halftone_Grow_100x40_to_400x160);
BENCHMARK(BM_Pixman_Bilinear_100x40_to_400x160);

}  // namespace
