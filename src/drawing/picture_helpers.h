// Routines on picture boxes and the platform shared by the button painters and the designer:
// brightening part of a picture, the platform's colour adjustment of a whole picture, the
// anti-aliased rounded rectangle, wave playback, writing a built-in sound to a file, and the
// list of TrueType font families.
//
// Every DC, bitmap and font a routine makes is released before it returns, on every path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/color_helpers.h"
#include "platform/gdi/types.h"
#include "platform/host/window_proc.h"

namespace zx::host {
class PictureBox;
}

namespace zx::drawing {

// Brightens the rectangle (x, y, w, h) of the picture by amount * 255 / 200 (rounded; -200..200
// maps to -255..255) through the image-adjustment library: the whole picture is adjusted in a
// copy and only the rectangle is stretched back, with HALFTONE. False, with the picture as it
// was, when the library cannot be loaded.
bool BrightenArea(host::PictureBox& pic, std::int32_t amount, std::int32_t x, std::int32_t y,
                  std::int32_t w, std::int32_t h);

// Sets the picture DC's colour adjustment (each value limited to -100..100; colorfulness -100
// is grey), stretches the picture onto itself with HALFTONE so that it takes effect, and
// refreshes the picture. The adjustment stays on the DC: later HALFTONE stretches into the
// picture are adjusted the same way.
void AdjustPictureColors(host::PictureBox& pic, std::int32_t brightness, std::int32_t redGreenTint,
                         std::int32_t colorfulness);

// With `fill`, fills the rounded rectangle in `color` with the platform's RoundRect (arguments
// as given, not clipped) and puts the picture's fill style, fill colour and fore colour back.
// Then draws the outline in `color`: straight edges with the picture's Line and its DrawWidth
// (end pixels included), corners as anti-aliased quarter arcs of radii cornerW / 2 and cornerH / 2
// (rounded), each no more than half the box. Right and bottom are limited to the picture; a bottom
// one or more below the picture leaves out the bottom edge and the lower corners, and the sides run
// to the last row.
void DrawRoundRect(host::PictureBox& pic, std::int32_t left, std::int32_t top, std::int32_t right,
                   std::int32_t bottom, std::int32_t cornerW, std::int32_t cornerH,
                   ColorValue color, bool fill);

// A window procedure that suppresses the context menu: WM_CONTEXTMENU answers 0 and goes no
// further; WM_NCDESTROY first puts the stored procedure back on the window; everything else
// goes to the stored procedure. All windows that use it share one stored procedure, so they
// must all have had the same one before.
host::LRESULT NoContextMenuProc(host::HWND hwnd, host::UINT msg, host::WPARAM wParam,
                                host::LPARAM lParam);
// Puts NoContextMenuProc in front of the window's procedure and stores the one it replaces.
// False for a window the host does not know.
bool InstallNoContextMenu(host::HWND hwnd);

// Starts playing a wave file and returns at once; a missing file plays nothing.
void PlayWave(std::string_view path);

// Writes the program's resource of kind "CUSTOM" and id `id` to the file `path` (replaced when
// it exists). False, writing no file, when there is no such resource; false too when the file
// cannot be written.
bool ExtractResource(std::int16_t id, std::string_view path);

// The font list of the designer: what ListTrueTypeFonts fills.
class ItemList {
  public:
    virtual ~ItemList() = default;
    // The list's window, whose DC the enumeration uses (0: the screen).
    virtual gdi::HWND hWnd() const = 0;
    virtual void AddItem(const std::string& item) = 0;
};

// Adds the family name of every installed TrueType font family to `list`, once each, in the
// platform's enumeration order.
void ListTrueTypeFonts(ItemList& list);

// The enumeration callback: adds the face name of a family reported as exactly TrueType (4)
// and skips any other type. Always 1, so the enumeration runs to the end.
std::int32_t FontEnumProc(const gdi::LOGFONT& font, const gdi::TEXTMETRIC& metrics,
                          gdi::DWORD FontType, ItemList& list);

}  // namespace zx::drawing
