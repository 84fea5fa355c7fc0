// Graphics objects over a device context: interpolation, the world transform and drawing
// images.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/objects.h"
#include "platform/gdiplus/objects.h"
#include "platform/gdiplus/resample.h"

namespace zx::gdiplus {

using detail::Affine;

GpStatus GdipCreateFromHDC(gdi::HDC hdc, GpGraphics** graphics) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    if (!graphics) return InvalidParameter;
    *graphics = nullptr;
    if (!gdi::detail::findDC(hdc)) return InvalidParameter;
    try {
        auto g = std::make_unique<detail::Graphics>();
        g->hdc = hdc;
        *graphics = detail::track(std::move(g));
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    return Ok;
}

// Releasing needs no session: it only gives memory back.
GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
    return detail::release(graphics) ? Ok : InvalidParameter;
}

GpStatus GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    detail::Graphics* g = detail::findGraphics(graphics);
    if (!g || mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
        return InvalidParameter;
    // The quality names stand for the concrete modes they choose.
    switch (mode) {
        case InterpolationModeDefault:
        case InterpolationModeLowQuality:
            g->interpolation = InterpolationModeBilinear;
            break;
        case InterpolationModeHighQuality:
            g->interpolation = InterpolationModeHighQualityBicubic;
            break;
        default:
            g->interpolation = mode;
            break;
    }
    return Ok;
}

GpStatus GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* mode) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    const detail::Graphics* g = detail::findGraphics(graphics);
    if (!g || !mode) return InvalidParameter;
    *mode = g->interpolation;
    return Ok;
}

namespace {

GpStatus combine(GpGraphics* graphics, const Affine& step, MatrixOrder order) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    detail::Graphics* g = detail::findGraphics(graphics);
    if (!g || (order != MatrixOrderPrepend && order != MatrixOrderAppend)) return InvalidParameter;
    g->world = order == MatrixOrderPrepend ? step.then(g->world) : g->world.then(step);
    return Ok;
}

}  // namespace

GpStatus GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, MatrixOrder order) {
    if (!std::isfinite(angle)) return InvalidParameter;
    return combine(graphics, Affine::rotation(angle), order);
}

GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, MatrixOrder order) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return InvalidParameter;
    return combine(graphics, Affine::translation(dx, dy), order);
}

GpStatus GdipResetWorldTransform(GpGraphics* graphics) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    detail::Graphics* g = detail::findGraphics(graphics);
    if (!g) return InvalidParameter;
    g->world = Affine{};
    return Ok;
}

namespace {

bool sharesMemory(const detail::Image& image, const gdi::detail::Bitmap& surface) {
    const BYTE* surfaceBegin = surface.bits;
    const BYTE* surfaceEnd = surface.bits + surface.byteSize();
    return image.memoryBegin() < surfaceEnd && surfaceBegin < image.memoryEnd();
}

// Whether the source is read in place: a premultiplied image that is not recoloured and does
// not share memory with the destination.
bool readInPlace(const detail::Image& image, const detail::ColorAdjust* adjust,
                 const gdi::detail::Bitmap& surface) {
    return image.format == PixelFormat32bppPARGB && !adjust && !sharesMemory(image, surface);
}

// The source rectangle as premultiplied pixels ready for the filters: read in place (through
// its orientation) where readInPlace says so, else converted into `copy` first (which may
// throw bad_alloc).
void prepareSource(const detail::Image& image, const gdi::RECT& area,
                   const detail::ColorAdjust* adjust, const gdi::detail::Bitmap& surface,
                   std::vector<BYTE>& copy, detail::PixelView* out) {
    const detail::PixelView seen = image.seen();
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (readInPlace(image, adjust, surface)) {
        *out = seen;
        out->origin = seen.at(area.left, area.top);
        out->width = w;
        out->height = h;
        return;
    }
    copy.resize(std::size_t(w) * std::size_t(h) * 4);
    // One row at a time with the format chosen outside it, so that the compiler can take a
    // row's pixels together.
    const auto convertRows = [&](auto&& pixel) {
        BYTE* q = copy.data();
        for (int y = 0; y < h; ++y) {
            const BYTE* p = seen.at(area.left, area.top + y);
            for (int x = 0; x < w; ++x, q += 4, p += seen.xStep)
                pixel(p, q);
        }
    };
    switch (image.format) {
        case PixelFormat24bppRGB:
            convertRows(
                [](const BYTE* p, BYTE* q) { q[0] = p[0], q[1] = p[1], q[2] = p[2], q[3] = 255; });
            break;
        case PixelFormat32bppARGB:
            convertRows([](const BYTE* p, BYTE* q) {
                const unsigned a = p[3];
                for (int c = 0; c < 3; ++c)
                    q[c] = BYTE((p[c] * a + 127) / 255);
                q[3] = BYTE(a);
            });
            break;
        default:
            convertRows([](const BYTE* p, BYTE* q) { std::memcpy(q, p, 4); });
            break;
    }
    if (adjust) detail::applyColorAdjust(*adjust, copy.data(), std::size_t(w) * h);
    *out = detail::PixelView{copy.data(), 4, std::ptrdiff_t(w) * 4, w, h};
}

}  // namespace

GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty,
                                INT dstwidth, INT dstheight, INT srcx, INT srcy, INT srcwidth,
                                INT srcheight, GpUnit srcUnit,
                                const GpImageAttributes* imageAttributes, DrawImageAbort callback,
                                void* callbackData) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    const detail::Graphics* g = detail::findGraphics(graphics);
    const detail::Image* img = detail::findImage(image);
    if (!g || !img) return InvalidParameter;
    const detail::ImageAttributes* attrs = nullptr;
    if (imageAttributes && !(attrs = detail::findAttributes(imageAttributes)))
        return InvalidParameter;
    if (srcUnit != UnitPixel) return NotImplemented;
    if (srcwidth == 0 || srcheight == 0) return InvalidParameter;
    if (callback && callback(callbackData)) return Aborted;
    if (dstwidth == 0 || dstheight == 0) return Ok;

    gdi::detail::DC* dc = gdi::detail::findDC(g->hdc);
    gdi::detail::Bitmap* surface = dc ? gdi::detail::surfaceOf(*dc) : nullptr;
    if (!surface) return Win32Error;

    // Only the part of the source rectangle that lies on the image is drawn; the map from
    // source to destination stays that of the whole rectangles.
    const std::int64_t sx0 = std::min<std::int64_t>(srcx, std::int64_t(srcx) + srcwidth);
    const std::int64_t sy0 = std::min<std::int64_t>(srcy, std::int64_t(srcy) + srcheight);
    const std::int64_t sx1 = std::max<std::int64_t>(srcx, std::int64_t(srcx) + srcwidth);
    const std::int64_t sy1 = std::max<std::int64_t>(srcy, std::int64_t(srcy) + srcheight);
    const gdi::RECT area{gdi::LONG(std::max<std::int64_t>(sx0, 0)),
                         gdi::LONG(std::max<std::int64_t>(sy0, 0)),
                         gdi::LONG(std::min<std::int64_t>(sx1, img->width())),
                         gdi::LONG(std::min<std::int64_t>(sy1, img->height()))};
    if (gdi::detail::isEmpty(area)) return Ok;

    // Source pixel (u, v) of a part of the area -> world -> device.
    const double kx = double(dstwidth) / srcwidth, ky = double(dstheight) / srcheight;
    const auto toDeviceFrom = [&](const gdi::RECT& part) {
        const Affine toWorld{kx,
                             0,
                             0,
                             ky,
                             dstx + (part.left - double(srcx)) * kx,
                             dsty + (part.top - double(srcy)) * ky};
        return toWorld.then(g->world);
    };
    const detail::ColorAdjust* adjust = attrs ? attrs->forImages() : nullptr;
    const detail::Filter filter = detail::filterFor(g->interpolation);

    // A source that must be converted is converted a band of rows at a time where every drawn
    // pixel shows exactly one source pixel (as when a picture is drawn at its own size to load
    // it): the bands then draw what the whole would, and a large picture is never held a third
    // time, converted whole. A source that shares memory with the surface is converted whole
    // before anything is drawn, as drawing could overwrite rows still to be read.
    const int width = area.right - area.left;
    int bandRows = area.bottom - area.top;
    if (!readInPlace(*img, adjust, *surface) && !sharesMemory(*img, *surface) &&
        detail::isPixelExact(toDeviceFrom(area))) {
        bandRows = int(std::max<std::int64_t>(1, gdi::kBandBytes / (std::int64_t(width) * 4)));
    }

    try {
        std::vector<BYTE> copy;
        for (std::int64_t top = area.top; top < area.bottom; top += bandRows) {
            const gdi::RECT part{area.left, gdi::LONG(top), area.right,
                                 gdi::LONG(std::min<std::int64_t>(area.bottom, top + bandRows))};
            const Affine toDevice = toDeviceFrom(part);
            detail::PixelView bounds{nullptr, 0, 0, width, part.bottom - part.top};
            const std::vector<gdi::RECT> rects =
                gdi::detail::drawableRects(*dc, *surface, detail::deviceBounds(bounds, toDevice));
            if (rects.empty()) continue;
            detail::PixelView source;
            prepareSource(*img, part, adjust, *surface, copy, &source);
            detail::drawResampled(source, toDevice, filter, *surface, rects);
        }
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    return Ok;
}

}  // namespace zx::gdiplus
