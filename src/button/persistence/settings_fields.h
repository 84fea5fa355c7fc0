// The settings string's first 76 fields, shared by both controls: 72 members in the
// alphabetical order of their names (the control's Height and Width among them), then the
// font's name, size, bold and italic. The push button joins them by "##"; the web button by
// "$$", with six fields of its own after them.
//
// The two controls read two fields differently: the web button's caption also becomes its
// caption label's text, and its Freeze is read as a number, so that "True" loads unfrozen.
#pragma once

#include <array>
#include <string_view>

#include "button/persistence/line_fields.h"

namespace zx::button {

inline constexpr std::string_view kPushSettingsSeparator = "##";
inline constexpr std::string_view kWebSettingsSeparator = "$$";
inline constexpr std::size_t kSettingsFieldCount = 76;

enum class SettingsDialect { PushButton, WebButton };

std::array<LineField, kSettingsFieldCount> SettingsFields(SettingsDialect dialect);

}  // namespace zx::button
