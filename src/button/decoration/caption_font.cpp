/*
 * Turns the control font's point size into the caption's pixel height and line height, and builds
 * the caption's logical font from that height. Both heights start from wholePoints, so a
 * fractional size counts as its whole points, and a non-finite size gives nothing from every
 * function here.
 */
#include "button/decoration/caption_font.h"

#include <cmath>
#include <cstring>

#include "platform/host/rounding.h"

namespace zx::button {

namespace {

constexpr gdi::LONG kRegularWeight = 100;
constexpr double kLineGap = 5;

// Drops the fraction: 9.75 points count as 9.
std::optional<double> wholePoints(float points) {
    if (!std::isfinite(points)) return std::nullopt;
    return std::floor(double(points));
}

}  // namespace

std::optional<std::int32_t> CaptionFontHeight(float points) {
    const auto whole = wholePoints(points);
    if (!whole) return std::nullopt;
    // In double: the float product of 9 and the factor rounds back to exactly 12.
    return host::CheckedRoundToInt32(-std::ceil(*whole * double(kPixelsPerPoint)));
}

std::optional<std::int32_t> CaptionLineHeight(float points) {
    const auto whole = wholePoints(points);
    if (!whole) return std::nullopt;
    // For example, 9.75 points give 9 + 5 = 14 pixels of line height.
    return host::CheckedRoundToInt32(*whole + kLineGap);
}

std::optional<gdi::LOGFONT> CaptionLogFont(const host::StdFont& font, gdi::LONG boldWeight) {
    const auto height = CaptionFontHeight(font.Size);
    if (!height) return std::nullopt;
    gdi::LOGFONT lf;
    lf.lfHeight = *height;
    lf.lfWeight = font.Bold ? boldWeight : kRegularWeight;
    lf.lfItalic = font.Italic ? 1 : 0;
    lf.lfUnderline = font.Underline ? 1 : 0;
    lf.lfStrikeOut = font.Strikethrough ? 1 : 0;
    lf.lfQuality = gdi::ANTIALIASED_QUALITY;
    std::strncpy(lf.lfFaceName, font.Name.c_str(), gdi::LF_FACESIZE - 1);
    return lf;
}

}  // namespace zx::button
