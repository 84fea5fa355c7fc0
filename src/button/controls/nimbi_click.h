// The skinned push button of the program's own windows: the engine's members without the web
// button's nine, with its own defaults (AlphaValue 150, ButtonIconSize 80 percent) and a smaller
// shadow scratch picture.
//
// It draws on the same engine as the web button with its own state pipeline: the icon goes into
// the work picture only just before the picture is shown (or in each fade frame), and the
// caption is written on the control's own surface after every showing, so it is never scaled
// or blended. Its icon fills a box of nine tenths of the button, drawn with a colour key and a
// soft halo; its texture is stretched once to the button's size in the fade buffer; its blends
// take the low byte of their numbers instead of limiting them; its hover effect counts its
// frames in the fade level, so a cross-fade goes on from where the effect left it; and its
// frozen pictures hold background and border only.
#pragma once

#include <cstdint>

#include "button/engine/button_engine.h"
#include "platform/gdi/owned.h"

namespace zx::button {

class NimbiClick : public ButtonEngine {
  public:
    explicit NimbiClick(host::UserControl& surface);
    ~NimbiClick() override;

    // Plays the hover effect chosen by Effects, to its end, counting its frames in the fade
    // level. No guard of its own: a failure reaches the caller.
    void DrawEffect();

  protected:
    // ---- the state pipeline (pipeline/push_*) --------------------------------------------------
    void DrawButton(std::int32_t state) override;
    // Stores the low byte of `alpha` and of `perPixel` as they come (-1 blends at 255, 256 at 0).
    void AlphaBlendArea(gdi::HDC hdcDest, std::int32_t xDest, std::int32_t yDest,
                        std::int32_t wDest, std::int32_t hDest, gdi::HDC hdcSrc, std::int32_t xSrc,
                        std::int32_t ySrc, std::int32_t wSrc, std::int32_t hSrc, std::int32_t alpha,
                        std::int32_t perPixel) override;

    // ---- the texture layer (layers/push_texture_overlay.cpp) -----------------------------------
    void DrawTextureOverlay() override;

    // ---- icon, caption, hover effect, frozen states (decoration/push_*) ------------------------
    // The icon into `target` with its halo; the push button's icon has no state.
    void DrawButtonIcon(host::PictureBox& target, std::int32_t state) override;
    // The caption on the control's own surface.
    void DrawCaption() override;
    void RepaintOverlays() override;
    void DrawEffect(std::int32_t) override { DrawEffect(); }
    // Background and border of each state, nothing else.
    void FreezeStates(bool freeze) override;

  private:
    // The caption's font: it stays selected in the surface until the next caption replaces it.
    gdi::OwnedObject captionFont_;
};

}  // namespace zx::button
