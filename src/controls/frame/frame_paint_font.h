// A font the paint made and selected into the surface. Selecting the next one deletes it; the
// surface's own font, which it had before the first paint, is never deleted here. When the
// frame goes, its last font is taken out of the surface (the surface's own goes back) and
// deleted, so no font of the frame outlives it.
#pragma once

#include "platform/gdi/types.h"

namespace zx::controls {

class PaintFont {
  public:
    PaintFont() = default;
    ~PaintFont();
    PaintFont(const PaintFont&) = delete;
    PaintFont& operator=(const PaintFont&) = delete;

    // Takes `font` (0 does nothing) and selects it into `dc`.
    void Select(gdi::HDC dc, gdi::HFONT font);
    gdi::HFONT get() const { return font_; }

  private:
    gdi::HDC dc_ = 0;
    gdi::HFONT font_ = 0;
    gdi::HGDIOBJ original_ = 0;  // the surface's own font, last seen before ours
};

}  // namespace zx::controls
