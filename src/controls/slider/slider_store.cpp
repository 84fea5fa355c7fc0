// The slider's side of the host's property store: fourteen keys, each written with its default
// so that only what differs is stored. Reading assigns straight to the fields, without the
// setters' limits and without layout; "Enabled" is the track's enabled state.
#include <variant>
#include <vector>

#include "button/persistence/store_rows.h"
#include "controls/slider/nimbi_scroller_v.h"

namespace zx::controls {

namespace {

struct EnabledKey {};
using StoreStep = std::variant<button::StoreRow<ScrollerFields>, EnabledKey>;

const std::vector<StoreStep>& storeSteps() {
    using button::Row;
    using F = ScrollerFields;
    static const std::vector<StoreStep> steps{
        EnabledKey{},
        Row("BarColor1", &F::BarColor1, 10718854),
        Row("BarColor2", &F::BarColor2, 13217701),
        Row("BarMode", &F::BarMode, 0),
        Row("BarThemeStyle", &F::BarThemeStyle, 0),
        Row("ValueTop", &F::ValueTop, 100),
        Row("ValueBottom", &F::ValueBottom, 0),
        Row("Value", &F::Value, 50),
        Row("ValueLargeChange", &F::ValueLargeChange, 10),
        Row("ValueSmallChange", &F::ValueSmallChange, 1),
        Row("BarColorStyle", &F::BarColorStyle, 0),
        Row("Animate", &F::Animate, true),
        Row("BarStyle", &F::BarStyle, 0),
        Row("BarColor3", &F::BarColor3, 0),
    };
    return steps;
}

}  // namespace

void NimbiScrollerV::ReadProperties(host::PropertyBag& PropBag) {
    for (const StoreStep& step : storeSteps()) {
        if (const auto* row = std::get_if<button::StoreRow<ScrollerFields>>(&step))
            button::ReadRow(PropBag, *row, f_);
        else
            Part(ScrollerPartId::Back).SetEnabled(PropBag.ReadBoolean("Enabled", true));
    }
}

void NimbiScrollerV::WriteProperties(host::PropertyBag& PropBag) {
    for (const StoreStep& step : storeSteps()) {
        if (const auto* row = std::get_if<button::StoreRow<ScrollerFields>>(&step))
            button::WriteRow(PropBag, *row, f_);
        else
            PropBag.WriteBoolean("Enabled", Enabled(), true);
    }
}

}  // namespace zx::controls
