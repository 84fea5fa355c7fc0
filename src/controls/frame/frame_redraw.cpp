// The paint pipeline and its painters: seams until they are built.
#include "controls/frame/nimbi_frame.h"

namespace zx::controls {

void NimbiFrame::Redraw() {
    ++redrawCount_;
    tmrAnimate_.SetEnabled(f_.EffectsOn);
}

std::wstring NimbiFrame::ToWideBytes(std::string_view text) {
    return std::wstring(text.begin(), text.end());
}

float NimbiFrame::ClampByte(float value) {
    if (value > 255) return 255;
    if (value < 0) return 0;
    return value;
}

ColorValue NimbiFrame::MixColors(ColorValue colour1, ColorValue colour2) {
    return colour1;
}

void NimbiFrame::DrawGradient(ColorValue colour1, ColorValue colour2, std::int32_t gradientType) {}

void NimbiFrame::DrawSeeThrough() {}

void NimbiFrame::DrawTexture() {}

void NimbiFrame::DrawPicture() {}

void NimbiFrame::DrawBarTheme() {}

void NimbiFrame::BlendImage(gdi::HDC hdcDest, std::int32_t xDest, std::int32_t yDest,
                            std::int32_t widthDest, std::int32_t heightDest, gdi::HDC hdcSrc,
                            std::int32_t xSrc, std::int32_t ySrc, std::int32_t widthSrc,
                            std::int32_t heightSrc, std::int32_t constantAlpha,
                            std::int32_t alphaFormat) {}

void NimbiFrame::FillCornerGradient(gdi::HDC hdc, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height, ColorValue topLeft,
                                    ColorValue topRight, ColorValue bottomLeft,
                                    ColorValue bottomRight) {}

NimbiFrame::ColorRamp NimbiFrame::BuildColorRamp(std::int32_t count, ColorTriple from,
                                                 ColorTriple to) {
    return {};
}

}  // namespace zx::controls
