#include "platform/gdiplus/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gdiplus/composite.h"

namespace zx::gdiplus::detail {

namespace {

using gdi::RECT;

// ---- kernels ------------------------------------------------------------------------------

float tent(float x) {
    x = std::fabs(x);
    return x < 1 ? 1 - x : 0;
}

// Cubic convolution with a = -0.5 (interpolating: 1 at 0, 0 at the other whole numbers).
float cubic(float x) {
    constexpr float a = -0.5f;
    x = std::fabs(x);
    if (x < 1) return ((a + 2) * x - (a + 3)) * x * x + 1;
    if (x < 2) return ((a * x - 5 * a) * x + 8 * a) * x - 4 * a;
    return 0;
}

bool isHighQuality(Filter f) {
    return f == Filter::HighQualityBilinear || f == Filter::HighQualityBicubic;
}

// The source pixels one sample reads along one axis, and their weights.
struct Taps {
    int first = 0;
    int count = 0;
    std::vector<float> weights;
};

// Taps for a sample at continuous position `u` on an axis of `size` pixels. `footprint` is how
// many source pixels one destination pixel spans along this axis; the high-quality filters
// widen their kernel to it when it exceeds 1.
void computeTaps(double u, int size, double footprint, Filter filter, Taps& taps) {
    if (filter == Filter::Nearest) {
        taps.first = std::clamp(int(std::floor(u)), 0, size - 1);
        taps.count = 1;
        taps.weights.assign(1, 1.0f);
        return;
    }
    const bool cubicKernel = filter == Filter::Bicubic || filter == Filter::HighQualityBicubic;
    const double radius = cubicKernel ? 2 : 1;
    const double scale = isHighQuality(filter) ? std::max(1.0, footprint) : 1.0;
    const double t = u - 0.5;  // in pixel-index space: pixel i's centre is at i
    const int lo = std::max(0, int(std::ceil(t - radius * scale)));
    const int hi = std::min(size - 1, int(std::floor(t + radius * scale)));
    // Only pixels of the source take part and their weights are scaled to sum 1, so a
    // kernel hanging over an edge neither reads outside nor leans on the edge pixel.
    float sum = 0;
    taps.weights.clear();
    for (int i = lo; i <= hi; ++i) {
        const float x = float((i - t) / scale);
        const float w = cubicKernel ? cubic(x) : tent(x);
        taps.weights.push_back(w);
        sum += w;
    }
    if (!(sum > 1e-3f)) {
        // Too little of the kernel lies on the source (a sample beyond its edge): the
        // nearest pixel stands in.
        taps.first = std::clamp(int(std::floor(u)), 0, size - 1);
        taps.count = 1;
        taps.weights.assign(1, 1.0f);
        return;
    }
    taps.first = lo;
    taps.count = hi - lo + 1;
    for (float& w : taps.weights)
        w /= sum;
}

// How much of a destination pixel lies between two parallel edges, given the signed distances
// (in destination pixels, positive inside) from its centre to each.
float coverageBetween(double toNear, double toFar) {
    const double c = std::min(0.5, toNear) + std::min(0.5, toFar);
    return float(std::clamp(c, 0.0, 1.0));
}

// Rounds a filtered premultiplied colour (scaled by coverage) to bytes; overshoot of the cubic
// kernel is cut so that colour never exceeds alpha.
void pack(const float* acc, float coverage, std::uint8_t* out) {
    const float a = std::clamp(acc[3] * coverage, 0.0f, 255.0f);
    const std::uint8_t alpha = std::uint8_t(a + 0.5f);
    out[3] = alpha;
    for (int c = 0; c < 3; ++c)
        out[c] = std::uint8_t(std::clamp(acc[c] * coverage, 0.0f, float(alpha)) + 0.5f);
    for (int c = 0; c < 3; ++c)
        out[c] = std::min(out[c], alpha);
}

// A pixel read as it is (nearest), weighted by coverage. Whole coverage keeps the bytes
// exactly, additive pixels (colour above alpha) included.
void packRaw(const std::uint8_t* p, float coverage, std::uint8_t* out) {
    if (coverage >= 1) {
        std::memcpy(out, p, 4);
        return;
    }
    for (int c = 0; c < 4; ++c)
        out[c] = std::uint8_t(p[c] * coverage + 0.5f);
}

bool near(double a, double b) {
    return std::fabs(a - b) < 1e-9;
}
bool isWhole(double v) {
    return near(v, std::round(v));
}
bool isUnitOrZero(double v) {
    return near(v, 0) || near(std::fabs(v), 1);
}

// ---- axis-aligned maps: separable filtering -------------------------------------------------

struct AxisPlan {
    int from = 0;                 // the first destination column (or row) planned
    std::vector<float> coverage;  // per destination index
    std::vector<Taps> taps;       // per destination index
    int maxTaps = 1;
};

// Plans destination indices [from, to) on one axis, where destination position p maps to the
// source position u = scale * p + offset, and the source spans [0, size) there.
AxisPlan planAxis(int from, int to, double scale, double offset, int size, Filter filter) {
    AxisPlan plan;
    plan.from = from;
    const int n = std::max(0, to - from);
    plan.coverage.resize(std::size_t(n));
    plan.taps.resize(std::size_t(n));
    // Destination interval covered by the source along this axis.
    const double e0 = (0 - offset) / scale, e1 = (size - offset) / scale;
    const double lo = std::min(e0, e1), hi = std::max(e0, e1);
    const double footprint = std::fabs(scale);
    for (int i = 0; i < n; ++i) {
        const double centre = from + i + 0.5;
        plan.coverage[std::size_t(i)] = coverageBetween(centre - lo, hi - centre);
        computeTaps(scale * centre + offset, size, footprint, filter, plan.taps[std::size_t(i)]);
        plan.maxTaps = std::max(plan.maxTaps, plan.taps[std::size_t(i)].count);
    }
    return plan;
}

void drawAxisAlignedNearest(const PixelView& src, const AxisPlan& cols, const AxisPlan& rows,
                            gdi::detail::Bitmap& surface, const RECT& r,
                            std::vector<std::uint8_t>& span) {
    const int count = r.right - r.left;
    span.resize(std::size_t(count) * 4);
    const Taps* colTaps = cols.taps.data() + (r.left - cols.from);
    const float* colCover = cols.coverage.data() + (r.left - cols.from);
    // Consecutive source columns with whole coverage: composite straight from the source.
    bool straight = count > 0;
    const int step = count > 1 ? colTaps[1].first - colTaps[0].first : 1;
    if (step != 1 && step != -1) straight = false;
    for (int i = 0; straight && i < count; ++i)
        if (colTaps[i].first != colTaps[0].first + i * step || colCover[i] < 1) straight = false;

    for (int y = r.top; y < r.bottom; ++y) {
        const int k = y - rows.from;
        const float rowCover = rows.coverage[std::size_t(k)];
        if (rowCover <= 0) continue;
        const int sy = rows.taps[std::size_t(k)].first;
        if (straight && rowCover >= 1) {
            compositeSpan(surface, y, r.left, count, src.at(colTaps[0].first, sy),
                          step * src.xStep);
            continue;
        }
        for (int i = 0; i < count; ++i)
            packRaw(src.at(colTaps[i].first, sy), colCover[i] * rowCover,
                    &span[std::size_t(i) * 4]);
        compositeSpan(surface, y, r.left, count, span.data(), 4);
    }
}

void drawAxisAlignedFiltered(const PixelView& src, const AxisPlan& cols, const AxisPlan& rows,
                             gdi::detail::Bitmap& surface, const RECT& r,
                             std::vector<std::uint8_t>& span) {
    const int count = r.right - r.left;
    span.resize(std::size_t(count) * 4);
    const Taps* colTaps = cols.taps.data() + (r.left - cols.from);
    const float* colCover = cols.coverage.data() + (r.left - cols.from);

    // Source rows filtered across, kept in a ring: the rows one destination row reads are
    // consecutive and move one way as the destination row advances, so a ring as large as
    // the widest row window never evicts a row still needed.
    const int ringSize = rows.maxTaps;
    std::vector<float> ring(std::size_t(ringSize) * count * 4);
    std::vector<int> ringRow(std::size_t(ringSize), -1);
    const auto filteredRow = [&](int sy) -> const float* {
        const std::size_t slot = std::size_t(sy % ringSize);
        float* out = ring.data() + slot * count * 4;
        if (ringRow[slot] == sy) return out;
        ringRow[slot] = sy;
        for (int i = 0; i < count; ++i) {
            const Taps& t = colTaps[i];
            float acc[4] = {0, 0, 0, 0};
            const std::uint8_t* p = src.at(t.first, sy);
            for (int k = 0; k < t.count; ++k, p += src.xStep) {
                const float w = t.weights[std::size_t(k)];
                acc[0] += w * p[0];
                acc[1] += w * p[1];
                acc[2] += w * p[2];
                acc[3] += w * p[3];
            }
            std::memcpy(out + std::size_t(i) * 4, acc, sizeof acc);
        }
        return out;
    };

    std::vector<float> acc(std::size_t(count) * 4);
    for (int y = r.top; y < r.bottom; ++y) {
        const int k = y - rows.from;
        const float rowCover = rows.coverage[std::size_t(k)];
        if (rowCover <= 0) continue;
        const Taps& t = rows.taps[std::size_t(k)];
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int j = 0; j < t.count; ++j) {
            const float w = t.weights[std::size_t(j)];
            if (w == 0) continue;
            const float* row = filteredRow(t.first + j);
            for (std::size_t i = 0; i < acc.size(); ++i)
                acc[i] += w * row[i];
        }
        for (int i = 0; i < count; ++i)
            pack(&acc[std::size_t(i) * 4], colCover[i] * rowCover, &span[std::size_t(i) * 4]);
        compositeSpan(surface, y, r.left, count, span.data(), 4);
    }
}

void drawAxisAligned(const PixelView& src, const Affine& inverse, Filter filter,
                     gdi::detail::Bitmap& surface, std::span<const RECT> rects) {
    RECT all = rects.front();
    for (const RECT& r : rects) {
        all.left = std::min(all.left, r.left);
        all.top = std::min(all.top, r.top);
        all.right = std::max(all.right, r.right);
        all.bottom = std::max(all.bottom, r.bottom);
    }
    const AxisPlan cols = planAxis(all.left, all.right, inverse.m11, inverse.dx, src.width, filter);
    const AxisPlan rows =
        planAxis(all.top, all.bottom, inverse.m22, inverse.dy, src.height, filter);
    std::vector<std::uint8_t> span;
    for (const RECT& r : rects) {
        if (filter == Filter::Nearest)
            drawAxisAlignedNearest(src, cols, rows, surface, r, span);
        else
            drawAxisAlignedFiltered(src, cols, rows, surface, r, span);
    }
}

// ---- any other map: per-pixel sampling --------------------------------------------------------

void drawGeneral(const PixelView& src, const Affine& inverse, Filter filter,
                 gdi::detail::Bitmap& surface, std::span<const RECT> rects) {
    // How fast the source coordinates change per destination pixel; distances to the source
    // rectangle's edges in destination pixels follow from them.
    const double gu = std::hypot(inverse.m11, inverse.m21);
    const double gv = std::hypot(inverse.m12, inverse.m22);
    Taps tu, tv;
    std::vector<std::uint8_t> span;
    for (const RECT& r : rects) {
        const int count = r.right - r.left;
        span.assign(std::size_t(count) * 4, 0);
        for (int y = r.top; y < r.bottom; ++y) {
            for (int i = 0; i < count; ++i) {
                std::uint8_t* out = &span[std::size_t(i) * 4];
                const double px = r.left + i + 0.5, py = y + 0.5;
                const double u = inverse.x(px, py), v = inverse.y(px, py);
                const float coverage = coverageBetween(u / gu, (src.width - u) / gu) *
                                       coverageBetween(v / gv, (src.height - v) / gv);
                if (coverage <= 0) {
                    std::memset(out, 0, 4);
                    continue;
                }
                computeTaps(u, src.width, gu, filter, tu);
                computeTaps(v, src.height, gv, filter, tv);
                if (filter == Filter::Nearest) {
                    packRaw(src.at(tu.first, tv.first), coverage, out);
                    continue;
                }
                float acc[4] = {0, 0, 0, 0};
                for (int j = 0; j < tv.count; ++j) {
                    const float wy = tv.weights[std::size_t(j)];
                    if (wy == 0) continue;
                    const std::uint8_t* p = src.at(tu.first, tv.first + j);
                    for (int k = 0; k < tu.count; ++k, p += src.xStep) {
                        const float w = wy * tu.weights[std::size_t(k)];
                        acc[0] += w * p[0];
                        acc[1] += w * p[1];
                        acc[2] += w * p[2];
                        acc[3] += w * p[3];
                    }
                }
                pack(acc, coverage, out);
            }
            compositeSpan(surface, y, r.left, count, span.data(), 4);
        }
    }
}

}  // namespace

bool isPixelExact(const Affine& m) {
    return isUnitOrZero(m.m11) && isUnitOrZero(m.m12) && isUnitOrZero(m.m21) &&
           isUnitOrZero(m.m22) && near(std::fabs(m.determinant()), 1) && isWhole(m.dx) &&
           isWhole(m.dy);
}

Filter filterFor(InterpolationMode mode) {
    switch (mode) {
        case InterpolationModeNearestNeighbor:
            return Filter::Nearest;
        case InterpolationModeBicubic:
            return Filter::Bicubic;
        case InterpolationModeHighQualityBilinear:
            return Filter::HighQualityBilinear;
        case InterpolationModeHighQuality:
        case InterpolationModeHighQualityBicubic:
            return Filter::HighQualityBicubic;
        default:
            return Filter::Bilinear;
    }
}

gdi::RECT deviceBounds(const PixelView& source, const Affine& m) {
    const double xs[4] = {m.x(0, 0), m.x(source.width, 0), m.x(0, source.height),
                          m.x(source.width, source.height)};
    const double ys[4] = {m.y(0, 0), m.y(source.width, 0), m.y(0, source.height),
                          m.y(source.width, source.height)};
    // Far-away coordinates are cut before they become integers; the caller clips to the
    // surface anyway.
    const auto bound = [](double v) { return std::clamp(v, -double(1 << 30), double(1 << 30)); };
    const double x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
    const double y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
        return RECT{};
    // A hair of slack keeps rounding noise from adding a row or column of nothing.
    return RECT{gdi::LONG(std::floor(bound(x0 + 1e-7))), gdi::LONG(std::floor(bound(y0 + 1e-7))),
                gdi::LONG(std::ceil(bound(x1 - 1e-7))), gdi::LONG(std::ceil(bound(y1 - 1e-7)))};
}

void drawResampled(const PixelView& source, const Affine& toDevice, Filter filter,
                   gdi::detail::Bitmap& surface, std::span<const RECT> rects) {
    if (rects.empty() || source.width <= 0 || source.height <= 0) return;
    Affine inverse;
    if (!toDevice.invert(&inverse)) return;
    if (isPixelExact(toDevice)) filter = Filter::Nearest;
    if (toDevice.m12 == 0 && toDevice.m21 == 0)
        drawAxisAligned(source, inverse, filter, surface, rects);
    else
        drawGeneral(source, inverse, filter, surface, rects);
}

}  // namespace zx::gdiplus::detail
