// Icon and cursor handles: made from a mask and a colour bitmap, read back as bitmaps, drawn.
// Icons from the bytes of .ico and .cur files are the picture loader's (picture/icon_file.h).
#pragma once

#include "platform/gdi/types.h"

namespace zx::gdi {

// An icon (fIcon true) or cursor from copies of the mask and, when given, the colour bitmap;
// the caller keeps its own bitmaps. A colour bitmap must be as large as the mask; without one
// the mask must have an even height (AND half on top, XOR half below). 0 without a usable mask.
HICON CreateIconIndirect(const ICONINFO* info);
// New copies of the icon's bitmaps (hbmColor 0 for a monochrome icon) and its kind and hot
// spot; the caller deletes both bitmaps. False for a handle that is not an icon.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// Draws the icon at its own size with its top-left at (x, y), through the DC's clip. A colour
// bitmap of 32 bits with any non-zero alpha byte is blended by its straight alpha and the mask
// is not used; otherwise each pixel becomes (screen AND mask) XOR colour, alpha 0 as drawing
// that is not alpha-aware leaves it.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
// False for a handle that is not an icon or cursor.
BOOL DestroyIcon(HICON icon);

// The system's icon size, what the platform's SM_CXICON and SM_CYICON metrics report here: the
// size icons and cursors load at when no other is asked for.
constexpr int SYSTEM_ICON_SIZE = 32;

}  // namespace zx::gdi
