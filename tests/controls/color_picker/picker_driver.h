// A colour picker on the headless host, with a hand for its parts (the toggle, "Ok", the
// palette, the number boxes) and the whole control composed as the screen shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "button/controls/nimbi_click.h"
#include "common/png_io.h"
#include "controls/color_picker/nimbi_color_picker.h"
#include "controls/picker_frame/nimbi_frame_ncp.h"
#include "controls/slider/nimbi_scroller_v.h"
#include "platform/host/child_picture_box.h"
#include "platform/host/control_site.h"
#include "platform/host/scripted_host.h"
#include "platform/host/windows.h"
#include "platform/kernel/sleep.h"

namespace zx::controls::test {

// A window and its visible children, each surface where the window system shows it.
inline void composeWindow(zx::test::RgbaImage& out, platform::HWND window, int ox, int oy,
                          host::RECT clip) {
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    if (host::ControlSite* site = host::ControlSite::FromWindow(window)) {
        pixels = site->Surface().ComposeFrame();
        w = site->Surface().PixelWidth(), h = site->Surface().PixelHeight();
    } else if (host::ChildPictureBox* child = host::ChildPictureBox::FromWindow(window)) {
        pixels = child->ComposeFrame();
        w = child->PixelWidth(), h = child->PixelHeight();
    }
    clip.right = std::min<int>(clip.right, ox + w);
    clip.bottom = std::min<int>(clip.bottom, oy + h);
    clip.left = std::max<int>(clip.left, ox);
    clip.top = std::max<int>(clip.top, oy);
    for (int y = clip.top; y < clip.bottom; ++y)
        for (int x = clip.left; x < clip.right; ++x) {
            const std::uint32_t p = pixels[std::size_t(y - oy) * w + (x - ox)];
            std::uint8_t* o = out.at(x, y);
            o[0] = std::uint8_t(p >> 16), o[1] = std::uint8_t(p >> 8), o[2] = std::uint8_t(p);
            o[3] = 255;
        }
    host::RECT self;
    host::GetWindowRect(window, &self);
    for (const platform::HWND child : host::GetChildWindows(window)) {
        if (!host::IsWindowVisible(child)) continue;
        host::RECT r;
        host::GetWindowRect(child, &r);
        composeWindow(out, child, ox + (r.left - self.left), oy + (r.top - self.top), clip);
    }
}

class PickerDriver {
  public:
    explicit PickerDriver(host::ScriptedHost& host)
        : host_(host), picker_(host.Add<NimbiColorPicker>("ncpColor")) {
        host_.Place(picker_, 10, 10, NimbiColorPicker::kToggleWidth,
                    NimbiColorPicker::kToggleHeight);
        record();
    }
    // A stored picker, placed at the toggle's size as a window sizes it from its design.
    PickerDriver(host::ScriptedHost& host, host::PropertyBag& bag)
        : host_(host), picker_(host.Load<NimbiColorPicker>("ncpColor", std::nullopt, bag)) {
        record();
        host_.Place(picker_, 10, 10, NimbiColorPicker::kToggleWidth,
                    NimbiColorPicker::kToggleHeight);
    }
    ~PickerDriver() { kernel::SetSleepHandler(previousSleep_); }

    NimbiColorPicker& picker() { return picker_; }
    NimbiColorPicker* operator->() { return &picker_; }

    int width() const { return picker_.Surface().PixelWidth(); }
    int height() const { return picker_.Surface().PixelHeight(); }

    // Each event with the colour the host reads when it comes.
    struct Heard {
        std::string name;
        std::int32_t colour;
        friend bool operator==(const Heard&, const Heard&) = default;
    };
    const std::vector<Heard>& heard() const { return heard_; }
    int count(const std::string& name) const {
        int n = 0;
        for (const Heard& h : heard_) n += h.name == name;
        return n;
    }
    // The control's size at each pause of the animation, and the pauses.
    struct Step {
        int width, height;
        kernel::DWORD pause;
        friend bool operator==(const Step&, const Step&) = default;
    };
    const std::vector<Step>& steps() const { return steps_; }
    void forget() {
        heard_.clear();
        steps_.clear();
    }
    // Runs `act` at the pause numbered `pause` (from 1) of the next animation.
    void atPause(int pause, std::function<void()> act) {
        pauseAct_ = pause;
        act_ = std::move(act);
    }

    // A screen point of the control, in its pixels.
    host::POINT at(float x, float y) const { return host_.At(picker_, x, y); }
    void clickToggle() {
        host_.MoveTo(at(5, 5));
        host_.Click();
    }
    void clickOk() {
        host_.MoveTo(at(280 + 29, 95 + 14));
        host_.Click();
    }
    // The pointer to (x, y) of the palette.
    void hoverPalette(float x, float y) { host_.MoveTo(at(13 + x, 22 + y)); }
    // The pointer off the palette, onto the panel below the sliders.
    void leavePalette() { host_.MoveTo(at(300, 75)); }
    // Types into a number box: the box takes the focus with its text selected, then the keys.
    void type(int channel, const std::string& keys) {
        host::TextBox& box = picker_.Box(channel);
        box.SetFocus();
        box.SelectAll();
        for (const char c : keys) host_.KeyPress(std::int16_t(static_cast<unsigned char>(c)));
    }

    zx::test::RgbaImage composed() const {
        zx::test::RgbaImage out;
        out.width = width(), out.height = height();
        out.pixels.assign(std::size_t(out.width) * out.height * 4, 0);
        composeWindow(out, host_.Site(picker_).hWnd(), 0, 0,
                      host::RECT{0, 0, out.width, out.height});
        return out;
    }

  private:
    void record() {
        picker_.Events().Subscribe([this](std::string_view name, const host::EventArgs&) {
            heard_.push_back(Heard{std::string(name), picker_.ColorValue()});
        });
        previousSleep_ = kernel::SetSleepHandler(nullptr);
        kernel::SetSleepHandler([this](kernel::DWORD ms) {
            steps_.push_back(Step{width(), height(), ms});
            if (previousSleep_) previousSleep_(ms);
            if (act_ && int(steps_.size()) == pauseAct_) {
                auto act = std::move(act_);
                act_ = nullptr;
                act();
            }
        });
    }

    host::ScriptedHost& host_;
    NimbiColorPicker& picker_;
    std::vector<Heard> heard_;
    std::vector<Step> steps_;
    kernel::SleepHandler previousSleep_;
    int pauseAct_ = 0;
    std::function<void()> act_;
};

}  // namespace zx::controls::test
