/*
 * Creates pen and brush objects from caller values and registers each with add, whose result is
 * the returned handle; a style these calls do not support gives handle 0 and nothing is
 * registered.
 */
#include <algorithm>
#include <memory>

#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"

namespace zx::gdi {

using namespace detail;

HPEN CreatePen(int style, int width, COLORREF color) {
    // Only solid, null and dotted pens are made; any other style returns 0.
    if (style != PS_SOLID && style != PS_NULL && style != PS_DOT) return 0;
    auto pen = std::make_unique<Pen>();
    pen->style = style;
    // A pen is at least one pixel wide; the widest is the toolkit's widest line.
    pen->width = std::clamp(width, 1, kMaxPenWidth);
    // For example, a width of 0 or -3 is stored as 1.
    pen->color = color;
    return add(std::move(pen));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_unique<Brush>();
    brush->style = BS_SOLID;
    brush->color = color;
    return add(std::move(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* description) {
    if (!description) return 0;
    if (description->lbStyle != BS_SOLID && description->lbStyle != BS_NULL) return 0;
    auto brush = std::make_unique<Brush>();
    brush->style = description->lbStyle;
    // A null brush stores colour 0 whatever lbColor holds.
    brush->color = description->lbStyle == BS_NULL ? 0 : description->lbColor;
    return add(std::move(brush));
}

}  // namespace zx::gdi
