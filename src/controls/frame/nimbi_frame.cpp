#include "controls/frame/nimbi_frame.h"

#include "platform/host/user_control.h"

namespace zx::controls {

namespace {

constexpr gdi::OLE_COLOR kBlack = 0x000000;

// The sheets' pictures are their design size until their picture is put in.
void setUpSheet(host::PictureBox& sheet) {
    sheet.SetAutoRedraw(true);
}

}  // namespace

NimbiFrame::NimbiFrame(host::UserControl& surface)
    : Control(surface),
      OverTimer_(1, true, [this] { OverTimerTick(); }),
      picTexture_(60, 600),
      picBars_(121, 369),
      Pic_(159, 147),
      tmrFade_(10, false, [this] { tmrFadeTick(); }),
      tmrAnimate_(500, false, [this] { tmrAnimateTick(); }) {
    surface.SetAutoRedraw(true);
    surface.SetBackStyle(0);  // transparent: the mask each paint sets cuts the shape
    surface.SetFillStyle(host::vbFSTransparent);
    setUpSheet(picTexture_);
    setUpSheet(picBars_);
    Pic_.SetAutoRedraw(true);
    Pic_.SetBackColor(kBlack);
    Pic_.SetFillStyle(host::vbFSSolid);
    LoadSkinSheets();
}

NimbiFrame::~NimbiFrame() = default;

std::int32_t NimbiFrame::ClampValue(std::int32_t value, std::int32_t low, std::int32_t high) {
    if (value > high) return high;
    if (value < low) return low;
    return value;
}

void NimbiFrame::Refresh() {
    Redraw();
    Surface().Refresh();
}

void NimbiFrame::Resize() {
    Redraw();
}

void NimbiFrame::Show() {
    Redraw();
}

}  // namespace zx::controls
