// Start-up sessions and the whole-process switch.
#include <atomic>
#include <mutex>
#include <new>
#include <set>

#include "platform/gdiplus/objects.h"
#include "platform/kernel/library.h"

namespace zx::gdiplus {

namespace {

struct Sessions {
    std::mutex mutex;
    std::set<ULONG_PTR> open;
    // Tokens are never reused, so a stale token cannot close someone else's session.
    ULONG_PTR next = 0x5A10;
};

Sessions& sessions() {
    static Sessions instance;
    return instance;
}

// The hooks handed out when the caller runs the background work itself; there is none.
GpStatus notificationHook(ULONG_PTR* token) {
    if (!token) return InvalidParameter;
    *token = 1;
    return Ok;
}
void notificationUnhook(ULONG_PTR) {}

}  // namespace

void SetAvailable(bool on) {
    // One switch for the whole process: the library registry's, so that probing the library by
    // name and calling it agree.
    kernel::SetLibraryEnabled(kLibraryName, on);
}
bool IsAvailable() {
    return kernel::IsLibraryEnabled(kLibraryName);
}

GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                        GdiplusStartupOutput* output) {
    if (!token) return InvalidParameter;
    *token = 0;
    if (!IsAvailable()) return Win32Error;
    if (!input) return InvalidParameter;
    if (input->GdiplusVersion < 1 || input->GdiplusVersion > 3) return UnsupportedGdiplusVersion;
    if (input->SuppressBackgroundThread && !output) return InvalidParameter;
    if (output) {
        output->NotificationHook = notificationHook;
        output->NotificationUnhook = notificationUnhook;
    }
    Sessions& s = sessions();
    std::lock_guard lock(s.mutex);
    try {
        s.open.insert(s.next);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    *token = s.next++;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
    Sessions& s = sessions();
    std::lock_guard lock(s.mutex);
    s.open.erase(token);
}

namespace detail {

bool sessionOpen() {
    if (!IsAvailable()) return false;
    Sessions& s = sessions();
    std::lock_guard lock(s.mutex);
    return !s.open.empty();
}

}  // namespace detail

}  // namespace zx::gdiplus
