// The program's own vertical slider: an up box at the top, a down box at the bottom, a track
// under the whole control and a thumb on the track, each a child window with its own input,
// capture and hand pointer. It holds one whole number, Value, between ValueTop (the value at
// the top of the track) and ValueBottom; either end may be the larger.
//
// The user changes Value by dragging the thumb, by holding an arrow box (steps of
// ValueSmallChange every 50 ms) or by holding the track beside the thumb (pages that grow with
// every tick and stop where the track was pressed); each of these raises Change. Assigning
// Value from code raises nothing and does not limit it: it is shown with the thumb held on the
// track until the user moves it.
//
// Painting has two modes: drawn (BarMode 0) from three colours, or one of ten colour presets
// (BarColorStyle 0..9, which overwrite the colours and BarStyle at every layout); and skinned
// (BarMode 1) from one of eight skin pictures, which makes the control 17 pixels wide.
//
// Enabled disables the track only: the arrow boxes and the thumb keep working, so a disabled
// slider still steps and drags.
//
// Where the arithmetic would divide by zero the slider does nothing rather than something
// wrong: a thumb with no free travel (it fills the space between the boxes, as on the small
// number-box sliders) does not drag or page and remaps no value; adjacent ends with the top
// the smaller move no thumb when stepping; equal ends put the thumb against the up box. The
// tick counter of a held press stops at its largest value, and a skin number outside 0..7
// draws the nearest skin.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "controls/common/clamp_byte.h"
#include "controls/slider/slider_math.h"
#include "controls/slider/slider_parts.h"
#include "platform/gdi/color.h"
#include "platform/host/control.h"
#include "platform/host/timer.h"

namespace zx::controls {

// The values the host's property store keeps, with a new slider's defaults.
struct ScrollerFields {
    std::int32_t BarColor1 = 10718854;  // &HA38E86&
    std::int32_t BarColor2 = 13217701;  // &HC9AFA5&
    std::int32_t BarColor3 = 0;
    std::int32_t BarMode = 0;
    std::int32_t BarThemeStyle = 0;
    std::int32_t ValueTop = 100;
    std::int32_t ValueBottom = 0;
    std::int32_t Value = 50;
    std::int32_t ValueLargeChange = 10;
    std::int32_t ValueSmallChange = 1;
    std::int32_t BarColorStyle = 0;
    bool Animate = true;
    std::int32_t BarStyle = 0;
};


// What a held press repeats on every stepping tick.
enum class StepCommand { None, Up, Down, UpLarge, DownLarge };

class NimbiScrollerV : public host::Control, private host::ChildWindowHandler {
  public:
    static constexpr std::uint32_t kStepInterval = 50;   // ms between stepping ticks
    static constexpr std::uint32_t kHoverInterval = 10;  // ms between hover checks

    explicit NimbiScrollerV(host::UserControl& surface);
    ~NimbiScrollerV() override;

    // ---- properties ---------------------------------------------------------------------------
    // The track's enabled state; setting it stores and marks only.
    bool Enabled() const;
    void SetEnabled(bool enabled);
    gdi::OLE_COLOR BarColor1() const { return gdi::OLE_COLOR(f_.BarColor1); }
    void SetBarColor1(gdi::OLE_COLOR color);
    gdi::OLE_COLOR BarColor2() const { return gdi::OLE_COLOR(f_.BarColor2); }
    void SetBarColor2(gdi::OLE_COLOR color);
    gdi::OLE_COLOR BarColor3() const { return gdi::OLE_COLOR(f_.BarColor3); }
    void SetBarColor3(gdi::OLE_COLOR color);
    std::int32_t BarMode() const { return f_.BarMode; }
    void SetBarMode(std::int32_t mode);
    std::int32_t BarThemeStyle() const { return f_.BarThemeStyle; }
    void SetBarThemeStyle(std::int32_t style);
    std::int32_t ValueTop() const { return f_.ValueTop; }
    void SetValueTop(std::int32_t value);
    std::int32_t ValueBottom() const { return f_.ValueBottom; }
    void SetValueBottom(std::int32_t value);
    std::int32_t Value() const { return f_.Value; }
    // Stored as given, not limited to the ends; raises no event.
    void SetValue(std::int32_t value);
    std::int32_t ValueLargeChange() const { return f_.ValueLargeChange; }
    void SetValueLargeChange(std::int32_t size);
    std::int32_t ValueSmallChange() const { return f_.ValueSmallChange; }
    void SetValueSmallChange(std::int32_t size);
    std::int32_t BarColorStyle() const { return f_.BarColorStyle; }
    void SetBarColorStyle(std::int32_t style);
    bool Animate() const { return f_.Animate; }
    void SetAnimate(bool on);
    std::int32_t BarStyle() const { return f_.BarStyle; }
    void SetBarStyle(std::int32_t style);

    // Repaints the track's window from its surface; the other parts are not refreshed.
    void Refresh();

    // ---- layout and painting ------------------------------------------------------------------
    // Applies the colour preset and translates the colours (drawn mode), places the parts,
    // then paints.
    void ArrangeParts();
    // Clears the four parts and paints them for the current mode.
    void PaintScroller();
    // Fills a part: mode 0 left to right, 1 top to bottom, 2 radial, 3 horizontal stripes,
    // 4 vertical stripes; other modes draw nothing.
    void FillGradient(host::PictureBox& part, gdi::COLORREF colour1, gdi::COLORREF colour2,
                      std::int32_t mode);

    // ---- life cycle ---------------------------------------------------------------------------
    void InitProperties() override;
    void ReadProperties(host::PropertyBag& PropBag) override;
    void WriteProperties(host::PropertyBag& PropBag) override;
    void Resize() override;
    void Show() override;

    // ---- input of the parts -------------------------------------------------------------------
    void Box1MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void Box1MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void Box1MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void Box1DblClick();
    void Box2MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void Box2MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void Box2MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void Box2DblClick();
    void BarMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void BarMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void BarMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void BackMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void BackMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void BackMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void BackClick();
    void BackDblClick();
    void BackKeyDown(std::int16_t& KeyCode, std::int16_t& Shift);
    void BackKeyPress(std::int16_t& KeyAscii);
    void BackKeyUp(std::int16_t& KeyCode, std::int16_t& Shift);

    // ---- timers -------------------------------------------------------------------------------
    void OverTimerTick();
    void TimerSTick();

    // ---- what tests and hosts may look at ---------------------------------------------------
    ScrollerPart& Part(ScrollerPartId id) { return *parts_[std::size_t(id)]; }
    const ScrollerPart& Part(ScrollerPartId id) const { return *parts_[std::size_t(id)]; }
    // The hidden skin holder, 20 x 67.
    const host::PictureBox& PicDup() const { return picDup_; }
    // The thumb's top as a real number (it is shown at whole pixels).
    double ThumbTop() const { return Part(ScrollerPartId::Bar).Top(); }
    double ThumbLength() const { return Part(ScrollerPartId::Bar).Height(); }
    StepCommand Command() const { return command_; }
    std::int16_t TickCounter() const { return ticks_; }
    bool Dragging() const { return dragging_; }
    const host::Timer& OverTimer() const { return overTimer_; }
    const host::Timer& TimerS() const { return timerS_; }
    const ScrollerFields& Fields() const { return f_; }
    // Whether the window under the screen cursor is that part's.
    bool IsMouseOverPart(ScrollerPartId id) const;

  private:
    // The parts' input, handed on to the methods above.
    void ChildMouseDown(host::ChildPictureBox& child, std::int16_t& Button, std::int16_t& Shift,
                        float& X, float& Y) override;
    void ChildMouseMove(host::ChildPictureBox& child, std::int16_t& Button, std::int16_t& Shift,
                        float& X, float& Y) override;
    void ChildMouseUp(host::ChildPictureBox& child, std::int16_t& Button, std::int16_t& Shift,
                      float& X, float& Y) override;
    void ChildClick(host::ChildPictureBox& child) override;
    void ChildDblClick(host::ChildPictureBox& child) override;
    void ChildKeyDown(host::ChildPictureBox& child, std::int16_t& KeyCode,
                      std::int16_t& Shift) override;
    void ChildKeyPress(host::ChildPictureBox& child, std::int16_t& KeyAscii) override;
    void ChildKeyUp(host::ChildPictureBox& child, std::int16_t& KeyCode,
                    std::int16_t& Shift) override;
    bool is(const host::ChildPictureBox& child, ScrollerPartId id) const {
        return &child == &Part(id).Box();
    }

    void store(std::int32_t& field, std::int32_t value, std::string_view name);
    SliderEnds ends() const { return SliderEnds{f_.ValueTop, f_.ValueBottom}; }
    // The up box's height and the down box's top, as the layout placed them.
    double upEdge() const;
    double downTop() const;
    void applyPreset();
    void translateColours();
    void placeDrawn(int SW, int SH);
    void placeSkinned(int SH);
    void placeThumb(double left, double width, double minimum, int SH);
    void paintDrawn();
    void paintSkinned();
    void loadSkin(std::int32_t style);
    void startStepping(StepCommand command);
    void stopStepping();
    void flashTrack();
    // One blend pass of the skin holder's area onto a part (the glows and the flash).
    void blendSkin(host::PictureBox& part, int x, int y, int width, int height, int srcY,
                   int srcHeight, int glow);
    void glowPart(ScrollerPartId id);

    ScrollerFields f_;
    std::array<std::unique_ptr<ScrollerPart>, 4> parts_;
    host::PictureBox picDup_;
    std::array<std::shared_ptr<const picture::Picture>, 8> skins_;
    host::Timer overTimer_;
    host::Timer timerS_;

    bool dragging_ = false;
    double pressOffset_ = 0;
    double thumbTarget_ = 0;
    StepCommand command_ = StepCommand::None;
    std::int16_t ticks_ = 0;
    double clickPoint_ = 0;
    bool hoverArmed_ = false;
    int glow_ = 0;
};

}  // namespace zx::controls
