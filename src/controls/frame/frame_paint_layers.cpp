// The frame's painters over its own members: each reads what it needs from the frame and hands
// it to the painters of frame_gradient.h and frame_layers.h.
#include "controls/frame/frame_layers.h"
#include "controls/frame/frame_pixels.h"
#include "controls/frame/nimbi_frame.h"
#include "platform/gdi/gdi.h"
#include "platform/picture/picture.h"

namespace zx::controls {

// The caption's height in the surface's font, as a real so the picture and bar painters can use it
// in their own arithmetic.
double NimbiFrame::layerTextHeight() const {
    return double(Surface().TextHeight(f_.Caption));
}

void NimbiFrame::DrawGradient(ColorValue colour1, ColorValue colour2, std::int32_t gradientType) {
    // Only the third and fourth gradient colours are translated here; Redraw translates the first
    // two before it calls this.
    controls::DrawGradient(Surface(), colour1, colour2, TranslatedColor(f_.GradientColor3),
                           TranslatedColor(f_.GradientColor4), gradientType, f_.GradientSize);
}

void NimbiFrame::DrawSeeThrough() {
    const host::ControlExtender& extender = Extender();
    const host::ControlContainer& container = extender.Container();
    // The position comes in the container's units; the copy needs pixels, so that it lines up
    // with the frame in a container that measures in twips too.
    const double units = container.UnitsPerPixel() > 0 ? container.UnitsPerPixel() : 1.0;
    // blend_ keeps the parameters of the last blend: source over, the low byte of AlphaValue as
    // constant alpha, no per-pixel alpha. A loaded AlphaValue of 300 is recorded as 44, while the
    // painter still gets 300.
    blend_ = gdi::BLENDFUNCTION{gdi::AC_SRC_OVER, 0, gdi::BYTE(f_.AlphaValue & 255), 0};
    // Dividing by units turns the container's position into pixels. A container that reports no
    // positive scale counts as one unit per pixel. With 15 units per pixel, a Left of 1500 gives
    // Pixel(100).
    controls::DrawSeeThrough(Surface(), Pic_, container.ContainerDC(),
                             Pixel(extender.Left() / units), Pixel(extender.Top() / units),
                             f_.AlphaValue);
}

void NimbiFrame::DrawTexture() {
    // Records the blend as for see-through, from TextureAlpha; the texture painter draws from
    // picTexture_'s device context.
    blend_ = gdi::BLENDFUNCTION{gdi::AC_SRC_OVER, 0, gdi::BYTE(f_.TextureAlpha & 255), 0};
    controls::DrawTexture(Surface(), Pic_, picTexture_.hDC(), f_.TextureStyle,
                          f_.TextureImage.get(), f_.TextureAlpha);
}

void NimbiFrame::DrawPicture() {
    const PicturePtr& picture = Picture();
    // With no picture, or one whose handle is zero, this returns before blend_ is touched, so a
    // direct call paints nothing.
    if (!picture || !picture->Handle()) return;
    blend_ = gdi::BLENDFUNCTION{gdi::AC_SRC_OVER, 0, gdi::BYTE(f_.TextureAlpha & 255), 0};
    controls::DrawPicture(Surface(), Pic_, *picture, f_.PictureSize, f_.PicturePosition,
                          f_.PictureEffect, f_.TextureAlpha, f_.BorderSize, layerTextHeight());
}

void NimbiFrame::DrawBarTheme() {
    // The bar painter draws from picBars_'s device context and records no blend, so blend_ keeps
    // its last value.
    controls::DrawBarTheme(Surface(), picBars_.hDC(), f_.BarStyle, f_.BorderSize,
                           layerTextHeight());
}

void NimbiFrame::BlendImage(gdi::HDC hdcDest, std::int32_t xDest, std::int32_t yDest,
                            std::int32_t widthDest, std::int32_t heightDest, gdi::HDC hdcSrc,
                            std::int32_t xSrc, std::int32_t ySrc, std::int32_t widthSrc,
                            std::int32_t heightSrc, std::int32_t constantAlpha,
                            std::int32_t alphaFormat) {
    // The low byte of alphaFormat goes into the record's AlphaFormat field: constantAlpha 128 with
    // alphaFormat 1 records {AC_SRC_OVER, 0, 128, 1}.
    blend_ = gdi::BLENDFUNCTION{gdi::AC_SRC_OVER, 0, gdi::BYTE(constantAlpha & 255),
                                gdi::BYTE(alphaFormat & 255)};
    controls::BlendImage(hdcDest, xDest, yDest, widthDest, heightDest, hdcSrc, xSrc, ySrc, widthSrc,
                         heightSrc, constantAlpha, alphaFormat);
}

void NimbiFrame::FillCornerGradient(gdi::HDC hdc, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height, ColorValue topLeft,
                                    ColorValue topRight, ColorValue bottomLeft,
                                    ColorValue bottomRight) {
    // The frame's GradientSize is added to the caller's rectangle and corner colours.
    controls::FillCornerGradient(hdc, x, y, width, height, topLeft, topRight, bottomLeft,
                                 bottomRight, f_.GradientSize);
}

}  // namespace zx::controls
