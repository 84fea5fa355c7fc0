// Pixel memory taken without a fill: zeroed blocks, small ones and blocks of fresh pages alike,
// read zero also where a block of the same size was written and given back just before, and so
// do new bitmaps and GDI+ images; blocks a decoder fills itself are whole and writable. The
// mapping of fresh pages is tested on its own as well, as the sanitized build never hands it out.
#include "platform/pixel_memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gdi/objects.h"
#include "platform/gdiplus/objects.h"

namespace zx::platform {
namespace {

bool allZero(const void* block, std::size_t bytes) {
    const auto* p = static_cast<const std::uint8_t*>(block);
    return std::all_of(p, p + bytes, [](std::uint8_t b) { return b == 0; });
}

TEST(PixelMemory, ZeroedBlocksReadZeroEvenAfterAWrittenOneOfTheirSize) {
    // Below and above the size from which a zeroed block is fresh pages, and a picture's worth.
    for (const std::size_t bytes :
         {std::size_t(1), std::size_t(4099), std::size_t(256 << 10) - 1, std::size_t(256 << 10),
          std::size_t(3 << 20) + 5, std::size_t(16) << 20}) {
        SCOPED_TRACE(bytes);
        for (const PixelFill fill : {PixelFill::Zeroed, PixelFill::ByCaller}) {
            for (int round = 0; round < 3; ++round) {
                void* block = AllocatePixels(bytes, fill);
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
                if (fill == PixelFill::Zeroed) {
                    EXPECT_TRUE(allZero(block, bytes));
                }
                std::memset(block, 0xA5, bytes);
                FreePixels(block, bytes, fill);
            }
        }
    }
    EXPECT_EQ(AllocatePixels(0, PixelFill::Zeroed), nullptr);
    EXPECT_EQ(AllocatePixels(0, PixelFill::ByCaller), nullptr);
    FreePixels(nullptr, 100, PixelFill::Zeroed);  // nothing to give back
}

// Whether the system page at `page` is mapped: mincore refuses an unmapped one.
bool pageMapped(const void* page) {
    unsigned char resident = 0;
    return ::mincore(const_cast<void*>(page), 1, &resident) == 0;
}

TEST(PixelMemory, FreshMappingsAreZeroedAlignedAndGivenBackWhole) {
    using detail::kLargePage;
    const std::size_t systemPage = std::size_t(::sysconf(_SC_PAGESIZE));
    // Within one large page, exactly one, spilling into a third, and a picture's worth.
    for (const std::size_t bytes :
         {std::size_t(1), kLargePage, 2 * kLargePage + 5, std::size_t(16) << 20}) {
        SCOPED_TRACE(bytes);
        const std::size_t span = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        // The second round most likely gets the addresses the first one wrote and gave back:
        // they must read zero again.
        for (int round = 0; round < 2; ++round) {
            auto* block = static_cast<std::uint8_t*>(detail::MapLargePages(bytes));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kLargePage, 0u);
            EXPECT_TRUE(allZero(block, bytes));
            EXPECT_TRUE(pageMapped(block + span - systemPage)) << "its last large page is whole";
            std::memset(block, 0xA5, bytes);
            const bool unmapped = detail::UnmapLargePages(block, bytes);
            const bool firstStays = pageMapped(block),
                       lastStays = pageMapped(block + span - systemPage);
            EXPECT_TRUE(unmapped);
            EXPECT_FALSE(firstStays);
            EXPECT_FALSE(lastStays) << "the tail of the last large page is given back too";
        }
    }
    // Nothing for no bytes, nor for sizes whose rounding up would wrap or that no address space
    // holds.
    EXPECT_EQ(detail::MapLargePages(0), nullptr);
    EXPECT_EQ(detail::MapLargePages(SIZE_MAX), nullptr);
    EXPECT_EQ(detail::MapLargePages(SIZE_MAX - kLargePage), nullptr);
    EXPECT_EQ(detail::MapLargePages(std::size_t(1) << 62), nullptr);
}

TEST(PixelMemory, LargeBitmapsAndGdiplusImagesStartZeroed) {
    const int side = 2048;
    const std::size_t bytes = std::size_t(side) * side * 4;
    for (int round = 0; round < 2; ++round) {
        const auto bitmap = gdi::detail::makeBitmap(side, side, 32, false);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_TRUE(allZero(bitmap->bits, bytes));
        std::memset(bitmap->bits, 0xFF, bytes);

        const auto image =
            gdiplus::detail::makeOwnedImage(side, side, gdiplus::PixelFormat32bppARGB);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(allZero(image->scan0, bytes));
        std::memset(image->scan0, 0xFF, bytes);
    }
}

}  // namespace
}  // namespace zx::platform
