// The control's side of the host's property store: a new instance's defaults (InitProperties),
// and the keys it writes and reads back (WriteProperties, ReadProperties). Both handle the keys
// in one order, each with one default; loading assigns straight to the fields, without setters,
// limits, timers or redraws.
#include <variant>
#include <vector>

#include "button/core/empty_picture.h"
#include "button/engine/button_engine.h"
#include "button/persistence/store_rows.h"
#include "platform/host/mouse_pointer.h"
#include "platform/host/user_control.h"
#include "platform/kernel/environment.h"

namespace zx::button {

namespace {

// The keys that are more than a field: what the control's surface and caption label keep, the
// mouse icon (written, never read), the sound folder, taken from the environment right after
// "Sound" is read, and the caption's copy in the label, which measures it for the layout, made
// right after "Caption" is read.
enum class Special { LabelCaptionColor, MaskColor, MouseIcon, SoundFolder, LabelCaption };
using Step = StoreStep<ButtonFields, Special>;

// The button-text system colour, the label's stored default.
constexpr std::int32_t kButtonText = std::int32_t(0x80000012u);

std::vector<Step> storeSteps(const ButtonKind& kind) {
    using F = ButtonFields;
    return {
        SurfaceKey::Enabled,
        SurfaceKey::Font,
        Special::LabelCaptionColor,
        Row("TintBright", &F::TintBright, 0),
        Row("PicNormal", &F::picNormal, nullptr),
        Row("PicOver", &F::picOver, nullptr),
        Row("PicDown", &F::picDown, nullptr),
        Row("CustomPic", &F::CustomPic, false),
        Row("ButtonIcon", &F::ButtonIcon, nullptr),
        Row("ButtonIconShow", &F::ButtonIconShow, false),
        Special::MaskColor,
        Row("ButtonIconPos", &F::ButtonIconPos, 0),
        Row("UpMotion", &F::UpMotion, false),
        Row("UserDrag", &F::UserDrag, false),
        Row("Fade", &F::Fade, true),
        Row("FadeDelay", &F::FadeDelay, 75),
        Row("CaptionColor", &F::CaptionColor, 0xFFFFFF),
        Row("CaptionShadow", &F::CaptionShadow, false),
        Row("CaptionShadowColor", &F::CaptionShadowColor, 0x404040),
        Row("AutoSize", &F::AutoSize, false),
        Row("Effects", &F::Effects, 0),
        Row("EnableEffects", &F::EnableEffects, true),
        Row("ButtonIconSize", &F::ButtonIconSize, kind.ButtonIconSizeDefault),
        Row("Alpha", &F::Alpha, false),
        Row("AlphaValue", &F::AlphaValue, kind.AlphaValueDefault),
        Row("RoundWidth", &F::RoundWidth, 5),
        Row("RoundHeight", &F::RoundHeight, 5),
        Row("RoundSizeAuto", &F::RoundSizeAuto, true),
        Row("ArrowShow", &F::ArrowShow, false),
        Row("ArrowDirection", &F::ArrowDirection, 0),
        Row("ArrowColor", &F::ArrowColor, 0xFFFFFF),
        Row("ArrowPosition", &F::ArrowPosition, 0),
        Row("ArrowSize", &F::ArrowSize, 5),
        Row("CaptionAutoAlign", &F::CaptionAutoAlign, true),
        Row("CaptionAlignment", &F::CaptionAlignment, 0),
        Row("ArrowSplit", &F::ArrowSplit, true),
        Row("DoubleClickEnable", &F::DoubleClickEnable, false),
        Row("Texture", &F::Texture, false),
        Row("TextureImage", &F::TextureImage, nullptr),
        Row("TextureAlpha", &F::TextureAlpha, 100),
        Row("TextureType", &F::TextureType, 0),
        Row("SoundClick", &F::SoundClick, 0),
        Row("SoundIn", &F::SoundIn, 0),
        Row("SoundOut", &F::SoundOut, 0),
        Row("SoundDown", &F::SoundDown, 0),
        Row("SoundUp", &F::SoundUp, 0),
        Row("SoundCustom1", &F::SoundCustom1, ""),
        Row("SoundCustom2", &F::SoundCustom2, ""),
        Row("Sound", &F::Sound, false),
        Special::SoundFolder,
        Row("Settings", &F::Settings, 0),
        Row("SettingsFile", &F::SettingsFile, "NimbiClick.ncs"),
        Row("BorderSize", &F::BorderSize, 1),
        Row("BorderStyle", &F::BorderStyle, 0),
        Special::MouseIcon,
        Row("Shadow", &F::Shadow, false),
        Row("ShadowColor", &F::ShadowColor, 0),
        Row("ShadowSize", &F::ShadowSize, 6),
        Row("ShadowStyle", &F::ShadowStyle, 0),
        Row("ButtonIconShadow", &F::ButtonIconShadow, true),
        Row("Caption", &F::Caption, "Nimbi Click"),
        Special::LabelCaption,
        Row("BorderColor1", &F::BorderColor1, 0),
        Row("BorderColor2", &F::BorderColor2, 0),
        Row("ButtonColorNormal1", &F::ButtonColorNormal1, 0),
        Row("ButtonColorNormal2", &F::ButtonColorNormal2, 0),
        Row("ButtonColorOver1", &F::ButtonColorOver1, 0),
        Row("ButtonColorOver2", &F::ButtonColorOver2, 0),
        Row("ButtonColorDown1", &F::ButtonColorDown1, 0),
        Row("ButtonColorDown2", &F::ButtonColorDown2, 0),
        Row("ButtonColorExtra1", &F::ButtonColorExtra1, 0),
        Row("ButtonColorExtra2", &F::ButtonColorExtra2, 0),
        Row("ButtonTheme", &F::ButtonTheme, 0),
        Row("ButtonStyleNormal", &F::ButtonStyleNormal, 0),
        Row("ButtonStyleOver", &F::ButtonStyleOver, 0),
        Row("ButtonStyleDown", &F::ButtonStyleDown, 0),
        Row("ButtonColorBlendSize", &F::ButtonColorBlendSize, 1),
        Row("ButtonColorSplitSize", &F::ButtonColorSplitSize, 50),
        Row("Freeze", &F::Freeze, false),
        Row("Tint", &F::Tint, false),
        Row("TintSaturation", &F::TintSaturation, 0),
        Row("TintHue", &F::TintHue, 0),
        Row("ButtonShape", &F::ButtonShape, 0),
    };
}

// "tmp" when it is not empty, else "temp"; an unset variable reads as empty.
std::string soundFolder() {
    const auto tmp = kernel::GetEnvironmentVariable("tmp");
    if (tmp && !tmp->empty()) return *tmp;
    return kernel::GetEnvironmentVariable("temp").value_or("");
}

}  // namespace

void ButtonEngine::InitProperties() {
    host::UserControl& surface = Surface();
    s_.CursorOutFlag = false;
    f_.ButtonIcon = EmptyPicture();
    surface.SetFont(surface.Ambient().Font);
    surface.SetMouseIcon(host::LoadHandCursor());
    surface.SetMousePointer(host::vbCustom);
    f_.picNormal = EmptyPicture();
    f_.picOver = EmptyPicture();
    f_.picDown = EmptyPicture();
    f_.TextureImage = EmptyPicture();
    surface.Size(81 * host::PictureBox::kTwipsPerPixel, 33 * host::PictureBox::kTwipsPerPixel);

    // Every other member its default, the pictures just made staying; the caption label's
    // copies of the caption and its colour follow their fields.
    ButtonFields defaults;
    defaults.ButtonIconSize = kind_.ButtonIconSizeDefault;
    defaults.AlphaValue = kind_.AlphaValueDefault;
    defaults.ButtonIcon = f_.ButtonIcon;
    defaults.picNormal = f_.picNormal;
    defaults.picOver = f_.picOver;
    defaults.picDown = f_.picDown;
    defaults.TextureImage = f_.TextureImage;
    f_ = std::move(defaults);
    lblCap_.SetForeColor(gdi::OLE_COLOR(f_.CaptionColor));
    lblCap_.SetCaption(f_.Caption);

    // Draws the normal state with all the defaults in place.
    SetMaskColor(0);
    InitOwnProperties();
}

void ButtonEngine::ReadProperties(host::PropertyBag& PropBag) {
    host::UserControl& surface = Surface();
    ReadSteps(PropBag, surface, storeSteps(kind_), f_, [&](Special key) {
        switch (key) {
            case Special::LabelCaptionColor:
                lblCap_.SetForeColor(gdi::OLE_COLOR(PropBag.ReadLong("CaptionColor", kButtonText)));
                break;
            case Special::MaskColor:
                // Set directly: a system colour stays untranslated.
                surface.SetMaskColor(gdi::OLE_COLOR(PropBag.ReadLong("MaskColor", 0)));
                break;
            case Special::MouseIcon:
                break;
            case Special::SoundFolder:
                s_.SoundFolder = soundFolder();
                break;
            case Special::LabelCaption:
                lblCap_.SetCaption(f_.Caption);
                break;
        }
    });
    ReadOwnProperties(PropBag);
}

void ButtonEngine::WriteProperties(host::PropertyBag& PropBag) {
    const host::UserControl& surface = Surface();
    WriteSteps(PropBag, surface, storeSteps(kind_), f_, [&](Special key) {
        switch (key) {
            case Special::LabelCaptionColor:
                PropBag.WriteLong("CaptionColor", std::int32_t(lblCap_.ForeColor()), kButtonText);
                break;
            case Special::MaskColor:
                PropBag.WriteLong("MaskColor", std::int32_t(surface.MaskColor()), 0);
                break;
            case Special::MouseIcon:
                PropBag.WritePicture("MouseIcon", surface.MouseIcon(), nullptr);
                break;
            case Special::SoundFolder:
            case Special::LabelCaption:
                break;
        }
    });
    WriteOwnProperties(PropBag);
}

}  // namespace zx::button
