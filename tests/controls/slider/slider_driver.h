// A slider on the headless host, and a hand for its parts: presses, moves and releases aimed at
// one part, in that part's pixels, and the whole control as the screen shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/picture_box_pixels.h"
#include "controls/slider/nimbi_scroller_v.h"
#include "platform/host/scripted_host.h"

namespace zx::controls::test {

using Id = ScrollerPartId;

class SliderDriver {
  public:
    // A new slider of width x height pixels on the host's form.
    SliderDriver(host::ScriptedHost& host, int width, int height)
        : host_(host), slider_(host.Add<NimbiScrollerV>("nsv")) {
        host.Place(slider_, 10, 10, width, height);
    }

    NimbiScrollerV& slider() { return slider_; }
    NimbiScrollerV* operator->() { return &slider_; }

    // Input goes through the host's pointer: to the window under it, or the part that took the
    // capture with a press. With `direct`, it goes straight to the part's handlers instead, to
    // reach parts that lie under the arrow boxes on small sliders, where no pointer gets.
    void SetDirect(bool direct) { direct_ = direct; }

    // A press of `button` at (x, y) of the part (the pointer goes there without a move).
    void Press(Id part, float x, float y, std::int16_t button = 1) {
        held_ = part;
        if (!direct_) {
            host_.Warp(host_.At(slider_.Part(part).Box(), x, y));
            host_.Press(button);
            return;
        }
        std::int16_t b = button, shift = 0;
        float px = x, py = y;
        switch (part) {
            case Id::Box1:
                slider_.Box1MouseDown(b, shift, px, py);
                break;
            case Id::Box2:
                slider_.Box2MouseDown(b, shift, px, py);
                break;
            case Id::Bar:
                slider_.BarMouseDown(b, shift, px, py);
                break;
            case Id::Back:
                slider_.BackMouseDown(b, shift, px, py);
                break;
        }
    }
    // The pointer moves to (x, y) of the part.
    void Move(Id part, float x, float y) {
        if (!direct_) {
            host_.MoveTo(slider_.Part(part).Box(), x, y);
            return;
        }
        std::int16_t b = host_.ButtonsHeld(), shift = 0;
        float px = x, py = y;
        switch (part) {
            case Id::Box1:
                slider_.Box1MouseMove(b, shift, px, py);
                break;
            case Id::Box2:
                slider_.Box2MouseMove(b, shift, px, py);
                break;
            case Id::Bar:
                slider_.BarMouseMove(b, shift, px, py);
                break;
            case Id::Back:
                slider_.BackMouseMove(b, shift, px, py);
                break;
        }
    }
    // The pointer moves to height y of the control (beside its left edge) while a button is
    // held on `part`, which hears it in its own pixels.
    void DragTo(Id part, float controlY) {
        if (!direct_) {
            host_.MoveTo(host_.At(slider_, 2, controlY));
            return;
        }
        Move(part, 2, controlY - float(slider_.Part(part).PixelTop()));
    }
    // The release at (x, y) of the part (a release over the track also clicks it).
    void Release(Id part, float x, float y, std::int16_t button = 1) {
        if (!direct_) {
            host_.Warp(host_.At(slider_.Part(part).Box(), x, y));
            host_.Release(button);
            return;
        }
        std::int16_t b = button, shift = 0;
        float px = x, py = y;
        switch (part) {
            case Id::Box1:
                slider_.Box1MouseUp(b, shift, px, py);
                break;
            case Id::Box2:
                slider_.Box2MouseUp(b, shift, px, py);
                break;
            case Id::Bar:
                slider_.BarMouseUp(b, shift, px, py);
                break;
            case Id::Back:
                slider_.BackMouseUp(b, shift, px, py);
                break;
        }
    }
    // The release of the left button where the pointer is.
    void Release() {
        if (!direct_)
            host_.Release(1);
        else
            Release(held_, 2, 2);
    }
    void DoubleClick(Id part, float x, float y) {
        host_.Warp(host_.At(slider_.Part(part).Box(), x, y));
        host_.DoubleClick();
    }

    // The control as the screen shows it: the parts stacked (track, thumb, up box, down box)
    // at their whole-pixel places, cut to the control.
    zx::test::RgbaImage Picture() const {
        const int w = slider_.Surface().PixelWidth(), h = slider_.Surface().PixelHeight();
        std::vector<std::uint32_t> rows(std::size_t(w) * h, 0);
        for (const Id id : {Id::Back, Id::Bar, Id::Box1, Id::Box2}) {
            const ScrollerPart& part = slider_.Part(id);
            const zx::test::BoxPixels px(part.Box());
            for (int y = 0; y < px.height(); ++y)
                for (int x = 0; x < px.width(); ++x) {
                    const int cx = part.PixelLeft() + x, cy = part.PixelTop() + y;
                    if (cx >= 0 && cy >= 0 && cx < w && cy < h)
                        rows[std::size_t(cy) * w + cx] = px.at(x, y) & 0xFFFFFF;
                }
        }
        return zx::test::OpaqueRgba(w, h, rows);
    }

  private:
    host::ScriptedHost& host_;
    NimbiScrollerV& slider_;
    Id held_ = Id::Back;
    bool direct_ = false;
};

// The names of the events the slider raised, in order.
inline std::vector<std::string> Raised(const host::ScriptedHost& host) {
    return host.EventNames();
}

inline int Count(const host::ScriptedHost& host, const std::string& name) {
    int n = 0;
    for (const auto& e : host.Events())
        if (e.name == name) ++n;
    return n;
}

}  // namespace zx::controls::test
