// The image object's side of GDI+: whether it may be used, and the helper that holds a session
// and a bitmap over the pixels between calls.
#include "imaging/bindings/gdip_binding.h"
#include "imaging/image/image.h"

namespace zx::imaging {

bool cImage32::ProbeGDIplus() {
    // A start-up shut down again at once, on a token of 0: a helper that runs a session of its
    // own answers at once without starting another.
    PartOwner<cGdipBinding> temporary{nullptr, nullptr};
    cGdipBinding* helper = GDIplusHelper(temporary);
    return helper && helper->isGDIplusOk(nullptr, false);
}

cGdipBinding* cImage32::GDIplusHelper(PartOwner<cGdipBinding>& temporary, bool holdNew) {
    if (gdiplusHelper_) return gdiplusHelper_.get();
    PartOwner<cGdipBinding> helper = MakeGdipBinding();
    if (holdNew && keepGDIplusActive_) {
        gdiplusHelper_ = std::move(helper);
        return gdiplusHelper_.get();
    }
    temporary = std::move(helper);
    return temporary.get();
}

}  // namespace zx::imaging
