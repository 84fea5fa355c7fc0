// The first web button WB(0) as the main window is designed: the look the canvas starts with,
// and so the settings that New starts from. A complete settings string, loaded into WB(0) when
// the window builds its canvas.
#pragma once

#include <string_view>

namespace zx::designer {

// 100 x 40 pixels, "Home" in Arial 9 aligned beside the icon, no bold, italic, caption shadow,
// icon or texture, link "#": the panels' own initial values. It wears the first theme of the
// standard set.
extern const std::string_view kDesignedButton;

}  // namespace zx::designer
