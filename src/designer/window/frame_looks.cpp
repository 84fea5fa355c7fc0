/*
 * Builds the property stores the skinned frames start from, writing each value the way a saved
 * form holds it. PutCommonLook writes the gradient, texture, bar and body-text values every store
 * here shares. PutPanelLook writes those values plus a property panel's caption band, border and
 * font. Each public store function starts from an empty bag, applies one of these layers, then
 * writes its own keys on top.
 */
#include "designer/window/frame_looks.h"

#include <cstdint>
#include <string>

#include "platform/picture/picture.h"

namespace zx::designer {

namespace {

// The banner's picture, drawn by tools/make_busy_banner.py.
constexpr int kBusyBannerPicture = 651;

// Local short names for PutStored and StoredFont; the header declares both, so the helpers above
// their definitions can already call them.
const auto Put = &PutStored;
const auto Font = &StoredFont;

// The gradient, colours and texture the window's frames share.
void PutCommonLook(host::PropertyBag& bag) {
    Put(bag, "FrameStyle", std::int32_t(15));
    Put(bag, "UseCustomColor", true);
    Put(bag, "GradientFill", true);
    Put(bag, "GradientType", std::int32_t(1));
    Put(bag, "GradientColor1", std::int32_t(0xECCAB2));
    Put(bag, "GradientColor2", std::int32_t(0xCD9165));
    Put(bag, "GradientColor3", std::int32_t(0xCD9165));
    Put(bag, "GradientColor4", std::int32_t(0xCD9165));
    Put(bag, "CaptionShadowColor", std::int32_t(0xFFFFFF));
    Put(bag, "BodyTextColor", std::int32_t(0xFFFFFF));
    Put(bag, "BodyTextShadowColor", std::int32_t(0x808080));
    Put(bag, "BodyTextFont", Font("Calibri", 8.25f, false));
    Put(bag, "BarStyle", std::int32_t(5));
    Put(bag, "TextureStyle", std::int32_t(9));
    Put(bag, "Effects", std::int32_t(2));
    Put(bag, "MousePointer", std::int16_t(0));
}

// Only the caption and texture alpha vary between callers: PanelFrameStore passes 15,
// BusyFrameStore passes 250, and WindowBackFrameStore passes its caller's value.
void PutPanelLook(host::PropertyBag& bag, std::string_view caption, std::int16_t textureAlpha) {
    PutCommonLook(bag);
    Put(bag, "BackColor", std::int32_t(0xFFFFFF));
    Put(bag, "ForeColor", std::int32_t(0xFFFFFF));
    Put(bag, "Font", Font("Arial", 8.25f, true));
    Put(bag, "Caption", std::string(caption));
    Put(bag, "CaptionStyle", std::int32_t(9));
    Put(bag, "BorderStyle", std::int32_t(4));
    Put(bag, "RoundSize", 5.0f);
    Put(bag, "BorderColor1", std::int32_t(0xF9EFD9));
    Put(bag, "BorderColor2", std::int32_t(0xFDEFE4));
    Put(bag, "CaptionColor", std::int32_t(0x404040));
    Put(bag, "CaptionShadow", true);
    Put(bag, "UserDrag", true);
    Put(bag, "TextureAlpha", textureAlpha);
}

}  // namespace

// Every write passes an empty picture as the default, whatever kind of value is being stored.
void PutStored(host::PropertyBag& bag, std::string_view key, host::PropertyValue value) {
    bag.WriteProperty(key, std::move(value), host::PicturePtr{});
}

host::StdFont StoredFont(const char* name, float size, bool bold) {
    // Only name, size and weight are set; every other font field keeps what a default-constructed
    // StdFont holds.
    host::StdFont font;
    font.Name = name;
    font.Size = size;
    font.Bold = bold;
    return font;
}

host::PropertyBag BackFrameStore() {
    host::PropertyBag bag;
    // Builds on PutCommonLook alone, not PutPanelLook, so no caption text, caption shadow or drag
    // setting is written for this frame.
    PutCommonLook(bag);
    Put(bag, "BackColor", std::int32_t(0xFFFFFF));
    Put(bag, "ForeColor", std::int32_t(0xFFFFFF));
    Put(bag, "Font", Font("Calibri", 14.25f, false));
    Put(bag, "CaptionShow", false);
    Put(bag, "CaptionStyle", std::int32_t(8));
    Put(bag, "BorderStyle", std::int32_t(5));
    Put(bag, "RoundSize", 30.0f);
    Put(bag, "BorderColor1", std::int32_t(0xFBEBD0));
    Put(bag, "BorderColor2", std::int32_t(0x855431));
    Put(bag, "CaptionColor", std::int32_t(0xA48D7E));
    Put(bag, "TextureAlpha", std::int16_t(15));
    Put(bag, "EffectsOn", false);
    return bag;
}

host::PropertyBag PanelFrameStore(std::string_view caption) {
    host::PropertyBag bag;
    PutPanelLook(bag, caption, 15);
    return bag;
}

host::PropertyBag BusyFrameStore() {
    host::PropertyBag bag;
    PutPanelLook(bag, "Exporting Button Images - Please wait...", 250);
    // Its picture fills the body below the caption band.
    Put(bag, "Picture",
        host::PicturePtr(picture::LoadResPicture(kBusyBannerPicture, picture::RES_BITMAP)));
    Put(bag, "PicturePosition", std::int32_t(7));
    Put(bag, "PictureSize", 530.0f);
    Put(bag, "PictureEffect", std::int32_t(1));
    return bag;
}

host::PropertyBag WindowBackFrameStore(std::string_view caption, std::int16_t textureAlpha) {
    host::PropertyBag bag;
    PutPanelLook(bag, caption, textureAlpha);
    // ForeColor is written a second time here, after the white one PutPanelLook wrote; the black
    // fore colour the header gives this frame rests on this later write.
    Put(bag, "ForeColor", std::int32_t(0));
    return bag;
}

}  // namespace zx::designer
