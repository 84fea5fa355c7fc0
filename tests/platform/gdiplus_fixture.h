// Shared by the imaging-library tests: a fixture with an open session that fails a test
// leaving imaging objects alive, and owners that release what a test makes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdiplus/gdiplus.h"

namespace zx::gdiplus::test {

class GdiplusTest : public testing::Test {
  protected:
    void SetUp() override {
        GdiplusStartupInput input;
        ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
        live_ = LiveObjectCount();
    }
    void TearDown() override {
        EXPECT_EQ(LiveObjectCount(), live_) << "imaging objects left alive";
        GdiplusShutdown(token_);
    }

  private:
    ULONG_PTR token_ = 0;
    std::size_t live_ = 0;
};

struct ImageRelease {
    void operator()(GpImage* image) const { GdipDisposeImage(image); }
};
struct GraphicsRelease {
    void operator()(GpGraphics* graphics) const { GdipDeleteGraphics(graphics); }
};
struct AttributesRelease {
    void operator()(GpImageAttributes* attributes) const { GdipDisposeImageAttributes(attributes); }
};
using ImagePtr = std::unique_ptr<GpImage, ImageRelease>;
using GraphicsPtr = std::unique_ptr<GpGraphics, GraphicsRelease>;
using AttributesPtr = std::unique_ptr<GpImageAttributes, AttributesRelease>;

// A bitmap over `pixels` (0xAARRGGBB words, rows top to bottom, no padding).
inline ImagePtr bitmapOver(std::vector<std::uint32_t>& pixels, int width, int height,
                           PixelFormat format = PixelFormat32bppPARGB) {
    GpBitmap* bitmap = nullptr;
    const GpStatus status = GdipCreateBitmapFromScan0(
        width, height, width * 4, format, reinterpret_cast<BYTE*>(pixels.data()), &bitmap);
    EXPECT_EQ(status, Ok);
    return ImagePtr(bitmap);
}

inline ARGB pixelOf(GpImage* image, int x, int y) {
    ARGB c = 0xDEADBEEF;
    EXPECT_EQ(GdipBitmapGetPixel(static_cast<GpBitmap*>(image), x, y, &c), Ok);
    return c;
}

inline int channel(std::uint32_t argb, int shift) {
    return int((argb >> shift) & 0xFF);
}

}  // namespace zx::gdiplus::test
