// A window's layered opacity shows as the Qt window's opacity, and DoEvents runs the Qt loop.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include "platform/host/window_proc.h"
#include "platform/host/window_system.h"
#include "platform/host/windows.h"
#include "platform/qt/window_system.h"

namespace zx::qt {
namespace {

TEST(QtWindowOpacity, TheLayeredAlphaBecomesTheWindowsOpacity) {
    const auto system = InstallQtWindowSystem();
    QWidget window;
    window.resize(120, 80);
    const platform::HWND handle = host::CreateHostWindow(0, host::RECT{0, 0, 120, 80});
    system->Register(handle, &window);
    window.show();

    host::SetWindowLong(handle, host::GWL_EXSTYLE, host::WS_EX_LAYERED);
    host::SetLayeredWindowAttributes(handle, 0, 51, host::LWA_ALPHA);
    EXPECT_NEAR(window.windowOpacity(), 0.2, 0.01);
    host::SetLayeredWindowAttributes(handle, 0, 255, host::LWA_ALPHA);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);

    // A pause in a fade lets the Qt loop run: a queued call arrives in DoEvents.
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    host::DoEvents();
    EXPECT_TRUE(ran);

    system->Unregister(handle);
    host::DestroyWindow(handle);
}

}  // namespace
}  // namespace zx::qt
