// The list of installed TrueType font families, as the designer's font list shows it.
//
// The DC the enumeration uses is released before the routine returns.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/types.h"

namespace zx::drawing {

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
