// The host's property store of one control instance: named, typed values that a control writes
// in WriteProperties and reads back in ReadProperties.
//
// Rules of this store:
// - Kinds: Boolean, Integer (16 bits), Long (32 bits), Single, String, picture object, font.
// - Writing passes the value and a default. A value equal to its default is not stored, and the
//   write changes nothing (an earlier write of the same key stays). Otherwise the value replaces
//   what the key held: the last write wins, keeping the key's first place in the order.
// - Reading returns the stored value or, when the key is absent, the default the reader passes.
//   A value stored as another kind converts as the toolkit's variants do: numbers to numbers
//   (to whole kinds rounded to the nearest, halves to even), Booleans to numbers as -1 and 0,
//   numbers to Booleans as "not 0", numbers and Booleans to text and text to numbers
//   ("True"/"False" for Booleans). A conversion that cannot be made (out of range, text that
//   is no number, a picture read as a number) gives the default.
// - Keys compare ignoring ASCII case, as the toolkit's do.
// - Equal to a default: numbers and text by value (Single compared as floats, so a NaN is never
//   equal); pictures when they are the same object or neither holds an image (no picture, or
//   one of type PICTYPE_NONE); fonts field by field.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/host/picture_box.h"

namespace zx::picture {
class Picture;
}

namespace zx::host {

using PicturePtr = std::shared_ptr<const picture::Picture>;

// One stored value, in the order of the kinds above.
using PropertyValue =
    std::variant<bool, std::int16_t, std::int32_t, float, std::string, PicturePtr, StdFont>;

// The equality the store uses against defaults (see above).
bool SamePropertyValue(const PropertyValue& a, const PropertyValue& b);

class PropertyBag {
  public:
    struct Entry {
        std::string key;
        PropertyValue value;
    };

    // ---- reading ------------------------------------------------------------------------------
    bool ReadBoolean(std::string_view key, bool defaultValue) const;
    std::int16_t ReadInteger(std::string_view key, std::int16_t defaultValue) const;
    std::int32_t ReadLong(std::string_view key, std::int32_t defaultValue) const;
    float ReadSingle(std::string_view key, float defaultValue) const;
    std::string ReadString(std::string_view key, std::string_view defaultValue) const;
    PicturePtr ReadPicture(std::string_view key, PicturePtr defaultValue = nullptr) const;
    StdFont ReadFont(std::string_view key, const StdFont& defaultValue) const;

    // ---- writing ------------------------------------------------------------------------------
    void WriteBoolean(std::string_view key, bool value, bool defaultValue);
    void WriteInteger(std::string_view key, std::int16_t value, std::int16_t defaultValue);
    void WriteLong(std::string_view key, std::int32_t value, std::int32_t defaultValue);
    void WriteSingle(std::string_view key, float value, float defaultValue);
    void WriteString(std::string_view key, std::string_view value, std::string_view defaultValue);
    void WritePicture(std::string_view key, PicturePtr value, PicturePtr defaultValue = nullptr);
    void WriteFont(std::string_view key, const StdFont& value, const StdFont& defaultValue);
    // Any kind; the default must be of the same kind to count as equal.
    void WriteProperty(std::string_view key, PropertyValue value,
                       const PropertyValue& defaultValue);

    // ---- the store as a whole -----------------------------------------------------------------
    // What the key holds, as stored; nullopt when absent.
    std::optional<PropertyValue> Stored(std::string_view key) const;
    bool Contains(std::string_view key) const { return Stored(key).has_value(); }
    // The stored entries in the order their keys were first stored.
    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

  private:
    const PropertyValue* find(std::string_view key) const;

    std::vector<Entry> entries_;
};

}  // namespace zx::host
