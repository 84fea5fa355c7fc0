// The 25 background recipes, one function each, grouped in files by what they are made of:
// frame_styles.cpp (plain fills, nested frames, edge lines, the rounded ramp), split_styles.cpp
// (two-part and four-corner gradients, bands and waves), glow_styles.cpp (glows with
// highlights, strip blends and light streaks), brightened_styles.cpp (brightened bands, the
// lens of lines, the vignette).
#pragma once

#include <cstdint>

#include "button/background/background_canvas.h"

namespace zx::button {

inline constexpr std::int32_t kBackgroundStyleCount = 25;

// Paints style `style` (0..24) over the mask colour already in the picture; any other value
// paints nothing. Raises host::StepFailure where a step fails.
void PaintBackgroundStyle(BackgroundCanvas& c, std::int32_t style);

namespace styles {

void Style0(BackgroundCanvas& c);
void Style1(BackgroundCanvas& c);
void Style2(BackgroundCanvas& c);
void Style6(BackgroundCanvas& c);
void Style9(BackgroundCanvas& c);
void Style16(BackgroundCanvas& c);

void Style7(BackgroundCanvas& c);
void Style12(BackgroundCanvas& c);
void Style13(BackgroundCanvas& c);
void Style18(BackgroundCanvas& c);
void Style19(BackgroundCanvas& c);
void Style20(BackgroundCanvas& c);
void Style21(BackgroundCanvas& c);
void Style22(BackgroundCanvas& c);
void Style23(BackgroundCanvas& c);
void Style24(BackgroundCanvas& c);

void Style3(BackgroundCanvas& c);
void Style10(BackgroundCanvas& c);
void Style11(BackgroundCanvas& c);
void Style14(BackgroundCanvas& c);
void Style15(BackgroundCanvas& c);

void Style4(BackgroundCanvas& c);
void Style5(BackgroundCanvas& c);
void Style8(BackgroundCanvas& c);
void Style17(BackgroundCanvas& c);

}  // namespace styles
}  // namespace zx::button
