// Helpers shared by the image object's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "imaging/image/image.h"
#include "platform/gdi/gdi.h"

namespace zx::imaging::test {

// One pixel as it lies in memory.
struct Bgra {
    std::uint8_t b = 0, g = 0, r = 0, a = 0;
    friend bool operator==(const Bgra&, const Bgra&) = default;
};

inline void PrintTo(const Bgra& p, std::ostream* os) {
    *os << "{" << int(p.b) << "," << int(p.g) << "," << int(p.r) << "," << int(p.a) << "}";
}

// Picture pixel (x, y), (0, 0) at the top left, read straight from memory.
inline Bgra pixelAt(const cImage32& image, int x, int y) {
    const std::uint8_t* p =
        image.BitsPointer() + (std::ptrdiff_t(image.Height() - 1 - y) * image.Width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline void putPixel(cImage32& image, int x, int y, Bgra v) {
    std::uint8_t* p =
        image.BitsPointer() + (std::ptrdiff_t(image.Height() - 1 - y) * image.Width() + x) * 4;
    p[0] = v.b;
    p[1] = v.g;
    p[2] = v.r;
    p[3] = v.a;
}

inline std::vector<std::uint8_t> memoryOf(const cImage32& image) {
    const std::size_t n = std::size_t(image.scanWidth()) * std::size_t(image.Height());
    return {image.BitsPointer(), image.BitsPointer() + n};
}

// Whether a bitmap is selected into some DC: a selected bitmap cannot go into another one.
inline bool isSelectedSomewhere(gdi::HBITMAP bitmap) {
    const gdi::HDC probe = gdi::CreateCompatibleDC(0);
    const gdi::HGDIOBJ previous = gdi::SelectObject(probe, bitmap);
    if (previous) gdi::SelectObject(probe, previous);
    gdi::DeleteDC(probe);
    return previous == 0;
}

// The invariants every state of the object keeps.
inline void expectConsistent(const cImage32& image) {
    const bool hasImage = image.Handle() != 0;
    EXPECT_EQ(hasImage, image.BitsPointer() != nullptr);
    EXPECT_EQ(hasImage, image.Width() >= 1 && image.Height() >= 1);
    if (!hasImage) {
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.Height(), 0);
        EXPECT_EQ(image.ImageType(), itNone);
        return;
    }
    gdi::DIBSECTION ds;
    ASSERT_EQ(gdi::GetObject(image.Handle(), sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, image.BitsPointer());
    EXPECT_EQ(ds.dsBmih.biWidth, image.Width());
    EXPECT_EQ(ds.dsBmih.biHeight, image.Height()) << "bottom-up rows";
    EXPECT_EQ(ds.dsBmih.biBitCount, 32);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, image.scanWidth());
}

}  // namespace zx::imaging::test
