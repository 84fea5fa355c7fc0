// Rows of the host's property store: a key, the field its value goes to and the default it is
// written and read with. A value goes straight into its field, without a setter. The kind of the
// default is the kind of the field, which Row checks when the table is built.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/host/property_bag.h"

namespace zx::host {
class UserControl;
}

namespace zx::button {

template <typename Fields>
using StoreField = std::variant<bool Fields::*, std::int16_t Fields::*, std::int32_t Fields::*,
                                float Fields::*, std::string Fields::*, host::PicturePtr Fields::*>;

template <typename Fields>
struct StoreRow {
    std::string_view key;
    StoreField<Fields> field;
    host::PropertyValue defaultValue;
};

template <typename Fields, typename T, typename D>
StoreRow<Fields> Row(std::string_view key, T Fields::*field, D defaultValue) {
    return StoreRow<Fields>{key, field, host::PropertyValue(T(defaultValue))};
}

// What the store holds under `key` in the kind of `defaultValue`, or the default.
host::PropertyValue ReadStored(const host::PropertyBag& bag, std::string_view key,
                               const host::PropertyValue& defaultValue);

template <typename Fields>
void ReadRow(const host::PropertyBag& bag, const StoreRow<Fields>& row, Fields& fields) {
    host::PropertyValue value = ReadStored(bag, row.key, row.defaultValue);
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(fields.*member)>;
            fields.*member = std::get<T>(std::move(value));
        },
        row.field);
}

template <typename Fields>
void WriteRow(host::PropertyBag& bag, const StoreRow<Fields>& row, const Fields& fields) {
    std::visit([&](auto member) { bag.WriteProperty(row.key, fields.*member, row.defaultValue); },
               row.field);
}

// The keys every control keeps on its surface, with the same defaults everywhere: the
// button-face and button-text system colours, enabled, and the container's font.
enum class SurfaceKey { BackColor, ForeColor, Enabled, Font };

void ReadSurfaceKey(const host::PropertyBag& bag, host::UserControl& surface, SurfaceKey key);
void WriteSurfaceKey(host::PropertyBag& bag, const host::UserControl& surface, SurfaceKey key);

// One step of a control's store table: a field's row, a surface key, or a key of the control's
// own (`Special`) that it handles itself.
template <typename Fields, typename Special>
using StoreStep = std::variant<StoreRow<Fields>, SurfaceKey, Special>;

// Reads the table in order; the control's own keys go to `special`.
template <typename Fields, typename Special, typename OnSpecial>
void ReadSteps(const host::PropertyBag& bag, host::UserControl& surface,
               const std::vector<StoreStep<Fields, Special>>& steps, Fields& fields,
               OnSpecial&& special) {
    for (const auto& step : steps) {
        if (const auto* row = std::get_if<StoreRow<Fields>>(&step))
            ReadRow(bag, *row, fields);
        else if (const auto* key = std::get_if<SurfaceKey>(&step))
            ReadSurfaceKey(bag, surface, *key);
        else
            special(std::get<Special>(step));
    }
}

// Writes the table in order; the control's own keys go to `special`.
template <typename Fields, typename Special, typename OnSpecial>
void WriteSteps(host::PropertyBag& bag, const host::UserControl& surface,
                const std::vector<StoreStep<Fields, Special>>& steps, const Fields& fields,
                OnSpecial&& special) {
    for (const auto& step : steps) {
        if (const auto* row = std::get_if<StoreRow<Fields>>(&step))
            WriteRow(bag, *row, fields);
        else if (const auto* key = std::get_if<SurfaceKey>(&step))
            WriteSurfaceKey(bag, surface, *key);
        else
            special(std::get<Special>(step));
    }
}

}  // namespace zx::button
