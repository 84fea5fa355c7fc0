// The caption layer: its font, its rectangle for each alignment and beside each icon position,
// the one-pixel move, text outside ASCII, and how the alignments look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "button/decoration/caption_font.h"
#include "button/decoration/caption_layout.h"
#include "button/decoration/decoration_support.h"
#include "common/golden.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::PixelsOf;
using test::ProbeButton;
using zx::test::RgbaImage;
using zx::test::ScratchFolder;

TEST(CaptionFont, HeightsFromWholePoints) {
    struct Case {
        float points;
        std::int32_t height;
    };
    for (const Case c : {Case{8, -11}, {8.25f, -11}, {9, -13}, {9.75f, -13}, {10, -14}, {12, -17}})
        EXPECT_EQ(CaptionFontHeight(c.points), c.height) << c.points << " pt";
    EXPECT_EQ(CaptionFontHeight(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(CaptionFontHeight(3e9f), std::nullopt);
    EXPECT_EQ(CaptionLineHeight(9.5f), 14);
}

TEST(CaptionFont, WeightIsTheHeaviestOrTheLightest) {
    host::StdFont font{"Arial", 9, true, true, true, false};
    gdi::LOGFONT lf = *CaptionLogFont(font);
    EXPECT_EQ(lf.lfWeight, 1000);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfQuality, gdi::ANTIALIASED_QUALITY);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    font.Bold = false;
    EXPECT_EQ(CaptionLogFont(font)->lfWeight, 100);
}

TEST(CaptionLayout, RectanglesOfTheAlignments) {
    // A 100 x 40 picture, 9-point font (line 14); icon box (5, 5, 30 x 30).
    const CaptionMeasures m{100, 40, 14, 40};
    const IconBox icon{5, 5, 30, 30};
    struct Case {
        CaptionAlign align;
        gdi::RECT rect;
        gdi::UINT format;
    };
    const Case cases[] = {
        {{true, true, 0, 0}, {35, 13, 95, 38}, 21},
        {{true, true, 1, 0}, {5, 35, 95, 38}, 21},
        {{true, true, 2, 0}, {5, 13, 65, 38}, 21},
        {{true, true, 3, 0}, {5, 5, 95, 8}, 21},
        {{true, true, 4, 0}, {2, 20, 97, 58}, 21},   // a caption narrower than the space
        {{true, true, 9, 0}, {35, 13, 95, 38}, 21},  // an unknown position: as the left one
        {{true, true, -1, 0}, {35, 13, 95, 38}, 21},
        {{true, false, 0, 0}, {2, 13, 97, 51}, 21},
        {{false, true, 0, 0}, {5, 13, 95, 40}, 21},
        {{false, true, 0, 1}, {5, 5, 95, 40}, 21},
        {{false, true, 0, 2}, {5, 21, 95, 40}, 21},
        {{false, true, 0, 3}, {5, 13, 95, 40}, 20},
        {{false, true, 0, 5}, {5, 21, 95, 40}, 20},
        {{false, true, 0, 7}, {5, 5, 95, 40}, 22},
        {{false, true, 0, 8}, {5, 21, 95, 40}, 22},
        {{false, true, 0, 9}, {5, 13, 95, 40}, 0},    // no column: no format
        {{false, true, 0, -1}, {5, 13, 95, 40}, 21},  // no row: the middle one
    };
    for (const Case& c : cases) {
        const auto layout = LayOutCaption(c.align, m, icon);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->rect, c.rect)
            << "auto " << c.align.autoAlign << " pos " << c.align.iconPosition << " alignment "
            << c.align.alignment;
        EXPECT_EQ(layout->format, c.format);
    }
    // A caption wider than the space takes more lines: pos 4 counts whole lines of 96.
    EXPECT_EQ(LayOutCaption({true, true, 4, 0}, {100, 40, 14, 200}, icon)->rect.top, 6);
}

TEST(CaptionLayout, ValuesThatDoNotConvertLayOutNothing) {
    const CaptionMeasures m{100, 40, 14, 40};
    EXPECT_FALSE(LayOutCaption({true, true, 0, 0}, m, IconBox{5, 5, 1e12, 30}));
    EXPECT_FALSE(LayOutCaption({true, true, 1, 0}, m, IconBox{5, std::nan(""), 30, 30}));
    EXPECT_FALSE(LayOutCaption({true, false, 0, 0}, CaptionMeasures{100, 40, 14, 1e300}, {}));
}

struct CaptionFixture : testing::Test {
    ScratchFolder scratch{"button_caption"};
    ScriptedHost host;
    ProbeButton& button = test::PlaceProbe(host);

    void iconAtLeft() {
        const std::string path =
            test::PutFile(scratch, "icon.png", test::PngBytes(scratch, test::MakeTestIcon(32, 32)));
        button.SetButtonIconPath(path);
        button.SetButtonIconSize(30);
        button.SetButtonIconShow(true);
    }
};

TEST_F(CaptionFixture, BesideTheIconTheCaptionIsDrawnOnePixelUpAndLeft) {
    button.SetFont(host::StdFont{"Arial", 9});
    iconAtLeft();
    button.MeasureIcon(button.work(), 0);
    button.DrawCaption();
    EXPECT_EQ(button.State().CaptionRect, (gdi::RECT{34, 12, 94, 37}));
    // Drawing again lays out afresh: no further move.
    button.DrawCaption();
    EXPECT_EQ(button.State().CaptionRect, (gdi::RECT{34, 12, 94, 37}));
}

TEST_F(CaptionFixture, AnUnknownIconPositionNeverWalks) {
    button.SetFont(host::StdFont{"Arial", 9});
    iconAtLeft();
    button.MeasureIcon(button.work(), 0);
    button.SetButtonIconPos(12);
    for (int draw = 0; draw < 3; ++draw)
        button.DrawCaption();
    EXPECT_EQ(button.State().CaptionRect, (gdi::RECT{34, 12, 94, 37}));
}

TEST_F(CaptionFixture, TheFixedAlignmentAndTheOffsetReset) {
    button.SetFont(host::StdFont{"Arial", 9});
    button.SetCaptionAutoAlign(false);
    button.SetCaptionAlignment(5);
    button.engine().UpMotionOffset = 1.4f;
    button.DrawCaption();
    EXPECT_EQ(button.State().CaptionRect, (gdi::RECT{4, 20, 94, 39}));
    EXPECT_EQ(button.State().UpMotionOffset, 0.0f);
}

// The caption goes to the text call as it is: the button draws exactly what one DrawText of the
// same UTF-8 text draws, in the caption's font, colour and rectangle.
TEST_F(CaptionFixture, TextOutsideAsciiIsDrawnAsItIs) {
    for (const std::string caption : {"Über", "日本", "Grüße & 日本"}) {
        button.SetFont(host::StdFont{"Arial", 10});
        button.SetCaption(caption);
        button.SetCaptionColor(0x00FFFF);
        test::FillBackground(button);
        button.DrawCaption();

        host::PictureBox reference(100, 40);
        reference.SetBackColor(test::kTestBackground);
        const RgbaImage blank = PixelsOf(reference);
        test::DrawCaptionText(reference, button.Font(), caption, button.State().CaptionRect,
                              0x00FFFF);
        const RgbaImage expected = PixelsOf(reference);
        EXPECT_EQ(test::DifferingPixels(PixelsOf(button.work()), expected), 0) << caption;
        EXPECT_GT(test::DifferingPixels(expected, blank), 20) << caption;
    }
}

TEST_F(CaptionFixture, TheShadowComesFirstOnePixelDownAndRight) {
    button.SetFont(host::StdFont{"Arial", 12});
    button.SetCaption("Shade");
    button.SetCaptionColor(0xFFFFFF);
    button.SetCaptionShadowColor(0x0000FF);
    button.SetCaptionShadow(true);
    test::FillBackground(button);
    button.DrawCaption();

    host::PictureBox reference(100, 40);
    reference.SetBackColor(test::kTestBackground);
    const gdi::RECT at = button.State().CaptionRect;
    test::DrawCaptionText(reference, button.Font(), "Shade",
                          gdi::RECT{at.left + 1, at.top + 1, at.right + 1, at.bottom + 1},
                          0x0000FF);
    test::DrawCaptionText(reference, button.Font(), "Shade", at, 0xFFFFFF);
    EXPECT_EQ(test::DifferingPixels(PixelsOf(button.work()), PixelsOf(reference)), 0);
}

// A web button is a picture on a page and has no access key: every "&" of its caption is drawn,
// shadow included, and measured as the character it is, not as the mark of an underline.
TEST_F(CaptionFixture, AnAmpersandIsACharacterOfTheCaption) {
    struct Case {
        const char* caption;
        const char* asAccessKeyMarks;  // what the caption shows where "&" marks an access key
    };
    for (const Case c : {Case{"R&D", "RD"}, {"A && B", "A & B"}, {"&", ""}, {"x&", "x"}}) {
        SCOPED_TRACE(c.caption);
        button.SetFont(host::StdFont{"Arial", 12});
        button.SetCaption(c.caption);
        button.SetCaptionColor(0xFFFFFF);
        button.SetCaptionShadowColor(0x0000FF);
        button.SetCaptionShadow(true);
        test::FillBackground(button);
        button.DrawCaption();
        const RgbaImage drawn = PixelsOf(button.work());

        const gdi::RECT at = button.State().CaptionRect;
        const auto reference = [&](bool prefixes) {
            host::PictureBox box(100, 40);
            box.SetBackColor(test::kTestBackground);
            test::DrawCaptionText(box, button.Font(), c.caption,
                                  gdi::RECT{at.left + 1, at.top + 1, at.right + 1, at.bottom + 1},
                                  0x0000FF, prefixes);
            test::DrawCaptionText(box, button.Font(), c.caption, at, 0xFFFFFF, prefixes);
            return PixelsOf(box);
        };
        EXPECT_EQ(test::DifferingPixels(drawn, reference(false)), 0);
        // The same text as the mark of an access key looks different, so the check above sees
        // which of the two the button drew.
        EXPECT_GT(test::DifferingPixels(drawn, reference(true)), 10);

        // The caption's measure, which lays it out, is that of every character, "&" included;
        // as the marks of an access key the caption would measure narrower.
        host::PictureBox measure(1, 1);
        measure.SetFont(button.lblCap().Font());
        EXPECT_EQ(button.lblCap().Width(), measure.TextWidth(c.caption));
        EXPECT_GT(measure.TextWidth(c.caption), measure.TextWidth(c.asAccessKeyMarks));
    }
}

TEST_F(CaptionFixture, LooksOfTheAlignments) {
    const std::string path =
        test::PutFile(scratch, "icon.png", test::PngBytes(scratch, test::MakeTestIcon(32, 32)));
    button.SetFont(host::StdFont{"Arial", 9});
    button.SetCaption("Nimbi Click");
    button.SetCaptionShadowColor(0x202020);
    RgbaImage sheet;
    // The nine fixed alignments, in three columns of three.
    button.SetCaptionAutoAlign(false);
    for (std::int32_t a = 0; a <= 8; ++a) {
        button.SetCaptionAlignment(a);
        test::FillBackground(button);
        button.DrawCaption();
        test::Paste(sheet, PixelsOf(button.work()), (a / 3) * 101, (a % 3) * 41);
    }
    // Automatic: without an icon, then beside each of the five icon positions; with a shadow
    // in the second row.
    button.SetCaptionAutoAlign(true);
    button.SetButtonIconPath(path);
    button.SetButtonIconSize(20);
    for (int shadow = 0; shadow <= 1; ++shadow) {
        button.SetCaptionShadow(shadow == 1);
        for (std::int32_t pos = -1; pos <= 4; ++pos) {
            button.SetButtonIconShow(pos >= 0);
            button.SetButtonIconPos(std::max(pos, 0));
            test::FillBackground(button);
            button.DrawButtonIcon(button.work(), 0);
            button.DrawCaption();
            test::Paste(sheet, PixelsOf(button.work()), (pos + 1) * 101, 3 * 41 + shadow * 41);
        }
    }
    EXPECT_GOLDEN("button_caption_alignments", sheet);
}

}  // namespace
}  // namespace zx::button
