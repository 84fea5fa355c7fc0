// Regions cut from an image's alpha channel: the three shapes, moving, ownership, and the
// batch path taken when the platform refuses one large list of rectangles.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "imaging/image/image.h"
#include "imaging/image/image_region.h"
#include "imaging/image_support.h"
#include "platform/gdi/gdi.h"

namespace zx::imaging {
namespace {

using test::putPixel;

// An image drawn from text rows: '.' alpha 0, '+' alpha 1, '#' alpha 255.
void paint(cImage32& image, const std::vector<std::string>& rows) {
    // The width comes from the first row; every later row is assumed to be as long.
    ASSERT_TRUE(image.InitializeDIB(int(rows[0].size()), int(rows.size())));
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[y].size()); ++x) {
            const char c = rows[y][x];
            const std::uint8_t a = c == '#' ? 255 : c == '+' ? 1 : 0;
            // Colour bytes equal alpha, so each pixel is valid premultiplied; the picture is then
            // declared AlphaPartial.
            putPixel(image, x, y, {a, a, a, a});
        }
    image.Alpha(AlphaPartial);
}

// The region covering exactly these rectangles.
gdi::HRGN regionOf(const std::vector<gdi::RECT>& rects) {
    // The region starts empty, and each rectangle is ORed in through a temporary region that is
    // then deleted.
    const gdi::HRGN all = gdi::CreateRectRgn(0, 0, 0, 0);
    for (const gdi::RECT& r : rects) {
        const gdi::HRGN one = gdi::CreateRectRgnIndirect(&r);
        gdi::CombineRgn(all, all, one, gdi::RGN_OR);
        gdi::DeleteObject(one);
    }
    return all;
}

std::string describe(gdi::HRGN region) {
    // The first call asks for the size only. RECT elements keep the buffer aligned, and the
    // RGNDATAHEADER fills the first two slots, so the rectangles start at index 2.
    const gdi::DWORD size = gdi::GetRegionData(region, 0, nullptr);
    std::vector<gdi::RECT> block(size / sizeof(gdi::RECT));
    auto* data = reinterpret_cast<gdi::RGNDATA*>(block.data());
    if (!size || gdi::GetRegionData(region, size, data) != size) return "(no region)";
    std::string text;
    for (std::size_t i = 2; i < block.size(); ++i)
        text += "(" + std::to_string(block[i].left) + "," + std::to_string(block[i].top) + "," +
                std::to_string(block[i].right) + "," + std::to_string(block[i].bottom) + ")";
    return text;
}

void expectRegion(gdi::HRGN actual, const std::vector<gdi::RECT>& expected) {
    ASSERT_NE(actual, gdi::HRGN(0));
    const gdi::HRGN want = regionOf(expected);
    EXPECT_TRUE(gdi::EqualRgn(actual, want))
        << "got " << describe(actual) << ", expected " << describe(want);
    gdi::DeleteObject(want);
}

TEST(CreateRegion, ShapesOfKnownMasks) {
    struct Case {
        const char* name;
        std::vector<std::string> mask;
        int style;
        std::vector<gdi::RECT> expected;
    };
    const std::vector<std::string> gappy = {"#.##"};
    // Rows whose extremes lie in different rows, a blank row, and a barely visible pixel.
    const std::vector<std::string> ragged = {
        ".#..+.",
        "......",
        "##.#..",
    };
    const std::vector<std::string> column = {
        "........", ".....#..", ".....#..", ".....#..", ".....#..", "........",
    };
    // Style 0 gives the bounding box of visible pixels, 1 one span per row from its first to its
    // last visible pixel, and 2 one rectangle per run. Alpha 1 counts as visible, and the blank
    // middle row adds nothing. In ragged, row 0 runs from x 1 to 4, so its span is 1..5.
    const Case cases[] = {
        {"gappy row, bounds", gappy, 0, {{0, 0, 4, 1}}},
        {"gappy row, spans", gappy, 1, {{0, 0, 4, 1}}},
        {"gappy row, runs", gappy, 2, {{0, 0, 1, 1}, {2, 0, 4, 1}}},
        {"ragged, bounds", ragged, 0, {{0, 0, 5, 3}}},
        {"ragged, spans", ragged, 1, {{1, 0, 5, 1}, {0, 2, 4, 3}}},
        {"ragged, runs", ragged, 2, {{1, 0, 2, 1}, {4, 0, 5, 1}, {0, 2, 2, 3}, {3, 2, 4, 3}}},
        {"one column, bounds", column, 0, {{5, 1, 6, 5}}},
        {"run reaching the right edge", {"..##", "####"}, 2, {{2, 0, 4, 1}, {0, 1, 4, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cImage32 image;
        paint(image, c.mask);
        const gdi::HRGN region = image.CreateRegion(c.style);
        expectRegion(region, c.expected);
        gdi::DeleteObject(region);
    }
}

TEST(CreateRegion, OpaqueImageIsItsRectangleWhateverTheAlphaBytes) {
    cImage32 image;
    paint(image, {"....", "....", "...."});  // every alpha byte 0, but declared opaque
    // Declaring AlphaNone makes every style return the full rectangle even though each alpha byte
    // is 0.
    image.Alpha(AlphaNone);
    for (int style = 0; style <= 2; ++style) {
        SCOPED_TRACE(style);
        const gdi::HRGN region = image.CreateRegion(style);
        expectRegion(region, {{0, 0, 4, 3}});
        gdi::DeleteObject(region);
    }
}

TEST(CreateRegion, NothingToShapeGivesNoRegion) {
    cImage32 none;
    EXPECT_EQ(none.CreateRegion(0), gdi::HRGN(0)) << "no image";

    cImage32 clear;
    paint(clear, {"...", "..."});
    cImage32 shaped;
    paint(shaped, {"#..", ".#."});
    for (int style = 0; style <= 2; ++style)
        EXPECT_EQ(clear.CreateRegion(style), gdi::HRGN(0)) << "fully transparent, style " << style;
    // Only styles 0, 1 and 2 give regions; -1, 3 and INT32_MAX give none, even for a shaped image.
    for (int style : {-1, 3, INT32_MAX})
        EXPECT_EQ(shaped.CreateRegion(style), gdi::HRGN(0)) << "style " << style;
}

TEST(CreateRegion, OffsetsMoveTheRegion) {
    cImage32 image;
    paint(image, {"....", ".#..", "..##"});
    // Offsets are added to each coordinate: the bounds 1,1,4,3 move by 10 and 20 to 11,21,14,23.
    const gdi::HRGN bounds = image.CreateRegion(0, 10, 20);
    expectRegion(bounds, {{11, 21, 14, 23}});
    gdi::DeleteObject(bounds);
    // The runs 1,1,2,2 and 2,2,4,3 move by -1 and -2.
    const gdi::HRGN runs = image.CreateRegion(2, -1, -2);
    expectRegion(runs, {{0, -1, 1, 0}, {1, 0, 3, 1}});
    gdi::DeleteObject(runs);

    // Moved out of the coordinate range the region would be somewhere else than asked: none,
    // and nothing is left behind (the test's handle check).
    EXPECT_EQ(image.CreateRegion(2, INT32_MAX, 0), gdi::HRGN(0));
}

TEST(CreateRegion, RegionBelongsToTheCallerAndOutlivesTheImage) {
    const std::size_t before = gdi::LiveObjectCount();
    gdi::HRGN region = 0;
    {
        cImage32 image;
        paint(image, {"#.#"});
        region = image.CreateRegion(2);
        // Inside the scope two objects are live: the image's bitmap and the region.
        EXPECT_EQ(gdi::LiveObjectCount(), before + 2) << "the image's bitmap and the region";
    }
    // After the image is destroyed only the region remains, and it still answers hit tests: pixel
    // 2 is set and pixel 1 is clear.
    EXPECT_EQ(gdi::LiveObjectCount(gdi::OBJ_REGION), 1u);
    EXPECT_TRUE(gdi::PtInRegion(region, 2, 0));
    EXPECT_FALSE(gdi::PtInRegion(region, 1, 0));
    EXPECT_TRUE(gdi::DeleteObject(region));
    EXPECT_EQ(gdi::LiveObjectCount(), before);
}

// ---- the batch path --------------------------------------------------------------------------

// Stands in for the platform's region-from-data call: refuses lists longer than `limit` and
// records every list it is handed.
struct RefusingPlatform {
    // limit refuses lists with more rectangles than this; SIZE_MAX refuses none.
    static inline std::size_t limit = SIZE_MAX;
    static inline int failOnCall = -1;  // this call (0-based) is refused whatever its length
    struct Call {
        gdi::DWORD count;
        gdi::RECT bound;
        gdi::RECT first;
    };
    static inline std::vector<Call> calls;

    // The first rectangle follows the header directly and is copied byte-wise, so the record needs
    // no alignment. A refused call returns 0; any other is passed on to ExtCreateRegion.
    static gdi::HRGN call(const void* transform, gdi::DWORD size, const gdi::RGNDATA* data) {
        gdi::RECT first{};
        if (data->rdh.nCount)
            std::memcpy(&first,
                        reinterpret_cast<const std::uint8_t*>(data) + sizeof(gdi::RGNDATAHEADER),
                        sizeof first);
        calls.push_back({data->rdh.nCount, data->rdh.rcBound, first});
        if (data->rdh.nCount > limit || int(calls.size()) - 1 == failOnCall) return 0;
        return gdi::ExtCreateRegion(transform, size, data);
    }
};

class CreateRegionBatches : public testing::Test {
  protected:
    void SetUp() override {
        // 2001 lets each batch of 2001 rectangles through but refuses the single list of 4500.
        RefusingPlatform::limit = 2001;
        RefusingPlatform::failOnCall = -1;
        RefusingPlatform::calls.clear();
        // The hook in place before is kept so TearDown can restore it for later tests.
        previous_ = SetRegionFromDataCallForTesting(&RefusingPlatform::call);
    }
    void TearDown() override { SetRegionFromDataCallForTesting(previous_); }

    // 15 runs in each of 300 rows, the runs shifting from row to row: 4500 rectangles.
    void paintRuns(cImage32& image) {
        // Every other pixel of each row is set, starting at the row's parity, so each of the 300
        // rows has 15 one-pixel runs.
        ASSERT_TRUE(image.InitializeDIB(30, 300));
        for (int y = 0; y < 300; ++y)
            for (int x = (y % 2); x < 30; x += 2)
                putPixel(image, x, y, {0, 0, 0, 255});
        image.Alpha(AlphaSimple);
    }

    // The same shape made by the platform in one piece.
    gdi::HRGN reference(const cImage32& image) {
        // A null hook makes CreateRegion call the platform directly; the test's hook is put back
        // before returning.
        const RegionFromDataCall hook = SetRegionFromDataCallForTesting(nullptr);
        const gdi::HRGN region = image.CreateRegion(2);
        SetRegionFromDataCallForTesting(hook);
        return region;
    }

    RegionFromDataCall previous_ = nullptr;
};

TEST_F(CreateRegionBatches, RefusedListIsBuiltInBatchesOf2000) {
    cImage32 image;
    paintRuns(image);
    const gdi::HRGN region = image.CreateRegion(2);
    ASSERT_NE(region, gdi::HRGN(0));

    // Entries 2..4501 at once (refused), then 2..2002, 2002..4002 and 4002..4501. Rectangle n
    // (entry n + 2) is run n % 15 of row n / 15: it starts at x = 2 * (n % 15) + row parity.
    const auto& calls = RefusingPlatform::calls;
    ASSERT_EQ(calls.size(), 4u);
    // Consecutive batches share one rectangle: 0..2000, 2000..4000, then the remaining 500. Worked
    // example for rectangle 2000: 2000 / 15 gives row 133 and run 5; row 133 is odd, so x is 11.
    const gdi::DWORD counts[] = {4500, 2001, 2001, 500};
    const int firstRect[] = {0, 0, 2000, 4000};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].count, counts[i]);
        const int n = firstRect[i], row = n / 15;
        EXPECT_EQ(calls[i].first,
                  (gdi::RECT{2 * (n % 15) + row % 2, row, 2 * (n % 15) + row % 2 + 1, row + 1}));
        EXPECT_EQ(calls[i].bound.left, 0);
        EXPECT_EQ(calls[i].bound.right, 30);
        // Each batch's bound spans the full width and starts at its first row.
        EXPECT_EQ(calls[i].bound.top, row);
    }
    EXPECT_EQ(calls[3].bound.bottom, 300);

    const gdi::HRGN whole = reference(image);
    EXPECT_TRUE(gdi::EqualRgn(region, whole));
    gdi::DeleteObject(whole);
    gdi::DeleteObject(region);
}

TEST_F(CreateRegionBatches, FailingBatchLeavesNothingBehind) {
    cImage32 image;
    paintRuns(image);
    const std::size_t regions = gdi::LiveObjectCount(gdi::OBJ_REGION);
    // Refusing call 1 fails the first batch; refusing call 3 fails the last one, after two batch
    // regions already exist. In both cases no region comes back and the region count is unchanged.
    for (int failing : {1, 3}) {
        SCOPED_TRACE(failing);
        RefusingPlatform::calls.clear();
        RefusingPlatform::failOnCall = failing;
        EXPECT_EQ(image.CreateRegion(2), gdi::HRGN(0));
        EXPECT_EQ(gdi::LiveObjectCount(gdi::OBJ_REGION), regions) << "partial regions deleted";
    }
}

TEST_F(CreateRegionBatches, FewRectanglesAreNotBatched) {
    // 2000 rectangles refused at once: batching could not do better, so there is no region.
    RefusingPlatform::limit = 1999;
    cImage32 image;
    // Pixels at even x give 2000 one-pixel runs in a single row.
    ASSERT_TRUE(image.InitializeDIB(4000, 1));
    for (int x = 0; x < 4000; x += 2)
        putPixel(image, x, 0, {0, 0, 0, 255});
    EXPECT_EQ(image.CreateRegion(2), gdi::HRGN(0));
    // With 2000 rectangles only the whole list is tried.
    EXPECT_EQ(RefusingPlatform::calls.size(), 1u);
}

TEST(CreateRegionRoutines, RefuseEntriesOutsideTheList) {
    // The five-entry list uses the same numbering as the batch test above, with rectangles
    // starting at entry 2. The calls pass a start of 1, a start after the end, or ends and counts
    // of 1 or 5; all are refused, while a count of 4 builds the single cell.
    std::vector<gdi::RECT> rects(5, gdi::RECT{0, 0, 1, 1});
    EXPECT_EQ(CreateRegionBatch(rects, 1, 3, 0, 1), gdi::HRGN(0)) << "no room for the header";
    EXPECT_EQ(CreateRegionBatch(rects, 3, 2, 0, 1), gdi::HRGN(0));
    EXPECT_EQ(CreateRegionBatch(rects, 2, 5, 0, 1), gdi::HRGN(0));
    EXPECT_EQ(CombineRegionBatches(rects, 1, 0, 1), gdi::HRGN(0));
    EXPECT_EQ(CombineRegionBatches(rects, 5, 0, 1), gdi::HRGN(0));
    const gdi::HRGN region = CombineRegionBatches(rects, 4, 0, 1);
    expectRegion(region, {{0, 0, 1, 1}});
    gdi::DeleteObject(region);
}

}  // namespace
}  // namespace zx::imaging
