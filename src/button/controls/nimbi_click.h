// The skinned push button of the program's own windows: the engine's members without the web
// button's nine, with its own defaults (AlphaValue 150, ButtonIconSize 80 percent) and a smaller
// shadow scratch picture. Its own state pipeline, icon and caption come with later work.
#pragma once

#include "button/engine/button_engine.h"

namespace zx::button {

class NimbiClick : public ButtonEngine {
  public:
    explicit NimbiClick(host::UserControl& surface);

    // Plays the hover effect chosen by Effects.
    void DrawEffect();
};

}  // namespace zx::button
