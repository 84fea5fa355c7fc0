// Drawing and encoding through the imaging library on 32-bit surfaces.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"

namespace {

using namespace zx::gdiplus;
namespace gdi = zx::gdi;

// A session, a premultiplied source of `size` pixels square and a 32-bit surface to draw on.
class Scene {
  public:
    // Starts GDI+ before any other Gdip call and fills pixels_ with random premultiplied pixels
    // wrapped in a bitmap. It then builds a bottom-up 32-bit DIB section (positive biHeight) of
    // surfaceSize square in its own DC, with a Graphics drawing onto it.
    Scene(int sourceSize, int surfaceSize) : pixels_(std::size_t(sourceSize) * sourceSize) {
        GdiplusStartupInput input;
        GdiplusStartup(&token_, &input, nullptr);
        std::mt19937 random(1);
        for (std::uint32_t& p : pixels_) {
            const std::uint32_t a = random() % 256;
            // Colour is drawn from 0 to a, and the other channels take c / 2 and c / 3, so no
            // channel exceeds alpha. When a = 0, the whole pixel is 0.
            const std::uint32_t c = a ? random() % (a + 1) : 0;
            p = (a << 24) | (c << 16) | ((c / 2) << 8) | (c / 3);
        }
        // The bitmap reads pixels_'s memory with a stride of sourceSize * 4 bytes. The destructor
        // disposes of the bitmap before the vector is destroyed.
        GdipCreateBitmapFromScan0(sourceSize, sourceSize, sourceSize * 4, PixelFormat32bppPARGB,
                                  reinterpret_cast<BYTE*>(pixels_.data()), &bitmap_);
        gdi::BITMAPINFO info{};
        info.bmiHeader.biWidth = surfaceSize;
        info.bmiHeader.biHeight = surfaceSize;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc_ = gdi::CreateCompatibleDC(0);
        surface_ = gdi::CreateDIBSection(dc_, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0);
        previous_ = gdi::SelectObject(dc_, surface_);
        GdipCreateFromHDC(dc_, &graphics_);
    }
    ~Scene() {
        // The Graphics and bitmap are released before the surface and DC, and GdiplusShutdown
        // comes last.
        GdipDeleteGraphics(graphics_);
        GdipDisposeImage(bitmap_);
        gdi::SelectObject(dc_, previous_);
        gdi::DeleteObject(surface_);
        gdi::DeleteDC(dc_);
        GdiplusShutdown(token_);
    }
    GpGraphics* graphics() const { return graphics_; }
    GpBitmap* bitmap() const { return bitmap_; }

  private:
    std::vector<std::uint32_t> pixels_;
    ULONG_PTR token_ = 0;
    GpBitmap* bitmap_ = nullptr;
    GpGraphics* graphics_ = nullptr;
    gdi::HDC dc_ = 0;
    gdi::HBITMAP surface_ = 0;
    gdi::HGDIOBJ previous_ = 0;
};

void draw(benchmark::State& state, int source, int dest, InterpolationMode mode, float angle,
          RotateFlipType view) {
    Scene scene(source, dest);
    GdipSetInterpolationMode(scene.graphics(), mode);
    // Applied once to the bitmap before timing starts. For a square source, the drawn size is
    // unchanged.
    GdipImageRotateFlip(scene.bitmap(), view);
    if (angle != 0) {
        // Rotation is prepended and translation appended, so points are rotated about the origin
        // first and then moved to the surface centre at dest / 2.
        GdipRotateWorldTransform(scene.graphics(), angle, MatrixOrderPrepend);
        GdipTranslateWorldTransform(scene.graphics(), dest / 2.0f, dest / 2.0f, MatrixOrderAppend);
    }
    // When turned, the destination rectangle starts at -dest / 2, centring the image on the origin
    // so it rotates about its own centre. With dest = 512 it spans -256 to 256 and ends up centred
    // at 256, 256.
    const int x = angle != 0 ? -dest / 2 : 0;
    for (auto _ : state)
        GdipDrawImageRectRectI(scene.graphics(), scene.bitmap(), x, x, dest, dest, 0, 0, source,
                               source, UnitPixel, nullptr, nullptr, nullptr);
    // Counts destination pixels, for example 512 x 512 = 262,144, whatever the source size.
    state.SetItemsProcessed(state.iterations() * std::int64_t(dest) * dest);
}

void BM_DrawUnscaled(benchmark::State& s) {
    draw(s, 512, 512, InterpolationModeHighQualityBicubic, 0, RotateNoneFlipNone);
}
void BM_DrawUnscaledFlipped(benchmark::State& s) {
    draw(s, 512, 512, InterpolationModeNearestNeighbor, 0, RotateNoneFlipY);
}
void BM_DrawNearestDoubled(benchmark::State& s) {
    draw(s, 256, 512, InterpolationModeNearestNeighbor, 0, RotateNoneFlipNone);
}
void BM_DrawBilinearDoubled(benchmark::State& s) {
    draw(s, 256, 512, InterpolationModeBilinear, 0, RotateNoneFlipNone);
}
void BM_DrawHighQualityBicubicShrunk(benchmark::State& s) {
    draw(s, 1024, 256, InterpolationModeHighQualityBicubic, 0, RotateNoneFlipNone);
}
void BM_DrawBicubicTurned(benchmark::State& s) {
    draw(s, 512, 512, InterpolationModeHighQualityBicubic, 30, RotateNoneFlipNone);
}
BENCHMARK(BM_DrawUnscaled);
BENCHMARK(BM_DrawUnscaledFlipped);
BENCHMARK(BM_DrawNearestDoubled);
BENCHMARK(BM_DrawBilinearDoubled);
BENCHMARK(BM_DrawHighQualityBicubicShrunk);
BENCHMARK(BM_DrawBicubicTurned);

void encode(benchmark::State& state, int clsidData1) {
    // The surface is 1 pixel square because only the 256 x 256 bitmap is encoded.
    Scene scene(256, 1);
    // Only the first field comes from the argument and the rest is fixed, so clsidData1 alone
    // selects the encoder.
    CLSID clsid{std::uint32_t(clsidData1),
                0x1A04,
                0x11D3,
                {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    std::vector<BYTE> out;
    for (auto _ : state) {
        // Cleared each time so every save writes into an empty buffer.
        out.clear();
        GdipSaveImageToStream(scene.bitmap(), &out, &clsid, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}

void BM_EncodePng(benchmark::State& s) {
    encode(s, 0x557CF406);
}
void BM_EncodeJpeg(benchmark::State& s) {
    encode(s, 0x557CF401);
}
BENCHMARK(BM_EncodePng);
BENCHMARK(BM_EncodeJpeg);

}  // namespace
