// Fonts and text, through fontconfig and FreeType with greyscale anti-aliasing. Text is UTF-8;
// a malformed byte counts as one U+FFFD. Drawing text is not alpha-aware: in a 32-bit target
// every pixel it touches gets alpha 0.
//
// Rules of this stand-in that the platform leaves open:
// - Sizes: a negative lfHeight is the em in pixels; a positive one the cell, the em scaled so
//   ascent + descent come to it (within a pixel); 0 a 16-pixel cell. A nonzero lfWidth scales
//   the face horizontally so the average width is |lfWidth| (within a pixel).
// - Metrics: ascent and descent are the font's Windows ascent and descent (OS/2 table) scaled
//   and rounded each to the nearest pixel; tmAveCharWidth is the font's declared average width
//   (OS/2 xAvgCharWidth) scaled and rounded; tmMaxCharWidth the widest advance; tmOverhang 0.
// - Advances are whole pixels (the unhinted advance rounded) and there is no kerning, so a
//   string measures the sum of its characters, and each glyph sits at a whole-pixel pen
//   position; rotated text rounds each glyph's pen position to the nearest pixel.
// - Synthetic bold (a family with no bold face) thickens outlines by an em/24 and adds that,
//   at least a pixel, to every advance; synthetic italic shears by about 12 degrees.
// - Glyphs use the font's own hinting; a character the face lacks shows its missing-glyph box.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/gdi/types.h"

namespace zx::gdi {

// Copies the LOGFONT (the face name cut to 31 bytes on a character boundary); the face is
// found on first use. 0 only for a null record.
HFONT CreateFontIndirect(const LOGFONT* font);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// cx: the sum of the advances; cy: tmHeight.
BOOL GetTextExtentPoint32(HDC dc, std::string_view text, SIZE* size);
// The face name of the DC's font: the name asked for when it is one of the well-known faces we
// stand in for ("Arial", "Tahoma", ...), else the family actually used. Copies at most
// bufferSize - 1 bytes and a NUL and returns the bytes copied with the NUL; with a null
// buffer returns the size needed. 0 on failure.
int GetTextFace(HDC dc, int bufferSize, char* name);
// Draws at (x, y) as the DC's text alignment says (TA_LEFT/RIGHT/CENTER, TA_TOP/BOTTOM/
// BASELINE, TA_UPDATECP), in the DC's text colour, through the DC's clip. OPAQUE fills the
// text's cell (extent x tmHeight) with the background colour first; TRANSPARENT does not.
BOOL TextOut(HDC dc, int x, int y, std::string_view text);
// Draws within `rect` with the DT_ flags (DT_EXPANDTABS is not supported); returns the height
// of the text, or with DT_VCENTER or DT_BOTTOM on a single line the distance from rect's top
// to the text's bottom. With DT_CALCRECT it only measures: rect's bottom grows to the text's
// height and its right becomes the widest line (with DT_WORDBREAK the width stays unless a
// single word is wider). An empty text draws nothing and returns 0. 0 on failure.
int DrawText(HDC dc, std::string_view text, RECT* rect, UINT format);

// Families of the installed outline fonts in TrueType form (not Type 1 or CFF), each once,
// sorted by name ignoring case; every family name a font file carries counts. With a family
// name: that family's faces by weight and slant. The callback gets a LOGFONT naming the face at
// a 16-pixel em and that font's metrics; it returns false to stop. The result is the last
// value it returned (1 when it was never called), 0 for a bad DC.
using FontFamilyCallback = std::function<bool(const LOGFONT&, const TEXTMETRIC&, DWORD fontType)>;
constexpr DWORD TRUETYPE_FONTTYPE = 4;
int EnumFontFamilies(HDC dc, const char* family, const FontFamilyCallback& callback);

// Where a LOGFONT lands: the font file and face fontconfig chose. For tests and diagnostics.
// The faces the program names go to fixed families ("Arial" -> Liberation Sans, "Times New
// Roman" -> Liberation Serif, "Courier New" and "Courier" -> Liberation Mono, "Calibri" ->
// Carlito, "Tahoma", "Verdana", "MS Sans Serif" -> DejaVu Sans, "Consolas" -> DejaVu Sans
// Mono, "Lucida Bright" -> DejaVu Serif); any other name goes through fontconfig's matching,
// and an empty one is "Arial". Names compare without regard to case. A weight below 600 asks
// for the regular face, from 600 the bold one; only TrueType files are chosen. When the family
// has no bold or italic face the regular one is used and the synthesis is reported.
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
