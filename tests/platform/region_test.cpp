// Regions: building, combining, hit tests, their data blocks, and drawing with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "common/canvas.h"
#include "draw_helpers.h"
#include "platform/gdi/gdi.h"

namespace zx::gdi {
namespace {

using test::Canvas;
using test::kPaper;
using test::PenAndBrush;
using test::picture;
using test::pixelArt;

// White with alpha zero, the form the canvas stores when SetPixel writes paper white.
constexpr std::uint32_t kPaperArgb = 0x00FFFFFF;

// A region's rectangles, through GetRegionData.
std::vector<RECT> rectsOf(HRGN region) {
    // A call with size 0 and no buffer only reports the bytes needed: the header plus the
    // rectangles.
    const DWORD size = GetRegionData(region, 0, nullptr);
    EXPECT_GE(size, sizeof(RGNDATAHEADER));
    std::vector<std::uint8_t> block(size);
    auto* data = reinterpret_cast<RGNDATA*>(block.data());
    EXPECT_EQ(GetRegionData(region, size, data), size);
    // The rectangles follow the header directly, so they are copied out from that offset in the
    // order GetRegionData gives them.
    std::vector<RECT> rects(data->rdh.nCount);
    if (!rects.empty())
        std::memcpy(rects.data(), block.data() + sizeof(RGNDATAHEADER),
                    rects.size() * sizeof(RECT));
    return rects;
}

// An RGNDATA block as the program builds one; `count` is what the caller claims to hand over.
std::vector<std::uint8_t> regionData(const std::vector<RECT>& rects) {
    // nCount and nRgnSize are filled in, while the other header fields keep what RGNDATAHEADER's
    // own initialisation gives them, which ExtCreateRegion accepts.
    std::vector<std::uint8_t> block(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header;
    header.nCount = DWORD(rects.size());
    header.nRgnSize = DWORD(rects.size() * sizeof(RECT));
    std::memcpy(block.data(), &header, sizeof header);
    if (!rects.empty())
        std::memcpy(block.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    return block;
}

HRGN fromRects(const std::vector<RECT>& rects) {
    const std::vector<std::uint8_t> block = regionData(rects);
    return ExtCreateRegion(nullptr, DWORD(block.size()),
                           reinterpret_cast<const RGNDATA*>(block.data()));
}

// The canonical form: bands from the top, rectangles in a band sorted, apart (not even
// touching), and bands that meet never having the same columns.
testing::AssertionResult isCanonical(const std::vector<RECT>& rects) {
    // bandStart is the index of the first rectangle of the band before the current one, so its
    // columns can be compared with the band that starts at i.
    std::size_t bandStart = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        if (r.left >= r.right || r.top >= r.bottom)
            return testing::AssertionFailure() << "empty rectangle " << i;
        if (i == 0) continue;
        const RECT& p = rects[i - 1];
        // A rectangle in the same band must share its top and bottom and start strictly after the
        // previous one's right edge. Touching rectangles such as [0,2) and [2,4) should have been
        // merged into one.
        if (r.top == p.top) {
            if (r.bottom != p.bottom || r.left <= p.right)
                return testing::AssertionFailure() << "rectangle " << i << " breaks its band";
            continue;
        }
        if (r.top < p.bottom) return testing::AssertionFailure() << "band " << i << " overlaps";
        if (r.top == p.bottom) {
            // Compare the columns of the band that ends here with the one that starts.
            std::size_t j = i;
            while (j < rects.size() && rects[j].top == r.top)
                ++j;
            // Two touching bands with the same number of rectangles and the same left and right
            // edges should have been one taller band.
            bool same = j - i == i - bandStart;
            for (std::size_t k = 0; same && k < j - i; ++k)
                same = rects[i + k].left == rects[bandStart + k].left &&
                       rects[i + k].right == rects[bandStart + k].right;
            if (same) return testing::AssertionFailure() << "bands at " << r.top << " not merged";
        }
        // Reached only when i starts a new band, so bandStart moves to it.
        bandStart = i;
    }
    return testing::AssertionSuccess();
}

// ---- building and hit tests --------------------------------------------------------------------

TEST(Regions, PointsOnTheRightAndBottomEdgesAreOutside) {
    // The ring is the 4 x 5 rectangle minus the 2 x 2 hole at (3,4) to (5,6). Points (3,4) and
    // (4,5) fall in the hole, while (5,4) and (3,6) lie just past its exclusive edges and stay in
    // the ring.
    const HRGN rect = CreateRectRgn(2, 3, 6, 8);
    const HRGN inner = CreateRectRgn(3, 4, 5, 6);
    const HRGN ring = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(ring, rect, inner, RGN_DIFF);
    struct Case {
        int x, y;
        bool inRect, inRing;
    };
    for (const Case& c :
         {Case{2, 3, true, true}, Case{5, 7, true, true}, Case{6, 3, false, false},
          Case{2, 8, false, false}, Case{1, 3, false, false}, Case{2, 2, false, false},
          Case{3, 4, true, false}, Case{4, 5, true, false}, Case{5, 4, true, true},
          Case{3, 6, true, true}, Case{INT_MIN, INT_MAX, false, false}}) {
        EXPECT_EQ(bool(PtInRegion(rect, c.x, c.y)), c.inRect) << c.x << "," << c.y;
        EXPECT_EQ(bool(PtInRegion(ring, c.x, c.y)), c.inRing) << c.x << "," << c.y;
    }
    DeleteObject(rect);
    DeleteObject(inner);
    DeleteObject(ring);
}

TEST(Regions, RectangleRegionsAreNormalisedOrEmpty) {
    struct Case {
        RECT asked;
        int complexity;
        RECT box;
    };
    // Swapped corners are put in order, and a zero width or height gives an empty region whose box
    // is all zeros, even though the box was preset to -1.
    for (const Case& c : {Case{{2, 3, 6, 8}, SIMPLEREGION, {2, 3, 6, 8}},
                          Case{{6, 8, 2, 3}, SIMPLEREGION, {2, 3, 6, 8}},
                          Case{{2, 3, 2, 8}, NULLREGION, {0, 0, 0, 0}},
                          Case{{2, 3, 6, 3}, NULLREGION, {0, 0, 0, 0}}}) {
        const HRGN a = CreateRectRgn(c.asked.left, c.asked.top, c.asked.right, c.asked.bottom);
        const HRGN b = CreateRectRgnIndirect(&c.asked);
        // This region starts non-empty, so SetRectRgn must replace its old rectangle rather than
        // add to it.
        const HRGN d = CreateRectRgn(100, 100, 101, 101);
        ASSERT_TRUE(SetRectRgn(d, c.asked.left, c.asked.top, c.asked.right, c.asked.bottom));
        for (const HRGN r : {a, b, d}) {
            RECT box{-1, -1, -1, -1};
            EXPECT_EQ(GetRgnBox(r, &box), c.complexity);
            EXPECT_EQ(box, c.box);
        }
        EXPECT_TRUE(EqualRgn(a, b));
        EXPECT_TRUE(EqualRgn(a, d));
        DeleteObject(a);
        DeleteObject(b);
        DeleteObject(d);
    }
    // A null RECT pointer gives no region.
    EXPECT_EQ(CreateRectRgnIndirect(nullptr), 0u);
}

TEST(Regions, RectInRegionNeedsACommonPixel) {
    const HRGN outer = CreateRectRgn(0, 0, 10, 10);
    const HRGN hole = CreateRectRgn(3, 3, 7, 7);
    const HRGN ring = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(ring, outer, hole, RGN_DIFF);
    struct Case {
        RECT rect;
        bool hit;
    };
    // {6,6,2,2} is put in order as {2,2,6,6}, which takes in ring pixel (2,2). {3,3,7,7} is
    // exactly the hole. {-5,-5,0,20} and {10,0,12,5} only touch the ring's exclusive or outer
    // edges. {1,5,1,8} has zero width and holds no pixel.
    for (const Case& c :
         {Case{{4, 4, 6, 6}, false}, Case{{3, 3, 7, 7}, false}, Case{{2, 2, 4, 4}, true},
          Case{{6, 6, 2, 2}, true}, Case{{10, 0, 12, 5}, false}, Case{{-5, -5, 0, 20}, false},
          Case{{9, 9, 30, 30}, true}, Case{{1, 5, 1, 8}, false}}) {
        EXPECT_EQ(bool(RectInRegion(ring, &c.rect)), c.hit)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
    EXPECT_FALSE(RectInRegion(ring, nullptr));
    DeleteObject(outer);
    DeleteObject(hole);
    DeleteObject(ring);
}

// ---- combining
// -----------------------------------------------------------------------------------

TEST(CombineRgn, EachModeOnTwoOverlappingRectangles) {
    struct Case {
        int mode;
        int complexity;
        std::vector<RECT> rects;
    };
    // a is (0,0)-(4,4) and b is (2,2)-(6,6). OR gives three bands, rows 0-2 at 0..4, rows 2-4 at
    // 0..6 and rows 4-6 at 2..6; XOR splits the middle band into its two outer parts.
    const std::vector<Case> cases = {
        {RGN_AND, SIMPLEREGION, {{2, 2, 4, 4}}},
        {RGN_OR, COMPLEXREGION, {{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}}},
        {RGN_XOR, COMPLEXREGION, {{0, 0, 4, 2}, {0, 2, 2, 4}, {4, 2, 6, 4}, {2, 4, 6, 6}}},
        {RGN_DIFF, COMPLEXREGION, {{0, 0, 4, 2}, {0, 2, 2, 4}}},
        {RGN_COPY, SIMPLEREGION, {{0, 0, 4, 4}}},
    };
    for (const Case& c : cases) {
        // Into a third region, into the first source, and into the second.
        for (int into = 0; into < 3; ++into) {
            const HRGN a = CreateRectRgn(0, 0, 4, 4);
            const HRGN b = CreateRectRgn(2, 2, 6, 6);
            const HRGN other = CreateRectRgn(50, 50, 60, 60);
            // The destination is either a third region or one of the sources itself, so combining
            // must not read a source it has already overwritten.
            const HRGN dst = into == 0 ? other : into == 1 ? a : b;
            EXPECT_EQ(CombineRgn(dst, a, b, c.mode), c.complexity) << c.mode << " into " << into;
            EXPECT_EQ(rectsOf(dst), c.rects) << c.mode << " into " << into;
            DeleteObject(a);
            DeleteObject(b);
            DeleteObject(other);
        }
    }

    const HRGN a = CreateRectRgn(0, 0, 4, 4);
    const HRGN far = CreateRectRgn(10, 10, 14, 14);
    const HRGN dst = CreateRectRgn(1, 1, 2, 2);
    EXPECT_EQ(CombineRgn(dst, a, far, RGN_AND), NULLREGION);
    EXPECT_EQ(rectsOf(dst), std::vector<RECT>{});
    // dst was made empty by the AND above and holds a again after this copy, which the failure
    // checks below rely on.
    EXPECT_EQ(CombineRgn(dst, a, 0, RGN_COPY), SIMPLEREGION) << "COPY needs no second source";
    // Failures leave the destination as it was.
    for (const int mode : {0, 6, -1})
        EXPECT_EQ(CombineRgn(dst, a, far, mode), ERROR);
    EXPECT_EQ(CombineRgn(dst, a, 0, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(dst, 0, far, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(0, a, far, RGN_OR), ERROR);
    // After all the refused calls, dst still holds the result of the earlier copy.
    EXPECT_EQ(rectsOf(dst), std::vector<RECT>({{0, 0, 4, 4}}));
    DeleteObject(a);
    DeleteObject(far);
    DeleteObject(dst);
}

// Random regions on a small grid against a plain pixel model: building by a sweep and by
// repeated unions, every mode, and the canonical form that lets EqualRgn compare lists.
TEST(CombineRgn, AgreesWithAPixelModel) {
    constexpr int N = 20;
    using Grid = std::vector<bool>;
    // A fixed seed makes every round repeatable, so a failing round number can be reproduced.
    std::mt19937 random(2024);
    // Coordinates run from -2 to N + 1, so rectangles may be empty, inverted or reach past the
    // grid edges; the grid is offset by 2 on each axis to hold them.
    std::uniform_int_distribution<int> coordinate(-2, N + 1), count(0, 7);

    const auto randomRects = [&] {
        std::vector<RECT> rects(std::size_t(count(random)));
        for (RECT& r : rects)
            r = RECT{coordinate(random), coordinate(random), coordinate(random),
                     coordinate(random)};
        return rects;
    };
    const auto modelOf = [&](const std::vector<RECT>& rects) {
        Grid g(std::size_t((N + 4) * (N + 4)));
        // An inverted or empty rectangle makes its loops run zero times, matching a block
        // rectangle that holds nothing.
        for (const RECT& r : rects)
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    g[std::size_t((y + 2) * (N + 4) + x + 2)] = true;
        return g;
    };
    const auto matches = [&](HRGN region, const Grid& g) {
        for (int y = -2; y < N + 2; ++y)
            for (int x = -2; x < N + 2; ++x)
                if (bool(PtInRegion(region, x, y)) != g[std::size_t((y + 2) * (N + 4) + x + 2)])
                    return testing::AssertionFailure() << "differs at " << x << "," << y;
        return testing::AssertionSuccess();
    };

    for (int round = 0; round < 200; ++round) {
        const std::vector<RECT> ra = randomRects(), rb = randomRects();
        const Grid ga = modelOf(ra), gb = modelOf(rb);
        const HRGN a = fromRects(ra), b = fromRects(rb);
        ASSERT_NE(a, 0u);
        ASSERT_NE(b, 0u);
        ASSERT_TRUE(matches(a, ga)) << "round " << round;
        ASSERT_TRUE(isCanonical(rectsOf(a))) << "round " << round;

        // The same pixels built one rectangle at a time give the same list.
        const HRGN unions = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& r : ra) {
            const HRGN one = CreateRectRgnIndirect(&r);
            // Inverted rectangles are skipped because CreateRectRgnIndirect would put their
            // corners in order and add pixels that the block version treats as empty.
            if (r.left < r.right && r.top < r.bottom) CombineRgn(unions, unions, one, RGN_OR);
            DeleteObject(one);
        }
        // EqualRgn can compare rectangle lists only because both regions are in canonical form,
        // which the test has just checked.
        ASSERT_TRUE(EqualRgn(a, unions)) << "round " << round;

        const HRGN out = CreateRectRgn(0, 0, 0, 0);
        for (const int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF}) {
            Grid expected(ga.size());
            for (std::size_t i = 0; i < ga.size(); ++i) {
                switch (mode) {
                    case RGN_AND:
                        expected[i] = ga[i] && gb[i];
                        break;
                    case RGN_OR:
                        expected[i] = ga[i] || gb[i];
                        break;
                    case RGN_XOR:
                        expected[i] = ga[i] != gb[i];
                        break;
                    default:
                        expected[i] = ga[i] && !gb[i];
                        break;
                }
            }
            const int complexity = CombineRgn(out, a, b, mode);
            const std::vector<RECT> rects = rectsOf(out);
            ASSERT_TRUE(matches(out, expected)) << "round " << round << ", mode " << mode;
            ASSERT_TRUE(isCanonical(rects)) << "round " << round << ", mode " << mode;
            // The complexity answer must agree with the list: none is NULLREGION, one rectangle is
            // SIMPLEREGION, more is COMPLEXREGION.
            ASSERT_EQ(complexity, rects.empty()       ? NULLREGION
                                  : rects.size() == 1 ? SIMPLEREGION
                                                      : COMPLEXREGION);
        }
        DeleteObject(a);
        DeleteObject(b);
        DeleteObject(unions);
        DeleteObject(out);
    }
}

// ---- region data
// -----------------------------------------------------------------------------------

TEST(ExtCreateRegion, TakesOverlappingRectanglesInAnyOrder) {
    // The first three overlap and give the bands 0-1, 1-2, 2-4 and 4-6. {5,5,6,6} lies inside
    // {4,4,8,6} and adds nothing.
    const HRGN region = fromRects({{4, 4, 8, 6},
                                   {0, 0, 4, 2},
                                   {2, 1, 6, 4},
                                   {5, 5, 6, 6},
                                   {0, 0, 0, 9},
                                   {7, 3, 6, 1}});  // the last two hold nothing
    ASSERT_NE(region, 0u);
    EXPECT_EQ(rectsOf(region),
              std::vector<RECT>({{0, 0, 4, 1}, {0, 1, 6, 2}, {2, 2, 6, 4}, {4, 4, 8, 6}}));
    const HRGN none = fromRects({});
    RECT box;
    EXPECT_EQ(GetRgnBox(none, &box), NULLREGION);
    DeleteObject(region);
    DeleteObject(none);
}

TEST(ExtCreateRegion, RefusesBadBlocks) {
    const std::vector<RECT> rects = {{0, 0, 4, 4}, {2, 2, 6, 6}};
    // The unspoilt block is 32 header bytes plus two 16-byte rectangles; each case corrupts one
    // thing about it.
    const std::vector<std::uint8_t> good = regionData(rects);
    struct Case {
        const char* name;
        std::size_t count;  // bytes claimed
        void (*spoil)(RGNDATAHEADER*);
        bool transform;
    };
    const std::vector<Case> cases = {
        {"truncated by a byte", good.size() - 1, [](RGNDATAHEADER*) {}, false},
        {"shorter than the header", 31, [](RGNDATAHEADER*) {}, false},
        {"no bytes", 0, [](RGNDATAHEADER*) {}, false},
        {"count beyond the block", good.size(), [](RGNDATAHEADER* h) { h->nCount = 3; }, false},
        {"huge count", good.size(), [](RGNDATAHEADER* h) { h->nCount = 0xFFFFFFFF; }, false},
        {"header size", good.size(), [](RGNDATAHEADER* h) { h->dwSize = 40; }, false},
        {"type", good.size(), [](RGNDATAHEADER* h) { h->iType = 2; }, false},
        {"a transform", good.size(), [](RGNDATAHEADER*) {}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> block = good;
        RGNDATAHEADER header;
        std::memcpy(&header, block.data(), sizeof header);
        c.spoil(&header);
        std::memcpy(block.data(), &header, sizeof header);
        // Even the identity transform is refused.
        const float transform[6] = {1, 0, 0, 1, 0, 0};
        EXPECT_EQ(ExtCreateRegion(c.transform ? transform : nullptr, DWORD(c.count),
                                  reinterpret_cast<const RGNDATA*>(block.data())),
                  0u)
            << c.name;
    }
    // A null block is refused whatever size is claimed.
    EXPECT_EQ(ExtCreateRegion(nullptr, 64, nullptr), 0u);
    // The good block itself, with room to spare, is taken.
    const HRGN region = ExtCreateRegion(nullptr, DWORD(good.size() + 100),
                                        reinterpret_cast<const RGNDATA*>(good.data()));
    EXPECT_NE(region, 0u);
    DeleteObject(region);
}

// A window shape as the program makes it from an alpha mask: one rectangle per run of
// visible pixels per row, several thousand in all, handed over in one block.
TEST(ExtCreateRegion, BuildsAWindowShapeOfThousandsOfRectangles) {
    constexpr int kRows = 2250, kWidth = 2400;
    std::vector<RECT> rects;
    std::vector<std::pair<int, int>> outerRuns;  // per row: the two runs' outer edges
    for (int y = 0; y < kRows; ++y) {
        // t runs from about -1 to 1 down the rows, so half traces an ellipse: in the middle row
        // half = 1152, giving runs 48..624 and 1776..2352 around column 1200.
        const double t = (y + 0.5 - kRows / 2.0) / (kRows / 2.0);
        const int half = int(std::lround(1150 * std::sqrt(1 - t * t))) + 2;
        const int middle = kWidth / 2;
        rects.push_back(RECT{middle - half, y, middle - half / 2, y + 1});
        rects.push_back(RECT{middle + half / 2, y, middle + half, y + 1});
    }
    ASSERT_EQ(rects.size(), 4500u);
    const HRGN whole = fromRects(rects);
    ASSERT_NE(whole, 0u);
    const std::vector<RECT> built = rectsOf(whole);
    EXPECT_TRUE(isCanonical(built));
    // Neighbouring rows whose runs have the same columns merge into one taller band, so the result
    // never has more rectangles than went in.
    EXPECT_LE(built.size(), rects.size());
    for (const RECT& r : rects) {
        // Each run's first and last pixels are inside, and the pixels just beyond each end are
        // outside.
        ASSERT_TRUE(PtInRegion(whole, r.left, r.top));
        ASSERT_TRUE(PtInRegion(whole, r.right - 1, r.top));
        ASSERT_FALSE(PtInRegion(whole, r.left - 1, r.top));
        ASSERT_FALSE(PtInRegion(whole, r.right, r.top));
    }

    // The same shape made the way the program falls back to: batches of 2001 rectangles, each
    // batch's last also the next one's first, joined with RGN_OR.
    const HRGN batched = CreateRectRgn(0, 0, 0, 0);
    for (std::size_t first = 0; first < rects.size(); first += 2000) {
        // With 4500 rectangles the batches are [0,2001), [2000,4001) and [4000,4500). The one
        // rectangle shared between batches is harmless under OR.
        const std::size_t last = std::min(first + 2001, rects.size());
        const HRGN batch =
            fromRects(std::vector<RECT>(rects.begin() + long(first), rects.begin() + long(last)));
        ASSERT_NE(CombineRgn(batched, batched, batch, RGN_OR), ERROR);
        DeleteObject(batch);
    }
    EXPECT_TRUE(EqualRgn(whole, batched));
    DeleteObject(whole);
    DeleteObject(batched);
}

TEST(GetRegionData, ReportsSizeAndFillsABlockExtCreateRegionTakesBack) {
    const HRGN region = fromRects({{0, 0, 4, 4}, {2, 2, 6, 6}});
    const DWORD size = GetRegionData(region, 0, nullptr);
    // 32 header bytes plus the three 16-byte rectangles that the overlapping pair normalises to.
    EXPECT_EQ(size, 32u + 3 * 16u);
    std::vector<std::uint8_t> block(size + 8, 0xAB);
    auto* data = reinterpret_cast<RGNDATA*>(block.data());
    EXPECT_EQ(GetRegionData(region, size - 1, data), 0u) << "too small";
    EXPECT_EQ(block[0], 0xAB) << "nothing written when too small";
    // Given a larger buffer, the call answers the size it was given (size + 8), not the size it
    // needs.
    EXPECT_EQ(GetRegionData(region, size + 8, data), size + 8);
    EXPECT_EQ(data->rdh.dwSize, 32u);
    EXPECT_EQ(data->rdh.iType, RDH_RECTANGLES);
    EXPECT_EQ(data->rdh.nCount, 3u);
    EXPECT_EQ(data->rdh.nRgnSize, 48u);
    EXPECT_EQ(data->rdh.rcBound, (RECT{0, 0, 6, 6}));
    // The filled block is fed back to ExtCreateRegion, which must rebuild an equal region.
    const HRGN back = ExtCreateRegion(nullptr, size, data);
    EXPECT_TRUE(EqualRgn(region, back));
    EXPECT_EQ(GetRegionData(0, size, data), 0u);
    DeleteObject(region);
    DeleteObject(back);
}

TEST(OffsetRgn, MovesEveryRectangleOrRefusesToLeaveTheRange) {
    const HRGN region = fromRects({{0, 0, 4, 4}, {2, 2, 6, 6}});
    EXPECT_EQ(OffsetRgn(region, 3, -2), COMPLEXREGION);
    // Both rectangles move by (3,-2), and the OR's three bands move with them.
    EXPECT_EQ(rectsOf(region), std::vector<RECT>({{3, -2, 7, 0}, {3, 0, 9, 2}, {5, 2, 9, 4}}));
    // Adding INT_MAX to x = 3 or INT_MIN to y = -2 would overflow, so the whole move is refused
    // and the next check finds the region unchanged.
    EXPECT_EQ(OffsetRgn(region, INT_MAX, 0), ERROR);
    EXPECT_EQ(OffsetRgn(region, 0, INT_MIN), ERROR);
    EXPECT_EQ(rectsOf(region), std::vector<RECT>({{3, -2, 7, 0}, {3, 0, 9, 2}, {5, 2, 9, 4}}));
    const HRGN empty = CreateRectRgn(0, 0, 0, 0);
    // An empty region has nothing to move, so even a huge offset cannot overflow.
    EXPECT_EQ(OffsetRgn(empty, INT_MAX, INT_MAX), NULLREGION);
    EXPECT_EQ(OffsetRgn(0, 1, 1), ERROR);
    DeleteObject(region);
    DeleteObject(empty);
}

TEST(Regions, StaleOrWrongHandlesFail) {
    const HRGN gone = CreateRectRgn(0, 0, 4, 4);
    DeleteObject(gone);
    const HBRUSH brush = CreateSolidBrush(0);
    const HRGN live = CreateRectRgn(0, 0, 4, 4);
    RECT box;
    // A deleted region, a handle of another object type and null must all be rejected by every
    // call.
    for (const HRGN bad : {gone, HRGN(brush), HRGN(0)}) {
        EXPECT_EQ(GetRgnBox(bad, &box), ERROR);
        EXPECT_FALSE(PtInRegion(bad, 1, 1));
        EXPECT_FALSE(RectInRegion(bad, &box));
        EXPECT_FALSE(EqualRgn(bad, live));
        EXPECT_FALSE(EqualRgn(live, bad));
        EXPECT_FALSE(SetRectRgn(bad, 0, 0, 1, 1));
        EXPECT_EQ(CombineRgn(bad, live, live, RGN_OR), ERROR);
    }
    // A valid region with no RECT to write into is an error.
    EXPECT_EQ(GetRgnBox(live, nullptr), ERROR);
    DeleteObject(brush);
    DeleteObject(live);
}

// ---- shaped regions
// --------------------------------------------------------------------------------

// A shaped region holds exactly the pixels the shape drawn with a 1-wide pen covers.
TEST(ShapedRegions, MatchTheFilledShapesPixels) {
    struct Case {
        int left, top, right, bottom, cornerW, cornerH;
    };
    // The cases include swapped corners, zero-width corners, corners larger than the box, corners
    // equal to the box, thin boxes, a 1 x 1 box and a box reaching past the canvas.
    for (const Case& c :
         {Case{2, 2, 30, 20, 10, 10}, Case{1, 3, 31, 18, 7, 5}, Case{30, 20, 2, 2, 12, 9},
          Case{2, 2, 30, 20, 0, 6}, Case{2, 2, 30, 20, 100, 100}, Case{2, 2, 30, 20, 28, 18},
          Case{3, 1, 5, 21, 2, 20}, Case{1, 1, 31, 4, 30, 3}, Case{5, 5, 6, 6, 1, 1},
          Case{-20, -15, 20, 15, 40, 30}}) {
        Canvas canvas(32, 22, kPaperArgb);
        {
            const PenAndBrush tools(canvas.dc(), 1, true);
            RoundRect(canvas.dc(), c.left, c.top, c.right, c.bottom, c.cornerW, c.cornerH);
        }
        const HRGN region =
            CreateRoundRectRgn(c.left, c.top, c.right, c.bottom, c.cornerW, c.cornerH);
        ASSERT_NE(region, 0u);
        EXPECT_TRUE(isCanonical(rectsOf(region)));
        // Each canvas pixel must be in the region exactly when the drawing changed it from paper.
        int wrong = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (bool(PtInRegion(region, x, y)) != (canvas.color(x, y) != kPaper)) ++wrong;
        EXPECT_EQ(wrong, 0) << c.left << "," << c.top << "," << c.right << "," << c.bottom
                            << " corners " << c.cornerW << "x" << c.cornerH;
        DeleteObject(region);
    }

    // The elliptic region is the round rectangle whose corner ellipse is the whole box.
    const HRGN ellipse = CreateEllipticRgn(3, 2, 40, 27);
    // The box is 37 x 25, so corners of 37 x 25 make the round rectangle a full ellipse.
    const HRGN round = CreateRoundRectRgn(3, 2, 40, 27, 37, 25);
    EXPECT_TRUE(EqualRgn(ellipse, round));
    DeleteObject(ellipse);
    DeleteObject(round);
    // A box spanning the whole int range cannot be computed, so no region is made.
    EXPECT_EQ(CreateEllipticRgn(INT_MIN, 0, INT_MAX, 10), 0u) << "too large to compute";
}

// ---- drawing with regions
// --------------------------------------------------------------------------

TEST(FillRgn, PaintsTheRegionsPixelsWithTheBrush) {
    Canvas canvas(8, 6, kPaperArgb);
    // The two rectangles overlap at (3,2); that pixel is simply filled twice with the same colour.
    const HRGN region = fromRects({{1, 1, 4, 3}, {3, 2, 7, 5}});
    const HBRUSH brush = CreateSolidBrush(test::kFill);
    EXPECT_TRUE(FillRgn(canvas.dc(), region, brush));
    EXPECT_EQ(pixelArt(canvas), picture(R"(
        ........
        .BBB....
        .BBBBBB.
        ...BBBB.
        ...BBBB.
        ........
        )"));
    // A null region, brush or DC fails.
    EXPECT_FALSE(FillRgn(canvas.dc(), 0, brush));
    EXPECT_FALSE(FillRgn(canvas.dc(), region, 0));
    EXPECT_FALSE(FillRgn(0, region, brush));
    DeleteObject(brush);
    DeleteObject(region);
}

TEST(FrameRgn, PaintsTheInnerBorderOfTheRegion) {
    struct Case {
        int width, height;
        std::string picture;
    };
    const std::vector<Case> cases = {
        {1, 1, picture(R"(
            ..........
            .BBBBBBBB.
            .B......B.
            .B...BBBB.
            .B..B.....
            .B..B.....
            .B..B.....
            .B..B.....
            .BBBB.....
            ..........
            )")},
        {2, 1, picture(R"(
            ..........
            .BBBBBBBB.
            .BB....BB.
            .BB..BBBB.
            .BBBB.....
            .BBBB.....
            .BBBB.....
            .BBBB.....
            .BBBB.....
            ..........
            )")},
        {1, 2, picture(R"(
            ..........
            .BBBBBBBB.
            .BBBBBBBB.
            .B...BBBB.
            .B..B.....
            .B..B.....
            .B..B.....
            .BBBB.....
            .BBBB.....
            ..........
            )")},
    };
    // An L shape: a wide band for rows 1-4 and a narrower band for rows 4-9. The frame widths are
    // the border's thickness in columns and rows, drawn inside the region.
    const HRGN region = fromRects({{1, 1, 9, 4}, {1, 4, 5, 9}});
    const HBRUSH brush = CreateSolidBrush(test::kFill);
    for (const Case& c : cases) {
        Canvas canvas(10, 10, kPaperArgb);
        EXPECT_TRUE(FrameRgn(canvas.dc(), region, brush, c.width, c.height));
        EXPECT_EQ(pixelArt(canvas), c.picture) << c.width << " x " << c.height;
    }
    Canvas canvas(10, 10, kPaperArgb);
    // A zero or negative frame width or height is refused.
    EXPECT_FALSE(FrameRgn(canvas.dc(), region, brush, 0, 1));
    EXPECT_FALSE(FrameRgn(canvas.dc(), region, brush, 1, -1));
    DeleteObject(brush);
    DeleteObject(region);
}

}  // namespace
}  // namespace zx::gdi
