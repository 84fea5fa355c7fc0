// Where the paint puts its text and layers on the headless host: the body text below the
// caption (or at the top without one), the shadows, the etched caption line's pen, and the
// see-through copy of the container under the frame.
#include <gtest/gtest.h>

#include <optional>

#include "controls/frame/frame_paint_support.h"
#include "platform/gdi/gdi.h"
#include "platform/host/form_window.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;

constexpr gdi::COLORREF kWhite = gdi::RGB(255, 255, 255);

// The first row, from the top, holding a pixel of `colour` between x 0 and `right`.
std::optional<int> firstRowOf(const NimbiFrame& frame, gdi::COLORREF colour, int right) {
    const zx::test::BoxPixels pixels(frame.Surface());
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < right; ++x)
            if (pixels.color(x, y) == colour) return y;
    return std::nullopt;
}

// A white frame with black body text and no border.
NimbiFrame& TextFrame(ScriptedHost& host) {
    auto& frame = host.Add<NimbiFrame>("nfText");
    host.Place(frame, 0, 0, 120, 80);
    frame.SetBackColor(kWhite);
    frame.SetBorderShow(false);
    frame.SetBodyTextShadow(false);
    frame.SetBodyTextColor(0);
    frame.SetBodyText("HHHH");
    return frame;
}

TEST(FrameText, WithoutACaptionTheBodyTextStartsAtTheTopWhateverTheBorder) {
    ScriptedHost host;
    auto& frame = TextFrame(host);
    frame.SetCaptionShow(false);
    const auto top = firstRowOf(frame, 0, 120);
    ASSERT_TRUE(top);
    frame.SetBorderSize(20);
    EXPECT_EQ(firstRowOf(frame, 0, 120), top);

    // With the caption the body text moves down by the caption's height and the border.
    frame.SetBorderSize(1);
    frame.SetCaptionColor(kWhite);
    frame.SetCaptionShow(true);
    const auto below = firstRowOf(frame, 0, 120);
    ASSERT_TRUE(below);
    EXPECT_GT(*below, *top + 10);
}

TEST(FrameText, TheBodyTextShadowLiesOneDownAndRightOfTheText) {
    ScriptedHost host;
    auto& frame = TextFrame(host);
    frame.SetCaptionShow(false);
    frame.SetBodyTextShadowColor(gdi::RGB(255, 0, 0));
    const auto text = firstRowOf(frame, 0, 120);
    frame.SetBodyTextShadow(true);
    // The text stays where it was; the shadow shows a row lower, under and beside it.
    EXPECT_EQ(firstRowOf(frame, 0, 120), text);
    ASSERT_TRUE(text);
    EXPECT_EQ(firstRowOf(frame, gdi::RGB(255, 0, 0), 120), *text + 1);
}

TEST(FrameText, EtchedCaptionLineTakesThePenTheLastBorderLeft) {
    ScriptedHost host;
    auto& frame = TextFrame(host);
    frame.SetBodyText("");
    frame.SetCaption("");
    frame.SetCaptionStyle(1);
    frame.SetBackColor(gdi::RGB(0, 128, 0));
    // The dark line and the light line below it: rows of the column that are not background.
    const auto lineRows = [&] {
        const zx::test::BoxPixels pixels(frame.Surface());
        int rows = 0;
        for (int y = 0; y < pixels.height(); ++y)
            rows += pixels.color(60, y) != gdi::RGB(0, 128, 0);
        return rows;
    };
    EXPECT_EQ(lineRows(), 2);
    // After a paint whose border left a 2-pixel pen, the lines are drawn 2 pixels wide and
    // overlap by one row.
    frame.SetBorderStyle(1);
    frame.SetBorderShow(true);
    frame.SetBorderShow(false);
    EXPECT_EQ(lineRows(), 3);
    EXPECT_EQ(frame.Surface().DrawWidth(), 2);
}

TEST(FrameText, SeeThroughShowsTheContainerUnderTheFrame) {
    for (const float units : {1.0f, 15.0f}) {
        SCOPED_TRACE(units);
        ScriptedHost::Options options;
        options.unitsPerPixel = units;
        ScriptedHost host(options);
        // The form: white, with a red square at (40, 30)-(60, 50).
        host.Form().Surface().SetBackColor(kWhite);
        host.Form().Surface().Cls();
        host.Form().Surface().Line(40, 30, 59, 49, gdi::RGB(255, 0, 0), host::LineForm::FilledBox);
        auto& frame = host.Add<NimbiFrame>("nfGlass");
        host.Place(frame, 30, 20, 60, 40);
        frame.SetCaptionShow(false);
        frame.SetBorderShow(false);
        frame.SetBackColor(0);
        frame.SetAlphaValue(255);
        frame.SetAlpha(true);
        const zx::test::BoxPixels pixels(frame.Surface());
        EXPECT_EQ(pixels.color(10, 10), gdi::RGB(255, 0, 0));
        EXPECT_EQ(pixels.color(29, 29), gdi::RGB(255, 0, 0));
        EXPECT_EQ(pixels.color(9, 9), kWhite);
        EXPECT_EQ(pixels.color(30, 30), kWhite);
        // At 100 the frame's black shows through at 155 / 255.
        frame.SetAlphaValue(100);
        EXPECT_EQ(zx::test::BoxPixels(frame.Surface()).color(5, 5), gdi::RGB(100, 100, 100));
    }
}

}  // namespace
}  // namespace zx::controls
