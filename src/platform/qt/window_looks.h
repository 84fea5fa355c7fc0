// What the window table says a window looks like, in Qt's terms: its shape as a QRegion and its
// pointer as a QCursor, and an icon as an image.
#pragma once

#include <QCursor>
#include <QImage>
#include <QRegion>
#include <optional>

#include "platform/gdi/types.h"

namespace zx::qt {

// The region's rectangles; an empty QRegion for a bad handle.
QRegion RegionFromHrgn(gdi::HRGN region);

// The cursor for a MousePointer code; nullopt for the default pointer (vbDefault, and vbCustom
// without a usable icon), which the widget leaves to its parent. A custom icon or cursor shows
// by its alpha when its colour bitmap has any, else by its AND mask, with its hot spot.
std::optional<QCursor> CursorForPointer(int mousePointer, gdi::HICON icon);

// An icon or cursor as an image with alpha: by its colour bitmap's alpha when it has any, else
// by its AND mask (a monochrome one from the two halves of its mask). Null for a bad handle.
QImage ImageFromIcon(gdi::HICON icon);

}  // namespace zx::qt
