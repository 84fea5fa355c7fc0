// TEMPORARY stand-in for the GDI+ binding so that its callers link before the binding itself
// is merged: every member answers false and does nothing. Delete this file when the real
// binding (cGdipBinding's own .cpp) is in the tree.
#include "imaging/gdip_binding.h"

namespace zx::imaging {

cGdipBinding::cGdipBinding() = default;
cGdipBinding::~cGdipBinding() = default;

bool cGdipBinding::isGDIplusOk(std::uintptr_t*, bool) {
    return false;
}

bool cGdipBinding::SaveToPNG(std::string_view, std::vector<std::uint8_t>*, cImage32&,
                             std::uintptr_t) {
    return false;
}

bool cGdipBinding::SaveToJPG(std::string_view, std::vector<std::uint8_t>*, cImage32&, std::int32_t,
                             gdi::COLORREF, std::uintptr_t) {
    return false;
}

bool cGdipBinding::LoadPictureGDIplus(std::string_view, std::span<const std::uint8_t>, cImage32&,
                                      std::uintptr_t) {
    return false;
}

bool cGdipBinding::RenderGDIplus(cImage32&, gdi::HDC, float, std::int32_t, std::int32_t,
                                 std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                 std::int32_t, std::int32_t, std::int32_t, bool, std::int32_t,
                                 std::uintptr_t, float) {
    return false;
}

bool cGdipBinding::ManageGDIplusSession(std::uintptr_t*, bool) {
    return false;
}

}  // namespace zx::imaging
