// The frame's caption: its font and the body text's, the text measurements the layout takes
// from them, the draw-text flags of the three alignments, and the caption bands of
// CaptionStyle 1 to 9 drawn under the caption text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "controls/frame/frame_borders.h"
#include "platform/gdi/types.h"
#include "platform/host/picture_box.h"

namespace zx::controls {

// Word break plus vertical centring (20), plus right (22) or horizontal centring (21) for
// alignments 0, 1 and 2; 0 for any other alignment (no wrapping, from the top-left).
gdi::UINT CaptionFlags(std::int32_t alignment);

// The caption's logical font: height -20 x points / 15 and width -10 x points / 15, each
// rounded (9 points give -12 and -6); weight 700 when bold, else the default 0; antialiased.
gdi::LOGFONT CaptionLogFont(const host::StdFont& font);
// The body text's: the same, but each as whole-number division of the rounded products by 15
// (8.25 points give -11 and -5 here, against -11 and -6 for the caption).
gdi::LOGFONT BodyLogFont(const host::StdFont& font);

// The size of a text in the DC's current font: the widest line, and the line height (cell
// height plus external leading) times the lines; the empty text is one line high.
struct TextSize {
    double width = 0, height = 0;
};
TextSize MeasureText(gdi::HDC dc, std::string_view text);

// What the caption band is laid out from.
struct CaptionLayout {
    int sw = 0;          // the surface's width
    std::int32_t b = 0;  // BorderSize
    double h = 0;        // the caption's text height
    double tw3 = 0;      // the caption with three spaces after it
    double tw4 = 0;      // ... with four
};

// The x where the centred tab and group-box gap start: (sw - tw4, rounded) \ 2.
std::int32_t CentredTabStart(const CaptionLayout& layout);

// The colours a band is drawn in.
struct CaptionColors {
    std::int32_t band = 0;  // face with custom colours, else dark
    std::int32_t light = 0, dark = 0;
    std::int32_t back = 0;  // BackColor, for the group box's gap
    std::int32_t border1 = 0, border2 = 0;
};

// The group box's gap in the border behind the caption (x from left to right, y from 0 to
// h + b + 2), which the caption text step draws again over the border; nothing for other
// alignments.
struct CaptionGap {
    double left = 0, right = 0, bottom = 0;
};
std::optional<CaptionGap> GroupBoxGap(std::int32_t alignment, const CaptionLayout& layout);
void DrawCaptionGap(host::PictureBox& surface, const CaptionGap& gap, std::int32_t backColor);

// The band of `captionStyle` (1 etched line, 2 filled band, 3 slanted tab, 4 group box, 5 and 6
// gradient bands, 7 and 8 blended gradient bands, 9 glass; others nothing), drawn with the
// surface's current pen width. The group box moves the outline's top down through the caption
// line; the blended bands use `pic` as scratch.
void DrawCaptionBand(host::PictureBox& surface, host::PictureBox& pic, std::int32_t captionStyle,
                     std::int32_t alignment, const CaptionLayout& layout,
                     const CaptionColors& colors, float gradientSize, FrameOutline& outline);

}  // namespace zx::controls
