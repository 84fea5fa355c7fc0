// The theme string's fields: 32 appearance members in the alphabetical order of their names,
// joined by "##". The table says where each value goes and how its text is read and written.
#pragma once

#include <array>
#include <string_view>

#include "button/persistence/line_fields.h"

namespace zx::button {

inline constexpr std::string_view kThemeSeparator = "##";
extern const std::array<LineField, 32> kThemeFields;

// The theme that ButtonTheme 4 applies.
inline constexpr std::string_view kBuiltInTheme =
    "16777215##4210752##16777215##1##3##1##0##8421504##16777215##8737841##16384##49344##"
    "11707543##14536131##25##11##11##11##16777215##4210752##False##0##5##False##5##0##6##0##"
    "False##0##0##0";

}  // namespace zx::button
