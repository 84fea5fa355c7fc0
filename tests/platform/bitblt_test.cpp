/*
 * Checks BitBlt and PatBlt on test canvases: overlapping moves inside one surface, clipping
 * against both surfaces' edges and the DC clip, alpha and depth conversions, raster operations
 * against their truth tables, and the calls that must fail or draw nothing. Sources are painted
 * with a distinct marker per pixel and read back as raw values of their depth. That lets each
 * destination pixel be compared with the exact source pixel it should have come from. The test
 * derives every expected pixel from the case's parameters instead of storing it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"
#include "transfer_support.h"

namespace zx::gdi {
namespace {

using test::Canvas;

// A distinct value for every pixel, alpha included.
std::uint32_t marker(int x, int y) {
    // x lands in bits 16–23, y in bits 8–15 and x * 13 + y in the low byte, under alpha 0x40; for
    // (2, 1) that gives 0x4002011B. Values stay distinct while x and y are below 256, and the
    // alpha is neither 0 nor 0xFF, so a dropped or forced alpha shows.
    return 0x40000000u | (x << 16) | (y << 8) | (x * 13 + y);
}

// The canvas's pixels as raw little-endian values of its depth.
std::vector<std::uint32_t> pixelsOf(const Canvas& c) {
    std::vector<std::uint32_t> out;
    // 3 bytes for a 24-bit canvas and 4 for a 32-bit one; copying them into a zeroed value leaves
    // the top byte 0 at 24 bits.
    const int bytes = c.bitsPixel() / 8;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            std::uint32_t v = 0;
            std::memcpy(&v, c.row(y) + x * bytes, bytes);
            out.push_back(v);
        }
    return out;
}

void paintMarkers(Canvas& c) {
    // Only the low bytes of the marker are written, so a 24-bit canvas holds x, y and the checksum
    // byte but not the 0x40 alpha.
    const int bytes = c.bitsPixel() / 8;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const std::uint32_t v = marker(x, y);
            std::memcpy(c.row(y) + x * bytes, &v, bytes);
        }
}

// Takes 64-bit values so offsets built from INT_MIN and INT_MAX coordinates can be compared
// without overflowing.
bool within(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    return x >= 0 && y >= 0 && x < w && y < h;
}

// Copies within one surface must read every source pixel before it is overwritten, whichever
// way the block moves, and also when the clip splits the destination into pieces.
TEST(BitBlt, OverlappingCopyWithinOneSurface) {
    // Canvas depth, the move applied to the block, and the clip rectangles, none meaning
    // unclipped.
    struct Case {
        int bits, dx, dy;
        std::vector<RECT> clip;
    };
    // Clips that cut the destination into pieces, the first piece drawn covering source pixels
    // of a later one, with a column or row left out between them.
    const std::vector<RECT> columns{{0, 0, 8, 10}, {9, 0, 12, 10}};
    const std::vector<RECT> bands{{0, 0, 12, 6}, {0, 7, 12, 10}};
    const Case cases[] = {
        {32, 3, 0, {}},        {32, -3, 0, {}},
        {32, 0, 2, {}},        {32, 0, -2, {}},
        {32, 2, 2, {}},        {32, -2, -1, {}},
        {32, 1, -3, {}},       {24, 3, 1, {}},
        {24, -2, -2, {}},      {32, 2, 1, columns},
        {32, -2, -1, columns}, {24, 1, 2, bands},
        {32, 0, 2, bands},     {32, 1, 1, {{4, 4, 9, 8}}},
    };
    // A 6 x 5 block at (3, 3) on a 12 x 10 canvas; every move in the cases keeps the destination
    // on the canvas, e.g. dx 3 ends at column 3 + 3 + 6 = 12.
    constexpr int W = 12, H = 10, SX = 3, SY = 3, BW = 6, BH = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, move " << c.dx << "," << c.dy
                                        << (c.clip.empty() ? "" : ", clipped"));
        Canvas canvas(W, H, 0, c.bits);
        paintMarkers(canvas);
        const std::vector<std::uint32_t> before = pixelsOf(canvas);
        // The clip lives only for this case and is released when the iteration ends.
        std::unique_ptr<test::ScopedClip> clip;
        if (!c.clip.empty()) clip = std::make_unique<test::ScopedClip>(canvas.dc(), c.clip);

        EXPECT_TRUE(
            BitBlt(canvas.dc(), SX + c.dx, SY + c.dy, BW, BH, canvas.dc(), SX, SY, SRCCOPY));
        const std::vector<std::uint32_t> after = pixelsOf(canvas);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // A pixel must hold the original value of (x - dx, y - dy) if that lies in the
                // block and the pixel is in the clip. Comparing with the snapshot taken before the
                // copy catches a source pixel overwritten before it was read: with dx 3, (6, 3)
                // must hold what (3, 3) held.
                const int sx = x - c.dx, sy = y - c.dy;
                const bool copied = sx >= SX && sx < SX + BW && sy >= SY && sy < SY + BH &&
                                    (c.clip.empty() || test::inside(c.clip, x, y));
                // ASSERT stops the case at its first wrong pixel instead of reporting every one.
                ASSERT_EQ(after[y * W + x], copied ? before[sy * W + sx] : before[y * W + x])
                    << x << "," << y;
            }
    }
}

// A pixel is copied only where both its source and its destination exist.
TEST(BitBlt, ClipsSourceAndDestinationAtEveryEdge) {
    // Source and destination differ in size, so each edge clips on its own.
    constexpr int SW = 6, SH = 5, DW = 8, DH = 7;
    struct Case {
        const char* what;
        int x, y, w, h, xs, ys;
    };
    // In "off the source's left" the block starts at destination column 1 and source column -2:
    // its first two columns have no source, so only destination columns 3 and 4 receive source
    // columns 0 and 1. The last three cases put coordinates near INT_MIN and INT_MAX, where sums
    // such as x + w would wrap in 32 bits.
    const Case cases[] = {
        {"inside", 2, 2, 4, 3, 1, 1},
        {"off the destination's left", -2, 1, 4, 3, 0, 0},
        {"off its top", 1, -2, 4, 3, 0, 0},
        {"off its right", 6, 1, 4, 3, 0, 0},
        {"off its bottom", 1, 5, 4, 3, 0, 0},
        {"off the source's left", 1, 1, 4, 3, -2, 0},
        {"off its top", 1, 1, 4, 3, 0, -2},
        {"off its right", 1, 1, 4, 3, 4, 0},
        {"off its bottom", 1, 1, 4, 3, 0, 3},
        {"off both at once", -1, -1, 9, 9, -2, 1},
        {"nowhere near", 20, 20, 4, 3, 0, 0},
        {"as wide as can be", 0, 0, INT_MAX, INT_MAX, 1, 1},
        {"from far away", INT_MIN + 1, 0, 4, 3, INT_MAX - 1, 0},
        {"to far away", INT_MAX - 1, 0, 4, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas source(SW, SH);
        paintMarkers(source);
        // The background 0xFFEEEEEE has alpha 0xFF, which no marker has, so untouched and copied
        // pixels cannot be confused.
        Canvas target(DW, DH, 0xFFEEEEEE);
        EXPECT_TRUE(BitBlt(target.dc(), c.x, c.y, c.w, c.h, source.dc(), c.xs, c.ys, SRCCOPY));
        for (int y = 0; y < DH; ++y)
            for (int x = 0; x < DW; ++x) {
                // Offset of this destination pixel inside the block, in 64 bits because c.x may be
                // INT_MIN + 1 or INT_MAX - 1.
                const std::int64_t i = std::int64_t(x) - c.x, j = std::int64_t(y) - c.y;
                // Copied only when the pixel is inside the block and its source pixel (xs + i, ys
                // + j) exists on the 6 x 5 source.
                const bool copied = within(i, j, c.w, c.h) && within(c.xs + i, c.ys + j, SW, SH);
                ASSERT_EQ(target.px(x, y),
                          copied ? marker(int(c.xs + i), int(c.ys + j)) : 0xFFEEEEEEu)
                    << x << "," << y;
            }
    }
}

// Only a plain copy from a 32-bit surface carries alpha into a 32-bit one.
TEST(BitBlt, AlphaAndDepthConversions) {
    Canvas bgra(3, 2, 0x80102030);
    Canvas bgr(3, 2, 0x00405060, 24);
    // An 8-bit section with a two-entry palette laid out blue, green, red, reserved; pixel (2, 1)
    // is set to entry 1 so the checks read both entries.
    test::Section indexed(3, 2, 8, {{0x11, 0x22, 0x33, 0}, {0x44, 0x55, 0x66, 0}});
    indexed.row(1)[2] = 1;

    Canvas target(3, 2, 0xFFFFFFFF);
    ASSERT_TRUE(BitBlt(target.dc(), 0, 0, 3, 2, bgra.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.px(2, 1), 0x80102030u) << "32 to 32 copies all four bytes";

    ASSERT_TRUE(BitBlt(target.dc(), 0, 0, 3, 2, bgr.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.px(2, 1), 0x00405060u) << "24 to 32 writes alpha 0";

    // Refilled to alpha 255 after the 24-bit copy so that the alpha 0 written by the palette copy
    // is observable.
    target.fill(0xFFFFFFFF);
    ASSERT_TRUE(BitBlt(target.dc(), 0, 0, 3, 2, indexed.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(target.px(0, 0), 0x00332211u) << "a palette source writes alpha 0";
    EXPECT_EQ(target.px(2, 1), 0x00665544u);

    // Copying 32-bit into 24-bit keeps the colour and has nowhere to put the alpha.
    Canvas narrow(3, 2, 0, 24);
    ASSERT_TRUE(BitBlt(narrow.dc(), 0, 0, 3, 2, bgra.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(narrow.color(1, 1), RGB(0x10, 0x20, 0x30));

    // Into a palette target: the nearest entry.
    Canvas near(1, 1, 0x00404F5F);
    // The source is red 0x40, green 0x4F, blue 0x5F. Entry 1 (0x66, 0x55, 0x44) differs from it by
    // 38, 6 and 27, and entry 0 (0x33, 0x22, 0x11) by 13, 45 and 78. Entry 1 is therefore nearer
    // by the sum of the differences or of their squares.
    ASSERT_TRUE(BitBlt(indexed.dc(), 0, 0, 1, 1, near.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(indexed.row(0)[0], 1);
}

// Moves bit i to bit 7 - i; 0xCC becomes 0x33 and 0xBB becomes 0xDD.
std::uint8_t reversedBits(std::uint8_t v) {
    std::uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        r |= std::uint8_t(((v >> i) & 1) << (7 - i));
    return r;
}

// With pattern 0xF0, source 0xCC and destination 0xAA in a channel, the result in that channel
// is the operation's truth table (bit 4P + 2S + D). Red carries those inputs, green their
// complements (the table read backwards) and blue zeros (the table's bit 0 everywhere), so a
// channel mixed up shows as well as a wrong table.
TEST(BitBlt, RasterOperationsFollowTheirTruthTables) {
    struct Case {
        const char* name;
        DWORD rop;
        std::uint8_t table;
    };
    // Each raster-op code carries its truth table in bits 16–23, as 0x00E20746 carries 0xE2.
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, 0xCC},         {"SRCPAINT", SRCPAINT, 0xEE},
        {"SRCAND", SRCAND, 0x88},           {"SRCINVERT", SRCINVERT, 0x66},
        {"SRCERASE", SRCERASE, 0x44},       {"NOTSRCCOPY", NOTSRCCOPY, 0x33},
        {"NOTSRCERASE", NOTSRCERASE, 0x11}, {"MERGEPAINT", MERGEPAINT, 0xBB},
        {"PATCOPY", PATCOPY, 0xF0},         {"PATINVERT", PATINVERT, 0x5A},
        {"DSTINVERT", DSTINVERT, 0x55},     {"BLACKNESS", BLACKNESS, 0x00},
        {"WHITENESS", WHITENESS, 0xFF},     {"a rarer one", 0x00E20746, 0xE2},
    };
    // Red 0xCC, green its complement 0x33, blue 0, alpha 0x70. The target below has red 0xAA,
    // green 0x55, blue 0 and alpha 0x90, and the brush is red 0xF0, green 0x0F, blue 0.
    Canvas source(2, 1, 0x70CC3300);
    const HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0x0F, 0x00));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas target(2, 1, 0x90AA5500);
        const HGDIOBJ previous = SelectObject(target.dc(), brush);
        EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 2, 1, source.dc(), 0, 0, c.rop));
        // Only SRCCOPY carries the source alpha 0x70; every other operation in the table,
        // including those that ignore the source, is expected to leave alpha 0.
        const std::uint32_t alpha = c.rop == SRCCOPY ? 0x70u : 0u;
        // Red is the table, green its reversal and blue the table's bit 0 spread over all eight
        // bits; MERGEPAINT, table 0xBB, expects 0x00BBDDFF.
        const std::uint32_t expected = (alpha << 24) | (std::uint32_t(c.table) << 16) |
                                       (std::uint32_t(reversedBits(c.table)) << 8) |
                                       ((c.table & 1) ? 0xFFu : 0u);
        EXPECT_EQ(target.px(1, 0), expected) << std::hex << target.px(1, 0);
        SelectObject(target.dc(), previous);
    }
    DeleteObject(brush);
}

TEST(BitBlt, EmptyExtentsMissingSourcesAndStaleHandles) {
    Canvas source(4, 4, 0x00123456);
    Canvas target(4, 4, 0xFF000000);
    const auto untouched = [&] {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                if (target.px(x, y) != 0xFF000000u) return false;
        return true;
    };
    // A zero width succeeds and draws nothing.
    EXPECT_TRUE(BitBlt(target.dc(), 0, 0, 0, 4, source.dc(), 0, 0, SRCCOPY));
    // Negative extents also succeed and draw nothing; they do not flip the block back over columns
    // and rows 1 to 3.
    EXPECT_TRUE(BitBlt(target.dc(), 3, 3, -2, -2, source.dc(), 0, 0, SRCCOPY)) << "not mirrored";
    EXPECT_TRUE(untouched());

    // A null source fails for operations that read it.
    EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 4, 4, 0, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 4, 4, 0, 0, 0, SRCPAINT));
    // A DC deleted straight after creation stands for a stale handle.
    const HDC gone = CreateCompatibleDC(0);
    DeleteDC(gone);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 4, 4, gone, 0, 0, SRCCOPY));
    // A brush handle is not a DC and is refused as a source.
    EXPECT_FALSE(BitBlt(target.dc(), 0, 0, 4, 4, brush, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(gone, 0, 0, 4, 4, source.dc(), 0, 0, SRCCOPY));
    EXPECT_TRUE(untouched());

    // An operation without a source ignores the missing one.
    const HGDIOBJ previous = SelectObject(target.dc(), brush);
    // PATCOPY reads no source, so the null one is ignored; the brush RGB(1, 2, 3) lands as
    // 0x00010203, alpha 0.
    EXPECT_TRUE(BitBlt(target.dc(), 1, 1, 2, 2, 0, 0, 0, PATCOPY));
    EXPECT_EQ(target.px(1, 1), 0x00010203u);
    SelectObject(target.dc(), previous);
    DeleteObject(brush);
}

TEST(PatBlt, PatternOperationsThroughTheClip) {
    struct Case {
        DWORD rop;
        std::uint8_t channel;  // pattern 0xF0 over destination 0xAA
    };
    const Case cases[] = {{PATCOPY, 0xF0},
                          {PATINVERT, 0x5A},
                          {DSTINVERT, 0x55},
                          {BLACKNESS, 0x00},
                          {WHITENESS, 0xFF}};
    const HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
    // The clip keeps columns 0 and 1; the PatBlt covers columns -1 to 2 and rows 1 and 2, so only
    // four pixels change.
    const std::vector<RECT> clip{{0, 0, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.rop);
        Canvas canvas(4, 4, 0xFFAAAAAA);
        test::ScopedClip scoped(canvas.dc(), clip);
        const HGDIOBJ previous = SelectObject(canvas.dc(), brush);
        EXPECT_TRUE(PatBlt(canvas.dc(), -1, 1, 4, 2, c.rop));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool painted = x < 2 && y >= 1 && y < 3;
                // The result channel repeats in red, green and blue with alpha 0: PATCOPY gives
                // 0x00F0F0F0.
                EXPECT_EQ(canvas.px(x, y), painted ? 0x010101u * c.channel : 0xFFAAAAAAu)
                    << x << "," << y;
            }
        SelectObject(canvas.dc(), previous);
    }
    DeleteObject(brush);

    Canvas canvas(2, 2, 0xFFAAAAAA);
    // PatBlt has no source, so an operation that reads one is refused.
    EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 2, 2, SRCCOPY)) << "needs a source";
    const HGDIOBJ previous = SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(canvas.dc(), 0, 0, 2, 2, PATCOPY));
    EXPECT_EQ(canvas.px(0, 0), 0xFFAAAAAAu) << "a hollow brush paints nothing";
    SelectObject(canvas.dc(), previous);
    // A null DC fails.
    EXPECT_FALSE(PatBlt(0, 0, 0, 2, 2, BLACKNESS));
}

}  // namespace
}  // namespace zx::gdi
