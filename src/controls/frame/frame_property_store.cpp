// The frame's side of the host's property store: a new frame's defaults (InitProperties) and
// the 54 keys it writes and reads back, in one order, each with one default. Loading assigns
// straight to the fields: no setter's limit, no preset, no settings action, no timer period
// and no repaint, except through the Picture and MouseIcon setters.
#include <variant>
#include <vector>

#include "button/core/empty_picture.h"
#include "button/persistence/store_rows.h"
#include "controls/frame/nimbi_frame.h"
#include "platform/gdi/color.h"
#include "platform/host/user_control.h"

namespace zx::controls {

namespace {

// The keys that live on the surface or in the scratch picture.
enum class Special {
    // A value's place in storeSteps, not its place in this enum, decides when it is read and
    // written.
    BackColor,
    ForeColor,
    Enabled,
    Font,
    Picture,
    BodyTextFont,
    MouseIcon,
    MousePointer
};
using StoreStep = std::variant<button::StoreRow<FrameFields>, Special>;

// The defaults for the BackColor and ForeColor keys. Reading and writing share them, so both sides
// agree on what a missing key means.
constexpr std::int32_t kButtonFace = std::int32_t(0x8000000Fu);
constexpr std::int32_t kButtonText = std::int32_t(0x80000012u);
// The pointer code used when MousePointer is missing, and the default it is written against.
constexpr std::int16_t kCustomPointer = 99;

// One table, built on first use, drives both ReadProperties and WriteProperties. The two walk the
// keys in the same order with the same defaults, and a key added here is added to both.
const std::vector<StoreStep>& storeSteps() {
    using F = FrameFields;
    using button::Row;
    // Each Row pairs a key with a FrameFields member and its default. The Special entries sit
    // where their keys are read, which matters for Picture because its setter repaints partway
    // through a load.
    static const std::vector<StoreStep> steps = {
        Special::BackColor,
        Special::ForeColor,
        Special::Enabled,
        Special::Font,
        Row("FrameStyle", &F::FrameStyle, 19),
        Row("Caption", &F::Caption, "Nimbi Frame"),
        Row("CaptionStyle", &F::CaptionStyle, 0),
        Special::Picture,
        Row("BorderStyle", &F::BorderStyle, 0),
        Row("UseCustomColor", &F::UseCustomColor, false),
        Row("RoundBorder", &F::RoundBorder, false),
        Row("RoundSize", &F::RoundSize, 10),
        Row("GradientFill", &F::GradientFill, false),
        Row("GradientType", &F::GradientType, 0),
        Row("GradientColor1", &F::GradientColor1, 0xFF00FF),
        Row("GradientColor2", &F::GradientColor2, 0x400000),
        Row("BorderColor1", &F::BorderColor1, 0xFFFFFF),
        Row("GradientSize", &F::GradientSize, 3),
        Row("BorderShow", &F::BorderShow, true),
        Row("BorderSize", &F::BorderSize, 1),
        Row("BorderSides", &F::BorderSides, 0),
        Row("Alignment", &F::Alignment, 0),
        Row("CaptionColor", &F::CaptionColor, 0),
        Row("CaptionShadow", &F::CaptionShadow, false),
        Row("CaptionShadowColor", &F::CaptionShadowColor, 0x999999),
        Row("CaptionShow", &F::CaptionShow, true),
        Row("UserDrag", &F::UserDrag, false),
        Row("GradientColor3", &F::GradientColor3, 0),
        Row("GradientColor4", &F::GradientColor4, 0),
        Row("Alpha", &F::Alpha, false),
        Row("AlphaValue", &F::AlphaValue, 100),
        Row("BodyText", &F::BodyText, ""),
        Row("BodyTextColor", &F::BodyTextColor, 0),
        Special::BodyTextFont,
        Row("BodyTextAlign", &F::BodyTextAlign, 0),
        Row("BodyTextShadow", &F::BodyTextShadow, true),
        Row("BodyTextShadowColor", &F::BodyTextShadowColor, 0xE0E0E0),
        Row("BarTheme", &F::BarTheme, false),
        Row("BarStyle", &F::BarStyle, 0),
        Row("Texture", &F::Texture, false),
        Row("TextureStyle", &F::TextureStyle, 0),
        Row("PictureEffect", &F::PictureEffect, 0),
        Row("PictureSize", &F::PictureSize, 100),
        Special::MouseIcon,
        Row("TextureAlpha", &F::TextureAlpha, 75),
        Row("EffectsOn", &F::EffectsOn, false),
        Row("EffectsInterval", &F::EffectsInterval, 500),
        Row("Effects", &F::Effects, 0),
        Row("Settings", &F::Settings, 0),
        Row("SettingsFile", &F::SettingsFile, "NimbiFrame.nfs"),
        Row("BorderColor2", &F::BorderColor2, 0),
        Row("PicturePosition", &F::PicturePosition, 0),
        Row("TextureImage", &F::TextureImage, nullptr),
        Special::MousePointer,
    };
    return steps;
}

}  // namespace

// A new frame's defaults. Nothing repaints here, so a caller that needs the new look calls Redraw
// afterwards, as Settings action 3 does.
void NimbiFrame::InitProperties() {
    host::UserControl& surface = Surface();
    // The button face as it is now, not the system colour that would follow later changes.
    surface.SetBackColor(gdi::GetSysColor(gdi::COLOR_BTNFACE));
    // 100 by 150 pixels, given in twips.
    surface.Size(100 * host::PictureBox::kTwipsPerPixel, 150 * host::PictureBox::kTwipsPerPixel);
    surface.SetFont(surface.Ambient().Font);
    FrameFields defaults;
    defaults.TextureImage = button::EmptyPicture();
    // Every field is replaced at once from a default FrameFields. TextureImage becomes an empty
    // picture object rather than the null that the store uses as its default.
    f_ = std::move(defaults);
}

void NimbiFrame::ReadProperties(host::PropertyBag& PropBag) {
    host::UserControl& surface = Surface();
    // A key missing from the bag gives its step's default. Rows assign straight into f_, so a
    // loaded value can lie outside what the setters allow.
    for (const StoreStep& step : storeSteps()) {
        if (const auto* row = std::get_if<button::StoreRow<FrameFields>>(&step)) {
            button::ReadRow(PropBag, *row, f_);
            continue;
        }
        // Only Special steps reach here, because row steps continue above.
        switch (std::get<Special>(step)) {
            case Special::BackColor:
                // The stored long is converted back to OLE_COLOR, the reverse of the cast in
                // WriteProperties.
                surface.SetBackColor(gdi::OLE_COLOR(PropBag.ReadLong("BackColor", kButtonFace)));
                break;
            case Special::ForeColor:
                surface.SetForeColor(gdi::OLE_COLOR(PropBag.ReadLong("ForeColor", kButtonText)));
                break;
            case Special::Enabled:
                surface.SetEnabled(PropBag.ReadBoolean("Enabled", true));
                break;
            case Special::Font:
                surface.SetFont(PropBag.ReadFont("Font", surface.Ambient().Font));
                break;
            case Special::Picture:
                // Through the setter, which repaints with the values read so far.
                SetPicture(PropBag.ReadPicture("Picture", nullptr));
                break;
            case Special::BodyTextFont:
                // The body text font is kept on the scratch picture Pic_, not on the surface.
                Pic_.SetFont(PropBag.ReadFont("BodyTextFont", surface.Ambient().Font));
                break;
            case Special::MouseIcon:
                // Goes through the setter, as Picture does.
                SetMouseIcon(PropBag.ReadPicture("MouseIcon", nullptr));
                break;
            case Special::MousePointer:
                // Read as a 16-bit integer, matching the 16-bit value that WriteProperties stores.
                surface.SetMousePointer(PropBag.ReadInteger("MousePointer", kCustomPointer));
                break;
        }
    }
}

// Walks the same table as ReadProperties, so every key is written in the order it is read.
void NimbiFrame::WriteProperties(host::PropertyBag& PropBag) {
    const host::UserControl& surface = Surface();
    for (const StoreStep& step : storeSteps()) {
        if (const auto* row = std::get_if<button::StoreRow<FrameFields>>(&step)) {
            button::WriteRow(PropBag, *row, f_);
            continue;
        }
        switch (std::get<Special>(step)) {
            case Special::BackColor:
                // A system colour, whose top bit is set, becomes a negative long: 0x8000000F is
                // written as -2147483633.
                PropBag.WriteLong("BackColor", std::int32_t(surface.BackColor()), kButtonFace);
                break;
            case Special::ForeColor:
                PropBag.WriteLong("ForeColor", std::int32_t(surface.ForeColor()), kButtonText);
                break;
            case Special::Enabled:
                PropBag.WriteBoolean("Enabled", surface.Enabled(), true);
                break;
            case Special::Font:
                // The caption font and the body text font are both written against the ambient
                // font as their default.
                PropBag.WriteFont("Font", surface.Font(), surface.Ambient().Font);
                break;
            case Special::Picture:
                PropBag.WritePicture("Picture", surface.Picture(), nullptr);
                break;
            case Special::BodyTextFont:
                PropBag.WriteFont("BodyTextFont", Pic_.Font(), surface.Ambient().Font);
                break;
            case Special::MouseIcon:
                PropBag.WritePicture("MouseIcon", surface.MouseIcon(), nullptr);
                break;
            case Special::MousePointer:
                // The platform's pointer codes are small; one beyond 16 bits is stored as the
                // nearest end rather than wrapped into another pointer.
                PropBag.WriteInteger(
                    "MousePointer", std::int16_t(ClampValue(surface.MousePointer(), -32768, 32767)),
                    kCustomPointer);
                break;
        }
    }
}

}  // namespace zx::controls
