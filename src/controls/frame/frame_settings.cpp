// The frame settings string (34 values joined by "##"), its file (".nfs", the string as the
// only line), the presets behind FrameStyle and the Settings action.
//
// Reading converts every field before it applies any. Without a file name the load is strict:
// one field that is missing or does not convert changes nothing and repaints nothing, so a
// caller never sees half a look. With a file name it is tolerant: such a field keeps its member
// and the others apply. The two font names never fail. Values are written in the text forms
// of the button strings (button/persistence/value_text.h): reals always with ".".
#include <exception>
#include <optional>
#include <variant>
#include <vector>

#include "button/persistence/line_fields.h"
#include "controls/frame/frame_presets.h"
#include "controls/frame/frame_settings_fields.h"
#include "controls/frame/nimbi_frame.h"
#include "platform/host/user_control.h"
#include "platform/kernel/text_lines.h"

namespace zx::controls {

namespace {

constexpr std::string_view kSeparator = kFrameSettingsSeparator;
using Kind = FrameSettingsKind;
using Special = FrameSettingsSpecial;

}  // namespace

std::string NimbiFrame::SaveFrameSettings(std::string_view FileName, bool* fileWritten) {
    bool written = false;
    std::string line;
    try {
        const host::UserControl& surface = Surface();
        for (std::size_t i = 0; i < kFrameSettingsFields.size(); ++i) {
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
                kFrameSettingsFields[i].slot);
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
            button::SplitFields(line, kSeparator, kFrameSettingsFields.size());
        std::vector<std::optional<button::FieldValue>> values(kFrameSettingsFields.size());
        for (std::size_t i = 0; i < kFrameSettingsFields.size(); ++i) {
            if (i < texts.size()) values[i] = ReadFrameSettingsField(i, texts[i]);
            const bool fontName = kFrameSettingsFields[i].kind == Kind::FontName;
            if (!values[i] && !tolerant && !fontName) return false;
        }

        host::UserControl& surface = Surface();
        for (std::size_t i = 0; i < kFrameSettingsFields.size(); ++i) {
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
                kFrameSettingsFields[i].slot);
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
