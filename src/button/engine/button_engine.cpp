#include "button/engine/button_engine.h"

#include "platform/host/mouse_pointer.h"
#include "platform/host/user_control.h"

namespace zx::button {

namespace {

constexpr gdi::OLE_COLOR kBlack = 0x000000;
constexpr gdi::OLE_COLOR kWhite = 0xFFFFFF;
// The key colour of the shadow scratch picture: what its painters copy as transparent.
constexpr gdi::OLE_COLOR kShadowKey = 0xBD4E2D;

void blackSolidWhiteFill(host::PictureBox& box) {
    box.SetBackColor(kBlack);
    box.SetFillStyle(host::vbFSSolid);
    box.SetFillColor(kWhite);
}

}  // namespace

ButtonEngine::ButtonEngine(host::UserControl& surface, const ButtonKind& kind)
    : Control(surface),
      kind_(kind),
      picShadow_(kind.picShadowWidth, kind.picShadowHeight),
      picIcon_(32, 32),
      picTemp_(1, 1),
      tmrFade_(1, false, [this] { FadeTick(); }),
      pic2_(1, 1),
      pic_(1, 1),
      OverTimer_(1, true, [this] { HoverPoll(); }),
      lblCap_(&surface) {
    surface.SetBackColor(kBlack);
    surface.SetForeColor(kWhite);
    surface.SetBackStyle(0);  // transparent: the mask picture cuts the shape
    // The hand pointer belongs to the control's own design: a loaded instance, which never
    // reads a stored icon, shows it too.
    surface.SetMouseIcon(host::LoadHandCursor());
    surface.SetMousePointer(host::vbCustom);

    picShadow_.SetBackColor(kShadowKey);
    picShadow_.SetFillStyle(host::vbFSSolid);
    picShadow_.SetFillColor(kWhite);
    blackSolidWhiteFill(picIcon_);
    // The push button's icon copy takes the size of the icon put into it.
    picIcon_.SetAutoSize(true);
    blackSolidWhiteFill(picTemp_);
    pic2_.SetBackColor(kBlack);
    pic_.SetBackColor(kBlack);

    lblCap_.SetVisible(false);
    lblCap_.SetAlignment(host::vbCenter);
    lblCap_.SetBackStyle(host::vbTransparent);
    lblCap_.SetAutoSize(true);
    lblCap_.SetUseMnemonic(kind.captionAccessKeys);
    lblCap_.SetForeColor(kWhite);
    lblCap_.SetCaption(f_.Caption);
}

ButtonEngine::~ButtonEngine() = default;

void ButtonEngine::Finish(std::string_view key, Redraw redraw) {
    switch (redraw) {
        case Redraw::None:
            break;
        case Redraw::Normal:
            DrawButton(0);
            break;
        case Redraw::Over:
            DrawButton(1);
            break;
        case Redraw::Down:
            DrawButton(2);
            break;
        case Redraw::NormalThenOver:
            DrawButton(0);
            DrawButton(1);
            break;
        case Redraw::NormalThenDown:
            DrawButton(0);
            DrawButton(2);
            break;
        case Redraw::NormalThenLast:
            // The first redraw has just made the normal state the last one drawn, so this draws
            // it again: a cross-fade the first one started ends at once.
            DrawButton(0);
            DrawButton(s_.lastDrawn());
            break;
    }
    PropertyChanged(key);
}

}  // namespace zx::button
