// The image object's life: its bitmap, its own DC, the exchange of pictures, and the
// properties that depend on the platform.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/library.h"

namespace zx::imaging {
namespace {

using test::Bgra;
using test::expectConsistent;
using test::isSelectedSomewhere;
using test::pixelAt;

// Counts device contexts still alive in the gdi layer; the tests use it to see when an image
// creates or deletes its own DC.
std::size_t liveDCs() {
    return gdi::LiveObjectCount(gdi::OBJ_DC);
}

TEST(ImageObject, NewObjectAndFreshImage) {
    cImage32 image;
    EXPECT_EQ(image.ImageType(), itNone);
    EXPECT_EQ(image.Alpha(), AlphaNone);
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
    EXPECT_FALSE(image.ManageOwnDC());
    EXPECT_FALSE(image.KeepGDIplusActive());
    EXPECT_EQ(image.gdiToken(), 0u);
    expectConsistent(image);

    // 3 pixels of 4 bytes give a scan width of 12, and 2 rows give 24 zeroed bytes.
    ASSERT_TRUE(image.InitializeDIB(3, 2));
    EXPECT_EQ(image.ImageType(), itBlank);
    EXPECT_EQ(image.Alpha(), AlphaSimple) << "a blank picture is all transparent";
    EXPECT_EQ(image.scanWidth(), 12);
    EXPECT_EQ(test::memoryOf(image), std::vector<std::uint8_t>(24, 0));
    expectConsistent(image);

    // A second InitializeDIB replaces a used picture with a blank one.
    image.SetPixel(1, 1, 0x123456);
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    EXPECT_EQ(test::memoryOf(image), std::vector<std::uint8_t>(16, 0));
    // Only one bitmap is alive, so replacing a picture deletes the old bitmap rather than leaking
    // it.
    EXPECT_EQ(gdi::LiveObjectCount(gdi::OBJ_BITMAP), 1u) << "the first bitmap was deleted";
}

TEST(ImageObject, InitializeDIBSizes) {
    struct Case {
        int width, height;
        bool ok;
        int expectHeight;
    };
    const Case cases[] = {
        {4, 3, true, 3},
        {4, -3, true, 3},  // always bottom-up
        {1 << 24, 1, true, 1},
        {0, 5, false, 0},
        {-1, 5, false, 0},
        {5, 0, false, 0},
        {(1 << 24) + 1, 1, false, 0},        // a side above 2^24
        {1, -((1 << 24) + 1), false, 0},     // the same, counted by size
        {1 << 13, (1 << 13) + 1, false, 0},  // one row over 2^26 pixels
        {INT_MAX, INT_MAX, false, 0},
        {1, INT_MIN, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        cImage32 image;
        // Each case starts from a 2 by 2 picture with source bytes, so a failed call can be seen
        // to discard both.
        ASSERT_TRUE(image.InitializeDIB(2, 2));
        image.SetOriginalFormat(std::vector<std::uint8_t>{1, 2, 3});
        EXPECT_EQ(image.InitializeDIB(c.width, c.height), c.ok);
        expectConsistent(image);
        EXPECT_EQ(image.Height(), c.expectHeight);
        if (!c.ok) {
            EXPECT_EQ(image.Handle(), 0u) << "the previous picture is gone too";
            std::vector<std::uint8_t> source;
            EXPECT_FALSE(image.GetOrginalFormat(source));
        }
    }
}

TEST(ImageObject, EraseAndDestroy) {
    cImage32 image;
    image.EraseDIB();  // nothing to erase: no effect, no crash
    EXPECT_EQ(image.ImageType(), itNone);

    ASSERT_TRUE(image.InitializeDIB(2, 2));
    // Alpha 200 and the PNG type make it visible that EraseDIB zeroes the pixels and resets the
    // type and the alpha kind.
    image.SetPixel(0, 0, 0xFFFFFF, 200);
    image.SetImageType(itPNG);
    image.EraseDIB();
    EXPECT_EQ(test::memoryOf(image), std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(image.ImageType(), itBlank);
    EXPECT_EQ(image.Alpha(), AlphaSimple);

    image.HighQualityInterpolation(true);
    image.ManageOwnDC(true);
    image.gdiToken(77);
    // DestroyDIB frees the bitmap and the own DC but keeps the object's settings.
    image.DestroyDIB();
    expectConsistent(image);
    EXPECT_EQ(image.Alpha(), AlphaNone);
    EXPECT_EQ(gdi::LiveObjectCount(), 0u) << "bitmap and own DC are deleted";
    // Settings outlive the picture.
    EXPECT_TRUE(image.HighQualityInterpolation());
    EXPECT_TRUE(image.ManageOwnDC());
    EXPECT_EQ(image.gdiToken(), 77u);
}

TEST(ImageObject, SourceBytesGoWithThePicture) {
    cImage32 image;
    // `out` starts non-empty, so the test shows that a failing GetOrginalFormat clears it.
    std::vector<std::uint8_t> out{9};
    EXPECT_FALSE(image.GetOrginalFormat(out));
    EXPECT_TRUE(out.empty());

    // Kept without a picture: a load sets them before it makes the bitmap.
    image.SetOriginalFormat(std::vector<std::uint8_t>{1, 2, 3});
    image.DestroyDIB();
    ASSERT_TRUE(image.GetOrginalFormat(out));
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3}));

    // Emptied with the bitmap.
    ASSERT_TRUE(image.InitializeDIB(1, 1));
    image.SetOriginalFormat(std::vector<std::uint8_t>{4, 5});
    ASSERT_TRUE(image.GetOrginalFormat(out));
    EXPECT_EQ(out, (std::vector<std::uint8_t>{4, 5}));
    image.DestroyDIB();
    EXPECT_FALSE(image.GetOrginalFormat(out));

    // Setting an empty byte list counts as having no source bytes.
    image.SetOriginalFormat({});
    EXPECT_FALSE(image.GetOrginalFormat(out));
}

TEST(ImageObject, LoadDIBinDCSelectsOnceAndReleasesOnce) {
    for (const bool manage : {false, true}) {
        SCOPED_TRACE(manage ? "own DC managed" : "own DC per load");
        cImage32 image;
        EXPECT_EQ(image.LoadDIBinDC(true), 0u) << "no picture, no DC";
        EXPECT_EQ(liveDCs(), 0u);

        image.ManageOwnDC(manage);
        ASSERT_TRUE(image.InitializeDIB(4, 2));
        // With ManageOwnDC the DC exists as soon as the picture does; otherwise it is created only
        // by a load.
        EXPECT_EQ(liveDCs(), manage ? 1u : 0u);
        EXPECT_FALSE(isSelectedSomewhere(image.Handle()));

        const gdi::HDC dc = image.LoadDIBinDC(true);
        ASSERT_NE(dc, 0u);
        // Loading again while the bitmap is selected returns the same DC instead of making
        // another.
        EXPECT_EQ(image.LoadDIBinDC(true), dc);
        EXPECT_EQ(gdi::GetCurrentObject(dc, gdi::OBJ_BITMAP), image.Handle());
        EXPECT_EQ(liveDCs(), 1u);

        // The DC draws on the picture itself (alpha 0: drawing that is not alpha-aware).
        gdi::SetPixelV(dc, 1, 0, gdi::RGB(10, 20, 30));
        // Bgra is stored blue first, so RGB(10, 20, 30) reads back as 30, 20, 10, with alpha 0
        // left by the GDI call.
        EXPECT_EQ(pixelAt(image, 1, 0), (Bgra{30, 20, 10, 0}));

        // A release returns 0 and selects the bitmap out; a managed DC survives it, a per-load DC
        // is deleted.
        EXPECT_EQ(image.LoadDIBinDC(false), 0u);
        EXPECT_FALSE(isSelectedSomewhere(image.Handle()));
        EXPECT_EQ(liveDCs(), manage ? 1u : 0u);
        EXPECT_EQ(image.LoadDIBinDC(false), 0u);  // a second release does nothing
        expectConsistent(image);
    }
}

TEST(ImageObject, ManageOwnDCFollowsThePicture) {
    cImage32 image;
    image.ManageOwnDC(true);
    EXPECT_EQ(liveDCs(), 0u) << "no picture: no own DC yet";

    ASSERT_TRUE(image.InitializeDIB(2, 2));
    EXPECT_EQ(liveDCs(), 1u);
    image.DestroyDIB();
    EXPECT_EQ(liveDCs(), 0u);
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    EXPECT_EQ(liveDCs(), 1u) << "InitializeDIB makes it again";

    // Switching off while the bitmap is selected selects it out and deletes the DC.
    ASSERT_NE(image.LoadDIBinDC(true), 0u);
    // Turning management off while the bitmap is selected must first select it out, so the bitmap
    // is not left in a deleted DC.
    image.ManageOwnDC(false);
    EXPECT_EQ(liveDCs(), 0u);
    EXPECT_FALSE(isSelectedSomewhere(image.Handle()));
    EXPECT_EQ(image.LoadDIBinDC(false), 0u);

    // Switching on with a picture makes the DC at once, without selecting.
    image.ManageOwnDC(true);
    EXPECT_EQ(liveDCs(), 1u);
    EXPECT_FALSE(isSelectedSomewhere(image.Handle()));
    expectConsistent(image);
}

TEST(ImageObject, SwapDIBsExchangesPicturesNotSettings) {
    cImage32 first, second;
    ASSERT_TRUE(first.InitializeDIB(8, 8));
    ASSERT_TRUE(second.InitializeDIB(3, 5));
    first.SetPixel(0, 0, 0x0000FF);
    second.SetPixel(2, 4, 0x00FF00, 128);
    first.SetImageType(itPNG);
    second.SetImageType(itGIF);
    first.SetOriginalFormat(std::vector<std::uint8_t>{1});
    first.HighQualityInterpolation(true);
    second.HighQualityInterpolation(false);
    first.gdiToken(5);
    const gdi::HBITMAP firstBitmap = first.Handle();
    const gdi::HBITMAP secondBitmap = second.Handle();

    first.SwapDIBs(&second);
    EXPECT_EQ(first.Handle(), secondBitmap);
    EXPECT_EQ(second.Handle(), firstBitmap);
    EXPECT_EQ(first.Width(), 3);
    EXPECT_EQ(first.Height(), 5);
    EXPECT_EQ(second.Width(), 8);
    EXPECT_EQ(first.ImageType(), itGIF);
    EXPECT_EQ(second.ImageType(), itPNG);
    // The alpha kind travels with the picture: the pixel with alpha 128 made the second picture
    // AlphaPartial, while the first had only opaque and transparent pixels.
    EXPECT_EQ(first.Alpha(), AlphaPartial);
    EXPECT_EQ(second.Alpha(), AlphaSimple);
    EXPECT_EQ(first.GetPixel(2, 4), 0x00FF00);
    EXPECT_EQ(second.GetPixel(0, 0), 0x0000FF);
    std::vector<std::uint8_t> source;
    // Source bytes move with the picture, so the {1} set on `first` now belongs to `second`.
    EXPECT_FALSE(first.GetOrginalFormat(source));
    EXPECT_TRUE(second.GetOrginalFormat(source));
    // Settings stay where they were.
    EXPECT_TRUE(first.HighQualityInterpolation());
    EXPECT_FALSE(second.HighQualityInterpolation());
    EXPECT_EQ(first.gdiToken(), 5u);
    EXPECT_EQ(second.gdiToken(), 0u);
    expectConsistent(first);
    expectConsistent(second);

    // None, or the object itself: nothing happens.
    first.SwapDIBs(nullptr);
    first.SwapDIBs(&first);
    EXPECT_EQ(first.Handle(), secondBitmap);

    // With an object that has no picture, the picture moves over.
    cImage32 empty;
    // Swapping with an object that has no picture leaves the caller without one.
    first.SwapDIBs(&empty);
    EXPECT_EQ(first.Handle(), 0u);
    EXPECT_EQ(empty.Handle(), secondBitmap);
    expectConsistent(first);
    expectConsistent(empty);
}

TEST(ImageObject, SwapDIBsReselectsIntoOwnDCs) {
    // Both bitmaps selected at once: each must leave its DC before the other arrives.
    cImage32 first, second;
    ASSERT_TRUE(first.InitializeDIB(2, 2));
    ASSERT_TRUE(second.InitializeDIB(3, 3));
    const gdi::HDC firstDC = first.LoadDIBinDC(true);
    const gdi::HDC secondDC = second.LoadDIBinDC(true);
    ASSERT_NE(firstDC, 0u);
    ASSERT_NE(secondDC, 0u);

    first.SwapDIBs(&second);
    // After the swap, each object's DC must hold the bitmap it received.
    const gdi::HDC firstNow = first.LoadDIBinDC(true);
    const gdi::HDC secondNow = second.LoadDIBinDC(true);
    EXPECT_EQ(gdi::GetCurrentObject(firstNow, gdi::OBJ_BITMAP), first.Handle());
    EXPECT_EQ(gdi::GetCurrentObject(secondNow, gdi::OBJ_BITMAP), second.Handle());
    EXPECT_EQ(liveDCs(), 2u);
    first.LoadDIBinDC(false);
    second.LoadDIBinDC(false);
    // Neither object manages its own DC, so releasing both deletes both DCs.
    EXPECT_EQ(liveDCs(), 0u);

    // An own DC kept by ManageOwnDC receives the new bitmap; an object without one does not.
    cImage32 managed, plain;
    managed.ManageOwnDC(true);
    ASSERT_TRUE(managed.InitializeDIB(2, 2));
    ASSERT_TRUE(plain.InitializeDIB(4, 4));
    managed.SwapDIBs(&plain);
    // The managed object's DC now holds the bitmap that came from `plain`. `plain` has no own DC,
    // so the bitmap it received is not selected anywhere.
    EXPECT_TRUE(isSelectedSomewhere(managed.Handle()));
    EXPECT_FALSE(isSelectedSomewhere(plain.Handle()));
    EXPECT_EQ(liveDCs(), 1u);
    const gdi::HDC dc = managed.LoadDIBinDC(true);
    EXPECT_EQ(gdi::GetCurrentObject(dc, gdi::OBJ_BITMAP), managed.Handle());
    managed.LoadDIBinDC(false);
    EXPECT_EQ(liveDCs(), 1u);
}

TEST(ImageObject, CapabilityFlagsByPlatformVersion) {
    struct Case {
        std::uint32_t platform, major, minor, servicePack, flags;
    };
    // Each case is compared with the whole flag word, so any extra or missing bit in
    // CapabilityFlagsForVersion fails it; the service pack matters only for the NT 4 rows.
    const Case cases[] = {
        {1, 4, 0, 0, 0x20},   // 95: no GDI+
        {1, 4, 10, 0, 0x10},  // 98
        {1, 4, 90, 0, 0x10},  // ME
        {2, 4, 0, 5, 0x60},   // NT 4 before service pack 6: no GDI+
        {2, 4, 0, 6, 0x40},   // NT 4 with service pack 6
        {2, 5, 0, 0, 0x49},   // 2000 and later: AlphaBlend
        {2, 6, 1, 0, 0x49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.platform << " " << c.major << "." << c.minor);
        EXPECT_EQ(CapabilityFlagsForVersion(c.platform, c.major, c.minor, c.servicePack), c.flags);
    }

    // This platform reports an NT-family 5.1, where GDI+ starts.
    cImage32 image;
    // The AlphaBlend switch moves only the lowest bit of the flag word, 0x4B against 0x4A, and
    // turning it back on restores the value.
    EXPECT_EQ(image.Capabilities(), 0x4Bu);
    EXPECT_TRUE(image.isAlphaBlendFriendly());
    image.isAlphaBlendFriendly(false);
    EXPECT_EQ(image.Capabilities(), 0x4Au);
    image.isAlphaBlendFriendly(true);
    EXPECT_EQ(image.Capabilities(), 0x4Bu);
}

TEST(ImageObject, WithoutGDIplusItsSwitchesStayOff) {
    // The library is disabled for this test only and enabled again at its end, so that later tests
    // can load it.
    kernel::SetLibraryEnabled("gdiplus.dll", false);
    cImage32 image;
    EXPECT_FALSE(image.isGDIplusEnabled());
    EXPECT_FALSE(image.HighQualityInterpolation()) << "set only when GDI+ proves available";
    image.isGDIplusEnabled(true);
    EXPECT_FALSE(image.isGDIplusEnabled());
    image.KeepGDIplusActive(true);
    EXPECT_FALSE(image.KeepGDIplusActive());
    // The token is stored even without GDI+; only the switches refuse to turn on.
    image.gdiToken(1234);
    EXPECT_EQ(image.gdiToken(), 1234u);
    EXPECT_EQ(image.Capabilities() & capGDIplus, 0u);
    kernel::SetLibraryEnabled("gdiplus.dll", true);
}

TEST(ImageObject, ZlibProbeFallsBackToTheSecondName) {
    const std::size_t modules = kernel::LoadedModuleCount();
    cImage32 image;
    EXPECT_TRUE(image.isZlibEnabled());
    // The probe tries zlib1.dll first and falls back to zlib.dll, so zlib counts as missing only
    // when both names fail to load.
    kernel::SetLibraryEnabled("zlib1.dll", false);
    EXPECT_TRUE(image.isZlibEnabled()) << "zlib.dll answers";
    kernel::SetLibraryEnabled("zlib.dll", false);
    EXPECT_FALSE(image.isZlibEnabled());
    kernel::SetLibraryEnabled("zlib1.dll", true);
    kernel::SetLibraryEnabled("zlib.dll", true);
    // An equal module count after repeated probes shows that each probe frees the library it
    // loaded.
    EXPECT_EQ(kernel::LoadedModuleCount(), modules) << "the probe unloads what it loaded";
}

}  // namespace
}  // namespace zx::imaging
