/*
 * Connects the host's property bag to a control's stored values. ReadStored picks the bag's typed
 * reader from the kind held in the default, so one default both chooses the reader and supplies
 * the fallback. ReadSurfaceKey and WriteSurfaceKey handle the four properties that live on the
 * control surface. Each uses the same key and default in both directions: the button-face and
 * button-text system colours, enabled, and the container's ambient font.
 */
#include "button/persistence/store_rows.h"

#include "platform/host/user_control.h"

namespace zx::button {

host::PropertyValue ReadStored(const host::PropertyBag& bag, std::string_view key,
                               const host::PropertyValue& defaultValue) {
    // A visitor with one overload per alternative of PropertyValue. If an alternative has no
    // overload here, std::visit fails to compile.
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
    // For example, an int16_t default reaches ReadInteger, and the result keeps that kind, which
    // is the kind ReadRow takes back out with std::get.
    return std::visit(Read{bag, key}, defaultValue);
}

namespace {

// The button-face and button-text system colours.
constexpr std::int32_t kButtonFace = std::int32_t(0x8000000Fu);
// Values with the high bit set are system colour indexes, so they are stored cast to a signed
// 32-bit int, as ReadLong and WriteLong take them.
constexpr std::int32_t kButtonText = std::int32_t(0x80000012u);

}  // namespace

void ReadSurfaceKey(const host::PropertyBag& bag, host::UserControl& surface, SurfaceKey key) {
    switch (key) {
        case SurfaceKey::BackColor:
            surface.SetBackColor(gdi::OLE_COLOR(bag.ReadLong("BackColor", kButtonFace)));
            break;
        case SurfaceKey::ForeColor:
            surface.SetForeColor(gdi::OLE_COLOR(bag.ReadLong("ForeColor", kButtonText)));
            break;
        case SurfaceKey::Enabled:
            surface.SetEnabled(bag.ReadBoolean("Enabled", true));
            break;
        case SurfaceKey::Font:
            // The default font is taken from the ambient properties at the time of reading, so it
            // follows the current container.
            surface.SetFont(bag.ReadFont("Font", surface.Ambient().Font));
            break;
    }
}

// Every key's default here must match its default in ReadSurfaceKey, or a value written and read
// back could change.
void WriteSurfaceKey(host::PropertyBag& bag, const host::UserControl& surface, SurfaceKey key) {
    switch (key) {
        case SurfaceKey::BackColor:
            bag.WriteLong("BackColor", std::int32_t(surface.BackColor()), kButtonFace);
            break;
        case SurfaceKey::ForeColor:
            bag.WriteLong("ForeColor", std::int32_t(surface.ForeColor()), kButtonText);
            break;
        case SurfaceKey::Enabled:
            bag.WriteBoolean("Enabled", surface.Enabled(), true);
            break;
        case SurfaceKey::Font:
            bag.WriteFont("Font", surface.Font(), surface.Ambient().Font);
            break;
    }
}

}  // namespace zx::button
