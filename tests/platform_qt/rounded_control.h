// A control for the Qt host's tests: a solid blue surface with a rounded shape (its corners
// outside the mask), which writes down the mouse and key notifications it gets.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/owned.h"
#include "platform/host/control.h"
#include "platform/host/picture_box.h"

namespace zx::test {

// Every notification becomes one line in `log`, and the tests compare whole logs, so the text of
// each entry is part of what they check.
class RoundedControl : public host::Control {
  public:
    static constexpr gdi::COLORREF kFace = gdi::RGB(0, 0, 255);
    // The mask is filled with this colour and the shape is painted white over it, so only the
    // corners the rounded rectangle leaves uncovered keep this colour and fall outside the
    // control.
    static constexpr gdi::COLORREF kMaskKey = gdi::RGB(255, 0, 255);
    static constexpr int kCorner = 24;  // the corner ellipse's width and height

    explicit RoundedControl(host::UserControl& surface) : Control(surface) {}

    std::vector<std::string> log;

    // The size is given as 120 x 15 by 80 x 15, which makes 120 by 80 pixels; the tests' sample
    // points, up to (118, 78), depend on it.
    void InitProperties() override { Surface().Size(120 * 15.0f, 80 * 15.0f); }
    // The mask is built at the current pixel size, so it is rebuilt on each resize and on show.
    void Resize() override { paint(); }
    void Show() override { paint(); }

    void MouseDown(std::int16_t& b, std::int16_t& s, float& x, float& y) override {
        note("MouseDown", b, s, x, y);
    }
    void MouseUp(std::int16_t& b, std::int16_t& s, float& x, float& y) override {
        note("MouseUp", b, s, x, y);
    }
    void Click() override { log.push_back("Click"); }
    void DblClick() override { log.push_back("DblClick"); }
    void KeyDown(std::int16_t& k, std::int16_t& s) override {
        log.push_back("KeyDown " + std::to_string(k) + " " + std::to_string(s));
    }
    void KeyPress(std::int16_t& a) override { log.push_back("KeyPress " + std::to_string(a)); }
    void KeyUp(std::int16_t& k, std::int16_t& s) override {
        log.push_back("KeyUp " + std::to_string(k) + " " + std::to_string(s));
    }

  private:
    // Button and shift are written as integers, then x,y; a left press at (60, 40) gives
    // "MouseDown 1 0 60,40".
    void note(const char* what, int b, int s, float x, float y) {
        std::ostringstream line;
        line << what << " " << b << " " << s << " " << x << "," << y;
        log.push_back(line.str());
    }

    void paint() {
        host::UserControl& surface = Surface();
        const int w = surface.PixelWidth(), h = surface.PixelHeight();
        surface.SetBackColor(kFace);
        surface.Cls();
        host::PictureBox mask(w, h);
        mask.SetBackColor(kMaskKey);
        const gdi::OwnedObject brush(gdi::CreateSolidBrush(gdi::RGB(255, 255, 255)));
        // The white brush fills the inside of the RoundRect; the old brush is selected back before
        // `brush` is destroyed at the end of paint.
        const gdi::HGDIOBJ old = gdi::SelectObject(mask.hDC(), brush.get());
        gdi::RoundRect(mask.hDC(), 0, 0, w, h, kCorner, kCorner);
        gdi::SelectObject(mask.hDC(), old);
        // The back style is set to 0 before the mask colour and picture are handed over, and
        // Refresh comes last.
        surface.SetBackStyle(0);
        surface.SetMaskColor(kMaskKey);
        surface.SetMaskPicture(mask.Image().Handle);
        surface.Refresh();
    }
};

}  // namespace zx::test
