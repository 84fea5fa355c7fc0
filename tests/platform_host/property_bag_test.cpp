// The property store: defaults left out, the last write of a key wins, each kind read back as
// written, and values read back as another kind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/host/property_bag.h"
#include "platform/picture/picture.h"

namespace zx::host {
namespace {

// Builds a picture with no image. The tests expect a picture like this to count as no picture, so
// writing one where no picture is the default stores nothing.
PicturePtr emptyPicture() {
    return picture::CreatePictureIndirect(picture::PICTYPE_NONE, 0, false);
}

// Each write takes the value and then its default. A value equal to its default is not stored, so
// the eight writes leave the bag empty.
TEST(PropertyBag, ValuesEqualToTheirDefaultAreLeftOut) {
    PropertyBag bag;
    StdFont arial;
    arial.Name = "Arial";
    bag.WriteBoolean("Enabled", true, true);
    bag.WriteInteger("TintBright", 0, 0);
    bag.WriteLong("MaskColor", 0, 0);
    bag.WriteSingle("FadeDelay", 75.0f, 75.0f);
    bag.WriteString("Caption", "Nimbi Click", "Nimbi Click");
    bag.WritePicture("PicNormal", nullptr);
    bag.WritePicture("ButtonIcon", emptyPicture());  // no image counts as no picture
    bag.WriteFont("Font", arial, arial);
    EXPECT_TRUE(bag.empty());

    // 30 differs from its default of 75, and the empty caption differs from "Nimbi Click", so both
    // of these writes are stored, giving two entries.
    bag.WriteSingle("FadeDelay", 30.0f, 75.0f);
    bag.WriteString("Caption", "", "Nimbi Click");
    EXPECT_EQ(bag.size(), 2u);
    EXPECT_EQ(bag.ReadSingle("FadeDelay", 75.0f), 30.0f);
    EXPECT_EQ(bag.ReadString("Caption", "Nimbi Click"), "");
}

TEST(PropertyBag, TheLastStoredWriteOfAKeyWins) {
    PropertyBag bag;
    bag.WriteLong("CaptionColor", 0xFFFFFF, std::int32_t(0x80000012));  // stored
    bag.WriteLong("CaptionColor", 0xFFFFFF, 0xFFFFFF);  // equal to its default: changes nothing
    // The second write left the first write's entry in place, so the read gives 0xFFFFFF rather
    // than the reader's default of 0.
    EXPECT_EQ(bag.ReadLong("CaptionColor", 0), 0xFFFFFF);

    bag.WriteLong("Effects", 1, 0);
    bag.WriteLong("effects", 3, 0);  // keys ignore case
    bag.WriteLong("Effects", 4, 0);
    // Keys ignore case, so the three Effects writes share one entry, and CaptionColor, written
    // first, stays at the front.
    ASSERT_EQ(bag.size(), 2u);
    EXPECT_EQ(bag.Entries()[0].key, "CaptionColor");
    // A read in any case finds the entry, and it holds the last write, 4.
    EXPECT_EQ(bag.ReadLong("EFFECTS", 0), 4);
}

TEST(PropertyBag, EachKindReadsBackAsWritten) {
    PropertyBag bag;
    const PicturePtr picture = emptyPicture();
    const PicturePtr bitmap = picture::CreatePictureIndirect(picture::PICTYPE_NONE, 0, false);
    StdFont font;
    font.Name = "Tahoma";
    font.Size = 9;
    font.Bold = true;

    bag.WriteBoolean("B", false, true);
    bag.WriteInteger("I", -100, 0);
    bag.WriteLong("L", std::int32_t(0x80000012), 0);
    bag.WriteSingle("S", 2.7f, 6.0f);
    bag.WriteString("T", "Home", "Nimbi Click");
    // Both pictures lack an image, so they count as equal even though they are different objects,
    // and no entry is made for P.
    bag.WritePicture("P", picture, bitmap);  // different objects, both without an image
    bag.WriteFont("F", font, StdFont{});

    EXPECT_FALSE(bag.ReadBoolean("B", true));
    EXPECT_EQ(bag.ReadInteger("I", 0), -100);
    EXPECT_EQ(bag.ReadLong("L", 0), std::int32_t(0x80000012));
    EXPECT_EQ(bag.ReadSingle("S", 0), 2.7f);
    EXPECT_EQ(bag.ReadString("T", ""), "Home");
    EXPECT_FALSE(bag.Contains("P"));
    EXPECT_EQ(bag.ReadFont("F", StdFont{}).Name, "Tahoma");
    EXPECT_TRUE(bag.ReadFont("F", StdFont{}).Bold);

    // Absent keys give the reader's default.
    EXPECT_TRUE(bag.ReadBoolean("missing", true));
    // A missing picture key hands back the very pointer given as the default.
    EXPECT_EQ(bag.ReadPicture("missing", picture), picture);
    EXPECT_EQ(bag.ReadString("missing", "#"), "#");
}

TEST(PropertyBag, AValueReadAsAnotherKindConvertsOrGivesTheDefault) {
    PropertyBag bag;
    bag.WriteLong("big", 40000, 0);
    bag.WriteSingle("half", 2.5f, 0);
    bag.WriteBoolean("yes", true, false);
    bag.WriteString("number", " 12.5 ", "");
    bag.WriteString("word", "abc", "");
    bag.WriteSingle("nan", std::numeric_limits<float>::quiet_NaN(), 0);

    // 40000 is above 32767, the 16-bit maximum, so the integer read fails and gives its default of
    // 7.
    EXPECT_EQ(bag.ReadInteger("big", 7), 7);  // does not fit 16 bits
    EXPECT_EQ(bag.ReadLong("big", 7), 40000);
    EXPECT_EQ(bag.ReadLong("half", 7), 2);  // halves to even
    // True read as an integer comes back as -1.
    EXPECT_EQ(bag.ReadInteger("yes", 0), -1);
    EXPECT_EQ(bag.ReadString("yes", ""), "True");
    EXPECT_EQ(bag.ReadString("half", ""), "2.5");
    // The spaces around " 12.5 " are accepted. Read as a long, 12.5 goes to the even 12.
    EXPECT_EQ(bag.ReadSingle("number", 0), 12.5f);
    EXPECT_EQ(bag.ReadLong("number", 0), 12);
    // Text that is not a number gives the reader's default.
    EXPECT_EQ(bag.ReadLong("word", 9), 9);
    // A nonzero number read as a boolean is true.
    EXPECT_TRUE(bag.ReadBoolean("big", false));
    // NaN has no whole-number value, so the long read gives its default of 5.
    EXPECT_EQ(bag.ReadLong("nan", 5), 5);
    // A number read as a font gives the default font.
    EXPECT_EQ(bag.ReadFont("big", StdFont{}).Name, StdFont{}.Name);
    EXPECT_TRUE(std::isnan(bag.ReadSingle("nan", 0)));  // NaN is never equal to a default
}

}  // namespace
}  // namespace zx::host
