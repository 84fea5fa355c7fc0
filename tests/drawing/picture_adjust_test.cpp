// TintPicture, BrightenArea and AdjustPictureColors: the amounts they hand on, what they change
// and what they leave, and what happens without the image-adjustment library.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/golden.h"
#include "common/picture_box_pixels.h"
#include "drawing/color_helpers.h"
#include "drawing/picture_adjust.h"
#include "platform/adjust/adjust.h"
#include "platform/gdi/gdi.h"
#include "platform/host/picture_box.h"
#include "platform/kernel/library.h"

namespace zx::drawing {
namespace {

using gdi::RGB;
using test::BoxPixels;

// ---- a stand-in for the library that records its calls -------------------------------------

struct Call {
    std::string operation;
    std::int32_t amount;
    bool sameDC;              // source and destination are one DC
    gdi::LONG width, height;  // of the bitmap in it
    bool operator==(const Call&) const = default;
    friend void PrintTo(const Call& c, std::ostream* out) {
        *out << c.operation << "(" << c.amount << (c.sameDC ? ", one DC " : ", two DCs ") << c.width
             << "x" << c.height << ")";
    }
};
std::vector<Call> calls;

template <const char* Name>
std::int32_t record(gdi::HDC source, gdi::HDC destination, std::int32_t amount,
                    std::int32_t* result) {
    gdi::BITMAP bm;
    gdi::GetObject(gdi::GetCurrentObject(destination, gdi::OBJ_BITMAP), sizeof bm, &bm);
    calls.push_back(Call{Name, amount, source == destination, bm.bmWidth, bm.bmHeight});
    *result += 1;
    return 1;
}
constexpr char kSaturation[] = "GPX_Saturation";
constexpr char kHue[] = "GPX_Hue";
constexpr char kBrightness[] = "GPX_Brightness";

class RecordingLibrary {
  public:
    RecordingLibrary() {
        calls.clear();
        const auto address = [](auto f) { return reinterpret_cast<kernel::FARPROC>(f); };
        kernel::RegisterLibrary(adjust::kLibraryName,
                                {{kSaturation, 1, address(&record<kSaturation>)},
                                 {kHue, 2, address(&record<kHue>)},
                                 {kBrightness, 3, address(&record<kBrightness>)}});
    }
    ~RecordingLibrary() { kernel::RegisterLibrary(adjust::kLibraryName, adjust::Exports()); }
};

class LibrarySwitchedOff {
  public:
    LibrarySwitchedOff() { kernel::SetLibraryEnabled(adjust::kLibraryName, false); }
    ~LibrarySwitchedOff() { kernel::SetLibraryEnabled(adjust::kLibraryName, true); }
};

// A picture of colour bands: the six primaries and secondaries over a grey ramp.
void paintBands(host::PictureBox& box) {
    const gdi::COLORREF bands[] = {RGB(220, 40, 40),  RGB(230, 200, 30), RGB(50, 180, 60),
                                   RGB(40, 190, 200), RGB(40, 60, 210),  RGB(190, 50, 190)};
    const int w = int(box.ScaleWidth()), h = int(box.ScaleHeight());
    for (int i = 0; i < 6; ++i)
        box.Line(float(i * w / 6), 0, float((i + 1) * w / 6 - 1), float(h / 2 - 1), bands[i],
                 host::LineForm::FilledBox);
    for (int x = 0; x < w; ++x) {
        const int level = x * 255 / (w - 1);
        box.Line(float(x), float(h / 2), float(x), float(h), RGB(level, level, level));
    }
}

TEST(TintPicture, HandsTheLibraryItsAmountsInOrderOnACopy) {
    const RecordingLibrary library;
    host::PictureBox box(7, 5);
    struct Case {
        std::int32_t bright, hue, sat;
        std::int32_t saturation, hueAmount, brightness;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 175, 0},            // still calls the library
        {100, 100, 100, 512, 350, 255},  // the far ends
        {-100, -100, -100, -255, 0, -255},
        {1, 1, 1, 5, 177, 3},        // 5.12, 176.75, 2.55
        {10, 2, -10, -26, 178, 26},  // -25.5, 178.5, 25.5 go to even
    };
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_TRUE(TintPicture(box, c.bright, c.hue, c.sat));
        const std::vector<Call> expected = {{kSaturation, c.saturation, true, 7, 5},
                                            {kHue, c.hueAmount, true, 7, 5},
                                            {kBrightness, c.brightness, true, 7, 5}};
        EXPECT_EQ(calls, expected) << c.bright << "," << c.hue << "," << c.sat;
    }
}

TEST(BrightenArea, HandsTheLibraryTheScaledAmount) {
    const RecordingLibrary library;
    host::PictureBox box(4, 3);
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {1, 1}, {2, 3}, {20, 26}, {60, 76}, {200, 255}, {-200, -255}, {0, 0}};
    for (const auto& [amount, passed] : cases) {
        calls.clear();
        EXPECT_TRUE(BrightenArea(box, amount, 0, 0, 4, 3));
        EXPECT_EQ(calls, (std::vector<Call>{{kBrightness, passed, true, 4, 3}})) << amount;
    }
}

// The library sees a copy of the rectangle's part of the picture only, so a thin band costs
// what it covers, and nothing at all when it misses the picture.
TEST(BrightenArea, HandsTheLibraryOnlyThePartUnderTheRectangle) {
    const RecordingLibrary library;
    host::PictureBox box(40, 30);
    EXPECT_TRUE(BrightenArea(box, 20, 5, 28, 10, 6));  // rows 28 and 29
    EXPECT_TRUE(BrightenArea(box, 20, 50, 0, 10, 6));  // beside the picture
    EXPECT_TRUE(BrightenArea(box, 20, 5, 5, 0, 6));    // no columns
    EXPECT_EQ(calls, (std::vector<Call>{{kBrightness, 26, true, 10, 2}}));
}

TEST(TintPicture, FullDesaturationGivesGrey) {
    host::PictureBox box(24, 8);
    paintBands(box);
    EXPECT_TRUE(TintPicture(box, 0, 0, -100));
    const BoxPixels pixels(box);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 24; ++x) {
            const gdi::COLORREF c = pixels.color(x, y);
            ASSERT_EQ(gdi::GetRValue(c), gdi::GetGValue(c)) << x << "," << y;
            ASSERT_EQ(gdi::GetRValue(c), gdi::GetBValue(c)) << x << "," << y;
        }
    // Grey of the red band: its luma.
    EXPECT_EQ(gdi::GetRValue(pixels.color(1, 1)), (77 * 220 + 150 * 40 + 29 * 40) >> 8);
}

TEST(TintPicture, WithoutTheLibraryItFailsAndChangesNothing) {
    host::PictureBox box(12, 6);
    paintBands(box);
    const BoxPixels original(box);
    const std::size_t objects = gdi::LiveObjectCount();
    const std::size_t modules = kernel::LoadedModuleCount();
    {
        const LibrarySwitchedOff off;
        EXPECT_FALSE(TintPicture(box, 50, 30, -100));
        EXPECT_FALSE(BrightenArea(box, 100, 0, 0, 12, 6));
    }
    EXPECT_EQ(gdi::LiveObjectCount(), objects);
    EXPECT_EQ(kernel::LoadedModuleCount(), modules);
    const BoxPixels after(box);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(after.at(x, y), original.at(x, y)) << x << "," << y;
    // And it works again once the library is back, releasing what it made.
    EXPECT_TRUE(TintPicture(box, 0, 0, -100));
    EXPECT_EQ(gdi::LiveObjectCount(), objects);
    EXPECT_EQ(kernel::LoadedModuleCount(), modules);
}

TEST(BrightenArea, ChangesOnlyItsRectangle) {
    host::PictureBox box(8, 6);
    box.SetBackColor(RGB(100, 100, 100));
    EXPECT_TRUE(BrightenArea(box, 40, 2, 1, 3, 4));  // +51
    const BoxPixels pixels(box);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 5;
            EXPECT_EQ(pixels.color(x, y), inside ? RGB(151, 151, 151) : RGB(100, 100, 100))
                << x << "," << y;
        }
}

// A negative extent runs back from its origin, as in a stretch, and what lies beyond the
// picture is left out.
TEST(BrightenArea, CoversTheRectangleAsAStretchDoes) {
    struct Case {
        std::int32_t x, y, w, h;
        gdi::RECT covered;
    };
    const Case cases[] = {
        {4, 4, -3, -4, {2, 1, 5, 5}},  // (2, 1, 3, 4) from its other corner
        {3, 2, 3, -1, {3, 2, 6, 3}},   // one row, upwards from row 2
        {-2, 3, 5, 10, {0, 3, 3, 6}},  // past the left and the bottom edge
        {6, -1, 9, 2, {6, 0, 8, 1}},   // past the top and the right edge
        {1, 7, -3, -3, {0, 5, 2, 6}},  // from below the picture, backwards into it
        {9, 0, 3, 3, {}},              // beside the picture
        {3, 2, 0, 3, {}},              // no columns
    };
    for (const Case& c : cases) {
        host::PictureBox box(8, 6);
        box.SetBackColor(RGB(100, 100, 100));
        EXPECT_TRUE(BrightenArea(box, 40, c.x, c.y, c.w, c.h));
        const BoxPixels pixels(box);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const gdi::RECT& r = c.covered;
                const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                ASSERT_EQ(pixels.color(x, y), inside ? RGB(151, 151, 151) : RGB(100, 100, 100))
                    << c.x << "," << c.y << "," << c.w << "," << c.h << " at " << x << "," << y;
            }
    }
}

TEST(AdjustPictureColors, GreysThePictureAndLeavesTheAdjustmentOnIt) {
    host::PictureBox box(24, 8);
    paintBands(box);
    AdjustPictureColors(box, 0, 0, -100);
    EXPECT_EQ(box.RefreshCount(), 1);
    const auto isGrey = [&box] {
        const BoxPixels pixels(box);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 24; ++x) {
                const gdi::COLORREF c = pixels.color(x, y);
                if (gdi::GetRValue(c) != gdi::GetGValue(c) ||
                    gdi::GetGValue(c) != gdi::GetBValue(c))
                    return false;
            }
        return true;
    };
    EXPECT_TRUE(isGrey());

    gdi::COLORADJUSTMENT ca;
    ASSERT_TRUE(gdi::GetColorAdjustment(box.hDC(), &ca));
    EXPECT_EQ(ca.caColorfulness, -100);
    EXPECT_EQ(gdi::GetStretchBltMode(box.hDC()), gdi::HALFTONE);
    // Colour drawn later is greyed by the next HALFTONE stretch into the picture, such as the
    // one that ends a tint.
    paintBands(box);
    EXPECT_FALSE(isGrey());
    EXPECT_TRUE(TintPicture(box, 0, 0, 0));
    EXPECT_TRUE(isGrey());

    // Values beyond the range are limited to it; the fields not named keep what they held.
    ca.caContrast = 7;
    gdi::SetColorAdjustment(box.hDC(), &ca);
    AdjustPictureColors(box, 250, -250, 30);
    gdi::GetColorAdjustment(box.hDC(), &ca);
    EXPECT_EQ(ca.caBrightness, 100);
    EXPECT_EQ(ca.caRedGreenTint, -100);
    EXPECT_EQ(ca.caColorfulness, 30);
    EXPECT_EQ(ca.caContrast, 7);
}

TEST(PictureAdjust, Golden) {
    // Three copies of the bands: as they are, tinted, and brightened in a band across.
    host::PictureBox box(120, 96);
    box.SetBackColor(RGB(255, 255, 255));
    host::PictureBox part(120, 32);
    paintBands(part);
    gdi::BitBlt(box.hDC(), 0, 0, 120, 32, part.hDC(), 0, 0, gdi::SRCCOPY);
    EXPECT_TRUE(TintPicture(part, 20, 60, 60));
    gdi::BitBlt(box.hDC(), 0, 32, 120, 32, part.hDC(), 0, 0, gdi::SRCCOPY);
    paintBands(part);
    EXPECT_TRUE(BrightenArea(part, 120, 0, 8, 120, 12));
    gdi::BitBlt(box.hDC(), 0, 64, 120, 32, part.hDC(), 0, 0, gdi::SRCCOPY);
    EXPECT_GOLDEN("tint_and_brighten", BoxPixels(box).rgba());
}

}  // namespace
}  // namespace zx::drawing
