// The 34 fields of the frame settings string, in order (alphabetical by member; field 18 is
// kept empty), and how each one's text is read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "button/persistence/line_fields.h"
#include "controls/frame/frame_fields.h"

namespace zx::controls {

constexpr std::string_view kFrameSettingsSeparator = "##";
constexpr std::size_t kFrameSettingsFieldCount = 34;

enum class FrameSettingsKind { Boolean, Integer, Long, Single, Reserved, FontName };
// The values that are no field of their own.
enum class FrameSettingsSpecial { BackColor, Reserved, CaptionFont, BodyTextFont };

using FrameSettingsSlot =
    std::variant<bool FrameFields::*, std::int16_t FrameFields::*, std::int32_t FrameFields::*,
                 float FrameFields::*, FrameSettingsSpecial>;

struct FrameSettingsField {
    FrameSettingsKind kind;
    FrameSettingsSlot slot;
};

extern const std::array<FrameSettingsField, kFrameSettingsFieldCount> kFrameSettingsFields;

// Field `index`'s text read by its kind; nothing when it does not convert: a number beyond its
// member's range or a Boolean that is neither "True"/"False" (any case) nor a number. The
// reserved field reads as anything; a font name as it stands.
std::optional<button::FieldValue> ReadFrameSettingsField(std::size_t index, std::string_view text);

}  // namespace zx::controls
