// temporary until the drawing calls land
#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
namespace zx::gdi {
HBRUSH CreateSolidBrush(COLORREF color) {
    auto b = std::make_unique<detail::Brush>();
    b->color = color;
    return detail::add(std::move(b));
}
}
