// The push button's hover effect: the web button's six animations, its icon drawn by the push
// button's own painter. Its frames are counted in the fade level, so a cross-fade that the same
// drawing started goes on from where the effect's loop left the level: the brightening effect
// leaves it past 255, and the fade ends at its next tick.
#include <limits>

#include "button/controls/nimbi_click.h"

namespace zx::button {

void NimbiClick::DrawEffect() {
    constexpr std::int32_t kNoFrame = std::numeric_limits<std::int32_t>::min();
    // Whatever way the effect ends, its last frame number becomes the fade level; an effect
    // number without an animation counts no frame and leaves the level.
    struct CountInFadeLevel {
        NimbiClick& button;
        ~CountInFadeLevel() {
            if (button.effectFrame_ != kNoFrame) button.s_.FadeLevel = button.effectFrame_;
        }
    };
    effectFrame_ = kNoFrame;
    const CountInFadeLevel count{*this};
    ButtonEngine::DrawEffect(0);
}

}  // namespace zx::button
