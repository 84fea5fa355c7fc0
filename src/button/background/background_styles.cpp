// DrawBackground: the state's style and colours, the mask colour under everything, then the
// style's recipe. A step that fails ends the background where it is; the layers after it
// still run.
#include "button/background/background_styles.h"

#include <array>

#include "button/engine/button_engine.h"
#include "button/layers/shape_corners.h"
#include "platform/host/picture_box.h"
#include "platform/host/step_guard.h"

namespace zx::button {

namespace {

using Recipe = void (*)(BackgroundCanvas&);

// Entry n is styles::StyleN; PaintBackgroundStyle indexes by the style number directly, so the
// order must match.
constexpr std::array<Recipe, kBackgroundStyleCount> kRecipes = {
    styles::Style0,  styles::Style1,  styles::Style2,  styles::Style3,  styles::Style4,
    styles::Style5,  styles::Style6,  styles::Style7,  styles::Style8,  styles::Style9,
    styles::Style10, styles::Style11, styles::Style12, styles::Style13, styles::Style14,
    styles::Style15, styles::Style16, styles::Style17, styles::Style18, styles::Style19,
    styles::Style20, styles::Style21, styles::Style22, styles::Style23, styles::Style24,
};

}  // namespace

void PaintBackgroundStyle(BackgroundCanvas& c, std::int32_t style) {
    // An unknown style leaves only the mask colour painted below.
    if (style < 0 || style >= kBackgroundStyleCount) return;
    kRecipes[std::size_t(style)](c);
}

void ButtonEngine::DrawBackground(std::int32_t state) {
    using drawing::TranslateOleColor;
    BackgroundInputs in;
    in.state = state;
    std::int32_t style = 0;  // a state of its own paints style 0 in black
    // The extra colours come from the same two fields whatever the state; for a state outside 0 to
    // 2 this lambda never runs, so E1 and E2 stay 0 as well.
    const auto take = [&](std::int32_t s, ColorValue first, ColorValue second) {
        style = s;
        in.C1 = TranslateOleColor(first);
        in.C2 = TranslateOleColor(second);
        in.E1 = TranslateOleColor(f_.ButtonColorExtra1);
        in.E2 = TranslateOleColor(f_.ButtonColorExtra2);
    };
    switch (state) {
        case 0:
            take(f_.ButtonStyleNormal, f_.ButtonColorNormal1, f_.ButtonColorNormal2);
            break;
        case 1:
            take(f_.ButtonStyleOver, f_.ButtonColorOver1, f_.ButtonColorOver2);
            break;
        case 2:
            take(f_.ButtonStyleDown, f_.ButtonColorDown1, f_.ButtonColorDown2);
            break;
        default:
            break;
    }
    in.S = f_.ButtonColorSplitSize;
    in.B = f_.BorderSize;
    const CornerSize round = RoundSizes(f_);
    in.RoundWidth = round.width;
    in.RoundHeight = round.height;
    in.blendSize = f_.ButtonColorBlendSize;

    const gdi::HDC dc = pic_.hDC();
    // Source and destination are the same device context, so a blend copies one strip of the work
    // picture onto another; the final 1 is the per-pixel flag the header describes.
    BackgroundCanvas canvas(pic_, in, [this, dc](Strip to, Strip from, std::int32_t alpha) {
        AlphaBlendArea(dc, to.x, to.y, to.w, to.h, dc, from.x, from.y, from.w, from.h, alpha, 1);
    });
    // The mask colour fills the whole picture first, so whatever a recipe leaves unpainted, or
    // does not reach because a step failed, shows as mask.
    pic_.Line(0, 0, float(canvas.W), float(canvas.H), gdi::OLE_COLOR(MaskColor()),
              host::LineForm::FilledBox);
    // RunStep catches StepFailure: a failing step stops the recipe, keeps what it drew, and
    // DrawBackground returns normally.
    host::RunStep([&] { PaintBackgroundStyle(canvas, style); });
}

}  // namespace zx::button
