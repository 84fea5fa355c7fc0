/*
 * Tests the GDI palette functions: CreatePalette's limits on entry count and version, range
 * copying in GetPaletteEntries, nearest-colour matching in GetNearestPaletteIndex, and the colour
 * table of an indexed DIB section selected into a DC. PaletteRecord builds the variable-length
 * LOGPALETTE block that CreatePalette reads. greys and greyTable fill entries whose components
 * equal their index, so any value read back shows which slot it came from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"
#include "transfer_support.h"

namespace zx::gdi {
namespace {

// A LOGPALETTE of `entries` entries in one block, as callers allocate it.
class PaletteRecord {
  public:
    // The buffer holds one 32-bit word per PALETTEENTRY plus two more, with room for at least one
    // entry even when the list is empty. The uint32_t storage keeps the block 4-byte aligned for
    // the cast in record().
    explicit PaletteRecord(std::vector<PALETTEENTRY> entries, WORD version = 0x300)
        : words_(2 + std::max<std::size_t>(entries.size(), 1)) {
        auto* p = record();
        p->palVersion = version;
        p->palNumEntries = WORD(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            p->palPalEntry[i] = entries[i];
    }
    LOGPALETTE* record() { return reinterpret_cast<LOGPALETTE*>(words_.data()); }

  private:
    std::vector<std::uint32_t> words_;
};

std::vector<PALETTEENTRY> greys(int n) {
    std::vector<PALETTEENTRY> out;
    for (int i = 0; i < n; ++i)
        out.push_back(PALETTEENTRY{BYTE(i), BYTE(i), BYTE(i), 0});
    return out;
}

TEST(CreatePalette, TakesOneTo256EntriesOfTheKnownVersion) {
    struct Case {
        int entries;
        WORD version;
        bool made;
    };
    // Zero entries, 257 entries and any version other than 0x300 are refused.
    for (const Case& c : {Case{0, 0x300, false}, Case{1, 0x300, true}, Case{256, 0x300, true},
                          Case{257, 0x300, false}, Case{4, 0x200, false}}) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, version " << c.version);
        PaletteRecord record(greys(c.entries), c.version);
        const HPALETTE palette = CreatePalette(record.record());
        EXPECT_EQ(palette != 0, c.made);
        if (!palette) continue;
        EXPECT_EQ(GetObjectType(palette), OBJ_PAL);
        // A null buffer with a count of 0 still returns the palette's full entry count.
        EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), UINT(c.entries));
        EXPECT_TRUE(DeleteObject(palette));
    }
    // A null record is refused.
    EXPECT_EQ(CreatePalette(nullptr), 0u);
}

TEST(GetPaletteEntries, CopiesTheRangeThatExists) {
    PaletteRecord record(greys(10));
    const HPALETTE palette = CreatePalette(record.record());
    std::vector<PALETTEENTRY> out(12, PALETTEENTRY{9, 9, 9, 9});
    // Asking for 12 entries from index 7 of a 10-entry palette copies only entries 7, 8 and 9 and
    // returns 3. out[2].peBlue is 9 because it holds entry 9.
    EXPECT_EQ(GetPaletteEntries(palette, 7, 12, out.data()), 3u);
    EXPECT_EQ(out[0].peRed, 7);
    EXPECT_EQ(out[2].peBlue, 9);
    EXPECT_EQ(out[3].peFlags, 9) << "nothing past the palette's end";
    // A start at the entry count copies nothing, and a deleted palette answers 0.
    EXPECT_EQ(GetPaletteEntries(palette, 10, 1, out.data()), 0u);
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_EQ(GetPaletteEntries(palette, 0, 1, out.data()), 0u);
}

TEST(GetNearestPaletteIndex, SquaredDistanceWithTheLowestIndexOnTies) {
    PaletteRecord record({{100, 100, 100, 0},
                          {0, 0, 0, 0},
                          {10, 0, 0, 0},
                          {0, 10, 0, 0},
                          {10, 0, 0, 0}});  // a duplicate of entry 2
    const HPALETTE palette = CreatePalette(record.record());
    struct Case {
        COLORREF color;
        UINT index;
    };
    // Distance is the sum of squared component differences. For example, RGB(0, 9, 1) is 0+1+1 = 2
    // from entry 3 but 81+1 = 82 from entry 1. White is nearest to entry 0 at 3 * 155^2.
    for (const Case& c : {
             Case{RGB(5, 5, 0), 1},   // 50 from entries 1, 2 and 3: the first of them
             Case{RGB(10, 0, 0), 2},  // exact, and again as entry 4: the lower index
             Case{RGB(6, 0, 0), 2},   // 36 against 16
             Case{RGB(0, 9, 1), 3},
             Case{RGB(60, 60, 60), 0},  // 3 * 40^2 against 3 * 60^2
             Case{RGB(255, 255, 255), 0},
         }) {
        EXPECT_EQ(GetNearestPaletteIndex(palette, c.color), c.index) << std::hex << c.color;
    }
    EXPECT_TRUE(DeleteObject(palette));

    const HBRUSH brush = CreateSolidBrush(0);
    // A null handle, a deleted palette and a brush handle all give CLR_INVALID.
    for (const HPALETTE bad : {HPALETTE(0), palette, HPALETTE(brush)})
        EXPECT_EQ(GetNearestPaletteIndex(bad, 0), CLR_INVALID);
    DeleteObject(brush);
}

// A table of 2^bits grey entries.
std::vector<RGBQUAD> greyTable(int bits) {
    std::vector<RGBQUAD> table;
    for (int i = 0; i < (1 << bits); ++i)
        table.push_back(RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0});
    return table;
}

TEST(DIBColorTable, ReadsAndChangesTheSelectedSectionsTable) {
    test::Section section(4, 1, 8, greyTable(8));
    // Pixels 0 to 3 hold indices 0 to 3.
    for (int x = 0; x < 4; ++x)
        section.row(0)[x] = std::uint8_t(x);
    const RGBQUAD fresh[3] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    // Entries 1 to 3 now hold fresh[0..2]. Pixel 2 therefore reads fresh[1], whose RGBQUAD order
    // blue 4, green 5, red 6 gives RGB(6, 5, 4).
    EXPECT_EQ(SetDIBColorTable(section.dc(), 1, 3, fresh), 3u);
    EXPECT_EQ(GetPixel(section.dc(), 2, 0), RGB(6, 5, 4)) << "pixels follow the new table";

    std::vector<RGBQUAD> all(256);
    EXPECT_EQ(GetDIBColorTable(section.dc(), 0, 256, all.data()), 256u);
    EXPECT_EQ(all[0].rgbRed, 0);
    // Entry 3 holds fresh[2], whose red is 9, while an untouched entry such as 200 keeps its grey.
    EXPECT_EQ(all[3].rgbRed, 9);
    EXPECT_EQ(all[200].rgbRed, 200);
    // Counts clip at the table's end: 10 entries from 250 gives 6, a start of 256 gives 0, and
    // writing 3 entries from 255 changes 1.
    EXPECT_EQ(GetDIBColorTable(section.dc(), 250, 10, all.data()), 6u);
    EXPECT_EQ(GetDIBColorTable(section.dc(), 256, 1, all.data()), 0u);
    EXPECT_EQ(SetDIBColorTable(section.dc(), 255, 3, fresh), 1u);

    test::Section mono(4, 1, 1, greyTable(1));
    // A 1-bit section has two entries, so only 2 of the 3 are written.
    EXPECT_EQ(SetDIBColorTable(mono.dc(), 0, 3, fresh), 2u);
}

TEST(DIBColorTable, NeedsAnIndexedSectionInAValidDC) {
    RGBQUAD table[2] = {};
    test::DibInfo info(2, 2, 32);
    void* memory = nullptr;
    const HDC dc = CreateCompatibleDC(0);
    // A fresh memory DC holds the stock 1x1 bitmap, which is no DIB section.
    EXPECT_EQ(GetDIBColorTable(dc, 0, 2, table), 0u);
    const HBITMAP deep = CreateDIBSection(dc, info.info(), DIB_RGB_COLORS, &memory, 0, 0);
    const HGDIOBJ previous = SelectObject(dc, deep);
    // A 32-bit section has no colour table, so reading and writing both return 0.
    EXPECT_EQ(GetDIBColorTable(dc, 0, 2, table), 0u);
    EXPECT_EQ(SetDIBColorTable(dc, 0, 2, table), 0u);
    SelectObject(dc, previous);
    DeleteObject(deep);
    DeleteDC(dc);
    // Once the DC is deleted, its handle gives 0.
    EXPECT_EQ(GetDIBColorTable(dc, 0, 2, table), 0u);

    test::Section section(4, 1, 8, greyTable(8));
    // A null table buffer gives 0 even on a valid indexed section.
    EXPECT_EQ(GetDIBColorTable(section.dc(), 0, 2, nullptr), 0u);
    EXPECT_EQ(SetDIBColorTable(section.dc(), 0, 2, nullptr), 0u);
}

}  // namespace
}  // namespace zx::gdi
