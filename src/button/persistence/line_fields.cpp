/*
 * Converts between a field's text and its FieldValue, and cuts a line into field texts.
 * ReadFieldText picks a reader from field_text.h by the field's kind, and FieldText picks a writer
 * by the alternative the value holds. SplitFields gives ReadFieldLine and the settings check the
 * texts they pair with a table's fields by position.
 */
#include "button/persistence/line_fields.h"

#include "button/persistence/field_text.h"
#include "button/persistence/value_text.h"
#include "platform/host/rounding.h"

namespace zx::button {

namespace {

// An empty optional stays empty; otherwise the value is wrapped as the FieldValue alternative of
// its own type, so an Integer read holds int16_t and a Long read holds int32_t.
template <typename T>
std::optional<FieldValue> lift(std::optional<T> value) {
    if (!value) return std::nullopt;
    return FieldValue(*value);
}

}  // namespace

std::optional<FieldValue> ReadFieldText(FieldKind kind, std::string_view text) {
    switch (kind) {
        case FieldKind::Boolean:
            return lift(TextToBoolean(text));
        case FieldKind::Integer:
            return lift(TextToInteger(text));
        case FieldKind::Long:
            return lift(TextToLong(text));
        case FieldKind::Single:
            return lift(TextToSingle(text));
        case FieldKind::Text:
            return FieldValue(std::string(text));
        // Never fails: "abc" has no leading number and reads 0, so false; "2.5" reads true.
        case FieldKind::NumberAsBoolean:
            return FieldValue(LeadingNumber(text) != 0.0);
        // "12" reads 12 and "&H10" reads 16, but "12x" reads nothing, where Long would read it as
        // 12.
        case FieldKind::WholeLong: {
            const std::optional<double> number = WholeTextNumber(text);
            if (!number) return std::nullopt;
            return lift(host::CheckedRoundToInt32(*number));
        }
    }
    // Reached only for a value outside the listed kinds, which then reads as a failure.
    return std::nullopt;
}

// Whole numbers go through std::to_string, so an int16_t of -5 is written "-5".
std::string FieldText(const FieldValue& value, std::string_view separator) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return BooleanText(v);
            else if constexpr (std::is_same_v<T, float>)
                return SingleText(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return FieldSafeText(v, separator);
            else
                return std::to_string(v);
        },
        value);
}

std::vector<std::string_view> SplitFields(std::string_view line, std::string_view separator,
                                          std::size_t maxFields) {
    std::vector<std::string_view> fields;
    // An empty line has no fields, so a load of it changes nothing.
    if (line.empty() || maxFields == 0) return fields;
    // With no separator to cut at, the whole line is the only field.
    if (separator.empty()) return {line};
    for (;;) {
        // Traced for "a;b;c;d" with ";" and a maximum of 3: "a" and "b" are cut off, then the
        // third field is "c" and "d" is dropped.
        if (fields.size() + 1 == maxFields) {
            // The last field wanted: what follows it is ignored, not cut up.
            fields.push_back(line.substr(0, line.find(separator)));
            return fields;
        }
        const std::size_t at = line.find(separator);
        fields.push_back(line.substr(0, at));
        // No separator left: the remainder was the last field. A trailing separator, as in "a;",
        // gives a last field that is empty.
        if (at == std::string_view::npos) return fields;
        line.remove_prefix(at + separator.size());
    }
}

}  // namespace zx::button
