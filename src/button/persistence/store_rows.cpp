#include "button/persistence/store_rows.h"

namespace zx::button {

host::PropertyValue ReadStored(const host::PropertyBag& bag, std::string_view key,
                               const host::PropertyValue& defaultValue) {
    struct Read {
        const host::PropertyBag& bag;
        std::string_view key;
        host::PropertyValue operator()(bool d) const { return bag.ReadBoolean(key, d); }
        host::PropertyValue operator()(std::int16_t d) const { return bag.ReadInteger(key, d); }
        host::PropertyValue operator()(std::int32_t d) const { return bag.ReadLong(key, d); }
        host::PropertyValue operator()(float d) const { return bag.ReadSingle(key, d); }
        host::PropertyValue operator()(const std::string& d) const {
            return bag.ReadString(key, d);
        }
        host::PropertyValue operator()(const host::PicturePtr& d) const {
            return bag.ReadPicture(key, d);
        }
        host::PropertyValue operator()(const host::StdFont& d) const {
            return bag.ReadFont(key, d);
        }
    };
    return std::visit(Read{bag, key}, defaultValue);
}

}  // namespace zx::button
