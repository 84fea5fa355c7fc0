// Helpers for the drawing tests: small drawings as text, and a pen and brush selected into a
// DC for the life of a scope.
#pragma once

#include <initializer_list>
#include <string>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"

namespace zx::test {

constexpr gdi::COLORREF kPaper = gdi::RGB(255, 255, 255);
constexpr gdi::COLORREF kInk = gdi::RGB(0, 0, 0);
constexpr gdi::COLORREF kFill = gdi::RGB(255, 0, 0);

struct Ink {
    gdi::COLORREF color;
    char symbol;
};

// The canvas as text, one character per pixel and one line per row; pixels of no listed colour
// show as '?'. The default legend: paper '.', pen 'P', brush 'B'.
inline std::string pixelArt(const Canvas& canvas, std::initializer_list<Ink> legend = {
                                                      {kPaper, '.'}, {kInk, 'P'}, {kFill, 'B'}}) {
    std::string out;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            char symbol = '?';
            for (const Ink& ink : legend)
                if (canvas.color(x, y) == ink.color) symbol = ink.symbol;
            out += symbol;
        }
        out += '\n';
    }
    return out;
}

// A picture written as a raw string, one row per line; the spaces around each row and blank
// lines are left out, so the picture can be indented with the code.
inline std::string picture(const char* text) {
    std::string out, line;
    const auto flush = [&] {
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos)
            out += line.substr(first, line.find_last_not_of(' ') - first + 1) + '\n';
        line.clear();
    };
    for (const char* c = text; *c; ++c) {
        if (*c == '\n')
            flush();
        else
            line += *c;
    }
    flush();
    return out;
}

// Selects a pen (PS_NULL when penWidth is 0) and a brush (the stock null brush when `brush` is
// false) into a DC, and puts back and deletes them at the end of the scope.
class PenAndBrush {
  public:
    PenAndBrush(gdi::HDC dc, int penWidth, bool brush, gdi::COLORREF penColor = kInk,
                gdi::COLORREF brushColor = kFill)
        : dc_(dc),
          pen_(gdi::CreatePen(penWidth > 0 ? gdi::PS_SOLID : gdi::PS_NULL, penWidth, penColor)),
          brush_(brush ? gdi::CreateSolidBrush(brushColor) : 0) {
        oldPen_ = gdi::SelectObject(dc_, pen_);
        oldBrush_ = gdi::SelectObject(dc_, brush_ ? brush_ : gdi::GetStockObject(gdi::NULL_BRUSH));
    }
    ~PenAndBrush() {
        gdi::SelectObject(dc_, oldPen_);
        gdi::SelectObject(dc_, oldBrush_);
        gdi::DeleteObject(pen_);
        if (brush_) gdi::DeleteObject(brush_);
    }
    PenAndBrush(const PenAndBrush&) = delete;
    PenAndBrush& operator=(const PenAndBrush&) = delete;

  private:
    gdi::HDC dc_;
    gdi::HPEN pen_;
    gdi::HBRUSH brush_;
    gdi::HGDIOBJ oldPen_ = 0, oldBrush_ = 0;
};

}  // namespace zx::test
