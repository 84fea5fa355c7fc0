// Whether a settings string would load strictly, without a control to load it into: the
// same reading and the same checks of what the setters take as a strict LoadButtonSettings,
// with nothing applied. Lets a reader of many strings (a project) refuse a whole file before
// any button changes.
#pragma once

#include <optional>
#include <string_view>

#include "button/persistence/line_fields.h"
#include "button/persistence/settings_fields.h"

namespace zx::button {

// Whether the member's setter takes the value: sizes are not negative and a font size lies in
// (0, 2160] points; every other field takes any value its kind reads.
bool FieldValueAccepted(const FieldSlot& slot, const FieldValue& value);

// True when LoadButtonSettings with no file name would accept `line` on a control of this
// kind. An empty line changes nothing and so counts as accepted.
bool SettingsStringLoads(std::string_view line, SettingsDialect dialect);

// The size in pixels a settings string gives its control, as its surface takes the stored twips;
// a side whose field is missing or does not read is empty.
struct SettingsSize {
    std::optional<int> width, height;
};
SettingsSize SettingsStringSize(std::string_view line, SettingsDialect dialect);

}  // namespace zx::button
