/*
 * Tests GetDIBits, SetDIBits, SetDIBitsToDevice and CreateDIBitmap: transfers between caller
 * buffers and bitmaps of every kind and depth, header queries, scan ranges, clipping and the
 * rejection of bad input. Bitmaps are filled with per-pixel markers through pixelOf and moved
 * through a buffer described by a DibInfo header. They are then compared word by word or byte by
 * byte. Buffers start filled with kUntouched, so any byte that a call should not write still shows
 * that pattern. SelectedBitmap keeps a DC with the bitmap selected for the length of a test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"
#include "transfer_support.h"

namespace zx::gdi {
namespace {

using test::Canvas;
using test::DibInfo;
using test::pixelOf;

// A word that is never written reads 0xA5A5A5A5, and its top byte 0xA5 differs from the 0x80 that
// every marker of these small pictures has.
constexpr std::uint8_t kUntouched = 0xA5;

// A distinct value for every pixel, alpha included, so misplaced or half-copied pixels show.
std::uint32_t marker(int x, int y) {
    // Example: marker(2, 3) = 0x80000000 | 0x20000 | 0x300 | 17 = 0x80020311.
    return 0x80000000u | (x << 16) | (y << 8) | (x * 7 + y);
}

// Reads pixel x of row `row` from a 32-bit buffer whose rows are `stride` bytes apart; memcpy
// avoids an unaligned or aliased uint32 load from the byte buffer.
std::uint32_t wordAt(const std::vector<std::uint8_t>& buffer, int stride, int row, int x) {
    std::uint32_t v;
    std::memcpy(&v, buffer.data() + row * stride + x * 4, 4);
    return v;
}

// The three kinds of bitmap GetDIBits and SetDIBits must serve, each selected into a DC.
enum class Subject { TopDownSection, BottomUpSection, DeviceBitmap };

// Holds a memory DC with a bitmap of the chosen kind selected into it, and fills every pixel with
// its marker. The destructor reselects the DC's previous object before deleting the bitmap and
// then the DC.
class SelectedBitmap {
  public:
    SelectedBitmap(Subject kind, int width, int height) {
        dc_ = CreateCompatibleDC(0);
        if (kind == Subject::DeviceBitmap) {
            bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        } else {
            // A negative header height asks for a top-down section and a positive one for
            // bottom-up, both at 32 bits per pixel.
            DibInfo info(width, kind == Subject::TopDownSection ? -height : height, 32);
            void* bits = nullptr;
            bitmap_ = CreateDIBSection(dc_, info.info(), DIB_RGB_COLORS, &bits, 0, 0);
        }
        // Kept so the destructor can put the original object back before the bitmap is deleted.
        previous_ = SelectObject(dc_, bitmap_);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixelOf(bitmap_, x, y) = marker(x, y);
    }
    ~SelectedBitmap() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }

  private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
};

class LargerHeader : public testing::TestWithParam<Subject> {};

// An anti-aliasing helper reads a picture into a top-down array that may be larger than the
// picture and writes it back: only the overlap, lined up at the top-left, may move.
TEST_P(LargerHeader, CopiesOnlyTheOverlapBothWays) {
    // The buffer's header is 10 pixels wider and taller than the bitmap: 15 by 14 against 5 by 4.
    constexpr int W = 5, H = 4, BW = W + 10, BH = H + 10;
    SelectedBitmap subject(GetParam(), W, H);
    DibInfo info(BW, -BH, 32);
    std::vector<std::uint8_t> buffer(std::size_t(BW) * 4 * BH, kUntouched);

    // All 14 requested scans are reported even though the bitmap has only 4 rows. Words outside
    // the top-left 5-by-4 corner must keep 0xA5A5A5A5.
    EXPECT_EQ(GetDIBits(subject.dc(), subject.bitmap(), 0, BH, buffer.data(), info.info(),
                        DIB_RGB_COLORS),
              BH);
    for (int y = 0; y < BH; ++y)
        for (int x = 0; x < BW; ++x) {
            const std::uint32_t expected = x < W && y < H ? marker(x, y) : 0xA5A5A5A5u;
            ASSERT_EQ(wordAt(buffer, BW * 4, y, x), expected) << x << "," << y;
        }

    // Back again with every word changed, inside the overlap and outside it.
    for (int y = 0; y < BH; ++y)
        for (int x = 0; x < BW; ++x) {
            // XOR with 0x5F0F0F0F changes every byte of every marker, so a pixel that was not
            // written back still shows its old marker and fails.
            const std::uint32_t v = marker(x, y) ^ 0x5F0F0F0Fu;
            std::memcpy(buffer.data() + (y * BW + x) * 4, &v, 4);
        }
    EXPECT_EQ(SetDIBits(subject.dc(), subject.bitmap(), 0, BH, buffer.data(), info.info(),
                        DIB_RGB_COLORS),
              BH);
    // Only the 5-by-4 overlap can be compared; the rest of the buffer has no pixel to land on.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(pixelOf(subject.bitmap(), x, y), marker(x, y) ^ 0x5F0F0F0Fu) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(EveryBitmapKind, LargerHeader,
                         testing::Values(Subject::TopDownSection, Subject::BottomUpSection,
                                         Subject::DeviceBitmap),
                         [](const testing::TestParamInfo<Subject>& info) {
                             // Readable test names; default covers DeviceBitmap, the only value
                             // left.
                             switch (info.param) {
                                 case Subject::TopDownSection:
                                     return "TopDownSection";
                                 case Subject::BottomUpSection:
                                     return "BottomUpSection";
                                 default:
                                     return "DeviceBitmap";
                             }
                         });

// start and lines count scans in the header's own order. For a positive height, scan 0 is the
// bottom picture row; for a negative height it is the top. The band is written from buffer row 0.
TEST(GetDIBits, HeaderOrderAndScanRangeSelectPictureRows) {
    constexpr int W = 3, H = 4;
    SelectedBitmap subject(Subject::BottomUpSection, W, H);
    struct Case {
        int height;  // header height: positive bottom-up, negative top-down
        UINT start, lines;
        int returned;
        std::vector<int> pictureRows;  // picture row in each buffer row, first row first
    };
    // Worked case {H, 1, 2}: bottom-up scans 1 and 2 are picture rows 2 and 1, placed in buffer
    // rows 0 and 1. In {H, 3, 5} only scan 3 exists, which is picture row 0, so 1 is returned. In
    // {-H, 4, 1} the start lies past the last scan: 0 is returned and no row is written.
    const Case cases[] = {
        {H, 0, H, H, {3, 2, 1, 0}}, {-H, 0, H, H, {0, 1, 2, 3}}, {H, 1, 2, 2, {2, 1}},
        {-H, 1, 2, 2, {1, 2}},      {H, 3, 5, 1, {0}},  // the range ends at the header's last scan
        {-H, 4, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " start " << c.start);
        DibInfo info(W, c.height, 32);
        // Always 4 buffer rows. Rows past pictureRows must stay 0xA5A5A5A5, which proves that
        // nothing is written beyond the returned count.
        std::vector<std::uint8_t> buffer(std::size_t(W) * 4 * H, kUntouched);
        ASSERT_EQ(GetDIBits(subject.dc(), subject.bitmap(), c.start, c.lines, buffer.data(),
                            info.info(), DIB_RGB_COLORS),
                  c.returned);
        for (int row = 0; row < H; ++row)
            for (int x = 0; x < W; ++x) {
                const std::uint32_t expected =
                    row < int(c.pictureRows.size()) ? marker(x, c.pictureRows[row]) : 0xA5A5A5A5u;
                EXPECT_EQ(wordAt(buffer, W * 4, row, x), expected) << "buffer row " << row;
            }
    }
}

// ---- every depth -------------------------------------------------------------------------------

void putRaw(std::vector<std::uint8_t>& buffer, int stride, int bits, int x, int row,
            std::uint32_t value) {
    // Writes one raw pixel into row `row`. 1- and 4-bit pixels are packed most significant first
    // within each byte; wider pixels are stored low byte first.
    std::uint8_t* r = buffer.data() + row * stride;
    switch (bits) {
        case 1:
        case 4: {
            const int perByte = 8 / bits;
            // Example at 4 bits: perByte is 2. x 3 gives shift (2 - 1 - 1) * 4 = 0, the low nibble
            // of byte 1, and x 2 gives shift 4, the high nibble.
            const int shift = (perByte - 1 - x % perByte) * bits;
            const std::uint8_t mask = std::uint8_t(((1 << bits) - 1) << shift);
            // Only this pixel's bits change, so neighbours and padding keep whatever bytes they
            // held.
            r[x / perByte] = std::uint8_t((r[x / perByte] & ~mask) | ((value << shift) & mask));
            return;
        }
        default:
            // 16, 24 and 32 bits: bits / 8 bytes, lowest byte first, so 0x030201 at 24 bits is
            // stored as 01 02 03.
            for (int i = 0; i < bits / 8; ++i)
                r[x * (bits / 8) + i] = std::uint8_t(value >> (8 * i));
    }
}

// One buffer format for the round trip, plus a probe pixel whose decoding is pinned to an exact
// colour and alpha.
struct DepthCase {
    const char* name;
    int bits;
    DWORD compression;
    std::array<DWORD, 3> masks;  // BI_BITFIELDS
    std::uint32_t meaningful;    // the bits of a raw pixel that carry colour
    std::uint32_t probe;         // raw value at the top-left pixel
    COLORREF probeColor;         // how the 32-bit bitmap shows it
    BYTE probeAlpha;
};

// The colour table used for indexed cases: all entries distinct.
RGBQUAD tableEntry(int i) {
    // Green 255 - i differs for every i below 256, so all entries are distinct. Entry 9 is blue
    // 45, green 246, red 9, which is the nibbles probe's RGB(9, 246, 45). Entry 200 has blue
    // BYTE(1000) = 232, matching the bytes probe.
    return RGBQUAD{BYTE(i * 5), BYTE(255 - i), BYTE(i), 0};
}

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const DepthCase& c, std::ostream* os) {
    *os << c.name;
}

class Depths : public testing::TestWithParam<DepthCase> {};

// A buffer of each depth goes into a 32-bit bitmap and comes back out unchanged, padding and
// the unused bits of the last byte included; the probe pins how a pixel is decoded.
TEST_P(Depths, RoundTripThroughA32BitBitmap) {
    const DepthCase& c = GetParam();
    constexpr int W = 13, H = 3;  // 13 pixels: a partly used last byte at 1 and 4 bits
    // Top-down, so buffer row 0 holds the probe pixel at (0, 0).
    DibInfo info(W, -H, c.bits, c.compression);
    if (c.compression == BI_BITFIELDS) info.setMasks(c.masks[0], c.masks[1], c.masks[2]);
    // Indexed depths get all 2^bits table entries. At 1 bit, pure black and white then replace
    // entries 0 and 1, so probe value 1 reads as white.
    if (c.bits <= 8)
        for (int i = 0; i < (1 << c.bits); ++i)
            info.colors[i] = tableEntry(i);
    if (c.bits == 1) {
        info.colors[0] = RGBQUAD{0, 0, 0, 0};
        info.colors[1] = RGBQUAD{255, 255, 255, 0};
    }
    const int stride = info.stride();
    // Pixel bits are the only bits putRaw touches, so padding and the unused bits of a partly
    // filled last byte stay 0xA5. Because `back` also starts at 0xA5, those bytes match at the end
    // when GetDIBits leaves them alone.
    std::vector<std::uint8_t> source(std::size_t(stride) * H, kUntouched);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            putRaw(source, stride, c.bits, x, y,
                   x == 0 && y == 0 ? c.probe : (0x9E3779B9u * (y * W + x + 1)) & c.meaningful);

    // Every pixel starts with alpha 0xFF, so reading alpha 0 afterwards shows that SetDIBits wrote
    // it.
    Canvas canvas(W, H, 0xFF000000);
    ASSERT_EQ(
        SetDIBits(canvas.dc(), canvas.bitmap(), 0, H, source.data(), info.info(), DIB_RGB_COLORS),
        H);
    // Worked 555 probe 0x7C10: the red field 31 becomes 255, green 0 stays 0, and blue 16 becomes
    // 132. For the 565 probe 0x07E1, green 63 becomes 255 and blue 1 becomes 8.
    EXPECT_EQ(canvas.color(0, 0), c.probeColor);
    // Only 32-bit formats carry alpha. bgra32 keeps 0x80, and bgra32masks keeps 0x7F from the top
    // byte outside its masks. Every other case expects 0.
    EXPECT_EQ(canvas.px(0, 0) >> 24, c.probeAlpha);
    if (c.bits != 32) {
        // For depths below 32 the rule is also checked at the last pixel, which holds a hashed
        // value rather than the probe.
        EXPECT_EQ(canvas.px(W - 1, H - 1) >> 24, 0u) << "alpha rule";
    }

    std::vector<std::uint8_t> back(source.size(), kUntouched);
    ASSERT_EQ(
        GetDIBits(canvas.dc(), canvas.bitmap(), 0, H, back.data(), info.info(), DIB_RGB_COLORS), H);
    EXPECT_EQ(back, source);
}

// rgbx32masks puts red in the low byte, so probe 0x00112233 reads as red 0x33 and blue 0x11, the
// reverse of bgra32masks.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, Depths,
    testing::Values(DepthCase{"mono", 1, BI_RGB, {}, 1, 1, RGB(255, 255, 255), 0},
                    DepthCase{"nibbles", 4, BI_RGB, {}, 15, 9, RGB(9, 246, 45), 0},
                    DepthCase{"bytes", 8, BI_RGB, {}, 255, 200, RGB(200, 55, 232), 0},
                    DepthCase{"rgb555", 16, BI_RGB, {}, 0x7FFF, 0x7C10, RGB(255, 0, 132), 0},
                    DepthCase{"rgb565",
                              16,
                              BI_BITFIELDS,
                              {0xF800, 0x07E0, 0x001F},
                              0xFFFF,
                              0x07E1,
                              RGB(0, 255, 8),
                              0},
                    DepthCase{"bgr24", 24, BI_RGB, {}, 0xFFFFFF, 0x030201, RGB(3, 2, 1), 0},
                    DepthCase{"bgra32", 32, BI_RGB, {}, 0xFFFFFFFF, 0x80030201, RGB(3, 2, 1), 0x80},
                    DepthCase{"bgra32masks",
                              32,
                              BI_BITFIELDS,
                              {0xFF0000, 0xFF00, 0xFF},
                              0xFFFFFFFF,
                              0x7F112233,
                              RGB(0x11, 0x22, 0x33),
                              0x7F},
                    DepthCase{"rgbx32masks",
                              32,
                              BI_BITFIELDS,
                              {0xFF, 0xFF00, 0xFF0000},
                              0x00FFFFFF,
                              0x00112233,
                              RGB(0x33, 0x22, 0x11),
                              0}),
    [](const testing::TestParamInfo<DepthCase>& info) { return info.param.name; });

// Icons read their mask as 1-bit scans against a black and white table.
TEST(GetDIBits, MaskReadWithABlackAndWhiteTable) {
    constexpr int W = 10, H = 2;
    Canvas canvas(W, H);
    const COLORREF colors[W] = {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(30, 30, 30),
                                RGB(200, 200, 200), RGB(128, 128, 128), RGB(127, 127, 127),
                                RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(0, 0, 255),
                                RGB(255, 255, 255)};
    // Expected bit for each top-row colour: grey 128 maps to white (1) and grey 127 to black (0).
    // Pure red and pure blue map to 0, and yellow maps to 1.
    const int bitsTop[W] = {0, 1, 0, 1, 1, 0, 0, 1, 0, 1};
    for (int x = 0; x < W; ++x) {
        SetPixelV(canvas.dc(), x, 0, colors[x]);
        // The bottom row holds the same colours in reverse order, so its bits are bitsTop read
        // backwards.
        SetPixelV(canvas.dc(), x, 1, colors[W - 1 - x]);
    }
    DibInfo info(W, H, 1);  // bottom-up, as the mask's own header reports it
    // The header declares 2 table entries, and the entries are set to black (index 0) and white
    // (index 1).
    info.header.biClrUsed = 2;
    info.colors[0] = RGBQUAD{0, 0, 0, 0};
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
    std::vector<std::uint8_t> mask(std::size_t(info.stride()) * H, kUntouched);
    ASSERT_EQ(
        GetDIBits(canvas.dc(), canvas.bitmap(), 0, H, mask.data(), info.info(), DIB_RGB_COLORS), H);
    // Scans are 4 bytes apart: 10 bits are padded to a 32-bit boundary. Pixel x is bit 7 - x % 8
    // of byte x / 8, most significant first.
    const auto bit = [&](int scan, int x) { return (mask[scan * 4 + x / 8] >> (7 - x % 8)) & 1; };
    for (int x = 0; x < W; ++x) {
        EXPECT_EQ(bit(1, x), bitsTop[x]) << "top row, x " << x;  // scan 1 is the top row
        EXPECT_EQ(bit(0, x), bitsTop[W - 1 - x]) << "bottom row, x " << x;
    }
    for (int scan = 0; scan < H; ++scan) {
        // The 10 pixels fill byte 0 and the top two bits of byte 1. The low six bits of byte 1 and
        // all of bytes 2 and 3 are padding that must keep 0xA5.
        EXPECT_EQ(mask[scan * 4 + 1] & 0x3F, kUntouched & 0x3F) << "bits past the width";
        EXPECT_EQ(mask[scan * 4 + 2], kUntouched);
        EXPECT_EQ(mask[scan * 4 + 3], kUntouched);
    }
}

// Converting to an indexed buffer must agree with the platform's nearest-entry rule for every
// colour, on a table full of equal reds, duplicates and equidistant entries.
TEST(GetDIBits, IndexedBufferTakesTheNearestEntryLowestOnTies) {
    // Every pixel is checked against detail::nearestIndex on a random 256-entry table, so the
    // conversion and that rule must agree colour by colour.
    constexpr int W = 64, H = 64;
    DibInfo info(W, -H, 8);
    std::uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so the table and the picture are the same
    // on every run. Each call returns the top 16 bits of the state.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 256; ++i) {
        // Each channel takes one of 8 levels (0, 32, … 224), so many entries lie at equal distance
        // from a colour.
        const BYTE level = BYTE((next() % 8) * 32);  // few distinct values: many ties
        info.colors[i] = RGBQUAD{BYTE((next() % 8) * 32), BYTE((next() % 8) * 32), level, 0};
    }
    // An exact duplicate: any colour nearest to entry 17 is equally near entry 200.
    info.colors[200] = info.colors[17];
    // Equally far on either side of red 80: the lower index lies below it in red.
    info.colors[0] = RGBQUAD{64, 64, 64, 0};
    info.colors[1] = RGBQUAD{64, 64, 96, 0};
    Canvas canvas(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            canvas.px(x, y) = next() | (next() << 16);
    // Green and blue, both 64, match entries 0 and 1 exactly, so only red decides, and red is 16
    // away from either entry.
    canvas.px(0, 0) = 0x00504040;  // red 80, between the two
    // One byte per pixel with a width of 64, a multiple of 4, so rows are W bytes with no padding.
    std::vector<std::uint8_t> indices(std::size_t(W) * H);
    ASSERT_EQ(
        GetDIBits(canvas.dc(), canvas.bitmap(), 0, H, indices.data(), info.info(), DIB_RGB_COLORS),
        H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(indices[y * W + x],
                      detail::nearestIndex(info.colors, 256, canvas.color(x, y)))
                << x << "," << y;
}

TEST(DIBits, ColourAndAlphaBetween24And32Bits) {
    constexpr int W = 3, H = 2;
    // 24-bit buffer into a 32-bit bitmap: colour copied, alpha 0.
    Canvas target(W, H, 0xFFFFFFFF);
    DibInfo info24(W, -H, 24);
    std::vector<std::uint8_t> rgb(std::size_t(info24.stride()) * H);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = std::uint8_t(i * 11);
    ASSERT_EQ(
        SetDIBits(target.dc(), target.bitmap(), 0, H, rgb.data(), info24.info(), DIB_RGB_COLORS),
        H);
    // Pixel (0, 0) takes bytes 0, 11 and 22 as blue, green and red (0x00, 0x0B, 0x16), and its
    // alpha drops from 0xFF to 0.
    EXPECT_EQ(target.px(0, 0), 0x00160B00u);
    // Pixel 2 of row 1 is bytes 18, 19 and 20, holding 198, 209 and 220 (0xC6, 0xD1, 0xDC).
    EXPECT_EQ(target.px(2, 1), 0x00DCD1C6u);  // row 1 starts at byte 12 (9 bytes + padding)

    // 32-bit bitmap read as 24 bits: the colour bytes.
    std::vector<std::uint8_t> back(rgb.size(), kUntouched);
    ASSERT_EQ(
        GetDIBits(target.dc(), target.bitmap(), 0, H, back.data(), info24.info(), DIB_RGB_COLORS),
        H);
    // Only the 9 colour bytes of each 12-byte row are compared; the padding bytes are not.
    for (int y = 0; y < H; ++y)
        for (int i = 0; i < W * 3; ++i)
            EXPECT_EQ(back[y * 12 + i], rgb[y * 12 + i]);

    // A 24-bit bitmap read as 32 bits: alpha 0.
    Canvas source(W, H, 0x00332211, 24);
    DibInfo info32(W, -H, 32);
    // Filled with 0xFF, so the zero alpha expected below must have been written by GetDIBits.
    std::vector<std::uint8_t> argb(std::size_t(W) * 4 * H, 0xFF);
    ASSERT_EQ(
        GetDIBits(source.dc(), source.bitmap(), 0, H, argb.data(), info32.info(), DIB_RGB_COLORS),
        H);
    // Read as one run from row 0: 32-bit rows of 3 pixels are 12 bytes with no padding, so all six
    // words are contiguous.
    for (int i = 0; i < W * H; ++i)
        EXPECT_EQ(wordAt(argb, W * 4, 0, i), 0x00332211u);
}

TEST(GetDIBits, WithoutBitsFillsTheHeader) {
    Canvas section(5, 3, 0, 24, /*bottomUp=*/true);
    // An all-zero header. With no bits buffer, GetDIBits fills it in from the bitmap's own format.
    DibInfo own(0, 0, 0);
    EXPECT_NE(GetDIBits(section.dc(), section.bitmap(), 0, 0, nullptr, own.info(), DIB_RGB_COLORS),
              0);
    EXPECT_EQ(own.header.biWidth, 5);
    EXPECT_EQ(own.header.biHeight, 3);
    EXPECT_EQ(own.header.biPlanes, 1);
    EXPECT_EQ(own.header.biBitCount, 24);
    EXPECT_EQ(own.header.biCompression, BI_RGB);
    // A 24-bit row of 5 pixels is 15 bytes, padded to 16; 3 rows make 48.
    EXPECT_EQ(own.header.biSizeImage, 16u * 3);

    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP device = CreateCompatibleBitmap(dc, 7, 2);
    DibInfo deviceOwn(0, 0, 0);
    EXPECT_NE(GetDIBits(dc, device, 0, 0, nullptr, deviceOwn.info(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(deviceOwn.header.biHeight, 2) << "positive for a top-down device bitmap";
    EXPECT_EQ(deviceOwn.header.biBitCount, 32);
    // 7 pixels at 4 bytes each need no padding: 28 bytes per row, 56 in all.
    EXPECT_EQ(deviceOwn.header.biSizeImage, 7u * 4 * 2);

    // An asked format: the image size, and a table of as many entries as biClrUsed asks.
    DibInfo asked(7, -2, 8);
    // biClrUsed 20 limits the table that GetDIBits writes to entries 0 through 19. Entry 20 is set
    // beforehand to detect a write past that limit.
    asked.header.biClrUsed = 20;
    asked.colors[20] = RGBQUAD{1, 2, 3, 4};
    EXPECT_NE(GetDIBits(dc, device, 0, 0, nullptr, asked.info(), DIB_RGB_COLORS), 0);
    // 8 bits for 7 pixels is 7 bytes, padded to 8; 2 rows make 16.
    EXPECT_EQ(asked.header.biSizeImage, 8u * 2);
    EXPECT_EQ(asked.colors[15].rgbRed, 255);  // the 16 standard colours come first
    EXPECT_EQ(asked.colors[9].rgbRed, 255);
    EXPECT_EQ(asked.colors[9].rgbGreen, 0);
    EXPECT_EQ(asked.colors[16].rgbRed, 0);  // then the colour cube
    EXPECT_EQ(asked.colors[20].rgbRed, 3) << "entries past biClrUsed are left alone";

    DibInfo badDepth(7, 2, 7);
    // A depth of 7 is no valid format, so even a header query returns 0.
    EXPECT_EQ(GetDIBits(dc, device, 0, 0, nullptr, badDepth.info(), DIB_RGB_COLORS), 0);
    EXPECT_TRUE(DeleteObject(device));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(GetDIBits, QueryOfAnIndexedSectionReportsItsOwnTable) {
    DibInfo info(4, 4, 4);
    for (int i = 0; i < 16; ++i)
        info.colors[i] = tableEntry(i);
    void* bits = nullptr;
    // Created with no DC and carrying its own 16-entry table, which the query must hand back in
    // place of the standard colours.
    const HBITMAP section = CreateDIBSection(0, info.info(), DIB_RGB_COLORS, &bits, 0, 0);
    ASSERT_NE(section, 0u);
    DibInfo asked(4, 4, 4);
    EXPECT_NE(GetDIBits(0, section, 0, 0, nullptr, asked.info(), DIB_RGB_COLORS), 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(asked.colors[i].rgbBlue, tableEntry(i).rgbBlue);
    EXPECT_TRUE(DeleteObject(section));
}

// ---- SetDIBitsToDevice -------------------------------------------------------------------------

std::uint32_t rampPixel(int x, int y) {
    // As a pixel word this is blue x * 20, green y * 40, red 99 and alpha 0. At 24 bits, putRaw
    // writes only the low three bytes.
    return std::uint32_t((x * 20) | ((y * 40) << 8) | (99 << 16));
}

// A gradient is painted one 24-bit bottom-up row at a time; the canvas edge and the clip cut it.
TEST(SetDIBitsToDevice, OneRowAtATimeThroughTheClip) {
    // A 7-by-4 ramp placed at (-2, 1), so its first two columns fall left of the canvas. The clip
    // leaves column 3 out entirely, and columns 4 to 7 below row 4. Painted area: columns 0 to 2
    // on rows 1 to 4, and column 4 on rows 1 to 3.
    constexpr int W = 8, H = 6, X = -2, Y = 1, RW = 7, RH = 4;
    Canvas canvas(W, H, 0xFFEEEEEE);
    const std::vector<RECT> clip{{0, 0, 3, 6}, {4, 0, 8, 4}};
    test::ScopedClip scoped(canvas.dc(), clip);
    // A positive height of 1: a one-scan bottom-up buffer.
    DibInfo info(RW, 1, 24);
    for (int i = 0; i < RH; ++i) {
        std::vector<std::uint8_t> row(std::size_t(info.stride()), 0);
        for (int x = 0; x < RW; ++x)
            putRaw(row, 0, 24, x, 0, rampPixel(x, i));
        // Each call draws scan 0 of the one-row buffer at canvas row Y + i and returns 1. With
        // xSrc 0, canvas column x shows ramp column x + 2.
        EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), X, Y + i, RW, 1, 0, 0, 0, 1, row.data(),
                                    info.info(), DIB_RGB_COLORS),
                  1);
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool painted =
                x >= X && x < X + RW && y >= Y && y < Y + RH && test::inside(clip, x, y);
            // For example, canvas (0, 1) must show rampPixel(2, 0), while column 3 keeps
            // 0xFFEEEEEE.
            EXPECT_EQ(canvas.px(x, y), painted ? rampPixel(x - X, y - Y) : 0xFFEEEEEEu)
                << x << "," << y;
        }
}

// Writing a whole area back from a bottom-up buffer, or a block of it chosen by xSrc and ySrc.
TEST(SetDIBitsToDevice, BlocksOfABottomUpOrTopDownBuffer) {
    constexpr int W = 6, H = 5;
    struct Case {
        bool topDown;
        int x, y, width, height, xSrc, ySrc;
        UINT startScan, lines;
        int returned;
        int firstPictureRow;  // the buffer's picture row that lands on canvas row y
    };
    // In the bottom-up 3-by-2 block, ySrc 1 is the bottom scan, so scans 1 and 2 (picture rows 3
    // and 2) are drawn, and picture row 2 lands on canvas row 2. Top-down, scans 1 and 2 are
    // picture rows 1 and 2. The band case holds scans 2 and 3, which are picture rows 2 and 1, so
    // only canvas rows 1 and 2 are drawn. With xSrc 4 only columns 4 and 5 exist, so only canvas
    // columns 0 and 1 are drawn.
    const Case cases[] = {
        {false, 0, 0, W, H, 0, 0, 0, H, H, 0},
        {false, 1, 2, 3, 2, 2, 1, 0, H, 2, 2},  // bottom-up: ySrc is the block's bottom scan
        {true, 1, 2, 3, 2, 2, 1, 0, H, 2, 1},   // top-down: ySrc is its top scan
        {false, 0, 0, W, H, 0, 0, 2, 2, 2, 0},  // a band holding scans 2 and 3 only
        {false, 0, 0, W, H, 4, 0, 0, H, H, 0},  // only two source columns exist
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "block at " << c.x << "," << c.y << " from " << c.xSrc
                                        << "," << c.ySrc << " band " << c.startScan);
        Canvas canvas(W, H, 0xFF000000);
        DibInfo info(W, c.topDown ? -H : H, 24);
        const int stride = info.stride();
        // Picture row r of the buffer holds rampPixel(x, r); a band holds its scans only.
        std::vector<std::uint8_t> full(std::size_t(stride) * H);
        for (int r = 0; r < H; ++r)
            for (int x = 0; x < W; ++x)
                putRaw(full, stride, 24, x, c.topDown ? r : H - 1 - r, rampPixel(x, r));
        // The band holds only scans startScan through startScan + lines - 1. startScan and lines
        // passed to the call tell it which scans these are.
        const std::vector<std::uint8_t> band(full.begin() + c.startScan * stride,
                                             full.begin() + (c.startScan + c.lines) * stride);
        EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), c.x, c.y, c.width, c.height, c.xSrc, c.ySrc,
                                    c.startScan, c.lines, band.data(), info.info(), DIB_RGB_COLORS),
                  c.returned);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Maps each canvas pixel back to its source column sx and picture row r, then to
                // the scan that row lives in. A pixel is expected to be drawn only if that scan is
                // in the band.
                const int sx = x - c.x + c.xSrc, r = y - c.y + c.firstPictureRow;
                const int scan = c.topDown ? r : H - 1 - r;
                const bool drawn = x >= c.x && x < c.x + c.width && y >= c.y &&
                                   y < c.y + c.height && sx < W && scan >= int(c.startScan) &&
                                   scan < int(c.startScan + c.lines);
                EXPECT_EQ(canvas.px(x, y), drawn ? rampPixel(sx, r) : 0xFF000000u) << x << "," << y;
            }
    }
}

TEST(SetDIBitsToDevice, A32BitSourceKeepsItsAlpha) {
    Canvas canvas(2, 1);
    DibInfo info(2, 1, 32);
    // Each 32-bit word, including its 0x80 or 0x00 alpha byte, must reach the canvas as it is.
    const std::uint32_t pixels[2] = {0x80102030, 0x00405060};
    EXPECT_EQ(
        SetDIBitsToDevice(canvas.dc(), 0, 0, 2, 1, 0, 0, 0, 1, pixels, info.info(), DIB_RGB_COLORS),
        1);
    EXPECT_EQ(canvas.px(0, 0), 0x80102030u);
    EXPECT_EQ(canvas.px(1, 0), 0x00405060u);
}

// ---- CreateDIBitmap ----------------------------------------------------------------------------

TEST(CreateDIBitmap, MakesADeviceBitmapFromPixelsAndGivesThemBack) {
    constexpr int W = 7, H = 5;
    // A bottom-up 24-bit header, so scan s is picture row H - 1 - s.
    DibInfo info(W, H, 24);
    const int stride = info.stride();
    std::vector<std::uint8_t> pixels(std::size_t(stride) * H, kUntouched);
    for (int s = 0; s < H; ++s)
        for (int x = 0; x < W; ++x)
            putRaw(pixels, stride, 24, x, s, rampPixel(x, s));
    const HDC screen = GetDC(0);
    const HBITMAP bitmap =
        CreateDIBitmap(screen, &info.header, CBM_INIT, pixels.data(), info.info(), DIB_RGB_COLORS);
    ASSERT_NE(bitmap, 0u);
    BITMAP bm;
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, W);
    EXPECT_EQ(bm.bmHeight, H);
    // The pixels are stored at 32 bits, although the source was 24.
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmBits, nullptr) << "a device bitmap, not a DIB section";
    EXPECT_EQ(pixelOf(bitmap, 1, H - 1), rampPixel(1, 0)) << "scan 0 is the bottom row";

    std::vector<std::uint8_t> back(pixels.size(), kUntouched);
    EXPECT_EQ(GetDIBits(screen, bitmap, 0, H, back.data(), info.info(), DIB_RGB_COLORS), H);
    // Reading back at 24 bits must restore every byte. The 3 padding bytes of each 24-byte row
    // start as 0xA5 in both buffers.
    EXPECT_EQ(back, pixels);
    EXPECT_TRUE(DeleteObject(bitmap));

    // Without CBM_INIT the bitmap takes the header's size and every pixel is 0.
    const HBITMAP blank = CreateDIBitmap(screen, &info.header, 0, nullptr, nullptr, 0);
    ASSERT_NE(blank, 0u);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(pixelOf(blank, x, y), 0u);
    EXPECT_TRUE(DeleteObject(blank));

    // CBM_INIT with no bits fails, and so does a missing header.
    EXPECT_EQ(CreateDIBitmap(screen, &info.header, CBM_INIT, nullptr, info.info(), 0), 0u);
    EXPECT_EQ(CreateDIBitmap(screen, nullptr, 0, nullptr, nullptr, 0), 0u);
    ReleaseDC(0, screen);
}

// ---- bad input -------------------------------------------------------------------------------

TEST(DIBits, UnusableHeadersFailWithoutTouchingAnything) {
    struct Case {
        const char* what;
        void (*spoil)(DibInfo&);
        UINT usage = DIB_RGB_COLORS;
    };
    // Each case spoils one field of a valid 4-by-2, 32-bit header, and every one of the four calls
    // must return 0.
    const Case cases[] = {
        {"zero height", [](DibInfo& i) { i.header.biHeight = 0; }},
        {"zero width", [](DibInfo& i) { i.header.biWidth = 0; }},
        {"negative width", [](DibInfo& i) { i.header.biWidth = -4; }},
        {"most negative height", [](DibInfo& i) { i.header.biHeight = INT32_MIN; }},
        {"core header", [](DibInfo& i) { i.header.biSize = 12; }},
        {"absurd header size", [](DibInfo& i) { i.header.biSize = 0x7FFFFFFF; }},
        {"depth 7", [](DibInfo& i) { i.header.biBitCount = 7; }},
        {"run-length",
         [](DibInfo& i) {
             i.header.biBitCount = 8;
             i.header.biCompression = BI_RLE8;
         }},
        {"masks on 8 bits",
         [](DibInfo& i) {
             i.header.biBitCount = 8;
             i.header.biCompression = BI_BITFIELDS;
         }},
        {"empty mask",
         [](DibInfo& i) {
             i.header.biCompression = BI_BITFIELDS;
             // The green mask is 0.
             i.setMasks(0xFF0000, 0, 0xFF);
         }},
        {"overlapping masks",
         [](DibInfo& i) {
             i.header.biCompression = BI_BITFIELDS;
             // Red 0xFFFF00 shares the bits 0xFF00 with green.
             i.setMasks(0xFFFF00, 0xFF00, 0xFF);
         }},
        {"broken mask",
         [](DibInfo& i) {
             i.header.biBitCount = 16;
             i.header.biCompression = BI_BITFIELDS;
             // Red 0xF00F is not one contiguous run of bits, and the blue mask is 0.
             i.setMasks(0xF00F, 0x0F0, 0x0);
         }},
        // A row of 2^30 pixels would need 2^32 bytes: past every 32-bit size.
        {"huge width", [](DibInfo& i) { i.header.biWidth = 1 << 30; }},
        {"too many pixels",
         [](DibInfo& i) {
             // 2^15 by 2^14 is 2^29 pixels, which is 2^31 bytes at 32 bits.
             i.header.biWidth = 1 << 15;
             i.header.biHeight = 1 << 14;
         }},
        {"palette indices", [](DibInfo&) {}, DIB_PAL_COLORS},
    };
    Canvas canvas(4, 2, 0x11223344);
    std::vector<std::uint8_t> buffer(64, kUntouched);  // small: a missed check would overrun it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DibInfo info(4, 2, 32);
        c.spoil(info);
        EXPECT_EQ(
            GetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, buffer.data(), info.info(), c.usage), 0);
        EXPECT_EQ(
            SetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, buffer.data(), info.info(), c.usage), 0);
        EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 4, 2, 0, 0, 0, 2, buffer.data(), info.info(),
                                    c.usage),
                  0);
        EXPECT_EQ(CreateDIBitmap(canvas.dc(), &info.header, CBM_INIT, buffer.data(), info.info(),
                                 c.usage),
                  0u);
    }
    // After all the cases, neither the buffer nor the canvas may have changed.
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(64, kUntouched));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.px(x, y), 0x11223344u);
}

TEST(DIBits, NullAndStaleArgumentsFail) {
    DibInfo info(2, 2, 32);
    std::vector<std::uint8_t> buffer(16, kUntouched);
    Canvas canvas(2, 2);
    // A null header fails whether or not a bits buffer is given.
    EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, buffer.data(), nullptr, 0), 0);
    EXPECT_EQ(GetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, nullptr, nullptr, 0), 0);
    EXPECT_EQ(SetDIBits(canvas.dc(), canvas.bitmap(), 0, 2, nullptr, info.info(), 0), 0);
    EXPECT_EQ(SetDIBitsToDevice(canvas.dc(), 0, 0, 2, 2, 0, 0, 0, 2, nullptr, info.info(), 0), 0);

    const HDC dc = CreateCompatibleDC(0);
    // Deleted at once together with its DC, so both `gone` and `dc` are stale handles below.
    const HBITMAP gone = CreateCompatibleBitmap(dc, 2, 2);
    DeleteObject(gone);
    DeleteDC(dc);
    const HBRUSH brush = CreateSolidBrush(0);
    // A null handle, a deleted bitmap, and a brush passed as a bitmap, each with and without bits.
    for (const HBITMAP bad : {HBITMAP(0), gone, HBITMAP(brush)}) {
        EXPECT_EQ(GetDIBits(0, bad, 0, 2, buffer.data(), info.info(), 0), 0);
        EXPECT_EQ(GetDIBits(0, bad, 0, 2, nullptr, info.info(), 0), 0);
        EXPECT_EQ(SetDIBits(0, bad, 0, 2, buffer.data(), info.info(), 0), 0);
    }
    // The same three kinds for the DC: null, deleted, and a brush.
    for (const HDC bad : {HDC(0), dc, HDC(brush)})
        EXPECT_EQ(SetDIBitsToDevice(bad, 0, 0, 2, 2, 0, 0, 0, 2, buffer.data(), info.info(), 0), 0);
    // None of the failing calls may have written into the buffer.
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(16, kUntouched));
    DeleteObject(brush);
}

}  // namespace
}  // namespace zx::gdi
