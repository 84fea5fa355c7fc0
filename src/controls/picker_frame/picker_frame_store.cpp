// The frame's side of the host's property store: 30 keys, read and written in one order with one
// default each. Reading assigns straight: the surface's values to the surface, the kept ones to
// their fields, with no repaint and no setter rule (a stored Gradients2ize of 0 stays 0 here;
// the painter reads it as the setter would have stored it). FrameStyle is only a number: the
// look it names was saved key by key. Picture and MouseIcon alone go through their setters, so
// reading repaints once, at "Picture", with what has been read so far.
#include <variant>
#include <vector>

#include "button/persistence/store_rows.h"
#include "controls/picker_frame/nimbi_frame_ncp.h"
#include "platform/host/user_control.h"

namespace zx::controls {

namespace {

using button::Row;
using button::StoreRow;

// The keys that are the surface's rather than a field's.
enum class SurfaceKey {
    BackColor,
    ForeColor,
    Enabled,
    Font,
    BackStyle,
    Picture,
    MousePointer,
    MouseIcon
};
using StoreStep = std::variant<StoreRow<PickerFrameFields>, SurfaceKey>;

// The button-face and button-text system colours.
constexpr std::int32_t kButtonFace = std::int32_t(0x8000000Fu);
constexpr std::int32_t kButtonText = std::int32_t(0x80000012u);

const std::vector<StoreStep>& storeSteps() {
    using F = PickerFrameFields;
    static const std::vector<StoreStep> steps{
        SurfaceKey::BackColor,
        SurfaceKey::ForeColor,
        SurfaceKey::Enabled,
        SurfaceKey::Font,
        SurfaceKey::BackStyle,
        Row("FrameStyle", &F::FrameStyle, 0),
        Row("Caption", &F::Caption, "Nimbi Frame"),
        Row("CaptionStyle", &F::CaptionStyle, 0),
        SurfaceKey::Picture,
        Row("BorderStyle", &F::BorderStyle, 0),
        Row("UseCustomColor", &F::UseCustomColor, false),
        Row("RoundBorder", &F::RoundBorder, false),
        Row("RoundSize", &F::RoundSize, 10),
        Row("GradientFill", &F::GradientFill, false),
        Row("GradientType", &F::GradientType, 0),
        Row("GradientColor1", &F::GradientColor1, 0xFF00FF),
        Row("GradientColor2", &F::GradientColor2, 0x400000),
        Row("BorderColor", &F::BorderColor, 0xFFFFFF),
        Row("Gradients2ize", &F::Gradients2ize, 3),
        Row("ShowBorder", &F::ShowBorder, true),
        Row("BorderSize", &F::BorderSize, 1),
        Row("BorderSides", &F::BorderSides, 0),
        Row("Alignment", &F::Alignment, 1),
        Row("CaptionColor", &F::CaptionColor, 0),
        Row("CaptionShadow", &F::CaptionShadow, false),
        Row("CaptionShadowColor", &F::CaptionShadowColor, 0x999999),
        Row("CaptionShow", &F::CaptionShow, true),
        Row("UserDrag", &F::UserDrag, false),
        SurfaceKey::MousePointer,
        SurfaceKey::MouseIcon,
    };
    return steps;
}

}  // namespace

void NimbiFrameNCP::ReadProperties(host::PropertyBag& PropBag) {
    host::UserControl& surface = Surface();
    for (const StoreStep& step : storeSteps()) {
        if (const auto* row = std::get_if<StoreRow<PickerFrameFields>>(&step)) {
            button::ReadRow(PropBag, *row, f_);
            continue;
        }
        switch (std::get<SurfaceKey>(step)) {
            case SurfaceKey::BackColor:
                surface.SetBackColor(gdi::OLE_COLOR(PropBag.ReadLong("BackColor", kButtonFace)));
                break;
            case SurfaceKey::ForeColor:
                surface.SetForeColor(gdi::OLE_COLOR(PropBag.ReadLong("ForeColor", kButtonText)));
                break;
            case SurfaceKey::Enabled:
                surface.SetEnabled(PropBag.ReadBoolean("Enabled", true));
                break;
            case SurfaceKey::Font:
                surface.SetFont(PropBag.ReadFont("Font", surface.Ambient().Font));
                break;
            case SurfaceKey::BackStyle:
                surface.SetBackStyle(PropBag.ReadInteger("BackStyle", 1));
                break;
            case SurfaceKey::Picture:
                SetPicture(PropBag.ReadPicture("Picture"));
                break;
            case SurfaceKey::MousePointer:
                surface.SetMousePointer(PropBag.ReadInteger("MousePointer", 0));
                break;
            case SurfaceKey::MouseIcon:
                SetMouseIcon(PropBag.ReadPicture("MouseIcon"));
                break;
        }
    }
}

void NimbiFrameNCP::WriteProperties(host::PropertyBag& PropBag) {
    const host::UserControl& surface = Surface();
    for (const StoreStep& step : storeSteps()) {
        if (const auto* row = std::get_if<StoreRow<PickerFrameFields>>(&step)) {
            button::WriteRow(PropBag, *row, f_);
            continue;
        }
        switch (std::get<SurfaceKey>(step)) {
            case SurfaceKey::BackColor:
                PropBag.WriteLong("BackColor", std::int32_t(surface.BackColor()), kButtonFace);
                break;
            case SurfaceKey::ForeColor:
                PropBag.WriteLong("ForeColor", std::int32_t(surface.ForeColor()), kButtonText);
                break;
            case SurfaceKey::Enabled:
                PropBag.WriteBoolean("Enabled", surface.Enabled(), true);
                break;
            case SurfaceKey::Font:
                PropBag.WriteFont("Font", surface.Font(), surface.Ambient().Font);
                break;
            case SurfaceKey::BackStyle:
                PropBag.WriteInteger("BackStyle", std::int16_t(surface.BackStyle()), 1);
                break;
            case SurfaceKey::Picture:
                PropBag.WritePicture("Picture", surface.Picture());
                break;
            case SurfaceKey::MousePointer:
                PropBag.WriteInteger("MousePointer", std::int16_t(surface.MousePointer()), 0);
                break;
            case SurfaceKey::MouseIcon:
                PropBag.WritePicture("MouseIcon", surface.MouseIcon());
                break;
        }
    }
}

}  // namespace zx::controls
