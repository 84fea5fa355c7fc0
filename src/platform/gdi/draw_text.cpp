// Text laid out in a rectangle: lines, word wrapping, alignment, prefixes, measuring.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/font_face.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/text_render.h"

namespace zx::gdi {

using namespace detail;

namespace {

struct Line {
    std::size_t start = 0;
    std::size_t end = 0;
    int width = 0;
};

// Removes the prefix marks: "&x" shows x underlined, "&&" shows one "&", and a "&" that ends
// the text shows nothing.
void stripPrefixes(const std::u32string& in, std::u32string& out,
                   std::vector<std::uint8_t>& marks) {
    out.clear();
    marks.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != U'&') {
            out.push_back(in[i]);
            marks.push_back(0);
            continue;
        }
        if (i + 1 >= in.size()) break;
        ++i;
        out.push_back(in[i]);
        marks.push_back(in[i] == U'&' ? 0 : 1);
    }
}

bool isBreak(char32_t c) {
    return c == U'\r' || c == U'\n';
}

// Breaks one paragraph [start, end) into lines no wider than `maxWidth` at spaces. The spaces
// at a break belong to neither line. A word wider than the line stays whole on a line of its
// own and is clipped when drawn.
void wrap(const std::vector<int>& cum, const std::u32string& text, std::size_t start,
          std::size_t end, int maxWidth, std::vector<Line>& lines) {
    const auto width = [&](std::size_t a, std::size_t b) { return cum[b] - cum[a]; };
    std::size_t pos = start;
    for (;;) {
        const std::size_t lineStart = pos;
        std::size_t fits = lineStart;  // end of the last word that fits
        std::size_t i = lineStart;
        for (;;) {
            std::size_t wordStart = i;
            while (wordStart < end && text[wordStart] == U' ')
                ++wordStart;
            std::size_t wordEnd = wordStart;
            while (wordEnd < end && text[wordEnd] != U' ')
                ++wordEnd;
            if (wordEnd == wordStart) break;  // only spaces left
            if (fits != lineStart && width(lineStart, wordEnd) > maxWidth) break;
            fits = wordEnd;
            i = wordEnd;
            if (width(lineStart, wordEnd) > maxWidth) break;  // a lone word too wide: alone
        }
        lines.push_back(Line{lineStart, fits, width(lineStart, fits)});
        pos = fits;
        while (pos < end && text[pos] == U' ')
            ++pos;
        if (pos >= end) return;
    }
}

}  // namespace

int DrawText(HDC handle, std::string_view text, RECT* rect, UINT format) {
    DC* dc = findDC(handle);
    if (!dc || !rect) return 0;
    RealizedFont* font = realizedFontOf(*dc);
    if (!font) return 0;
    FontFace& face = *font->face;
    const int lineHeight = font->metrics.tmHeight;
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const bool wordBreak = (format & DT_WORDBREAK) != 0 && !singleLine;

    if (text.empty()) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }

    static thread_local std::u32string decoded, chars;
    static thread_local std::vector<std::uint8_t> marks;
    static thread_local std::vector<int> cum;
    static thread_local std::vector<Line> lines;
    platform::DecodeUtf8(text, decoded);
    if (format & DT_NOPREFIX) {
        chars.swap(decoded);
        marks.assign(chars.size(), 0);
    } else {
        stripPrefixes(decoded, chars, marks);
    }
    cum.resize(chars.size() + 1);
    cum[0] = 0;
    for (std::size_t i = 0; i < chars.size(); ++i)
        cum[i + 1] = cum[i] + face.advance(chars[i]);

    // Paragraphs end at CR LF, CR or LF, unless the text is one line.
    lines.clear();
    const int maxWidth = rect->right - rect->left;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = start;
        if (!singleLine)
            while (end < chars.size() && !isBreak(chars[end]))
                ++end;
        else
            end = chars.size();
        if (wordBreak)
            wrap(cum, chars, start, end, maxWidth, lines);
        else
            lines.push_back(Line{start, end, cum[end] - cum[start]});
        if (end >= chars.size()) break;
        start = end +
                (chars[end] == U'\r' && end + 1 < chars.size() && chars[end + 1] == U'\n' ? 2 : 1);
    }

    const int textHeight = int(lines.size()) * lineHeight;
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines)
            widest = std::max(widest, l.width);
        // Wrapped text keeps the rectangle's width unless a single word is wider.
        if (wordBreak)
            rect->right = std::max(rect->right, rect->left + widest);
        else
            rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }

    int top = rect->top;
    if (singleLine && (format & DT_VCENTER))
        top = (rect->top + rect->bottom - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        top = rect->bottom - lineHeight;

    Bitmap* surface = surfaceOf(*dc);
    if (!surface) return 0;
    const std::vector<RECT> clip =
        drawableRects(*dc, *surface, (format & DT_NOCLIP) ? surface->bounds() : *rect);
    RunStyle style;
    style.color = dc->textColor;
    style.opaque = dc->bkMode == OPAQUE;
    style.background = dc->bkColor;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        int x = rect->left;
        if (format & DT_CENTER)
            x = (rect->left + rect->right - l.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - l.width;
        double ox = 0, oy = 0;
        alignedOrigin(*font, x, top + int(k) * lineHeight, l.width, TA_LEFT | TA_TOP, &ox, &oy);
        style.underlined = marks.data() + l.start;
        drawRun(*surface, clip, *font, ox, oy, chars.data() + l.start, l.end - l.start, l.width,
                style);
    }
    // With the text placed lower in the rectangle the result reaches to its bottom.
    if (singleLine && (format & (DT_VCENTER | DT_BOTTOM))) return top - rect->top + lineHeight;
    return textHeight;
}

}  // namespace zx::gdi
