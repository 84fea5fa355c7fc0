// The frame on the headless host.
#pragma once

#include <string>
#include <vector>

#include "controls/frame/nimbi_frame.h"
#include "platform/host/scripted_host.h"

namespace zx::controls::test {

// What a setter left behind: how often it repainted and the keys it marked changed.
struct SetterTrace {
    std::uint64_t repaints = 0;
    std::vector<std::string> changed;
};

template <typename Act>
SetterTrace Trace(host::ScriptedHost& host, NimbiFrame& frame, Act&& act) {
    host.Site(frame).ClearChangedProperties();
    const std::uint64_t before = frame.RedrawCount();
    act(frame);
    return SetterTrace{frame.RedrawCount() - before, host.Site(frame).ChangedProperties()};
}

}  // namespace zx::controls::test
