// The progress bar: the shade of its block image, where its blocks go, the label, its nine
// looks, what its setters repaint and mark, its store, and bars of odd sizes and values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/golden.h"
#include "common/picture_box_pixels.h"
#include "controls/progress_bar/nimbi_pro_bar.h"
#include "platform/gdi/types.h"
#include "platform/host/scripted_host.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;

// A frame pixel (0x00RRGGBB) as a colour value (0x00BBGGRR).
gdi::COLORREF colorAt(const ScriptedHost::Frame& frame, int x, int y) {
    const std::uint32_t p = frame.Pixel(x, y);
    return gdi::RGB(int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255));
}

// The columns of one row whose colour differs from `background`, inside [from, to).
std::vector<int> inkedColumns(const ScriptedHost::Frame& frame, int y, gdi::COLORREF background,
                              int from, int to) {
    std::vector<int> columns;
    for (int x = from; x < to; ++x)
        if (colorAt(frame, x, y) != background) columns.push_back(x);
    return columns;
}

std::vector<int> spans(const std::vector<int>& starts, int width) {
    std::vector<int> columns;
    for (const int s : starts)
        for (int x = s; x < s + width; ++x)
            columns.push_back(x);
    return columns;
}

TEST(BlockShading, RowsOfTheDefaultLookAtHeight20) {
    const BlockShading shading;  // RGB(40,210,43), Depth 25, Feather 100, MidPoint 20
    const int reds[] = {65, 60, 55, 50, 45, 40, 35, 30, 25, 20,
                        15, 20, 25, 30, 35, 40, 45, 50, 55, 60};
    for (int y = 0; y < 20; ++y) {
        const gdi::COLORREF c = BlockRowColor(shading, 20, y);
        EXPECT_EQ(int(c & 255), reds[y]) << "row " << y;
        EXPECT_EQ(int((c >> 8) & 255), reds[y] + 170) << "row " << y;  // 235 down to 185
        EXPECT_EQ(int((c >> 16) & 255), reds[y] + 3) << "row " << y;
    }
}

TEST(BlockShading, ExtremeShapingValuesStillGiveColours) {
    // Look 8 lightens: red and blue clamp to 255, green rises from 127 at the darkest row.
    const BarPreset& look = BarPresetFor(8);
    const BlockShading eight{253, 2, 239, look.Depth, look.Feather, look.MidPoint};
    const int darkest = 10 * 19 / 28;  // row 6 of a 19-pixel bar (m = 6.79)
    EXPECT_EQ(int((BlockRowColor(eight, 19, darkest + 1) >> 8) & 255), 127 + 280 * 21 / 100 / 19);
    for (int y = 0; y < 19; ++y) {
        const gdi::COLORREF c = BlockRowColor(eight, 19, y);
        EXPECT_EQ(c & 255, 255u);
        EXPECT_EQ((c >> 16) & 255, 255u);
        EXPECT_GE(int((c >> 8) & 255), 127);
    }
    // Depth 0 and MidPoint 0 count as 1; huge values saturate instead of overflowing.
    EXPECT_EQ(BlockRowColor({100, 100, 100, 0, 0, 0}, 20, 5), gdi::RGB(99, 99, 99));
    EXPECT_EQ(BlockRowColor({100, 100, 100, 25, INT32_MAX, 20}, 20, 0), gdi::RGB(255, 255, 255));
    EXPECT_EQ(BlockRowColor({100, 100, 100, INT32_MIN, 0, -5}, 1, 0), gdi::RGB(255, 255, 255));
    EXPECT_EQ(BlockRowColor({100, 100, 100, INT32_MAX, INT32_MIN, 7}, 20, 3), gdi::RGB(0, 0, 0));
}

TEST(BlockPositions, StayInsideTheBarAndEndAtOnce) {
    std::vector<int> defaults;
    for (int x = 3; x <= 99; x += 8)
        defaults.push_back(x);
    EXPECT_EQ(BlockPositions(50, 200, 20, 6, 2), defaults);
    EXPECT_EQ(defaults.size(), 13u);

    EXPECT_TRUE(BlockPositions(0, 200, 20, 6, 2).empty());
    EXPECT_TRUE(BlockPositions(-40, 200, 20, 6, 2).empty());
    // A full bar's last block starts before the inner right margin, however large the value.
    const std::vector<int> full = BlockPositions(100, 200, 20, 6, 2);
    EXPECT_EQ(full.back(), 195);
    EXPECT_EQ(BlockPositions(1000000, 200, 20, 6, 2), full);
    EXPECT_EQ(BlockPositions(INT32_MAX, 200, 20, 1, 0).size(), 194u);

    // No spacing, a spacing that goes backwards, no block width, too low a bar: no blocks.
    EXPECT_TRUE(BlockPositions(100, 200, 20, 4, -4).empty());
    EXPECT_TRUE(BlockPositions(100, 200, 20, 4, -10).empty());
    EXPECT_TRUE(BlockPositions(100, 200, 20, -3, 10).empty());
    EXPECT_TRUE(BlockPositions(100, 200, 7, 6, 2).empty());
    EXPECT_EQ(BlockPositions(100, 200, 8, 6, 2), full);
}

TEST(BarPresets, NineLooksAndEveryOtherNumberIsTheFirst) {
    EXPECT_EQ(BarPresetFor(3).BlockColor, gdi::RGB(5, 100, 250));
    EXPECT_EQ(BarPresetFor(6).BackColor, gdi::RGB(50, 2, 0));
    EXPECT_EQ(BarPresetFor(6).ForeColor, gdi::RGB(255, 255, 255));
    EXPECT_EQ(BarPresetFor(8).Depth, -125);
    for (const std::int32_t other : {9, -1, 1000})
        EXPECT_EQ(&BarPresetFor(other), &BarPresetFor(0)) << other;
}

class ProBarTest : public testing::Test {
  protected:
    ScriptedHost host;
    NimbiProBar& bar = host.Add<NimbiProBar>("npbBusy");
    const ScriptedHost::Frame& frame() { return *host.LastFrame(bar); }
};

TEST_F(ProBarTest, ANewBarShowsHalfInThirteenBlocks) {
    EXPECT_EQ(bar.Surface().PixelWidth(), 200);
    EXPECT_EQ(bar.Surface().PixelHeight(), 20);
    EXPECT_EQ(bar.lblPBar().Caption(), "50%");
    EXPECT_TRUE(bar.lblPBar().Visible());
    // Centred in the bar.
    const host::Label& label = bar.lblPBar();
    EXPECT_NEAR(label.Left() + label.Width() / 2, 100.0f, 0.5f);
    EXPECT_NEAR(label.Top() + label.Height() / 2, 10.0f, 0.5f);

    // The block image: BlockSize x (height - 1), shaded row by row.
    const test::BoxPixels block(bar.picBlock());
    EXPECT_EQ(block.width(), 6);
    EXPECT_EQ(block.height(), 19);
    EXPECT_EQ(block.color(0, 0), gdi::RGB(65, 235, 68));
    EXPECT_EQ(block.color(5, 10), gdi::RGB(15, 185, 18));
    EXPECT_EQ(block.color(3, 18), gdi::RGB(55, 225, 58));

    bar.SetShowValue(false);
    bar.Refresh();
    const gdi::COLORREF back = 0;  // a new bar is black on black
    std::vector<int> starts;
    for (int x = 3; x <= 99; x += 8)
        starts.push_back(x);
    for (const int y : {4, 10, 16})
        EXPECT_EQ(inkedColumns(frame(), y, back, 1, 199), spans(starts, 6)) << "row " << y;
    // The outline, the highlight over the blocks' top row, and the rows the blocks leave.
    EXPECT_EQ(colorAt(frame(), 100, 0), gdi::RGB(104, 104, 104));
    EXPECT_EQ(colorAt(frame(), 0, 10), gdi::RGB(104, 104, 104));
    EXPECT_EQ(colorAt(frame(), 4, 2), gdi::RGB(190, 190, 190));
    EXPECT_EQ(colorAt(frame(), 196, 3), gdi::RGB(240, 240, 240));
    EXPECT_EQ(colorAt(frame(), 197, 3), back);
    EXPECT_EQ(colorAt(frame(), 5, 17), back);
    EXPECT_EQ(colorAt(frame(), 5, 16), block.color(0, 12));  // the stretched image's last row
}

TEST_F(ProBarTest, OddValuesAndSpacingsFinishAtOnceAndStayInside) {
    bar.SetBarStyle(0);
    bar.SetShowValue(false);
    const gdi::COLORREF white = gdi::RGB(255, 255, 255);
    bar.SetValue(0);
    const std::vector<std::uint32_t> empty = frame().pixels;
    EXPECT_TRUE(inkedColumns(frame(), 10, white, 1, 199).empty());

    bar.SetValue(100);
    const std::vector<std::uint32_t> full = frame().pixels;
    bar.SetValue(1000000);
    EXPECT_EQ(frame().pixels, full);
    EXPECT_EQ(bar.lblPBar().Caption(), "1000000%");
    for (int y = 4; y <= 16; ++y) {
        EXPECT_EQ(colorAt(frame(), 196, y), colorAt(frame(), 195, y)) << y;  // the last block
        EXPECT_EQ(colorAt(frame(), 197, y), white) << y;
        EXPECT_EQ(colorAt(frame(), 198, y), white) << y;
    }

    bar.SetBlockSize(4);
    bar.SetGapSize(-4);  // no spacing
    bar.SetValue(100);
    EXPECT_EQ(frame().pixels, empty);
    bar.SetGapSize(-9);  // backwards
    bar.SetValue(100);
    EXPECT_EQ(frame().pixels, empty);

    // BlockSize 0 becomes 1 at the painting, through its setter.
    bar.SetBlockSize(0);
    bar.SetGapSize(0);
    host.Site(bar).ClearChangedProperties();
    bar.SetValue(50);
    EXPECT_EQ(bar.BlockSize(), 1);
    EXPECT_EQ(host.Site(bar).ChangedProperties(),
              (std::vector<std::string>{"BlockColor", "BlockSize", "Value"}));
    EXPECT_EQ(inkedColumns(frame(), 10, white, 1, 199).size(), 98u);  // x = 3 .. 100
}

TEST_F(ProBarTest, LowBarsShowTheBoxWithoutBlocks) {
    bar.SetBarStyle(0);
    for (const int height : {7, 5, 2, 1}) {
        host.Place(bar, 0, 0, 120, height);
        bar.SetValue(100);
        const ScriptedHost::Frame& f = frame();
        ASSERT_EQ(f.height, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 120; ++x) {
                const gdi::COLORREF c = colorAt(f, x, y);
                const bool known = c == gdi::RGB(255, 255, 255) || c == gdi::RGB(104, 104, 104) ||
                                   c == gdi::RGB(190, 190, 190) || c == gdi::RGB(240, 240, 240);
                // Only the label may add other colours; no block green anywhere.
                EXPECT_FALSE(!known && ((c >> 8) & 255) > 150 && (c & 255) < 80)
                    << height << " px: (" << x << ", " << y << ")";
            }
    }
}

TEST_F(ProBarTest, WhatEachSetterRepaintsAndMarks) {
    auto& site = host.Site(bar);
    const auto trace = [&](auto&& act) {
        site.ClearChangedProperties();
        const int before = bar.PaintCount();
        act();
        return std::make_pair(bar.PaintCount() - before, site.ChangedProperties());
    };
    using Marks = std::vector<std::string>;
    EXPECT_EQ(trace([&] { bar.SetValue(30); }), std::make_pair(2, Marks{"BlockColor", "Value"}));
    // Reading Value repaints with the last painted value and marks BlockColor.
    EXPECT_EQ(trace([&] { EXPECT_EQ(bar.Value(), 30); }), std::make_pair(1, Marks{"BlockColor"}));
    EXPECT_EQ(trace([&] { bar.SetFeather(900); }), std::make_pair(0, Marks{"Feather"}));
    EXPECT_EQ(trace([&] { bar.SetCaption("busy"); }), std::make_pair(1, Marks{"Caption"}));
    EXPECT_EQ(trace([&] { bar.SetBarStyle(2); }),
              std::make_pair(3, Marks{"BackColor", "ForeColor", "BlockColor", "BarStyle"}));
    EXPECT_EQ(bar.Depth(), 200);
    EXPECT_EQ(bar.BackColor(), 0xFFFFFF);
    EXPECT_EQ(trace([&] { bar.SetShowValue(false); }), std::make_pair(0, Marks{"ShowValue"}));
    EXPECT_FALSE(bar.lblPBar().Visible());

    // Feather alone shows at the next build: the block image changes only then.
    bar.SetBarStyle(0);
    const test::BoxPixels before(bar.picBlock());
    bar.SetFeather(400);
    EXPECT_EQ(test::BoxPixels(bar.picBlock()).color(0, 0), before.color(0, 0));
    bar.SetBlockColor(bar.BlockColor());
    EXPECT_NE(test::BoxPixels(bar.picBlock()).color(0, 0), before.color(0, 0));

    // The font reaches the label through the setter.
    bar.SetFont(host::StdFont{"Arial", 12});
    EXPECT_EQ(bar.lblPBar().Font().Name, "Arial");
}

TEST_F(ProBarTest, ResizeIsHeardBeforeTheBarIsLaidOutAgain) {
    int widthSeen = 0;
    bar.Events().Subscribe("Resize",
                           [&](const host::EventArgs&) { widthSeen = host.LastFrame(bar)->width; });
    host.Place(bar, 0, 0, 213, 19);
    EXPECT_EQ(widthSeen, 200);
    EXPECT_EQ(frame().width, 213);
    EXPECT_EQ(host.EventNames(&bar).back(), "Resize");
}

TEST(ProBarStore, TheBusyBarReadsItsValuesWithoutItsLook) {
    host::PropertyBag bag;
    bag.WriteLong("Value", 0, 50);
    bag.WriteLong("BlockColor", 0xD2894D, 2871848);
    bag.WriteLong("Feather", 500, 100);
    bag.WriteLong("Depth", 2, 25);
    bag.WriteBoolean("ShowValue", false, true);
    bag.WriteLong("ForeColor", 0, 0x46555B);
    bag.WriteLong("BarStyle", 3, 0);
    bag.WriteLong("BackColor", 0xFEFEFE, std::int32_t(0x80000005u));
    bag.WriteLong("MidPoint", 25, 20);
    bag.WriteFont("Font", host::StdFont{"Arial", 9.75f}, host::StdFont{});

    ScriptedHost host;
    NimbiProBar& bar = host.Load<NimbiProBar>("npbBusy", std::nullopt, bag);
    host.Place(bar, 0, 0, 213, 19);
    EXPECT_EQ(bar.BarStyle(), 3);
    EXPECT_EQ(bar.BlockColor(), 0xD2894D);  // not the look's RGB(5,100,250)
    EXPECT_EQ(bar.Feather(), 500);
    EXPECT_EQ(bar.MidPoint(), 25);
    EXPECT_EQ(bar.BackColor(), 0xFEFEFE);
    EXPECT_FALSE(bar.ShowValue());
    EXPECT_EQ(bar.Font().Name, "Arial");
    EXPECT_EQ(bar.lblPBar().Font().Name, host::StdFont{}.Name);  // the label keeps its own
    EXPECT_EQ(test::BoxPixels(bar.picBlock()).color(0, 0),
              BlockRowColor({77, 137, 210, 2, 500, 25}, 19, 0));

    host::PropertyBag out;
    host.Site(bar).Save(out);
    EXPECT_EQ(out.size(), bag.size());
    EXPECT_EQ(out.ReadLong("BlockColor", 0), 0xD2894D);
    EXPECT_FALSE(out.Contains("GapSize"));

    // A new instance keeps its black label colour, which differs from the store's default.
    ScriptedHost fresh;
    NimbiProBar& blank = fresh.Add<NimbiProBar>("npb");
    host::PropertyBag newBag;
    fresh.Site(blank).Save(newBag);
    EXPECT_EQ(newBag.ReadLong("ForeColor", -1), 0);
    EXPECT_EQ(newBag.ReadLong("BackColor", -1), 0);
    EXPECT_FALSE(newBag.Contains("Value"));
}

TEST(ProBarLooks, PresetsZeroToEightAt213By19) {
    ScriptedHost host;
    NimbiProBar& bar = host.Add<NimbiProBar>("npb");
    host.Place(bar, 0, 0, 213, 19);
    constexpr int kGap = 3;
    std::vector<std::uint32_t> rows;
    for (int style = 0; style <= 8; ++style) {
        bar.SetBarStyle(style);
        bar.SetValue(20 + 10 * style);
        const ScriptedHost::Frame& f = *host.LastFrame(bar);
        ASSERT_EQ(f.width, 213);
        ASSERT_EQ(f.height, 19);
        rows.insert(rows.end(), f.pixels.begin(), f.pixels.end());
        if (style < 8) rows.insert(rows.end(), std::size_t(213) * kGap, 0x808080u);
    }
    EXPECT_GOLDEN("progress_bar_presets", test::OpaqueRgba(213, 9 * 19 + 8 * kGap, rows));
}

}  // namespace
}  // namespace zx::controls
