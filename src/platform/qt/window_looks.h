// What the window table says a window looks like, in Qt's terms: its shape as a QRegion and its
// pointer as a QCursor.
#pragma once

#include <QCursor>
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

}  // namespace zx::qt
