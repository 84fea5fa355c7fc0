// The members that do more than store, redraw and mark: the caption label's copies, the built-in
// theme, the texture's file, AutoSize and the resize step, Refresh.
#include <gtest/gtest.h>

#include "button/button_test_support.h"
#include "common/scratch_folder.h"
#include "imaging/image/image.h"
#include "platform/host/property_bag.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::SetterTrace;
using test::Trace;
using States = std::vector<std::int32_t>;

// Setting the font, caption or caption colour on the control also copies the value into the label
// returned by lblCap.
TEST(SettersWithEffects, CaptionFontAndCaptionColourReachTheCaptionLabel) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    // The four trailing true values are read back below as bold, italic, underline and
    // strikethrough on the label.
    const host::StdFont font{"Arial", 14, true, true, true, true};
    web.SetFont(font);
    EXPECT_EQ(web.Font().Name, "Arial");
    // Taken after SetFont, so the reference shows the values the setter copied into the label.
    const host::StdFont& label = web.lblCap().Font();
    EXPECT_EQ(label.Name, "Arial");
    EXPECT_EQ(label.Size, 14.0f);
    EXPECT_TRUE(label.Bold && label.Italic && label.Underline && label.Strikethrough);

    web.SetCaption("Home page");
    EXPECT_EQ(web.Caption(), "Home page");
    // The caption is stored on the control and copied to the label.
    EXPECT_EQ(web.lblCap().Caption(), "Home page");
    // The label sizes itself to the text.
    EXPECT_GT(web.lblCap().Width(), 40.0f);

    web.SetCaptionColor(0x00FF00);
    // The label's colour is unsigned and the control's is signed, which is why the two expected
    // values differ in type.
    EXPECT_EQ(web.lblCap().ForeColor(), 0x00FF00u);
    EXPECT_EQ(web.CaptionColor(), 0x00FF00);
}

// Theme 3 only stores the theme number. Theme 4 overwrites a fixed set of fields with its own
// values.
TEST(SettersWithEffects, ButtonThemeFourAppliesTheBuiltInThemeAndOthersNothing) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    // Values the theme replaces, some of them past the setters' limits.
    web.SetBorderStyle(1);
    web.SetButtonColorNormal1(0x123456);
    web.SetRoundSizeAuto(true);
    web.SetShadowSize(-3);
    web.SetMaskColor(0xFF00FF);
    web.SetCaptionColor(0x0000FF);
    web.SetTint(true);
    web.SetTintHue(50);

    host::PropertyBag before;
    // A snapshot of every property before theme 3, used to show that the theme changes nothing
    // else.
    web.WriteProperties(before);
    EXPECT_EQ(Trace(host, web, [](VurUzirur& b) { b.SetButtonTheme(3); }),
              (SetterTrace{{}, {"ButtonTheme"}}));
    host::PropertyBag afterThree;
    web.WriteProperties(afterThree);
    // The snapshot is given the one value theme 3 should change. After that, every entry must
    // match the later snapshot.
    before.WriteLong("ButtonTheme", 3, 0);
    // Equal sizes mean theme 3 neither added nor dropped a property.
    ASSERT_EQ(afterThree.size(), before.size());
    // Each property written before must be stored after with the same value.
    for (const auto& entry : before.Entries())
        EXPECT_TRUE(host::SamePropertyValue(*afterThree.Stored(entry.key), entry.value))
            << entry.key;

    // The mask colour goes through its setter (a redraw and a mark), the rest straight into
    // the fields; then the normal state is redrawn once more.
    EXPECT_EQ(Trace(host, web, [](VurUzirur& b) { b.SetButtonTheme(4); }),
              (SetterTrace{{0, 0}, {"MaskColor", "ButtonTheme"}}));
    // Every field set at the top, including the out-of-range ShadowSize -3 and TintHue 50, now
    // holds the theme's value. Theme 4 overwrites these fields whatever they held.
    EXPECT_EQ(web.ButtonTheme(), 4);
    EXPECT_EQ(web.ArrowColor(), 0xFFFFFF);
    EXPECT_EQ(web.BorderColor1(), 0x404040);
    EXPECT_EQ(web.BorderColor2(), 0xFFFFFF);
    EXPECT_EQ(web.BorderSize(), 1.0f);
    EXPECT_EQ(web.BorderStyle(), 3);
    EXPECT_EQ(web.ButtonColorBlendSize(), 1);
    EXPECT_EQ(web.ButtonColorDown1(), 0);
    EXPECT_EQ(web.ButtonColorDown2(), 0x808080);
    EXPECT_EQ(web.ButtonColorExtra1(), 0xFFFFFF);
    EXPECT_EQ(web.ButtonColorExtra2(), 0x855431);
    EXPECT_EQ(web.ButtonColorNormal1(), 0x004000);
    EXPECT_EQ(web.ButtonColorNormal2(), 0x00C0C0);
    EXPECT_EQ(web.ButtonColorOver1(), 0xB2A497);
    EXPECT_EQ(web.ButtonColorOver2(), 0xDDCDC3);
    EXPECT_EQ(web.ButtonColorSplitSize(), 25);
    EXPECT_EQ(web.ButtonStyleDown(), 11);
    EXPECT_EQ(web.ButtonStyleNormal(), 11);
    EXPECT_EQ(web.ButtonStyleOver(), 11);
    EXPECT_EQ(web.CaptionColor(), 0xFFFFFF);
    EXPECT_EQ(web.CaptionShadowColor(), 0x404040);
    EXPECT_FALSE(web.CustomPic());
    // Set through SetMaskColor, which is where the MaskColor mark and the first normal redraw in
    // the trace come from.
    EXPECT_EQ(web.MaskColor(), 0);
    EXPECT_EQ(web.RoundHeight(), 5.0f);
    EXPECT_FALSE(web.RoundSizeAuto());
    EXPECT_EQ(web.RoundWidth(), 5.0f);
    EXPECT_EQ(web.ShadowColor(), 0);
    EXPECT_EQ(web.ShadowSize(), 6.0f);
    EXPECT_EQ(web.ShadowStyle(), 0);
    EXPECT_FALSE(web.Tint());
    EXPECT_EQ(web.TintBright(), 0);
    EXPECT_EQ(web.TintHue(), 0);
    EXPECT_EQ(web.TintSaturation(), 0);
}

// A readable file replaces the texture picture and redraws. A missing file keeps the old picture
// but still redraws. An empty path neither loads nor redraws.
TEST(SettersWithEffects, TexturePathLoadsThePictureAndKeepsTheOldOneWhenItCannot) {
    zx::test::ScratchFolder folder("texture");
    imaging::cImage32 image;
    // A real 6 by 4 bitmap is written to disk so that the first path has something to load.
    ASSERT_TRUE(image.InitializeDIB(6, 4));
    const std::string file = folder.path("texture.bmp");
    ASSERT_TRUE(image.SaveToFile_Bitmap(file, false, 0, false));

    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    EXPECT_EQ(Trace(host, web, [&](VurUzirur& b) { b.SetTexturePath(file); }),
              (SetterTrace{{0}, {"TexturePath"}}));
    const host::PicturePtr loaded = web.TextureImage();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Type(), picture::PICTYPE_BITMAP);
    // Picture widths are kept in HIMETRIC, so the 6-pixel width is compared after conversion.
    EXPECT_EQ(loaded->Width(), picture::PixelsToHimetric(6));

    // A missing file keeps the picture and still redraws; an empty path only stores.
    EXPECT_EQ(Trace(host, web, [&](VurUzirur& b) { b.SetTexturePath(folder.path("none.jpg")); }),
              (SetterTrace{{0}, {"TexturePath"}}));
    // Compares pointers: the failed load created no new picture and kept the one loaded before.
    EXPECT_EQ(web.TextureImage(), loaded);
    EXPECT_EQ(web.TexturePath(), folder.path("none.jpg"));
    EXPECT_EQ(Trace(host, web, [](VurUzirur& b) { b.SetTexturePath(""); }),
              (SetterTrace{{}, {"TexturePath"}}));
    EXPECT_EQ(web.TextureImage(), loaded);
    EXPECT_EQ(web.TexturePath(), "");
}

// AutoSize resizes the surface to the custom picture drawn last, and does nothing when no custom
// picture has been drawn.
TEST(SettersWithEffects, AutoSizeTakesTheSizeOfTheCustomPictureDrawnLast) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    // No custom picture has been drawn: the size stays.
    web.SetAutoSize(true);
    // 81 by 33 is the size the control has after Add. AutoSize leaves it unchanged here.
    EXPECT_EQ(web.Surface().PixelWidth(), 81);
    EXPECT_EQ(web.Surface().PixelHeight(), 33);

    web.SetAutoSize(false);
    web.SetCustomPic(true);
    // With CustomPic on, this 120 by 40 picture is drawn, so it becomes the custom picture drawn
    // last.
    web.SetPicNormal(test::BitmapPicture(120, 40));
    // Clearing the log leaves only the draws made by turning AutoSize on.
    web.ClearDrawLog();
    web.SetAutoSize(true);
    EXPECT_EQ(web.Surface().PixelWidth(), 120);
    EXPECT_EQ(web.Surface().PixelHeight(), 40);
    // The three working picture boxes follow the new size.
    for (const host::PictureBox* box : {&web.pic(), &web.pic2(), &web.picTemp()}) {
        EXPECT_EQ(box->ScaleWidth(), 120.0f);
        EXPECT_EQ(box->ScaleHeight(), 40.0f);
    }
    // The scratch pictures keep their sizes.
    EXPECT_EQ(web.picShadow().ScaleWidth(), 300.0f);
    // Every run of the step redraws the normal state; each change of size ran one inside it.
    EXPECT_EQ(web.DrawLog(), (States{0, 0, 0}));
}

// Placed 5000 pixels wide, the control is held to 4096 on each side. The 20-pixel height is within
// that limit and stays.
TEST(SettersWithEffects, TheResizeStepKeepsTheControlWithinItsLargestSide) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    host.Place(web, 0, 0, 5000, 20);
    EXPECT_EQ(web.Surface().PixelWidth(), 4096);
    EXPECT_EQ(web.pic().ScaleWidth(), 4096.0f);
    EXPECT_EQ(web.pic().ScaleHeight(), 20.0f);
    // The resize step leaves the cursor-out flag cleared.
    EXPECT_FALSE(web.State().CursorOutFlag);
}

TEST(SettersWithEffects, RefreshClearsThePicturesRedrawsAndShows) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    // White pixels are set on both pictures so that Refresh's clearing can be seen as 0.
    gdi::SetPixelV(web.pic2().hDC(), 3, 3, 0xFFFFFF);
    gdi::SetPixelV(web.pic().hDC(), 3, 3, 0xFFFFFF);
    // The refresh count before the call. Refresh must show the surface at least once more.
    const int shown = web.Surface().RefreshCount();
    // Refresh redraws the normal state once and marks no key.
    EXPECT_EQ(Trace(host, web, [](VurUzirur& b) { b.Refresh(); }), (SetterTrace{{0}, {}}));
    EXPECT_EQ(gdi::GetPixel(web.pic2().hDC(), 3, 3), 0u);
    EXPECT_EQ(gdi::GetPixel(web.pic().hDC(), 3, 3), 0u);
    EXPECT_GT(web.Surface().RefreshCount(), shown);
}

TEST(SettersWithEffects, SettingsReadsZeroAfterItsAction) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    web.SetSettings(2);
    // Setting 2 runs its action, and the property then reads 0 again.
    EXPECT_EQ(web.Settings(), 0);
    web.SetEnabled(false);
    EXPECT_FALSE(web.Enabled());
    // Disabling the control also disables its surface.
    EXPECT_FALSE(web.Surface().Enabled());
}

}  // namespace
}  // namespace zx::button
