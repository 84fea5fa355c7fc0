// The window-opacity helper on the recorded host: the opacity each call sets, the pauses of
// each fade, the effect percentage, AlphaValue, failing steps, a window that closes during a
// fade, and the shadow cast into the window's own margin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/golden.h"
#include "common/picture_box_pixels.h"
#include "controls/window_fades/alpha_style.h"
#include "controls/window_fades/fade_math.h"
#include "platform/host/form_window.h"
#include "platform/host/scripted_host.h"
#include "platform/host/timer.h"
#include "platform/host/windows.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;
using Levels = std::vector<int>;
using Pauses = std::vector<kernel::DWORD>;

// Levels from `from` to `to` by `step`, as a counted run takes them.
Levels run(int from, int to, int step) {
    // Each value from `from` is kept while it has not passed `to`, so `to` is included only when
    // the step lands on it: run(0, 250, 10) gives 26 levels 0 to 250, and run(255, 5, -10) gives
    // 26 levels 255 down to 5.
    Levels levels;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step)
        levels.push_back(v);
    return levels;
}

// The left vector is taken by value, so the right one is appended to a copy and that copy is
// returned; this lets expected runs be chained as run(...) + run(...) + Levels{255}.
template <typename T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Members are built in declaration order, so `host` exists before `alpha` is added to it and
// before `form` reads the host form's handle.
class AlphaStyleTest : public testing::Test {
  protected:
    ScriptedHost host;
    AlphaStyle& alpha = host.Add<AlphaStyle>("AlphaStyle1");
    platform::HWND form = host.Form().hWnd();

    // The opacities the form was given, in order.
    Levels opacities() const {
        // The host records settings for every window, so only those made on the test form are
        // kept, in the order they happened.
        Levels levels;
        for (const auto& s : host.Opacities())
            if (s.window == form) levels.push_back(s.alpha);
        return levels;
    }
    // Opacities can be cleared, but sleeps are only counted. Remembering how many sleeps came
    // before lets pauses() return just those made after this call.
    void clear() {
        host.ClearOpacities();
        sleepsBefore = host.Sleeps().size();
    }
    Pauses pauses() const {
        // The recorded sleeps are sliced from the remembered count to the end. Without a clear()
        // first, every sleep since the fixture started is returned.
        return Pauses(host.Sleeps().begin() + std::ptrdiff_t(sleepsBefore), host.Sleeps().end());
    }
    std::size_t sleepsBefore = 0;
};

// 50 percent of 255 is 127.5 and 30 percent is 76.5. The expected 128 and 76 show how half values
// are rounded.
TEST(FadeMath, PercentagesClampingAndTheShadowBlend) {
    EXPECT_EQ(PercentToOpacity(50), 128);  // 127.5, halves to even
    EXPECT_EQ(PercentToOpacity(30), 76);   // 76.5
    EXPECT_EQ(PercentToOpacity(100), 255);
    EXPECT_EQ(ClampByte(300), 255);
    EXPECT_EQ(ClampByte(-0.5), 0);
    EXPECT_EQ(ClampByte(std::nan("")), 0);
    EXPECT_EQ(ClampByte(17.25), 17.25);
    // The third argument weights the first colour by alpha / 255 and the second by the rest. For
    // red, 255 * 55/255 + 120 * 200/255 = 55 + 94.1, which gives 149. For blue, 55 + 100 * 200/255
    // = 55 + 78.4, which gives 133.
    EXPECT_EQ(BlendColor(gdi::RGB(255, 255, 255), gdi::RGB(120, 120, 100), 55),
              gdi::RGB(149, 149, 133));
    // An alpha of 255 yields the first colour unchanged, and an alpha of 0 yields the second.
    EXPECT_EQ(BlendColor(gdi::RGB(10, 20, 30), gdi::RGB(120, 120, 100), 255), gdi::RGB(10, 20, 30));
    EXPECT_EQ(BlendColor(gdi::RGB(10, 20, 30), gdi::RGB(120, 120, 100), 0),
              gdi::RGB(120, 120, 100));
    // Missing, 0 and negative percentages count as 50; above 100 as 100.
    EXPECT_EQ(EffectPercentage(0, false), 50);
    EXPECT_EQ(EffectPercentage(0, true), 50);
    EXPECT_EQ(EffectPercentage(-7, true), 50);
    // Only values above 100 are capped. 33 passes through unchanged.
    EXPECT_EQ(EffectPercentage(250, true), 100);
    EXPECT_EQ(EffectPercentage(33, true), 33);
}

// With style 0, the level step shrinks as the percentage grows: 10 at 50 percent and 5 at 100
// percent.
TEST_F(AlphaStyleTest, FadeInStepsByTheEffectPercentage) {
    alpha.AlphaLoadStyle(form, 0, 50);
    // 26 stepped levels, then a final 255 that sets the window opaque.
    EXPECT_EQ(opacities(), run(0, 250, 10) + Levels{255});
    // One 3 ms pause follows each stepped level, but none follows the closing 255, so there are 26
    // pauses for 27 settings.
    EXPECT_EQ(pauses(), Pauses(26, 3));

    clear();
    alpha.AlphaLoadStyle(host.Form(), 0, 100);  // the form itself as the window
    // Stepping by 5 lands exactly on 255, so 52 stepped levels are followed by a second 255, and
    // there are 52 pauses.
    EXPECT_EQ(opacities(), run(0, 255, 5) + Levels{255});
    EXPECT_EQ(pauses(), Pauses(52, 3));
    EXPECT_EQ(host::WindowOpacity(form), 255);
    // After the fade the form carries the layered extended style, which per-window opacity needs.
    EXPECT_TRUE(host::GetWindowLong(form, host::GWL_EXSTYLE) & host::WS_EX_LAYERED);
}

TEST_F(AlphaStyleTest, PercentagesOutsideTheRangeActAsTheirNeighbours) {
    alpha.AlphaLoadStyle(form, 0, 50);
    const Levels half = opacities();
    // A missing value, zero and two negative values must all give exactly the 50 percent levels
    // recorded above.
    for (const std::optional<std::int32_t> p : {std::optional<std::int32_t>{}, {0}, {-1}, {-400}}) {
        clear();
        alpha.AlphaLoadStyle(form, 0, p);
        // 999 marks the missing case in a failure message, since that case has no number to print.
        EXPECT_EQ(opacities(), half) << (p ? *p : 999);
    }
    alpha.AlphaLoadStyle(form, 0, 100);
    clear();
    alpha.AlphaLoadStyle(form, 0, 100);
    const Levels full = opacities();
    clear();
    // 250 is capped to 100, so its levels must match those of the 100 run just recorded.
    alpha.AlphaLoadStyle(form, 0, 250);
    EXPECT_EQ(opacities(), full);
}

TEST_F(AlphaStyleTest, TheSplashFadeInOutIn) {
    alpha.AlphaLoadStyle(form, 3);
    // Style 3 rises by 15 (18 levels, 0 to 255), falls by 25 (11 levels, 255 to 5) and rises by 10
    // (26 levels, 0 to 250), then ends with 255.
    const Levels expected = run(0, 255, 15) + run(255, 0, -25) + run(0, 255, 10) + Levels{255};
    EXPECT_EQ(opacities(), expected);
    // 18 + 11 + 26 + 1 = 56 settings. Every setting but the closing one is followed by a pause,
    // which gives the 55 pauses below.
    EXPECT_EQ(opacities().size(), 56u);
    EXPECT_EQ(pauses(), Pauses(55, 3));
    // A fade on a live window reports nothing to the user.
    EXPECT_TRUE(host.MessageBoxes().requests().empty());
}

TEST_F(AlphaStyleTest, EveryStyleEndsOpaqueAndOthersDoNothing) {
    alpha.AlphaLoadStyle(form, 1);
    // Style 1 fades out from 255 in steps of 10 down to 5, then snaps back to opaque.
    EXPECT_EQ(opacities(), run(255, 5, -10) + Levels{255});

    clear();
    alpha.AlphaLoadStyle(form, 4, 50);  // steps 200 \ 50 = 4 and 100 \ 50 = 2
    // Step 4 over 0..100 gives 26 levels and over 50..155 gives 27 (50 to 154). Step 2 over
    // 100..255 gives 78 (100 to 254).
    EXPECT_EQ(opacities(), run(0, 100, 4) + run(50, 155, 4) + run(100, 255, 2) + Levels{255});
    // Each part has its own pause length: 3 ms for the first and last parts and 4 ms for the
    // middle one, with one pause per level.
    EXPECT_EQ(pauses(), Pauses(26, 3) + Pauses(27, 4) + Pauses(78, 3));

    clear();
    alpha.AlphaLoadStyle(form, 2, 50);  // 101 noisy levels from 0 to 1000
    const Levels noisy = opacities();
    ASSERT_EQ(noisy.size(), 102u);
    // The nominal level i * 10 bounds each noisy level between level - 255 (at least 0) and level
    // (at most 255). From 510 up, both bounds are 255, so the level must be exactly 255.
    for (std::size_t i = 0; i < 101; ++i) {
        const int level = int(i) * 10;
        EXPECT_LE(noisy[i], std::min(level, 255)) << level;
        EXPECT_GE(noisy[i], std::clamp(level - 255, 0, 255)) << level;
        if (level >= 510) {
            EXPECT_EQ(noisy[i], 255) << level;
        }
    }
    // All 101 noisy levels are followed by a 5 ms pause.
    EXPECT_EQ(pauses(), Pauses(101, 5));

    clear();
    alpha.AlphaLoadStyle(form, 5, 50);
    const Levels flicker = opacities();
    const Levels fadeIn = run(0, 250, 10), rise = run(128, 255, 1);
    // 26 fade-in levels, 20 flicker levels, 128 rising levels (128 to 255) and the closing 255.
    ASSERT_EQ(flicker.size(), fadeIn.size() + 20 + rise.size() + 1);
    EXPECT_EQ(Levels(flicker.begin(), flicker.begin() + 26), fadeIn);
    for (std::size_t i = 26; i < 46; ++i) {
        EXPECT_GE(flicker[i], 50);
        EXPECT_LE(flicker[i], 178);  // 50 + 127.5
    }
    EXPECT_EQ(Levels(flicker.begin() + 46, flicker.end()), rise + Levels{255});
    // The 200 pauses of 3 ms come between the fade-in and the flicker, and no opacity is set
    // during them.
    EXPECT_EQ(pauses(), Pauses(26, 5) + Pauses(200, 3) + Pauses(20, 5) + Pauses(128, 3));

    // 40 percent of 255 gives 102. That value must survive the styles below untouched.
    alpha.SetAlpha(form, 40);
    clear();
    // Styles 7, 6 and -1 set no opacity and make no pause.
    for (const std::int32_t style : {7, 6, -1}) {
        alpha.AlphaLoadStyle(form, style);
        EXPECT_TRUE(opacities().empty()) << style;
        EXPECT_TRUE(pauses().empty()) << style;
    }
    EXPECT_EQ(host::WindowOpacity(form), 102);
}

// The fade's pauses advance the host's clock and run its timers. Style 3 makes 55 pauses of 3 ms,
// or 165 ms, so a 15 ms timer fires 165 / 15 = 11 times.
TEST_F(AlphaStyleTest, PausesLetTimersRun) {
    int ticks = 0;
    host::Timer timer(15, true, [&] { ++ticks; });
    const kernel::DWORD start = host.Now();
    alpha.AlphaLoadStyle(form, 3);
    EXPECT_EQ(host.Now() - start, 165u);
    EXPECT_EQ(ticks, 11);
}

TEST_F(AlphaStyleTest, SetAlphaAndAlphaValue) {
    auto& site = host.Site(alpha);
    // Property-change notices are cleared first, so only the ones caused below are counted.
    site.ClearChangedProperties();
    alpha.SetAlpha(form, 50);
    alpha.SetAlpha(form);  // AlphaValue 200 taken as a percentage: opaque
    alpha.SetAlpha(form, 0);
    alpha.SetAlpha(form, 130);
    alpha.SetAlpha(form, -20);
    alpha.SetAlphaValue(30);
    alpha.SetAlpha(form);
    // In call order: 50 gives 128, AlphaValue 200 capped to 100 percent gives 255, 0 gives 255,
    // 130 gives 255, -20 gives 0, and AlphaValue 30 gives 76.
    EXPECT_EQ(opacities(), (Levels{128, 255, 255, 255, 0, 76}));
    // Setting an opacity directly never pauses.
    EXPECT_TRUE(pauses().empty());

    // AlphaValue is held within 0..255: 300 reads back as 255 and -1 as 0.
    alpha.SetAlphaValue(300);
    EXPECT_EQ(alpha.AlphaValue(), 255);
    alpha.SetAlphaValue(-1);
    EXPECT_EQ(alpha.AlphaValue(), 0);
    alpha.SetEnabled(true);
    // Each of the three SetAlphaValue calls reports an AlphaValue change, even the ones that were
    // capped, and SetEnabled reports Enabled.
    EXPECT_EQ(site.ChangedProperties(),
              (std::vector<std::string>{"AlphaValue", "AlphaValue", "AlphaValue", "Enabled"}));

    // AlphaValue 0 and no percentage: the window goes fully transparent.
    alpha.SetAlpha(form);
    EXPECT_EQ(host::WindowOpacity(form), 0);
}

// A handle that names no window makes the opacity call fail. Each failure shows one box whose text
// names the helper as its source.
TEST_F(AlphaStyleTest, AFailingStepShowsOneBoxAndTheFadeGoesOn) {
    const platform::HWND never = 0x7FFF0001;
    alpha.SetAlpha(never, 50);
    ASSERT_EQ(host.MessageBoxes().requests().size(), 1u);
    const kernel::MessageBoxRequest box = host.MessageBoxes().requests()[0];
    EXPECT_EQ(box.text, "Invalid window handle. Source : AlphaStyle");
    EXPECT_EQ(box.type, kernel::MB_OK);

    alpha.AlphaLoadStyle(never, 0, 100);
    // The 100 percent fade sets 53 levels, and each fails with its own box, one more than the box
    // already shown. The fade still makes all 52 pauses.
    EXPECT_EQ(host.MessageBoxes().requests().size(), 1u + 53u);
    EXPECT_EQ(pauses(), Pauses(52, 3));
}

TEST_F(AlphaStyleTest, AWindowClosedMidFadeIsLeftAlone) {
    // A separate window is used here so the timer can destroy it without touching the host form.
    auto splash = std::make_unique<host::FormWindow>(gdi::RECT{10, 10, 110, 60}, 1.0f);
    const platform::HWND window = splash->hWnd();
    // A handler that closes the window while the fade pauses, about a third of the way in.
    host::Timer closer(50, true, [&] { splash.reset(); });
    alpha.AlphaLoadStyle(*splash, 3);

    // The handler released the window, and its handle no longer names a window.
    EXPECT_EQ(splash, nullptr);
    EXPECT_FALSE(host::IsWindow(window));
    std::size_t settings = 0;
    for (const auto& s : host.Opacities()) {
        EXPECT_EQ(s.window, window);
        // No setting was made after the window closed, since none comes later than 50 ms after the
        // first.
        EXPECT_LE(s.time - host.Opacities()[0].time, 50u);
        ++settings;
    }
    // 17 rising levels and 17 pauses of 3 ms make 51 ms, so the 50 ms timer fires in the 17th
    // pause and the fade stops before the next setting.
    EXPECT_EQ(settings, 17u);  // 0, 15, ... 240: the window went during the pause after 240
    EXPECT_EQ(pauses().size(), 17u);
    // The fade stops quietly on a closed window instead of showing the invalid-handle box for each
    // remaining step.
    EXPECT_TRUE(host.MessageBoxes().requests().empty());

    // A style that does nothing does not touch the closed handle either.
    alpha.AlphaLoadStyle(window, 7);
    EXPECT_TRUE(host.MessageBoxes().requests().empty());
}

TEST_F(AlphaStyleTest, InvisibleAtRunTimeAndKeepsItsSize) {
    // The helper's own site window is not shown at run time.
    EXPECT_FALSE(host::IsWindowVisible(host.Site(alpha).hWnd()));
    host.Place(alpha, 5, 5, 200, 100);
    // Placing it at 200 by 100 does not resize its surface, which stays 50 by 38.
    EXPECT_EQ(alpha.Surface().PixelWidth(), 50);
    EXPECT_EQ(alpha.Surface().PixelHeight(), 38);
}

TEST(AlphaStyleStore, OnlyWhatDiffersIsWritten) {
    ScriptedHost host;
    AlphaStyle& fresh = host.Add<AlphaStyle>("a");
    host::PropertyBag bag;
    // A fresh control holds only default values, so saving writes no entries.
    host.Site(fresh).Save(bag);
    EXPECT_TRUE(bag.empty());

    fresh.SetEnabled(true);
    fresh.SetAlphaValue(90);
    host.Site(fresh).Save(bag);
    // Loading from the bag restores both values that differ from the defaults.
    AlphaStyle& loaded = host.Load<AlphaStyle>("b", std::nullopt, bag);
    EXPECT_TRUE(loaded.Enabled());
    EXPECT_EQ(loaded.AlphaValue(), 90);

    host::PropertyBag wild;
    // 999 is stored under AlphaValue with 200 as the default. On load it is capped to 255.
    wild.WriteLong("AlphaValue", 999, 200);
    EXPECT_EQ(host.Load<AlphaStyle>("c", std::nullopt, wild).AlphaValue(), 255);
}

TEST(AlphaStyleShadow, CastIntoTheWindowsOwnMargin) {
    ScriptedHost::Options options;
    // The form is 80 by 60, so its columns run from 0 to 79 and its rows from 0 to 59.
    options.formBounds = {100, 100, 180, 160};  // 80 x 60
    ScriptedHost host(options);
    host.Form().Surface().SetBackColor(0xFFFFFF);
    AlphaStyle& alpha = host.Add<AlphaStyle>("AlphaStyle1");
    // With a starting alpha of 0, band k is blended at 55 * k: 55 for k = 1 at column 76 (row 56)
    // and 220 for k = 4 at column 79. This places the bands in the last four columns and rows.
    alpha.SetShadow(0);

    const test::BoxPixels pixels(host.Form().Surface());
    const gdi::COLORREF white = gdi::RGB(255, 255, 255);
    // The inner band (k = 1) is the darkest, the outer one the lightest.
    EXPECT_EQ(pixels.color(76, 30), BlendColor(white, gdi::RGB(120, 120, 100), 55));
    EXPECT_EQ(pixels.color(79, 30), BlendColor(white, gdi::RGB(120, 120, 100), 220));
    EXPECT_EQ(pixels.color(30, 56), BlendColor(white, gdi::RGB(120, 120, 100), 55));
    EXPECT_EQ(pixels.color(75, 55), white);  // the body
    // Band k starts k - 1 pixels down (right) or right (bottom); the screen shows through
    // the corners no band covers.
    const platform::HWND form = host.Form().hWnd();
    EXPECT_TRUE(host::WindowShapeContains(form, {75, 55}));
    EXPECT_TRUE(host::WindowShapeContains(form, {76, 0}));
    EXPECT_FALSE(host::WindowShapeContains(form, {79, 2}));
    // The outermost right band (k = 4) starts 3 rows down, so row 2 of column 79 lies outside the
    // window's shape and row 3 lies inside it.
    EXPECT_TRUE(host::WindowShapeContains(form, {79, 3}));
    EXPECT_TRUE(host::WindowShapeContains(form, {79, 59}));
    EXPECT_FALSE(host::WindowShapeContains(form, {2, 59}));
    // In the same way, the outermost bottom band starts at column 3 of row 59.
    EXPECT_TRUE(host::WindowShapeContains(form, {3, 59}));
    EXPECT_EQ(pixels.color(2, 59), white);  // untouched, outside the shape
    // No corner pixel is blended twice: each bottom band stops before its right band's column.
    const gdi::COLORREF shadow = gdi::RGB(120, 120, 100);
    EXPECT_EQ(pixels.color(76, 56), BlendColor(white, shadow, 55));
    EXPECT_EQ(pixels.color(76, 57), BlendColor(white, shadow, 110));
    // Both pixels of row 57 get the k = 2 weight of 110, so the bottom band and the right band
    // never overlap there.
    EXPECT_EQ(pixels.color(77, 57), BlendColor(white, shadow, 110));

    // The picture: the window's drawing where its shape holds, the screen (grey) elsewhere.
    test::RgbaImage seen = pixels.rgba();
    // Every pixel outside the window's shape is painted mid grey in its colour channels, so the
    // golden picture shows what the screen would show there.
    for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width; ++x)
            if (!host::WindowShapeContains(form, {x, y})) {
                std::uint8_t* p = seen.at(x, y);
                p[0] = p[1] = p[2] = 64;
            }
    EXPECT_GOLDEN("alpha_style_shadow", seen);

    // Brighter with a higher starting alpha; 255 and more leave the margin as it was.
    host.Form().Surface().Cls();
    alpha.SetShadow(300);
    EXPECT_EQ(test::BoxPixels(host.Form().Surface()).color(76, 30), white);
}

}  // namespace
}  // namespace zx::controls
