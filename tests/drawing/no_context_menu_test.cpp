#include <gtest/gtest.h>

#include <vector>

#include "drawing/no_context_menu.h"

namespace zx::drawing {
namespace {

std::vector<host::UINT> seen;

host::LRESULT numberBox(host::HWND, host::UINT msg, host::WPARAM, host::LPARAM) {
    seen.push_back(msg);
    return 1;  // the box's own handling: a menu would be shown
}

TEST(NoContextMenu, SuppressesTheMenuPassesTheRestAndUnhooksOnDestroy) {
    seen.clear();
    constexpr host::HWND box = 42;
    host::RegisterWindow(box, &numberBox);
    EXPECT_FALSE(InstallNoContextMenu(7)) << "unknown window";
    ASSERT_TRUE(InstallNoContextMenu(box));

    EXPECT_EQ(host::SendMessage(box, host::WM_CONTEXTMENU, 0, 0), 0);
    EXPECT_TRUE(seen.empty()) << "the context menu never reaches the box";

    constexpr host::UINT kChar = 258;
    EXPECT_EQ(host::SendMessage(box, kChar, '5', 0), 1);
    EXPECT_EQ(seen, std::vector<host::UINT>{kChar});

    EXPECT_EQ(host::SendMessage(box, host::WM_NCDESTROY, 0, 0), 1);
    EXPECT_EQ(seen.back(), host::WM_NCDESTROY);
    // The box's own procedure is back: the context menu reaches it again.
    EXPECT_EQ(host::SendMessage(box, host::WM_CONTEXTMENU, 0, 0), 1);
    EXPECT_EQ(seen.back(), host::WM_CONTEXTMENU);
    host::UnregisterWindow(box);
}

}  // namespace
}  // namespace zx::drawing
