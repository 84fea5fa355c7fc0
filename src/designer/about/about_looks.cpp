/*
 * Builds the About window's starting looks. The two frame functions return property bags that the
 * window hands to each frame's Start, and the feedback bag begins as a full copy of the back bag
 * before its own keys are put. The two button functions call setters directly, and the window
 * calls them after ApplyToolBarLook, so their values are the last ones set.
 */
#include "designer/about/about_looks.h"

#include <cstdint>
#include <string>

#include "button/controls/nimbi_click.h"
#include "designer/about/about_pictures.h"
#include "designer/window/frame_looks.h"

namespace zx::designer {

namespace {

// Short local names, used for every key and font below.
const auto Put = &PutStored;

const auto Font = &StoredFont;

}  // namespace

host::PropertyBag AboutBackFrameStore() {
    host::PropertyBag bag = WindowBackFrameStore("About - Ozvo Zentrix 1.0", 250);
    Put(bag, "PictureEffect", std::int32_t(4));
    Put(bag, "PictureSize", 540.0f);
    Put(bag, "PicturePosition", std::int32_t(1));
    return bag;
}

// Starts from the back frame's bag, so every key not put again here is the same on both frames.
host::PropertyBag FeedbackFrameStore() {
    host::PropertyBag bag = AboutBackFrameStore();
    Put(bag, "Caption", std::string("Feed Back Form"));
    Put(bag, "CaptionShow", false);
    Put(bag, "BodyText", std::string("Tell us what do you think about Zentrix !"));
    Put(bag, "BodyTextFont", Font("Arial", 9.75f, true));
    Put(bag, "BodyTextAlign", std::int32_t(2));
    Put(bag, "TextureAlpha", std::int16_t(15));
    Put(bag, "PictureEffect", std::int32_t(0));
    Put(bag, "PictureSize", 100.0f);
    Put(bag, "PicturePosition", std::int32_t(0));
    return bag;
}

// which picks the picture set; the states 0, 1 and 2 go to normal, over and down, and the caption
// is emptied so that only the pictures show.
void ApplyPictureButtonLook(button::NimbiClick& b, int which) {
    b.SetCaption("");
    b.SetPicNormal(AboutButtonPicture(which, 0));
    b.SetPicOver(AboutButtonPicture(which, 1));
    b.SetPicDown(AboutButtonPicture(which, 2));
    b.SetCustomPic(true);
    b.SetButtonIconPos(4);
    b.SetFadeDelay(90);
    b.SetEffects(5);
}

void ApplyCloseButtonLook(button::NimbiClick& b) {
    b.SetCaption("");
    b.SetFont(Font("Arial", 9.75f, true));
    b.SetBorderStyle(1);
    b.SetButtonIcon(AboutClosePicture());
    b.SetButtonIconShow(true);
    b.SetButtonIconPos(4);
    b.SetButtonIconSize(50);
    b.SetButtonColorNormal1(0x80);
    b.SetButtonColorNormal2(0x8080FF);
    b.SetButtonColorOver1(0x80);
    b.SetButtonColorOver2(0xFFFFFF);
    b.SetButtonColorDown2(0x808080);
    b.SetButtonColorExtra1(0xFFFFFF);
    b.SetButtonColorExtra2(0x855431);
    b.SetButtonStyleNormal(11);
    b.SetButtonStyleOver(11);
    b.SetButtonStyleDown(11);
    b.SetButtonColorSplitSize(25);
    b.Extender().SetToolTipText("Close");
}

}  // namespace zx::designer
