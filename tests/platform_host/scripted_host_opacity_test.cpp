// The headless host's record of window opacity: each setting, in order, and nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/scripted_host.h"
#include "platform/host/window_proc.h"
#include "platform/host/windows.h"

namespace zx::host {
namespace {

TEST(ScriptedHostOpacity, EverySettingIsRecordedInOrder) {
    ScriptedHost host;
    const HWND form = host.Form().hWnd();
    const HWND other = CreateHostWindow(0, RECT{0, 0, 10, 10});

    SetWindowLong(form, GWL_EXSTYLE, WS_EX_LAYERED);  // layered, no opacity set yet
    EXPECT_TRUE(host.Opacities().empty());
    SetLayeredWindowAttributes(form, 0, 40, LWA_ALPHA);
    host.Advance(10);
    SetLayeredWindowAttributes(form, 0, 40, LWA_ALPHA);           // the same again still counts
    SetLayeredWindowAttributes(form, 0x00FF00, 0, LWA_COLORKEY);  // no opacity
    SetLayeredWindowAttributes(other, 0, 90, LWA_ALPHA);          // not layered: fails
    SetWindowLong(other, GWL_EXSTYLE, WS_EX_LAYERED);
    SetLayeredWindowAttributes(other, 0, 90, LWA_ALPHA);

    const auto& record = host.Opacities();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0].window, form);
    EXPECT_EQ(record[0].alpha, 40);
    EXPECT_EQ(record[1].time - record[0].time, 10u);
    EXPECT_EQ(record[2].window, other);
    EXPECT_EQ(record[2].alpha, 90);
    host.ClearOpacities();
    EXPECT_TRUE(host.Opacities().empty());
    DestroyWindow(other);
}

}  // namespace
}  // namespace zx::host
