// The frame settings string (34 values joined by "##"), its file (".nfs", the string as the
// only line), the presets behind FrameStyle and the Settings action.
//
// Reading converts every field before it applies any. Without a file name the load is strict:
// one field that is missing or does not convert changes nothing and repaints nothing, so a
// caller never sees half a look. With a file name it is tolerant: such a field keeps its member
// and the others apply. The two font names never fail. Values are written in the text forms
// of the button strings (button/persistence/value_text.h): reals always with ".".
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

#include "button/persistence/field_text.h"
#include "button/persistence/line_fields.h"
#include "controls/frame/frame_field_text.h"
#include "controls/frame/frame_presets.h"
#include "controls/frame/nimbi_frame.h"
#include "platform/host/rounding.h"
#include "platform/host/user_control.h"
#include "platform/kernel/text_lines.h"

namespace zx::controls {

namespace {

constexpr std::string_view kSeparator = "##";

enum class Kind { Boolean, Integer, Long, Single, Reserved, FontName };
// The values that are no field of their own.
enum class Special { BackColor, Reserved, CaptionFont, BodyTextFont };

using Slot = std::variant<bool FrameFields::*, std::int16_t FrameFields::*,
                          std::int32_t FrameFields::*, float FrameFields::*, Special>;

struct SettingsField {
    Kind kind;
    Slot slot;
};

template <typename T>
constexpr SettingsField field(T FrameFields::*member) {
    if constexpr (std::is_same_v<T, bool>)
        return {Kind::Boolean, member};
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return {Kind::Integer, member};
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return {Kind::Long, member};
    else
        return {Kind::Single, member};
}

using F = FrameFields;
// In the string's order: alphabetical by member, 18 kept empty.
const std::array<SettingsField, 34> kFields = {
    SettingsField{Kind::Long, Special::BackColor},
    field(&F::BarStyle),
    field(&F::BarTheme),
    field(&F::BodyTextColor),
    field(&F::BodyTextShadow),
    field(&F::BodyTextShadowColor),
    field(&F::BorderColor1),
    field(&F::BorderColor2),
    field(&F::BorderShow),
    field(&F::BorderSides),
    field(&F::BorderSize),
    field(&F::BorderStyle),
    field(&F::CaptionColor),
    field(&F::CaptionShadow),
    field(&F::CaptionShadowColor),
    field(&F::CaptionStyle),
    field(&F::Effects),
    field(&F::EffectsInterval),
    SettingsField{Kind::Reserved, Special::Reserved},
    field(&F::GradientColor1),
    field(&F::GradientColor2),
    field(&F::GradientColor3),
    field(&F::GradientColor4),
    field(&F::GradientFill),
    field(&F::GradientSize),
    field(&F::GradientType),
    field(&F::RoundBorder),
    field(&F::RoundSize),
    field(&F::Texture),
    field(&F::TextureAlpha),
    field(&F::TextureStyle),
    field(&F::UseCustomColor),
    SettingsField{Kind::FontName, Special::CaptionFont},
    SettingsField{Kind::FontName, Special::BodyTextFont},
};

// A field's text read by its kind; nothing when it does not convert (a number beyond its
// member's range, a Boolean that is neither a word nor a number).
std::optional<button::FieldValue> readField(Kind kind, std::string_view text) {
    switch (kind) {
        case Kind::Boolean:
            if (auto b = button::TextToBoolean(text)) return button::FieldValue(*b);
            return std::nullopt;
        case Kind::Integer:
            if (auto v = host::CheckedRoundToInt16(FrameLeadingNumber(text)))
                return button::FieldValue(*v);
            return std::nullopt;
        case Kind::Long:
            if (auto v = host::CheckedRoundToInt32(FrameLeadingNumber(text)))
                return button::FieldValue(*v);
            return std::nullopt;
        case Kind::Single: {
            const double v = FrameLeadingNumber(text);
            if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
                return std::nullopt;
            return button::FieldValue(float(v));
        }
        case Kind::Reserved:
            // Read as a number and dropped: any text will do.
            return button::FieldValue(std::int32_t(0));
        case Kind::FontName:
            return button::FieldValue(std::string(text));
    }
    return std::nullopt;
}

}  // namespace

std::string NimbiFrame::SaveFrameSettings(std::string_view FileName, bool* fileWritten) {
    bool written = false;
    std::string line;
    try {
        const host::UserControl& surface = Surface();
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            if (i > 0) line += kSeparator;
            const button::FieldValue value = std::visit(
                [&](auto ref) -> button::FieldValue {
                    if constexpr (std::is_same_v<decltype(ref), Special>) {
                        switch (ref) {
                            case Special::BackColor:
                                return std::int32_t(surface.BackColor());
                            case Special::Reserved:
                                return std::string();
                            case Special::CaptionFont:
                                return surface.Font().Name;
                            case Special::BodyTextFont:
                                return Pic_.Font().Name;
                        }
                        return std::string();
                    } else {
                        return f_.*ref;
                    }
                },
                kFields[i].slot);
            line += button::FieldText(value, kSeparator);
        }
        if (!FileName.empty()) written = kernel::WriteTextLines(FileName, {&line, 1});
    } catch (const std::exception&) {
        written = false;
    }
    if (fileWritten) *fileWritten = written;
    return line;
}

bool NimbiFrame::LoadFrameSettings(std::string_view FileName, std::string_view SettingsStr) {
    try {
        const bool tolerant = !FileName.empty();
        std::string line;
        bool lineRead = true;
        if (tolerant) {
            // Whatever its line ends; a file that cannot be read gives an empty line.
            std::optional<std::string> first = kernel::ReadFirstTextLine(FileName);
            lineRead = first.has_value();
            line = first.value_or(std::string());
        }
        if (!SettingsStr.empty()) {
            line = SettingsStr;
            lineRead = true;
        }

        const std::vector<std::string_view> texts =
            button::SplitFields(line, kSeparator, kFields.size());
        std::vector<std::optional<button::FieldValue>> values(kFields.size());
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            if (i < texts.size()) values[i] = readField(kFields[i].kind, texts[i]);
            const bool fontName = kFields[i].kind == Kind::FontName;
            if (!values[i] && !tolerant && !fontName) return false;
        }

        host::UserControl& surface = Surface();
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            if (!values[i]) continue;
            button::FieldValue& value = *values[i];
            std::visit(
                [&](auto ref) {
                    if constexpr (std::is_same_v<decltype(ref), Special>) {
                        switch (ref) {
                            case Special::BackColor:
                                surface.SetBackColor(gdi::OLE_COLOR(std::get<std::int32_t>(value)));
                                return;
                            case Special::Reserved:
                                return;
                            case Special::CaptionFont: {
                                // Only the name: size and style stay.
                                host::StdFont font = surface.Font();
                                font.Name = std::get<std::string>(value);
                                surface.SetFont(font);
                                return;
                            }
                            case Special::BodyTextFont: {
                                host::StdFont font = Pic_.Font();
                                font.Name = std::get<std::string>(value);
                                Pic_.SetFont(font);
                                return;
                            }
                        }
                    } else {
                        using T = std::remove_reference_t<decltype(f_.*ref)>;
                        f_.*ref = std::get<T>(value);
                    }
                },
                kFields[i].slot);
        }
        Redraw();
        return lineRead;
    } catch (const std::exception&) {
        return false;
    }
}

void NimbiFrame::SetFrameStyle(std::int32_t value) {
    f_.FrameStyle = value;
    const std::string_view preset = FramePreset(value);
    if (!preset.empty()) LoadFrameSettings({}, preset);
    PropertyChanged("FrameStyle");
}

void NimbiFrame::SetSettings(std::int32_t value) {
    f_.Settings = value;
    const std::string file = f_.SettingsFile;
    switch (value) {
        case 1:
            // No file name reads nothing: the frame stays as it was and repaints, as for a
            // file that cannot be read.
            if (file.empty()) {
                Redraw();
                lastSettingsOk_ = false;
            } else {
                lastSettingsOk_ = LoadFrameSettings(file);
            }
            break;
        case 2: {
            bool written = false;
            SaveFrameSettings(file, &written);
            lastSettingsOk_ = written;
            break;
        }
        case 3:
            InitProperties();
            Redraw();
            lastSettingsOk_ = true;
            break;
        default:
            break;
    }
    f_.Settings = 0;
    PropertyChanged("Settings");
}

}  // namespace zx::controls
