// The button controls on the headless host, and pictures of a given size for them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "button/controls/nimbi_click.h"
#include "button/controls/vur_uzirur.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/owned.h"
#include "platform/host/scripted_host.h"
#include "platform/picture/picture.h"

namespace zx::button::test {

// A bitmap picture of width x height pixels that owns its bitmap.
inline host::PicturePtr BitmapPicture(int width, int height) {
    const gdi::WindowDC screen;
    const gdi::HBITMAP bitmap = gdi::CreateCompatibleBitmap(screen.get(), width, height);
    return picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, bitmap, true);
}

// What a setter left behind: the states it drew and the keys it marked changed.
struct SetterTrace {
    std::vector<std::int32_t> drawn;
    std::vector<std::string> changed;
    friend bool operator==(const SetterTrace&, const SetterTrace&) = default;
    friend std::ostream& operator<<(std::ostream& out, const SetterTrace& t) {
        out << "drawn {";
        for (const std::int32_t s : t.drawn)
            out << " " << s;
        out << " }, changed {";
        for (const std::string& key : t.changed)
            out << " " << key;
        return out << " }";
    }
};

// Runs `act` on a button with its records cleared and returns what it drew and marked.
template <typename Button, typename Act>
SetterTrace Trace(host::ScriptedHost& host, Button& button, Act&& act) {
    button.ClearDrawLog();
    host.Site(button).ClearChangedProperties();
    act(button);
    return SetterTrace{button.DrawLog(), host.Site(button).ChangedProperties()};
}

}  // namespace zx::button::test
