// The slider's input: dragging the thumb, stepping from the arrow boxes, paging from the track,
// the track's flash, the hover glows and the track's events handed on to the host.
#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/slider/nimbi_scroller_v.h"
#include "controls/slider/slider_skins.h"
#include "platform/gdi/gdi.h"
#include "platform/host/rounding.h"
#include "platform/host/windows.h"
#include "platform/kernel/sleep.h"

namespace zx::controls {

// ---- stepping ----------------------------------------------------------------------------------

void NimbiScrollerV::startStepping(StepCommand command) {
    // Only the command is set here, so the first step comes with the first tick of timerS_, not
    // with the press. ticks_ is not reset here.
    command_ = command;
    timerS_.SetEnabled(true);
}

void NimbiScrollerV::stopStepping() {
    timerS_.SetEnabled(false);
    // Reset so the next held press on the track pages from its smallest step again. command_ is
    // left as it was, which lets a double click on an arrow box repeat it.
    ticks_ = 0;
}

void NimbiScrollerV::TimerSTick() {
    // A press held for half an hour stops counting rather than wrapping round.
    if (ticks_ < std::numeric_limits<std::int16_t>::max()) ++ticks_;
    const double c = ticks_;

    ScrollerPart& bar = Part(ScrollerPartId::Bar);
    const SliderEnds e = ends();
    // Direction() is positive when Limit treats the top as the larger end, so Up moves Value
    // towards ValueTop.
    const int d = e.Direction();
    const double H = Surface().ScaleHeight();
    const double U = Part(ScrollerPartId::Box1).Height();
    const double B = bar.Height();
    const double y = bar.Top();
    // Summed in 64 bits so that Value plus a step cannot overflow before Limit brings it back
    // between the ends.
    std::int64_t value = f_.Value;
    // Starting from the current top, a command that changes no pixel (None, or no pixels per unit)
    // leaves the thumb where it is.
    thumbTarget_ = y;

    switch (command_) {
        case StepCommand::Up:
            // Pixels per unit is the space between the boxes over the count of values. With top
            // 100, bottom 0 and 170 pixels between 15-pixel boxes, that is 170 / 101, about 1.68
            // pixels a step. With no unit, Value still steps but the thumb stays.
            value += std::int64_t(d) * f_.ValueSmallChange;
            if (const auto unit = PixelsPerStepUnit(e, H - 2 * U))
                thumbTarget_ = y - f_.ValueSmallChange * *unit;
            break;
        case StepCommand::Down:
            value -= std::int64_t(d) * f_.ValueSmallChange;
            if (const auto unit = PixelsPerStepUnit(e, H - 2 * U - B))
                thumbTarget_ = y + f_.ValueSmallChange * *unit;
            break;
        case StepCommand::UpLarge:
        case StepCommand::DownLarge: {
            // The value follows the thumb as it stood before this tick's move. A thumb with no
            // free travel has no value to give and does not page.
            const auto at = ValueAtThumbTop(e, H, B, y, U);
            // Breaking out still limits Value, holds the thumb on the track and raises Change
            // below.
            if (!at) break;
            // Rounded half to even and clamped to about ±9e18 so the conversion to 64 bits stays
            // defined; Limit then narrows it to the ends.
            value = std::int64_t(std::clamp(host::RoundHalfEven(*at), -9.0e18, 9.0e18));
            // The page grows by one hundredth of ValueLargeChange on each tick: with 10 it is 0.2
            // units on the first tick and 1.1 on the tenth.
            const double page = (c + 1) * f_.ValueLargeChange / 100;
            if (command_ == StepCommand::UpLarge) {
                if (const auto unit = PixelsPerStepUnit(e, H - 2 * U))
                    thumbTarget_ = y - page * *unit;
                // The thumb's top stops at the point pressed. Pressed at 40 with the thumb at 60
                // and a 30-pixel page, the first tick puts the top at 40, and later ticks keep it
                // there.
                if (thumbTarget_ < clickPoint_) thumbTarget_ = clickPoint_;
            } else {
                if (const auto unit = PixelsPerStepUnit(e, H - 2 * U - B))
                    thumbTarget_ = y + page * *unit;
                // Downward, it is the thumb's bottom edge that stops at the point pressed.
                if (thumbTarget_ + B > clickPoint_) thumbTarget_ = clickPoint_ - B;
            }
            break;
        }
        case StepCommand::None:
            break;
    }
    // Held between the up box's lower edge and the down box's top; if the thumb is longer than
    // that gap, the down box wins.
    thumbTarget_ = HoldOnTrack(thumbTarget_, B, upEdge(), downTop());
    f_.Value = e.Limit(value);
    bar.SetTop(thumbTarget_);
    // Raised on every tick, even when neither the value nor the thumb changed.
    RaiseEvent("Change");
}

// ---- the arrow boxes ---------------------------------------------------------------------------

void NimbiScrollerV::Box1MouseDown(std::int16_t&, std::int16_t&, float&, float&) {
    startStepping(StepCommand::Up);
}

void NimbiScrollerV::Box1MouseMove(std::int16_t&, std::int16_t&, float&, float&) {
    // Each move over a part re-enables the hover check; OverTimerTick decides whether anything
    // glows and stops the timer again.
    overTimer_.SetEnabled(true);
}

void NimbiScrollerV::Box1MouseUp(std::int16_t&, std::int16_t&, float&, float&) {
    stopStepping();
}

// The second press of a double click steps on with the command of the first.
void NimbiScrollerV::Box1DblClick() {
    timerS_.SetEnabled(true);
}

void NimbiScrollerV::Box2MouseDown(std::int16_t&, std::int16_t&, float&, float&) {
    startStepping(StepCommand::Down);
}

void NimbiScrollerV::Box2MouseMove(std::int16_t&, std::int16_t&, float&, float&) {
    overTimer_.SetEnabled(true);
}

void NimbiScrollerV::Box2MouseUp(std::int16_t&, std::int16_t&, float&, float&) {
    stopStepping();
}

void NimbiScrollerV::Box2DblClick() {
    timerS_.SetEnabled(true);
}

// ---- the thumb ---------------------------------------------------------------------------------

// Any button stops a command left from the boxes or the track and raises Change on every tick
// while it is held; the left button also drags.
void NimbiScrollerV::BarMouseDown(std::int16_t& Button, std::int16_t&, float&, float& Y) {
    // Only the left button drags. pressOffset_ is the press point inside the thumb, which later
    // moves keep under the cursor.
    if (Button == 1) {
        dragging_ = true;
        pressOffset_ = Y;
    }
    // Replacing the command stops any paging or stepping still running, but keeps the timer going,
    // so each tick raises Change with the thumb held in place.
    startStepping(StepCommand::None);
}

void NimbiScrollerV::BarMouseMove(std::int16_t&, std::int16_t&, float&, float& Y) {
    overTimer_.SetEnabled(true);
    const std::int32_t before = f_.Value;
    ScrollerPart& bar = Part(ScrollerPartId::Bar);
    thumbTarget_ = bar.Top();
    if (dragging_) {
        const double H = Surface().ScaleHeight();
        const double U = Part(ScrollerPartId::Box1).Height();
        const double B = bar.Height();
        // Y is in the thumb's own coordinates, which move with it, so the offset from the press
        // point is the distance to move: pressed at 5 and now at 12 moves the thumb 7 pixels down.
        const double target = HoldOnTrack(bar.Top() + (Y - pressOffset_), B, upEdge(), downTop());
        // A thumb that fills the space between the boxes neither moves nor maps to a value.
        if (const auto value = LimitedValueAtThumbTop(ends(), H, B, target, U)) {
            thumbTarget_ = target;
            bar.SetTop(target);
            f_.Value = *value;
        }
    }
    // Unlike the stepping ticks, a move raises Change only when Value differs.
    if (f_.Value != before) RaiseEvent("Change");
}

void NimbiScrollerV::BarMouseUp(std::int16_t&, std::int16_t&, float&, float&) {
    dragging_ = false;
    stopStepping();
}

// ---- the track ---------------------------------------------------------------------------------

void NimbiScrollerV::blendSkin(host::PictureBox& part, int x, int y, int width, int height,
                               int srcY, int srcHeight, int glow) {
    gdi::BLENDFUNCTION blend;
    // The glow is the constant alpha, clamped to a byte; AC_SRC_ALPHA also weighs each skin pixel
    // by its own alpha.
    blend.SourceConstantAlpha = gdi::BYTE(std::clamp(glow, 0, 255));
    blend.AlphaFormat = gdi::AC_SRC_ALPHA;
    gdi::AlphaBlend(part.hDC(), x, y, width, height, picDup_.hDC(), 0, srcY, kSkinSliceWidth,
                    srcHeight, blend);
}

// Two passes of the skin's track slice over the track, brighter the darker the track is. It
// lets nothing else run in between (a zero-length sleep only) and stays until the next paint.
void NimbiScrollerV::flashTrack() {
    host::PictureBox& back = Part(ScrollerPartId::Back).Box();
    // Point gives the colour as &HBBGGRR&, so dividing by 65536 leaves the blue byte plus a
    // fraction from green and red: black gives 25.5 before rounding, white about 0.
    const double v = double(back.Point(1, 1)) / 65536.0;
    glow_ = host::RoundToInt32(std::fabs(255 - v) / 10);
    for (int pass = 0; pass < 2; ++pass) {
        blendSkin(back, 0, 0, int(back.ScaleWidth()), int(back.ScaleHeight()), kSkinTrack.top,
                  kSkinTrack.height, glow_);
        back.Refresh();
        // A zero-length sleep only yields the time slice; no messages run in between.
        kernel::Sleep(0);
    }
}

void NimbiScrollerV::BackMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    const ScrollerPart& bar = Part(ScrollerPartId::Bar);
    // A press level with the thumb leaves the command None, so the timer still raises Change but
    // pages nothing.
    StepCommand command = StepCommand::None;
    if (Y < bar.Top())
        command = StepCommand::UpLarge;
    else if (Y > bar.Top() + bar.Height())
        command = StepCommand::DownLarge;
    clickPoint_ = Y;
    startStepping(command);
    flashTrack();
    // The host handlers get copies, so whatever they write does not reach the caller's arguments.
    std::int16_t button = Button, shift = Shift;
    float x = X, y = Y;
    RaiseEvent("MouseDown", {&button, &shift, &x, &y});
}

void NimbiScrollerV::BackMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    std::int16_t button = Button, shift = Shift;
    float x = X, y = Y;
    RaiseEvent("MouseMove", {&button, &shift, &x, &y});
}

void NimbiScrollerV::BackMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    PaintScroller();
    stopStepping();
    std::int16_t button = Button, shift = Shift;
    float x = X, y = Y;
    RaiseEvent("MouseUp", {&button, &shift, &x, &y});
}

void NimbiScrollerV::BackClick() {
    RaiseEvent("Click");
}

void NimbiScrollerV::BackDblClick() {
    RaiseEvent("DblClick");
}

void NimbiScrollerV::BackKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
    std::int16_t key = KeyCode, shift = Shift;
    RaiseEvent("KeyDown", {&key, &shift});
}

void NimbiScrollerV::BackKeyPress(std::int16_t& KeyAscii) {
    std::int16_t key = KeyAscii;
    RaiseEvent("KeyPress", {&key});
}

void NimbiScrollerV::BackKeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {
    std::int16_t key = KeyCode, shift = Shift;
    RaiseEvent("KeyUp", {&key, &shift});
}

// ---- the parts' windows -----------------------------------------------------------------------

void NimbiScrollerV::ChildMouseDown(host::ChildPictureBox& child, std::int16_t& Button,
                                    std::int16_t& Shift, float& X, float& Y) {
    // Parts are told apart by window identity, so each call reaches at most one handler.
    if (is(child, ScrollerPartId::Box1)) Box1MouseDown(Button, Shift, X, Y);
    if (is(child, ScrollerPartId::Box2)) Box2MouseDown(Button, Shift, X, Y);
    if (is(child, ScrollerPartId::Bar)) BarMouseDown(Button, Shift, X, Y);
    if (is(child, ScrollerPartId::Back)) BackMouseDown(Button, Shift, X, Y);
}

void NimbiScrollerV::ChildMouseMove(host::ChildPictureBox& child, std::int16_t& Button,
                                    std::int16_t& Shift, float& X, float& Y) {
    if (is(child, ScrollerPartId::Box1)) Box1MouseMove(Button, Shift, X, Y);
    if (is(child, ScrollerPartId::Box2)) Box2MouseMove(Button, Shift, X, Y);
    if (is(child, ScrollerPartId::Bar)) BarMouseMove(Button, Shift, X, Y);
    if (is(child, ScrollerPartId::Back)) BackMouseMove(Button, Shift, X, Y);
}

void NimbiScrollerV::ChildMouseUp(host::ChildPictureBox& child, std::int16_t& Button,
                                  std::int16_t& Shift, float& X, float& Y) {
    if (is(child, ScrollerPartId::Box1)) Box1MouseUp(Button, Shift, X, Y);
    if (is(child, ScrollerPartId::Box2)) Box2MouseUp(Button, Shift, X, Y);
    if (is(child, ScrollerPartId::Bar)) BarMouseUp(Button, Shift, X, Y);
    if (is(child, ScrollerPartId::Back)) BackMouseUp(Button, Shift, X, Y);
}

// Only the track forwards clicks and keys to the host; the arrow boxes and the thumb keep theirs.
void NimbiScrollerV::ChildClick(host::ChildPictureBox& child) {
    if (is(child, ScrollerPartId::Back)) BackClick();
}

void NimbiScrollerV::ChildDblClick(host::ChildPictureBox& child) {
    if (is(child, ScrollerPartId::Box1)) Box1DblClick();
    if (is(child, ScrollerPartId::Box2)) Box2DblClick();
    if (is(child, ScrollerPartId::Back)) BackDblClick();
}

void NimbiScrollerV::ChildKeyDown(host::ChildPictureBox& child, std::int16_t& KeyCode,
                                  std::int16_t& Shift) {
    if (is(child, ScrollerPartId::Back)) BackKeyDown(KeyCode, Shift);
}

void NimbiScrollerV::ChildKeyPress(host::ChildPictureBox& child, std::int16_t& KeyAscii) {
    if (is(child, ScrollerPartId::Back)) BackKeyPress(KeyAscii);
}

void NimbiScrollerV::ChildKeyUp(host::ChildPictureBox& child, std::int16_t& KeyCode,
                                std::int16_t& Shift) {
    if (is(child, ScrollerPartId::Back)) BackKeyUp(KeyCode, Shift);
}

// ---- hover -------------------------------------------------------------------------------------

bool NimbiScrollerV::IsMouseOverPart(ScrollerPartId id) const {
    const platform::HWND window = Part(id).hWnd();
    host::POINT p;
    host::GetCursorPos(&p);
    // WindowFromPoint gives the topmost window, so the track counts as hovered only where no other
    // part covers it.
    return host::WindowFromPoint(p) == window;
}

// Up box and down box: three passes of their skin slice; thumb: one pass of the skin's body row
// on every row. A repaint follows at once, so a glow shows as a short flash.
void NimbiScrollerV::glowPart(ScrollerPartId id) {
    host::PictureBox& box = Part(id).Box();
    const int w = int(box.ScaleWidth()), h = int(box.ScaleHeight());
    switch (id) {
        case ScrollerPartId::Box1:
        case ScrollerPartId::Box2: {
            const SkinSlice slice = id == ScrollerPartId::Box1 ? kSkinUpBox : kSkinDownBox;
            for (const int glow : {0, 15, 30}) {
                glow_ = glow;
                blendSkin(box, 0, 0, w, h, slice.top, slice.height, glow_);
                box.Refresh();
            }
            break;
        }
        case ScrollerPartId::Bar:
            glow_ = 15;
            // The thumb is painted one row at a time, each row stretched from the body slice, so
            // it keeps its look at any length.
            for (int r = 0; r <= h; ++r)
                blendSkin(box, 0, r, kSkinSliceWidth, 1, kSkinBody.top, kSkinBody.height, glow_);
            box.Refresh();
            break;
        case ScrollerPartId::Back:
            break;
    }
}

void NimbiScrollerV::OverTimerTick() {
    if (!f_.Animate) {
        overTimer_.SetEnabled(false);
        return;
    }
    // The parts are checked in this order, and each one not under the cursor stops the timer and
    // arms the next. Over the thumb, Box1 and Box2 arm it, the thumb glows and repaints, and then
    // Back stops the timer, so each mouse move gives one glow. Over the bare track, Back comes
    // last and leaves the timer running without painting.
    for (const ScrollerPartId id :
         {ScrollerPartId::Box1, ScrollerPartId::Box2, ScrollerPartId::Bar, ScrollerPartId::Back}) {
        if (!IsMouseOverPart(id)) {
            overTimer_.SetEnabled(false);
            hoverArmed_ = true;
        } else if (hoverArmed_) {
            overTimer_.SetEnabled(true);
            if (id != ScrollerPartId::Back) {
                glowPart(id);
                PaintScroller();
            }
            hoverArmed_ = false;
        }
    }
}

}  // namespace zx::controls
