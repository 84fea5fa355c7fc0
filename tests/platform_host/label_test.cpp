// Labels: sizing to the text in their font, and where their text lands.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/host/label.h"

namespace zx::host {
namespace {

TEST(Label, AutoSizeFollowsTheTextInTheLabelsFont) {
    Label label;
    label.SetAutoSize(true);
    label.SetCaption("Nimbi Click");
    PictureBox measure(1, 1);
    EXPECT_EQ(label.Width(), measure.TextWidth("Nimbi Click"));
    EXPECT_EQ(label.Height(), measure.TextHeight("Nimbi Click"));

    StdFont big;
    big.Name = "Arial";
    big.Size = 24;
    big.Bold = true;
    const float before = label.Width();
    label.SetFont(big);
    EXPECT_GT(label.Width(), before * 2);
    label.SetWidth(5);  // replaced by the text's width at once
    EXPECT_GT(label.Width(), before * 2);

    label.SetAutoSize(false);
    label.SetWidth(5);
    EXPECT_EQ(label.Width(), 5.0f);
}

// As the label writes its caption: with UseMnemonic "&" marks the access key and takes no room,
// "&&" is one "&"; without it every "&" is a character.
TEST(Label, AutoSizeMeasuresTheCaptionAsItIsDrawn) {
    Label label;
    label.SetAutoSize(true);
    PictureBox measure(1, 1);
    const struct {
        const char* caption;
        const char* shown;  // with UseMnemonic
    } cases[] = {{"R&D", "RD"}, {"A && B", "A & B"}, {"x&", "x"}, {"&Ok\n&&", "Ok\n&"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        label.SetUseMnemonic(true);
        label.SetCaption(c.caption);
        EXPECT_EQ(label.Width(), measure.TextWidth(c.shown));
        label.SetUseMnemonic(false);  // measured again at once
        EXPECT_EQ(label.Width(), measure.TextWidth(c.caption));
        EXPECT_GT(label.Width(), measure.TextWidth(c.shown));
    }
}

TEST(Label, CentredTextSitsInTheMiddleOfTheLabel) {
    PictureBox box(100, 20);
    box.SetBackColor(gdi::RGB(0, 0, 0));
    Label label;
    label.SetCaption("I");
    label.SetAlignment(vbCenter);
    label.SetBackStyle(vbTransparent);
    label.SetForeColor(gdi::RGB(255, 255, 255));
    label.Move(0, 0, 100, 20);
    label.Draw(box.hDC());
    int left = 100, right = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x)
            if (box.Point(float(x), float(y)) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_LE(left, right);
    EXPECT_NEAR((left + right) / 2.0, 50.0, 3.0);

    // Opaque labels fill their rectangle with the back colour.
    label.SetBackStyle(vbOpaque);
    label.SetBackColor(gdi::RGB(0, 0, 200));
    label.Draw(box.hDC(), 0, 0);
    EXPECT_EQ(box.Point(2, 2), std::int32_t(gdi::RGB(0, 0, 200)));
}

}  // namespace
}  // namespace zx::host
