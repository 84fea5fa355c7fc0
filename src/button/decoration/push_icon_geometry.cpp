#include "button/decoration/push_icon_geometry.h"

#include <cmath>

#include "button/decoration/icon_geometry.h"

namespace zx::button {

std::optional<PushIconBox> PlacePushIcon(std::int32_t position, double W, double H, double aspect,
                                         float offset, float sizePercent) {
    if (!std::isfinite(aspect) || aspect <= 0) return std::nullopt;
    // Nine tenths of a side, and the twentieth kept free at each edge, as exact fractions.
    const double boxW = W - W / 10, boxH = H - H / 10;
    const double marginX = W / 20, marginY = H / 20;
    PushIconBox box;
    switch (position) {
        case IconTop:
            box.width = boxW;
            box.height = box.width / aspect;
            box.left = (W - box.width) / 2;
            box.top = marginY + offset;
            break;
        case IconRight:
            box.height = boxH;
            box.width = box.height * aspect;
            box.left = (W - marginX) - box.width;
            box.top = marginY + offset;
            break;
        case IconBottom:
            box.width = boxW;
            box.height = box.width / aspect;
            box.left = (W - box.width) / 2;
            box.top = (H - marginY) - box.height + offset;
            break;
        case IconCentre:
            // The whole box: the picture's proportions are not kept.
            box.width = boxW;
            box.height = boxH;
            box.left = marginX;
            box.top = marginY + offset;
            break;
        default:  // left, and any position that is none of the five
            box.height = boxH;
            box.width = box.height * aspect;
            box.left = marginX;
            box.top = marginY + offset;
            break;
    }
    const double centreX = box.left + box.width / 2, centreY = box.top + box.height / 2;
    box.width *= double(sizePercent) / 100;
    box.height *= double(sizePercent) / 100;
    box.left = centreX - box.width / 2;
    box.top = centreY - box.height / 2;
    return box;
}

}  // namespace zx::button
