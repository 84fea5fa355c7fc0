// The fields of a button's one-line strings (the theme string and the two settings strings):
// for each, how its text is read and written and where its value goes. A table of these, a
// separator and the control are all that writing and reading a string needs (line_codec.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "button/engine/button_fields.h"

namespace zx::button {

// How a field's text is read. Written, each kind takes the text form of its value.
enum class FieldKind {
    Boolean,          // "True"/"False" in any case, or a number; any other text fails
    Integer,          // 16-bit, from the leading number, rounded; out of range fails
    Long,             // 32-bit (colours too), likewise
    Single,           // a 32-bit real from the leading number; beyond its range fails
    Text,             // as it stands; never fails
    NumberAsBoolean,  // a Boolean from the leading number only: "True" reads as 0, false
    WholeLong,        // 32-bit, and the whole text must be the number
};

// A field's value once read, or as it is written.
using FieldValue = std::variant<bool, std::int16_t, std::int32_t, float, std::string>;

// The members that are more than a field of their own: kept by the control's surface or its
// font, set through a setter, or copied into the caption label.
enum class SpecialField {
    MaskColor,     // through its setter
    CaptionColor,  // the member, then the caption label's text colour
    CaptionText,   // the member, then the caption label's caption
    Height,        // the control's outer size in twips, through the size setters
    Width,
    FontName,
    FontSize,
    FontBold,
    FontItalic,
};

// A field that only one of the two controls has; the number is that control's own.
struct OwnField {
    int id;
};

using FieldSlot =
    std::variant<bool ButtonFields::*, std::int16_t ButtonFields::*, std::int32_t ButtonFields::*,
                 float ButtonFields::*, std::string ButtonFields::*, SpecialField, OwnField>;

struct LineField {
    std::string_view name;
    FieldKind kind;
    FieldSlot slot;
    // A failure of this field is skipped even where the load is strict.
    bool alwaysTolerant = false;
};

// A field whose kind follows its member's type.
template <typename T>
constexpr LineField Member(std::string_view name, T ButtonFields::*member) {
    if constexpr (std::is_same_v<T, bool>)
        return LineField{name, FieldKind::Boolean, member};
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return LineField{name, FieldKind::Integer, member};
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return LineField{name, FieldKind::Long, member};
    else if constexpr (std::is_same_v<T, float>)
        return LineField{name, FieldKind::Single, member};
    else
        return LineField{name, FieldKind::Text, member};
}

// The field's text read by its kind; nothing when it does not convert.
std::optional<FieldValue> ReadFieldText(FieldKind kind, std::string_view text);
// The value's text form; texts made safe to stand between `separator`s.
std::string FieldText(const FieldValue& value, std::string_view separator);

// The line cut at every separator, left to right without overlap, into its first `maxFields`
// fields at most (the rest is ignored); an empty line has no fields.
std::vector<std::string_view> SplitFields(
    std::string_view line, std::string_view separator,
    std::size_t maxFields = std::numeric_limits<std::size_t>::max());

}  // namespace zx::button
