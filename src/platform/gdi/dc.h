// Device contexts, object selection and lifetime, and the drawing state a DC keeps.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/gdi/types.h"

namespace zx::gdi {

// ---- device contexts -------------------------------------------------------------------------

// A memory DC with the stock 1x1 bitmap selected; `compatibleWith` is ignored (every surface
// of this platform is 32-bit capable).
HDC CreateCompatibleDC(HDC compatibleWith);
BOOL DeleteDC(HDC dc);
// GetDC(0) is the screen: a 32-bit surface that CreateCompatibleBitmap and CreateDIBSection
// take as their reference. A window's DC comes from the window provider (set by the host).
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// How the host lends a window's surface to GetDC: it returns the window's bitmap or 0.
using WindowSurfaceProvider = std::function<HBITMAP(HWND)>;
void SetWindowSurfaceProvider(WindowSurfaceProvider provider);

// ---- objects ---------------------------------------------------------------------------------

// Selecting a bitmap, pen, brush, font or palette returns the previous one; selecting a region
// sets the clip (a copy) and returns its complexity. 0 on failure; a bitmap already selected
// into another DC cannot be selected.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT objectType);
// Deletes a pen, brush, font, bitmap, region or palette. Stock objects: true, nothing happens.
// An object that is selected into a DC is not deleted (false), as on the platform.
BOOL DeleteObject(HGDIOBJ object);
DWORD GetObjectType(HGDIOBJ object);
// Fills `buffer` with a BITMAP (or DIBSECTION), LOGFONT, LOGBRUSH, LOGPEN or palette entry
// count; with a null buffer returns the size needed. Returns the bytes written, 0 on failure.
int GetObject(HGDIOBJ object, int bufferSize, void* buffer);

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_PALETTE = 15;
constexpr int DEFAULT_GUI_FONT = 17;
constexpr int DC_BRUSH = 18;
constexpr int DC_PEN = 19;
HGDIOBJ GetStockObject(int which);

// ---- drawing state ---------------------------------------------------------------------------

COLORREF SetTextColor(HDC dc,
                      COLORREF color);  // returns the previous value, CLR_INVALID on failure
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);  // TRANSPARENT or OPAQUE; returns the previous mode, 0 on failure
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);  // returns the previous alignment; GDI_ERROR on failure
UINT GetTextAlign(HDC dc);
int SetStretchBltMode(HDC dc, int mode);  // returns the previous mode, 0 on failure
int GetStretchBltMode(HDC dc);
// The mode is kept and reported; this platform draws text the same in both (there are no world
// transforms), as the advanced mode draws unrotated text. 0 for another mode.
constexpr int GM_COMPATIBLE = 1;
constexpr int GM_ADVANCED = 2;
int SetGraphicsMode(HDC dc, int mode);  // returns the previous mode, 0 on failure
int GetGraphicsMode(HDC dc);
BOOL SetColorAdjustment(HDC dc,
                        const COLORADJUSTMENT* adjustment);  // values outside -100..100 fail
BOOL GetColorAdjustment(HDC dc, COLORADJUSTMENT* adjustment);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL GetCurrentPositionEx(HDC dc, POINT* position);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);
// Sets the clip to a copy of the region (0 removes it); returns the region's complexity.
int SelectClipRgn(HDC dc, HRGN region);

constexpr UINT GDI_ERROR = 0xFFFFFFFF;

// ---- for tests -------------------------------------------------------------------------------

// Live objects that are not stock (DCs, bitmaps, pens, brushes, fonts, regions, palettes,
// icons); with a type (OBJ_BITMAP, ...), those of that type only.
std::size_t LiveObjectCount();
std::size_t LiveObjectCount(DWORD objectType);

}  // namespace zx::gdi
