// Fonts and text, through fontconfig and FreeType with greyscale anti-aliasing. Text is UTF-8.
// Drawing text is not alpha-aware: in a 32-bit target every pixel it touches gets alpha 0.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/gdi/types.h"

namespace zx::gdi {

HFONT CreateFontIndirect(const LOGFONT* font);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
BOOL GetTextExtentPoint32(HDC dc, std::string_view text, SIZE* size);
int GetTextFace(HDC dc, int bufferSize, char* name);
// Draws at (x, y) as the DC's text alignment says; TRANSPARENT or OPAQUE background.
BOOL TextOut(HDC dc, int x, int y, std::string_view text);
// Draws within `rect` with the DT_ flags; returns the height of the text (with DT_CALCRECT:
// measures only and sets rect's right and bottom). 0 on failure.
int DrawText(HDC dc, std::string_view text, RECT* rect, UINT format);

// Families of the installed outline fonts in TrueType form (not Type 1 or CFF), sorted, each
// once. The callback returns false to stop; the result is the last value it returned.
using FontFamilyCallback = std::function<bool(const LOGFONT&, const TEXTMETRIC&, DWORD fontType)>;
constexpr DWORD TRUETYPE_FONTTYPE = 4;
int EnumFontFamilies(HDC dc, const char* family, const FontFamilyCallback& callback);

// Where a LOGFONT lands: the font file and face fontconfig chose. For tests and diagnostics.
struct ResolvedFont {
    std::string file;
    int faceIndex = 0;
    std::string family;
    std::string style;
    bool syntheticBold = false;
    bool syntheticItalic = false;
};
bool ResolveFont(const LOGFONT& font, ResolvedFont* resolved);

}  // namespace zx::gdi
