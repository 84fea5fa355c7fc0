// The theme string's fields: 32 appearance members in the alphabetical order of their names,
// joined by "##". The table says where each value goes; its type says the value's text form
// (Booleans "True"/"False", reals as the platform's number text, all others decimal integers).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "button/engine/button_fields.h"

namespace zx::button {

// The two theme members that are more than a field: the mask colour lives on the control's
// surface and is set through its setter; the caption colour is also the caption label's text
// colour.
struct MaskColorField {};
struct CaptionColorField {};

using ThemeFieldRef =
    std::variant<bool ButtonFields::*, std::int16_t ButtonFields::*, std::int32_t ButtonFields::*,
                 float ButtonFields::*, MaskColorField, CaptionColorField>;

struct ThemeField {
    std::string_view name;
    ThemeFieldRef field;
};

inline constexpr std::string_view kThemeSeparator = "##";
extern const std::array<ThemeField, 32> kThemeFields;

// The theme that ButtonTheme 4 applies.
inline constexpr std::string_view kBuiltInTheme =
    "16777215##4210752##16777215##1##3##1##0##8421504##16777215##8737841##16384##49344##"
    "11707543##14536131##25##11##11##11##16777215##4210752##False##0##5##False##5##0##6##0##"
    "False##0##0##0";

// The line cut at every separator; an empty line has no fields.
std::vector<std::string_view> SplitFields(std::string_view line, std::string_view separator);

}  // namespace zx::button
