// A control for host tests: it writes down every notification the host sends it, in order,
// with its arguments, and does what a test asks of it on a press.
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/control.h"

namespace zx::host::test {

// Records each notification the host sends as one line in `log`, in call order, and lets a test
// hook in at a mouse press or a resize.
class ProbeControl : public Control {
  public:
    explicit ProbeControl(UserControl& surface) : Control(surface) {}

    // One entry per notification, with arguments written by `mouse` for pointer events; for
    // example, button 1, shift 0 at 2, 2 gives "MouseDown 1 0 2,2".
    std::vector<std::string> log;
    // Runs inside MouseDown, before the control raises its own MouseDown event.
    std::function<void()> onMouseDown;
    // Runs after the "Resize" line is logged, so the log already shows the new size.
    std::function<void()> onResize;

    void Initialize() override { log.push_back("Initialize"); }
    void InitProperties() override {
        log.push_back("InitProperties");
        // Sizes the surface at 81 x 33 pixels in 15 units each, the size the twips form test reads
        // back as 81 * 15.
        Surface().Size(81 * 15.0f, 33 * 15.0f);
    }
    void ReadProperties(PropertyBag&) override { log.push_back("ReadProperties"); }
    void WriteProperties(PropertyBag&) override { log.push_back("WriteProperties"); }
    void Resize() override {
        // Logs the size in pixels, so a 40 x 20 surface gives "Resize 40x20".
        log.push_back("Resize " + std::to_string(Surface().PixelWidth()) + "x" +
                      std::to_string(Surface().PixelHeight()));
        if (onResize) onResize();
    }
    void Show() override { log.push_back("Show"); }
    void Terminate() override { log.push_back("Terminate"); }

    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
        log.push_back(mouse("MouseDown", Button, Shift, X, Y));
        // The hook runs before subscribers hear MouseDown.
        if (onMouseDown) onMouseDown();
        // The arguments go by address, so a handler that changes Button, Shift, X or Y changes
        // them for the caller too.
        RaiseEvent("MouseDown", {&Button, &Shift, &X, &Y});
    }
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
        // MouseMove and MouseUp are only logged; they raise no event.
        log.push_back(mouse("MouseMove", Button, Shift, X, Y));
    }
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
        log.push_back(mouse("MouseUp", Button, Shift, X, Y));
    }
    void Click() override { log.push_back("Click"); }
    void DblClick() override { log.push_back("DblClick"); }
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override {
        log.push_back("KeyDown " + std::to_string(KeyCode) + " " + std::to_string(Shift));
    }
    void KeyPress(std::int16_t& KeyAscii) override {
        log.push_back("KeyPress " + std::to_string(KeyAscii));
    }
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override {
        log.push_back("KeyUp " + std::to_string(KeyCode) + " " + std::to_string(Shift));
    }
    void AccessKeyPress(std::int16_t& KeyAscii) override {
        log.push_back("AccessKeyPress " + std::to_string(KeyAscii));
    }
    void EnterFocus() override { log.push_back("EnterFocus"); }
    void ExitFocus() override { log.push_back("ExitFocus"); }

    // The notifications whose names start with one of `prefixes`.
    std::vector<std::string> only(std::initializer_list<std::string> prefixes) const {
        std::vector<std::string> out;
        for (const std::string& line : log)
            for (const std::string& p : prefixes)
                if (line.rfind(p, 0) == 0) {
                    out.push_back(line);
                    break;
                }
        return out;
    }

  private:
    static std::string mouse(const char* what, int button, int shift, float x, float y) {
        std::ostringstream s;
        s << what << " " << button << " " << shift << " " << x << "," << y;
        return s.str();
    }
};

}  // namespace zx::host::test
