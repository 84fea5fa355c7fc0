// Image attributes: the colour matrix that recolours an image's pixels as it is drawn.
#include <algorithm>
#include <new>

#include "platform/gdiplus/objects.h"

namespace zx::gdiplus {

namespace detail {

const ColorAdjust* ImageAttributes::forImages() const {
    if (adjust[ColorAdjustTypeBitmap]) return &*adjust[ColorAdjustTypeBitmap];
    if (adjust[ColorAdjustTypeDefault]) return &*adjust[ColorAdjustTypeDefault];
    return nullptr;
}

namespace {

// A matrix may hold anything; NaN counts as 0.
float clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

// One premultiplied B, G, R, A pixel through a matrix: the matrix works on straight colour,
// so the colour is divided by alpha first (in floats, so the identity matrix gives the same
// bytes back) and multiplied by the new alpha after.
void transform(const ColorMatrix& cm, BYTE* p) {
    const float a = p[3] / 255.0f;
    float in[4] = {0, 0, 0, a};
    if (p[3] != 0) {
        in[0] = std::min(1.0f, p[2] / 255.0f / a);
        in[1] = std::min(1.0f, p[1] / 255.0f / a);
        in[2] = std::min(1.0f, p[0] / 255.0f / a);
    }
    float out[4];
    for (int j = 0; j < 4; ++j) {
        float v = cm.m[4][j];
        for (int i = 0; i < 4; ++i)
            v += in[i] * cm.m[i][j];
        out[j] = clamp01(v);
    }
    const float alpha = out[3] * 255.0f;
    p[3] = BYTE(alpha + 0.5f);
    p[2] = BYTE(out[0] * alpha + 0.5f);
    p[1] = BYTE(out[1] * alpha + 0.5f);
    p[0] = BYTE(out[2] * alpha + 0.5f);
}

}  // namespace

void applyColorAdjust(const ColorAdjust& adjust, BYTE* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        BYTE* p = pixels + i * 4;
        const bool gray = p[0] == p[1] && p[1] == p[2];
        if (gray && adjust.flags == ColorMatrixFlagsSkipGrays) continue;
        transform(gray && adjust.flags == ColorMatrixFlagsAltGray ? adjust.gray : adjust.matrix, p);
    }
}

}  // namespace detail

GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    if (!attributes) return InvalidParameter;
    *attributes = nullptr;
    try {
        *attributes = detail::track(std::make_unique<detail::ImageAttributes>());
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    return Ok;
}

// Releasing needs no session: it only gives memory back.
GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes) {
    return detail::release(attributes) ? Ok : InvalidParameter;
}

GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, ColorAdjustType type,
                                           BOOL enableFlag, const ColorMatrix* colorMatrix,
                                           const ColorMatrix* grayMatrix, ColorMatrixFlags flags) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    detail::ImageAttributes* attrs = detail::findAttributes(attributes);
    if (!attrs || type < ColorAdjustTypeDefault || type > ColorAdjustTypeText)
        return InvalidParameter;
    if (!enableFlag) {
        attrs->adjust[type].reset();
        return Ok;
    }
    if (!colorMatrix || flags < ColorMatrixFlagsDefault || flags > ColorMatrixFlagsAltGray)
        return InvalidParameter;
    if (flags == ColorMatrixFlagsAltGray && !grayMatrix) return InvalidParameter;
    detail::ColorAdjust adjust;
    adjust.matrix = *colorMatrix;
    if (grayMatrix) adjust.gray = *grayMatrix;
    adjust.flags = flags;
    attrs->adjust[type] = adjust;
    return Ok;
}

}  // namespace zx::gdiplus
