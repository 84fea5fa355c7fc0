// The setters' limits: real members rounded (halves to even) and clamped, 16-bit members
// clamped, ShadowSize stored as given, and the colours translated where the member says so.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "button/button_test_support.h"
#include "platform/gdi/color.h"
#include "platform/host/rounding.h"

namespace zx::button {
namespace {

using host::ScriptedHost;

// The inputs are one below range, a fraction under a half, two halves, and one above range. Under
// halves-to-even, 2.5 becomes 2 and 3.5 becomes 4; each member's expected array lines up with
// these by index.
constexpr std::array<double, 5> kInputs = {-5, 0.4, 2.5, 3.5, 2000};

// One real-valued member under test: its setter and getter, bound through ButtonEngine, and what
// each of kInputs should read back as.
struct RealMember {
    const char* name;
    std::function<void(ButtonEngine&, double)> set;
    std::function<float(const ButtonEngine&)> get;
    std::array<float, 5> expected;  // for kInputs
};

// Builds a RealMember from a bare member name by pasting Set in front of it for the setter and
// using the name itself for the getter; the remaining arguments become the five expected values.
#define REAL(member, ...)                                                                         \
    RealMember {                                                                                  \
#member,                                                                                  \
            [](ButtonEngine & b,                                                                  \
               double v) { b.Set##member(v); }, [](const ButtonEngine& b) { return b.member(); }, \
        {                                                                                         \
            __VA_ARGS__                                                                           \
        }                                                                                         \
    }

TEST(RangedSetters, RealMembersAreRoundedHalfToEvenThenClamped) {
    // In each row the first value is the lower bound (1 for ArrowSize and BorderSize, 0 for the
    // rest) and the last is the upper bound. For example, FadeDelay set to 2000 reads back 100,
    // and AlphaValue set to 2000 reads back 255.
    const RealMember members[] = {
        REAL(FadeDelay, 0, 0, 2, 4, 100),    REAL(ButtonIconSize, 0, 0, 2, 4, 1000),
        REAL(AlphaValue, 0, 0, 2, 4, 255),   REAL(RoundWidth, 0, 0, 2, 4, 1000),
        REAL(RoundHeight, 0, 0, 2, 4, 1000), REAL(ArrowSize, 1, 1, 2, 4, 1000),
        REAL(TextureAlpha, 0, 0, 2, 4, 255), REAL(BorderSize, 1, 1, 2, 4, 1000),
    };
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    auto& push = host.Add<NimbiClick>("cmd");
    // Both button kinds go through the same table by way of their shared ButtonEngine base.
    for (ButtonEngine* button :
         {static_cast<ButtonEngine*>(&web), static_cast<ButtonEngine*>(&push)})
        for (const RealMember& m : members) {
            for (std::size_t i = 0; i < kInputs.size(); ++i) {
                m.set(*button, kInputs[i]);
                EXPECT_EQ(m.get(*button), m.expected[i]) << m.name << " set to " << kInputs[i];
            }
            // Beyond every whole number: the nearer end; not a number: 0, then the range.
            m.set(*button, std::numeric_limits<double>::infinity());
            EXPECT_EQ(m.get(*button), m.expected[4]) << m.name;
            m.set(*button, -1e300);
            EXPECT_EQ(m.get(*button), m.expected[0]) << m.name;
            // NaN reads back as expected[1], the value for 0.4: that is 1 for ArrowSize and
            // BorderSize and 0 for the others.
            m.set(*button, std::nan(""));
            EXPECT_EQ(m.get(*button), m.expected[1]) << m.name;
        }
}

// The tint setters take an int16_t, so the only check is the clamp to plus or minus 100; the
// fractional inputs are rounded here before the call.
TEST(RangedSetters, SixteenBitMembersAreClampedToPlusMinusOneHundred) {
    struct Int16Member {
        const char* name;
        std::function<void(ButtonEngine&, std::int16_t)> set;
        std::function<std::int16_t(const ButtonEngine&)> get;
    };
    const Int16Member members[] = {
        {"TintBright", &ButtonEngine::SetTintBright, &ButtonEngine::TintBright},
        {"TintHue", &ButtonEngine::SetTintHue, &ButtonEngine::TintHue},
        {"TintSaturation", &ButtonEngine::SetTintSaturation, &ButtonEngine::TintSaturation},
    };
    // A fractional argument reaches a 16-bit parameter rounded, halves to even.
    const std::array<std::int16_t, 5> expected = {-5, 0, 2, 4, 100};
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    for (const Int16Member& m : members) {
        for (std::size_t i = 0; i < kInputs.size(); ++i) {
            // RoundHalfEven turns 0.4 into 0, 2.5 into 2 and 3.5 into 4; -5 and 2000 pass through
            // unchanged, and 2000 is then clamped by the setter to 100.
            m.set(web, std::int16_t(host::RoundHalfEven(kInputs[i])));
            EXPECT_EQ(m.get(web), expected[i]) << m.name << " set to " << kInputs[i];
        }
        m.set(web, 150);
        EXPECT_EQ(m.get(web), 100) << m.name;
        m.set(web, -150);
        EXPECT_EQ(m.get(web), -100) << m.name;
    }
}

// These setters apply no range: negative, fractional or odd values come back exactly as they were
// set.
TEST(RangedSetters, ShadowSizeAndTheUncheckedMembersAreStoredAsGiven) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    for (const float v : {-3.0f, 2.7f, 0.4f, 5000.5f}) {
        web.SetShadowSize(v);
        EXPECT_EQ(web.ShadowSize(), v);
    }
    web.SetButtonColorBlendSize(-20);
    web.SetButtonColorSplitSize(0);
    web.SetButtonStyleNormal(99);
    web.SetBorderStyle(-1);
    EXPECT_EQ(web.ButtonColorBlendSize(), -20);
    EXPECT_EQ(web.ButtonColorSplitSize(), 0);
    EXPECT_EQ(web.ButtonStyleNormal(), 99);
    EXPECT_EQ(web.BorderStyle(), -1);
    // An Int32 member kept in 16 bits: the low 16 bits.
    web.SetButtonIconPos(0x12345);
    // 0x12345 keeps its low bits, 0x2345; 0xFFFF has all sixteen bits set and reads back as -1 in
    // a signed 16-bit value.
    EXPECT_EQ(web.ButtonIconPos(), 0x2345);
    web.SetButtonIconPos(0xFFFF);
    EXPECT_EQ(web.ButtonIconPos(), -1);
}

// Five colour members turn a system colour value into that colour's current RGB; the other ten
// keep the system value exactly as given.
TEST(RangedSetters, OnlyFiveColoursAreTranslatedFromSystemColours) {
    const ColorValue buttonFace = ColorValue(0x8000000F);
    const ColorValue named = ColorValue(gdi::GetSysColor(gdi::COLOR_BTNFACE));
    const ColorValue unknown = ColorValue(0x800000FF);  // no such system colour
    // The test can only tell the two apart if the button face's RGB differs from the raw system
    // value.
    ASSERT_NE(named, buttonFace);

    using Setter = void (ButtonEngine::*)(ColorValue);
    using Getter = ColorValue (ButtonEngine::*)() const;
    struct Colour {
        const char* name;
        Setter set;
        Getter get;
        bool translated;
    };
// Uses the same pasting as REAL: Set plus the name gives the setter, and the bare name gives the
// getter.
#define COLOUR(member, translated)                                             \
    Colour {                                                                   \
#member, &ButtonEngine::Set##member, &ButtonEngine::member, translated \
    }
    const Colour colours[] = {
        COLOUR(CaptionColor, true),        COLOUR(CaptionShadowColor, true),
        COLOUR(ArrowColor, true),          COLOUR(ShadowColor, true),
        COLOUR(MaskColor, true),           COLOUR(BorderColor1, false),
        COLOUR(BorderColor2, false),       COLOUR(ButtonColorNormal1, false),
        COLOUR(ButtonColorNormal2, false), COLOUR(ButtonColorOver1, false),
        COLOUR(ButtonColorOver2, false),   COLOUR(ButtonColorDown1, false),
        COLOUR(ButtonColorDown2, false),   COLOUR(ButtonColorExtra1, false),
        COLOUR(ButtonColorExtra2, false),
    };
#undef COLOUR
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    for (const Colour& c : colours) {
        (web.*c.set)(buttonFace);
        EXPECT_EQ((web.*c.get)(), c.translated ? named : buttonFace) << c.name;
        // A value that does not translate is stored as it is.
        (web.*c.set)(unknown);
        EXPECT_EQ((web.*c.get)(), unknown) << c.name;
        (web.*c.set)(0x123456);
        EXPECT_EQ((web.*c.get)(), 0x123456) << c.name;
    }
    // The caption colour lives in the caption label too.
    web.SetCaptionColor(buttonFace);
    EXPECT_EQ(web.lblCap().ForeColor(), gdi::OLE_COLOR(named));
}

// FadeDelay also sets the fade timer's interval. A delay of 250 is clamped to 100; 0 is stored as
// 0 but gives an interval of 1; 30.5 rounds half to even to 30. In none of these cases is the
// timer started.
TEST(RangedSetters, FadeDelaySetsTheFadeTimersIntervalWithoutStartingIt) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    struct Case {
        double delay;
        float stored;
        std::uint32_t interval;
    };
    for (const Case& c : {Case{250, 100, 100}, Case{0, 0, 1}, Case{30.5, 30, 30}}) {
        web.SetFadeDelay(c.delay);
        EXPECT_EQ(web.FadeDelay(), c.stored) << c.delay;
        EXPECT_EQ(web.tmrFade().Interval(), c.interval) << c.delay;
        EXPECT_FALSE(web.tmrFade().Enabled()) << c.delay;
    }
    EXPECT_EQ(web.tmrFade().Period(), 30u);
}

}  // namespace
}  // namespace zx::button
