/*
 * Checks the library's session lifecycle, its refusal of bad startup input, the availability
 * switch, the handle checks on image objects, and the export table. probe() tells whether any
 * session is open, because GdipGetImageEncodersSize answers GdiplusNotInitialized when none is.
 * These tests use plain TEST rather than the fixture, so they open and close sessions themselves.
 * Each test shuts down every session it opens, so the next test starts with the library closed.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "gdiplus_fixture.h"
#include "platform/gdiplus/gdiplus.h"

namespace zx::gdiplus {
namespace {

using test::ImagePtr;

// A call that needs a session, to see whether one is open.
GpStatus probe() {
    // The counts are outputs and are ignored; only the returned status matters.
    UINT count = 0, size = 0;
    return GdipGetImageEncodersSize(&count, &size);
}

TEST(GdiplusStartup, TokensAreDistinctAndTheLastShutdownClosesTheLibrary) {
    // Precondition: no session is left open by an earlier test.
    ASSERT_EQ(probe(), GdiplusNotInitialized);
    GdiplusStartupInput input;
    ULONG_PTR a = 0, b = 0;
    ASSERT_EQ(GdiplusStartup(&a, &input, nullptr), Ok);
    ASSERT_EQ(GdiplusStartup(&b, &input, nullptr), Ok);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(probe(), Ok);

    // Sessions are counted per token: closing one of two leaves the library open.
    GdiplusShutdown(a);
    EXPECT_EQ(probe(), Ok) << "the other session is still open";
    // A repeated token, zero and a value assumed never issued are all ignored and do not close b's
    // session.
    GdiplusShutdown(a);      // already closed
    GdiplusShutdown(0);      // never issued
    GdiplusShutdown(a + b);  // never issued
    EXPECT_EQ(probe(), Ok);
    GdiplusShutdown(b);
    // Closing the last issued token closes the library.
    EXPECT_EQ(probe(), GdiplusNotInitialized);

    ULONG_PTR c = 0;
    ASSERT_EQ(GdiplusStartup(&c, &input, nullptr), Ok);
    // Even after a full close, a new session gets a fresh token.
    EXPECT_NE(c, a) << "tokens are not reused";
    EXPECT_NE(c, b);
    GdiplusShutdown(c);
}

// Versions 1 to 3 are accepted and 0 and 4 are refused. Suppressing the background thread is
// accepted only when an output struct is given to receive the hook pair.
TEST(GdiplusStartup, RefusesBadInput) {
    struct Case {
        const char* what;
        UINT32 version;
        BOOL suppressThread;
        bool withOutput;
        GpStatus expected;
    } cases[] = {
        {"version 1", 1, 0, false, Ok},
        {"version 3", 3, 0, false, Ok},
        {"version 0", 0, 0, false, UnsupportedGdiplusVersion},
        {"version 4", 4, 0, false, UnsupportedGdiplusVersion},
        {"own background work without hooks", 1, 1, false, InvalidParameter},
        {"own background work with hooks", 1, 1, true, Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GdiplusStartupInput input;
        input.GdiplusVersion = c.version;
        input.SuppressBackgroundThread = c.suppressThread;
        GdiplusStartupOutput output;
        // Preset to a nonzero value so the test can see that a refused call clears it to 0.
        ULONG_PTR token = 77;
        EXPECT_EQ(GdiplusStartup(&token, &input, c.withOutput ? &output : nullptr), c.expected);
        if (c.expected == Ok) {
            EXPECT_NE(token, 0u);
            if (c.withOutput) {
                ASSERT_NE(output.NotificationHook, nullptr);
                ASSERT_NE(output.NotificationUnhook, nullptr);
            }
            GdiplusShutdown(token);
        } else {
            EXPECT_EQ(token, 0u);
        }
    }
    GdiplusStartupInput input;
    // A null token pointer or null input is refused; the probe confirms that no refused call left
    // a session open.
    EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);
    ULONG_PTR token = 0;
    EXPECT_EQ(GdiplusStartup(&token, nullptr, nullptr), InvalidParameter);
    EXPECT_EQ(probe(), GdiplusNotInitialized);
}

TEST(GdiplusStartup, SwitchedOffTheLibraryBehavesAsAbsent) {
    GdiplusStartupInput input;
    ULONG_PTR before = 0;
    ASSERT_EQ(GdiplusStartup(&before, &input, nullptr), Ok);
    std::vector<std::uint32_t> pixels(4, 0xFF102030);
    ImagePtr image = test::bitmapOver(pixels, 2, 2);

    // While switched off, even a session opened earlier stops answering, and startup fails with
    // Win32Error and a zero token.
    SetAvailable(false);
    EXPECT_FALSE(IsAvailable());
    ULONG_PTR token = 5;
    EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), Win32Error);
    EXPECT_EQ(token, 0u);
    EXPECT_EQ(probe(), GdiplusNotInitialized) << "a session opened before does not help";
    UINT width = 0;
    EXPECT_EQ(GdipGetImageWidth(image.get(), &width), GdiplusNotInitialized);

    // Switching back on restores the earlier session and the image made under it.
    SetAvailable(true);
    EXPECT_EQ(GdipGetImageWidth(image.get(), &width), Ok);
    EXPECT_EQ(width, 2u);

    // Releasing works whatever the state, so nothing leaks when the library goes away.
    SetAvailable(false);
    // release() hands the image over, so the ImagePtr does not dispose it a second time when the
    // test ends.
    EXPECT_EQ(GdipDisposeImage(image.release()), Ok);
    SetAvailable(true);
    GdiplusShutdown(before);
}

TEST(GdiplusStartup, StaleAndForeignPointersAreRefused) {
    GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    GpImageAttributes* attributes = nullptr;
    ASSERT_EQ(GdipCreateImageAttributes(&attributes), Ok);
    std::vector<std::uint32_t> pixels(1);
    // Taken out of its owner so the test can dispose it by hand and then pass the dead pointer
    // again.
    GpImage* image = test::bitmapOver(pixels, 1, 1).release();

    UINT width = 0;
    // Handles are checked for kind as well as liveness: an attributes object passed as an image is
    // refused and is not freed.
    EXPECT_EQ(GdipGetImageWidth(reinterpret_cast<GpImage*>(attributes), &width), InvalidParameter);
    EXPECT_EQ(GdipDisposeImage(reinterpret_cast<GpImage*>(attributes)), InvalidParameter);
    EXPECT_EQ(GdipDisposeImage(image), Ok);
    EXPECT_EQ(GdipDisposeImage(image), InvalidParameter) << "disposed twice";
    EXPECT_EQ(GdipGetImageWidth(image, &width), InvalidParameter);
    EXPECT_EQ(GdipDisposeImageAttributes(attributes), Ok);
    EXPECT_EQ(GdipDisposeImageAttributes(attributes), InvalidParameter);
    EXPECT_EQ(GdipDeleteGraphics(nullptr), InvalidParameter);
    // A count of zero shows that the refused calls freed nothing and that both objects were
    // released once.
    EXPECT_EQ(LiveObjectCount(), 0u);
    GdiplusShutdown(token);
}

TEST(GdiplusStartup, ExportsEveryCallByNameOnce) {
    std::set<std::string> names;
    std::set<int> ordinals;
    // Every entry needs a non-null address, a unique name and a unique ordinal.
    for (const Export& e : Exports()) {
        EXPECT_NE(e.address, nullptr) << e.name;
        EXPECT_TRUE(names.insert(e.name).second) << "twice: " << e.name;
        EXPECT_TRUE(ordinals.insert(e.ordinal).second) << "ordinal twice: " << e.ordinal;
    }
    // What the program's binding looks up.
    for (const char* needed : {"GdiplusStartup",
                               "GdiplusShutdown",
                               "GdipCreateBitmapFromScan0",
                               "GdipImageRotateFlip",
                               "GdipDisposeImage",
                               "GdipGetImageEncodersSize",
                               "GdipGetImageEncoders",
                               "GdipSaveImageToFile",
                               "GdipSaveImageToStream",
                               "GdipLoadImageFromFile",
                               "GdipLoadImageFromStream",
                               "GdipGetImageBounds",
                               "GdipCreateFromHDC",
                               "GdipDeleteGraphics",
                               "GdipSetInterpolationMode",
                               "GdipDrawImageRectRectI",
                               "GdipCreateImageAttributes",
                               "GdipSetImageAttributesColorMatrix",
                               "GdipDisposeImageAttributes",
                               "GdipRotateWorldTransform",
                               "GdipTranslateWorldTransform"})
        EXPECT_TRUE(names.count(needed)) << needed;
    // The GdiplusStartup entry must point at the function itself, not a copy or a thunk.
    for (const Export& e : Exports()) {
        if (std::string(e.name) == "GdiplusStartup") {
            EXPECT_EQ(e.address, reinterpret_cast<void*>(&GdiplusStartup));
        }
    }
}

}  // namespace
}  // namespace zx::gdiplus
