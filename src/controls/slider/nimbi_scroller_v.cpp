/*
 * A scroller built from four parts on one surface, plus every skin image loaded up front and two
 * timers whose ticks call OverTimerTick and TimerSTick. Settings live in f_. Each setter stores
 * into f_, calls ArrangeParts so the parts show the new value, then marks the property changed.
 * Enabled is the exception: it lives on the Back part rather than in f_.
 */
#include "controls/slider/nimbi_scroller_v.h"

#include "controls/slider/slider_skins.h"
#include "platform/picture/picture.h"

namespace zx::controls {

namespace {

constexpr gdi::OLE_COLOR kWindowColour = 0x80000005;  // the system window colour
constexpr gdi::OLE_COLOR kThumbBack = 0xFF0000;       // pure blue
constexpr gdi::OLE_COLOR kTrackBack = 0x404040;

}  // namespace

NimbiScrollerV::NimbiScrollerV(host::UserControl& surface)
    : host::Control(surface),
      picDup_(kSliderSkinWidth, kSliderSkinHeight),
      overTimer_(kHoverInterval, true, [this] { OverTimerTick(); }),
      timerS_(kStepInterval, false, [this] { TimerSTick(); }) {
    // Made from the bottom of the stack up: track, thumb, up box, down box.
    host::ChildWindowHandler* handler = this;
    auto make = [&](ScrollerPartId id, const char* name, gdi::OLE_COLOR back) {
        // Each part is stored at the index of its id and given this control as its child window
        // handler.
        parts_[std::size_t(id)] = std::make_unique<ScrollerPart>(surface, name, back, handler);
    };
    make(ScrollerPartId::Back, "Back", kTrackBack);
    make(ScrollerPartId::Bar, "Bar", kThumbBack);
    make(ScrollerPartId::Box1, "Box1", kWindowColour);
    make(ScrollerPartId::Box2, "Box2", kWindowColour);
    // Every skin is loaded once here and kept in skins_ by style number.
    for (int style = 0; style < kSliderSkinCount; ++style)
        skins_[std::size_t(style)] = LoadSliderSkin(style);
    // The holder starts with skin 1, which the glows use until a skinned paint loads another.
    picDup_.SetPicture(skins_[1]);
}

NimbiScrollerV::~NimbiScrollerV() = default;

// ---- properties --------------------------------------------------------------------------------

bool NimbiScrollerV::Enabled() const {
    return Part(ScrollerPartId::Back).Enabled();
}

void NimbiScrollerV::SetEnabled(bool enabled) {
    // Only the Back part is enabled or disabled, and the parts are not rearranged.
    Part(ScrollerPartId::Back).SetEnabled(enabled);
    PropertyChanged("Enabled");
}

void NimbiScrollerV::store(std::int32_t& field, std::int32_t value, std::string_view name) {
    // The order is assign, then ArrangeParts, then PropertyChanged, so the parts already show the
    // new value when the change is announced. Values are stored as given; for example, a Value
    // outside ValueTop..ValueBottom is not limited here.
    field = value;
    ArrangeParts();
    PropertyChanged(name);
}

void NimbiScrollerV::SetBarColor1(gdi::OLE_COLOR color) {
    // The OLE_COLOR's bits are kept as an int32.
    store(f_.BarColor1, std::int32_t(color), "BarColor1");
}

void NimbiScrollerV::SetBarColor2(gdi::OLE_COLOR color) {
    store(f_.BarColor2, std::int32_t(color), "BarColor2");
}

void NimbiScrollerV::SetBarColor3(gdi::OLE_COLOR color) {
    store(f_.BarColor3, std::int32_t(color), "BarColor3");
}

void NimbiScrollerV::SetBarMode(std::int32_t mode) {
    store(f_.BarMode, mode, "BarMode");
}

void NimbiScrollerV::SetBarThemeStyle(std::int32_t style) {
    store(f_.BarThemeStyle, style, "BarThemeStyle");
}

void NimbiScrollerV::SetValueTop(std::int32_t value) {
    store(f_.ValueTop, value, "ValueTop");
}

void NimbiScrollerV::SetValueBottom(std::int32_t value) {
    store(f_.ValueBottom, value, "ValueBottom");
}

void NimbiScrollerV::SetValue(std::int32_t value) {
    store(f_.Value, value, "Value");
}

// The change sizes are limited by the ends as they stand now; a later change of an end does
// not limit them again.
void NimbiScrollerV::SetValueLargeChange(std::int32_t size) {
    store(f_.ValueLargeChange, LimitedChangeSize(size, ends()), "ValueLargeChange");
}

void NimbiScrollerV::SetValueSmallChange(std::int32_t size) {
    store(f_.ValueSmallChange, LimitedChangeSize(size, ends()), "ValueSmallChange");
}

void NimbiScrollerV::SetBarColorStyle(std::int32_t style) {
    store(f_.BarColorStyle, style, "BarColorStyle");
}

void NimbiScrollerV::SetAnimate(bool on) {
    // This is the bool counterpart of store, with the same order of steps.
    f_.Animate = on;
    ArrangeParts();
    PropertyChanged("Animate");
}

void NimbiScrollerV::SetBarStyle(std::int32_t style) {
    store(f_.BarStyle, style, "BarStyle");
}

void NimbiScrollerV::Refresh() {
    // Only the Back part's box is refreshed.
    Part(ScrollerPartId::Back).Box().Refresh();
}

// ---- life cycle --------------------------------------------------------------------------------

void NimbiScrollerV::InitProperties() {
    // Every field in f_ returns to its ScrollerFields default, with no ArrangeParts and no
    // PropertyChanged. Enabled, kept on the Back part, is untouched.
    f_ = ScrollerFields{};
}

void NimbiScrollerV::Resize() {
    // Resize and Show only rearrange the parts; neither changes f_.
    ArrangeParts();
}

void NimbiScrollerV::Show() {
    ArrangeParts();
}

}  // namespace zx::controls
