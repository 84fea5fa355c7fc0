// Helpers shared by the drawing tests: small pictures from pixel lists, a way to give an image
// the flags that GDI+ would set, so the choice of drawing path can be tested without it, and a
// switch that keeps GDI+ out of tests written for AlphaBlend and the software path.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "platform/gdiplus/gdiplus.h"

namespace zx::imaging {

struct cImage32TestAccess {
    static void setFlags(cImage32& image, std::uint32_t flags) { image.flags_ = flags; }
    static void keepGDIplusActive(cImage32& image, bool keep) { image.keepGDIplusActive_ = keep; }
};

namespace test {

// Switches GDI+ off for the whole process while it lives, so that images made meanwhile draw
// through AlphaBlend and the software path; puts back what was there before.
class GdiplusSwitchedOff {
  public:
    GdiplusSwitchedOff() : wasOn_(gdiplus::IsAvailable()) { gdiplus::SetAvailable(false); }
    ~GdiplusSwitchedOff() { gdiplus::SetAvailable(wasOn_); }
    GdiplusSwitchedOff(const GdiplusSwitchedOff&) = delete;
    GdiplusSwitchedOff& operator=(const GdiplusSwitchedOff&) = delete;

  private:
    bool wasOn_;
};

// A picture of `width` columns from pixels listed row by row from the top.
inline void makePicture(cImage32& image, int width, const std::vector<Bgra>& pixels) {
    const int height = int(pixels.size()) / width;
    ASSERT_TRUE(image.InitializeDIB(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            putPixel(image, x, y, pixels[std::size_t(y * width + x)]);
    }
    image.Alpha(AlphaPartial);
}

// An opaque grey pixel whose level tells where it came from.
inline Bgra level(int v) {
    return {std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 255};
}

// The picture's pixels row by row from the top.
inline std::vector<Bgra> pixelsOf(const cImage32& image) {
    std::vector<Bgra> out;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            out.push_back(pixelAt(image, x, y));
    }
    return out;
}

// A prepared copy (rows bottom-up) from pixels listed row by row from the top.
inline ByteArray preparedCopy(int width, const std::vector<Bgra>& pixels) {
    const int height = int(pixels.size()) / width;
    ByteArray copy;
    copy.Redim(std::size_t(width) * 4, std::size_t(height), true);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Bgra p = pixels[std::size_t(y * width + x)];
            std::uint8_t* d =
                copy.data() +
                (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4;
            d[0] = p.b;
            d[1] = p.g;
            d[2] = p.r;
            d[3] = p.a;
        }
    }
    return copy;
}

inline std::vector<Bgra> pixelsOf(const ByteArray& copy) {
    const int width = int(copy.columns / 4), height = int(copy.rows);
    std::vector<Bgra> out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p =
                copy.data() +
                (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4;
            out.push_back({p[0], p[1], p[2], p[3]});
        }
    }
    return out;
}

}  // namespace test
}  // namespace zx::imaging
