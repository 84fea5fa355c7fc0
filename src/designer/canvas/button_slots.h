// The control array WB of web buttons on the canvas: slots 0 to 30, created on demand in index
// order, never destroyed, hidden when not in use. The window (Qt widgets) and the tests
// (ScriptedHost) each provide the slots; the document works on them through this.
#pragma once

#include "button/controls/vur_uzirur.h"

namespace zx::designer {

class ButtonSlots {
  public:
    virtual ~ButtonSlots() = default;
    // How many slots exist (the highest loaded index + 1); slot 0 always exists.
    virtual int Loaded() const = 0;
    virtual button::VurUzirur& At(int index) = 0;
    // Creates slot Loaded(): hidden, with the designed properties of slot 0, on the canvas.
    virtual button::VurUzirur& CreateNext() = 0;
};

}  // namespace zx::designer
