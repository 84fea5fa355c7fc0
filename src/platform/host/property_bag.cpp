/*
 * Stores property values under keys matched without regard to ASCII case, and reads them back
 * converted to the type asked for. A key that is absent, or a value that does not convert, gives
 * the caller's default. Writing a value equal to its default stores nothing. Otherwise the value
 * replaces the first entry with a matching key or is appended. Equality compares pictures by
 * identity or both being empty, fonts field by field, and other values with ==.
 */
#include "platform/host/property_bag.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "platform/host/rounding.h"
#include "platform/picture/picture.h"

namespace zx::host {

namespace {

// Only A to Z fold to lower case, so "Caption" matches "CAPTION" but every other byte must match
// exactly.
bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A null pointer and a picture of type NONE both count as no image.
bool holdsNoImage(const PicturePtr& p) {
    return !p || p->Type() == picture::PICTYPE_NONE;
}

bool sameFont(const StdFont& a, const StdFont& b) {
    return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
           a.Underline == b.Underline && a.Strikethrough == b.Strikethrough;
}

// A number held by the value, as the toolkit's numeric conversion sees it; nullopt for pictures,
// fonts and text that is no number.
std::optional<double> asNumber(const PropertyValue& v) {
    // True converts to -1, as the toolkit's Booleans do.
    if (const auto* b = std::get_if<bool>(&v)) return *b ? -1.0 : 0.0;
    if (const auto* i = std::get_if<std::int16_t>(&v)) return double(*i);
    if (const auto* l = std::get_if<std::int32_t>(&v)) return double(*l);
    if (const auto* f = std::get_if<float>(&v)) return double(*f);
    if (const auto* s = std::get_if<std::string>(&v)) {
        // The words True and False, in any case, convert like the Booleans.
        if (sameKey(*s, "True")) return -1.0;
        if (sameKey(*s, "False")) return 0.0;
        std::string_view text(*s);
        // Only spaces are trimmed; text left empty after trimming is no number.
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        if (text.empty()) return std::nullopt;
        double d = 0;
        // from_chars must consume the whole trimmed text: " 12 " gives 12, while "12px", "+5" and
        // "0x10" give nullopt.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return d;
    }
    return std::nullopt;
}

std::optional<std::string> asText(const PropertyValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    // Booleans become "True" and "False", which asNumber reads back as -1 and 0.
    if (const auto* b = std::get_if<bool>(&v)) return std::string(*b ? "True" : "False");
    if (const auto* i = std::get_if<std::int16_t>(&v)) return std::to_string(*i);
    if (const auto* l = std::get_if<std::int32_t>(&v)) return std::to_string(*l);
    if (const auto* f = std::get_if<float>(&v)) {
        char buffer[32];
        // to_chars without a precision writes the shortest text that reads back as the same float,
        // so 0.1f becomes "0.1".
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return std::string(buffer, r.ptr);
    }
    return std::nullopt;
}

}  // namespace

bool SamePropertyValue(const PropertyValue& a, const PropertyValue& b) {
    // Different alternatives never match, so an int16 5 and an int32 5 differ.
    if (a.index() != b.index()) return false;
    return std::visit(
        [&b](const auto& x) -> bool {
            using T = std::decay_t<decltype(x)>;
            // The indices are equal here, so get on b finds the same type.
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, PicturePtr>)
                return x.get() == y.get() || (holdsNoImage(x) && holdsNoImage(y));
            else if constexpr (std::is_same_v<T, StdFont>)
                return sameFont(x, y);
            else
                return x == y;
        },
        a);
}

const PropertyValue* PropertyBag::find(std::string_view key) const {
    // The first entry whose key matches wins.
    for (const Entry& e : entries_)
        if (sameKey(e.key, key)) return &e.value;
    return nullptr;
}

// The stored alternative, without conversion; nullopt when the key is absent.
std::optional<PropertyValue> PropertyBag::Stored(std::string_view key) const {
    const PropertyValue* v = find(key);
    if (!v) return std::nullopt;
    return *v;
}

// ---- reading ---------------------------------------------------------------------------------

bool PropertyBag::ReadBoolean(std::string_view key, bool defaultValue) const {
    const PropertyValue* v = find(key);
    if (!v) return defaultValue;
    const auto n = asNumber(*v);
    // Any nonzero number is true: "2" and 2.5f read true, while "yes" falls back to the default.
    return n ? *n != 0.0 : defaultValue;
}

std::int16_t PropertyBag::ReadInteger(std::string_view key, std::int16_t defaultValue) const {
    const PropertyValue* v = find(key);
    if (!v) return defaultValue;
    const auto n = asNumber(*v);
    // A number that CheckedRoundToInt16 cannot turn into a value gives the default.
    const auto r = n ? CheckedRoundToInt16(*n) : std::nullopt;
    return r ? *r : defaultValue;
}

std::int32_t PropertyBag::ReadLong(std::string_view key, std::int32_t defaultValue) const {
    const PropertyValue* v = find(key);
    if (!v) return defaultValue;
    const auto n = asNumber(*v);
    const auto r = n ? CheckedRoundToInt32(*n) : std::nullopt;
    return r ? *r : defaultValue;
}

float PropertyBag::ReadSingle(std::string_view key, float defaultValue) const {
    const PropertyValue* v = find(key);
    if (!v) return defaultValue;
    // A stored float comes back unchanged. Other numbers whose magnitude passes float's largest
    // are rejected, so the text "1e39" gives the default.
    if (const auto* f = std::get_if<float>(v)) return *f;
    const auto n = asNumber(*v);
    if (!n || std::fabs(*n) > double(std::numeric_limits<float>::max())) return defaultValue;
    return float(*n);
}

std::string PropertyBag::ReadString(std::string_view key, std::string_view defaultValue) const {
    const PropertyValue* v = find(key);
    if (!v) return std::string(defaultValue);
    auto text = asText(*v);
    // Pictures and fonts have no text form and give the default.
    return text ? *std::move(text) : std::string(defaultValue);
}

PicturePtr PropertyBag::ReadPicture(std::string_view key, PicturePtr defaultValue) const {
    const PropertyValue* v = find(key);
    // Only a stored picture is taken; any other type gives the default, with no conversion.
    const auto* p = v ? std::get_if<PicturePtr>(v) : nullptr;
    return p ? *p : defaultValue;
}

StdFont PropertyBag::ReadFont(std::string_view key, const StdFont& defaultValue) const {
    const PropertyValue* v = find(key);
    const auto* f = v ? std::get_if<StdFont>(v) : nullptr;
    return f ? *f : defaultValue;
}

// ---- writing ---------------------------------------------------------------------------------

void PropertyBag::WriteProperty(std::string_view key, PropertyValue value,
                                const PropertyValue& defaultValue) {
    // WriteLong("Max", 100, 100) stores nothing, so a later read returns whatever default the
    // reader passes.
    if (SamePropertyValue(value, defaultValue)) return;
    for (Entry& e : entries_) {
        // Matching ignores case, so the key keeps its first spelling and only the value is
        // replaced.
        if (sameKey(e.key, key)) {
            e.value = std::move(value);
            return;
        }
    }
    entries_.push_back(Entry{std::string(key), std::move(value)});
}

void PropertyBag::WriteBoolean(std::string_view key, bool value, bool defaultValue) {
    WriteProperty(key, value, defaultValue);
}
void PropertyBag::WriteInteger(std::string_view key, std::int16_t value,
                               std::int16_t defaultValue) {
    WriteProperty(key, value, defaultValue);
}
void PropertyBag::WriteLong(std::string_view key, std::int32_t value, std::int32_t defaultValue) {
    WriteProperty(key, value, defaultValue);
}
void PropertyBag::WriteSingle(std::string_view key, float value, float defaultValue) {
    WriteProperty(key, value, defaultValue);
}
void PropertyBag::WriteString(std::string_view key, std::string_view value,
                              std::string_view defaultValue) {
    // Both the value and the default become std::string, so they are compared in the same
    // alternative.
    WriteProperty(key, std::string(value), std::string(defaultValue));
}
void PropertyBag::WritePicture(std::string_view key, PicturePtr value, PicturePtr defaultValue) {
    // A picture that is the default itself, or empty like it, is not written.
    WriteProperty(key, std::move(value), std::move(defaultValue));
}
void PropertyBag::WriteFont(std::string_view key, const StdFont& value,
                            const StdFont& defaultValue) {
    WriteProperty(key, value, defaultValue);
}

}  // namespace zx::host
