// The skin sheets a frame carries: their sizes, and a look at what the painters cut from them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/controls_test_support.h"
#include "controls/frame/skin_sheets.h"
#include "platform/gdi/color.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;

int channelSpread(std::int32_t pa, std::int32_t pb) {
    const auto a = gdi::COLORREF(pa), b = gdi::COLORREF(pb);
    return std::abs(int(gdi::GetRValue(a)) - int(gdi::GetRValue(b))) +
           std::abs(int(gdi::GetGValue(a)) - int(gdi::GetGValue(b))) +
           std::abs(int(gdi::GetBValue(a)) - int(gdi::GetBValue(b)));
}

TEST(SkinSheets, EveryFrameCarriesBothSheetsAtTheirSizes) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    EXPECT_EQ(frame.picTexture().ScaleWidth(), kTextureTileWidth);
    EXPECT_EQ(frame.picTexture().ScaleHeight(), kTextureTileHeight * kTextureTileCount);
    EXPECT_EQ(frame.picBars().ScaleWidth(), kBarSheetWidth);
    EXPECT_EQ(frame.picBars().ScaleHeight(), kBarHeight * kBarCount);
}

TEST(SkinSheets, EachBarsMiddleIsTheSameInEveryColumnAndBarTwoIsAPaleNeutralGrey) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    const host::PictureBox& bars = frame.picBars();
    for (int n = 0; n < kBarCount; ++n)
        for (int y = 41 * n + 2; y < 41 * n + 39; ++y)
            // The middle is stretched sideways: columns may differ only by the codec's noise.
            EXPECT_LE(channelSpread(bars.Point(12, y), bars.Point(107, y)), 12) << n << " " << y;
    for (int y = 82; y < 123; ++y) {
        const auto c = gdi::COLORREF(bars.Point(60, y));
        EXPECT_GE(gdi::GetRValue(c), 200) << y;
        EXPECT_LE(std::abs(int(gdi::GetRValue(c)) - int(gdi::GetBValue(c))), 6) << y;
    }
}

}  // namespace
}  // namespace zx::controls
