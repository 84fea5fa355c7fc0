// BitBlt and PatBlt: block transfers combined by a raster operation.
//
// A raster operation's truth table is applied bit by bit to the colour (B, G, R) of the
// pattern (the DC's solid brush), the source and the destination. Only a plain copy between
// 32-bit surfaces carries the alpha byte across; every other operation, and a copy from any
// other source, leaves alpha 0 in a 32-bit target. Indexed targets receive the nearest entry
// of their table to the colour the operation gives.
#include <algorithm>
#include <vector>

#include "platform/gdi/blit.h"
#include "platform/gdi/dib_format.h"
#include "platform/gdi/objects.h"

namespace zx::gdi {

using namespace detail;

namespace {

constexpr std::uint32_t kColorBits = 0x00FFFFFF;

// The truth table of a ternary raster operation: bit (4P + 2S + D) is the result for those
// input bits.
struct RasterOp {
    explicit RasterOp(DWORD rop) : table(BYTE(rop >> 16)) {}
    BYTE table;
    bool usesSource() const { return ((table >> 2) ^ table) & 0x33; }
    bool usesPattern() const { return ((table >> 4) ^ table) & 0x0F; }
    bool usesDestination() const { return ((table >> 1) ^ table) & 0x55; }
    bool isCopy() const { return table == BYTE(SRCCOPY >> 16); }
};

std::uint32_t anyOperation(BYTE table, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t out = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!((table >> i) & 1)) continue;
        out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return out;
}

// Calls run(op) with the operation as a small function object, so the pixel loops are compiled
// once per operation the program uses instead of walking the truth table per pixel.
template <typename Run>
void withOperation(BYTE table, Run&& run) {
    using U = std::uint32_t;
    switch (table) {
        case BYTE(SRCPAINT >> 16):
            return run([](U, U s, U d) { return s | d; });
        case BYTE(SRCAND >> 16):
            return run([](U, U s, U d) { return s & d; });
        case BYTE(SRCINVERT >> 16):
            return run([](U, U s, U d) { return s ^ d; });
        case BYTE(SRCERASE >> 16):
            return run([](U, U s, U d) { return s & ~d; });
        case BYTE(NOTSRCCOPY >> 16):
            return run([](U, U s, U) { return ~s; });
        case BYTE(NOTSRCERASE >> 16):
            return run([](U, U s, U d) { return ~(s | d); });
        case BYTE(MERGEPAINT >> 16):
            return run([](U, U s, U d) { return ~s | d; });
        case BYTE(PATCOPY >> 16):
            return run([](U p, U, U) { return p; });
        case BYTE(PATINVERT >> 16):
            return run([](U p, U, U d) { return p ^ d; });
        case BYTE(DSTINVERT >> 16):
            return run([](U, U, U d) { return ~d; });
        case BYTE(BLACKNESS >> 16):
            return run([](U, U, U) { return U(0); });
        case BYTE(WHITENESS >> 16):
            return run([](U, U, U) { return ~U(0); });
        case BYTE(SRCCOPY >> 16):
            return run([](U, U s, U) { return s; });
        default:
            return run([table](U p, U s, U d) { return anyOperation(table, p, s, d); });
    }
}

// Where source pixels come from: the rows of a surface, or a snapshot of them in B, G, R, A
// words when the source is the destination itself and the order of rows cannot keep what is
// still to be read from being overwritten first.
struct Source {
    PixelLayout layout;
    const Bitmap* surface = nullptr;
    std::vector<std::uint32_t> snapshot;
    LONG snapLeft = 0, snapTop = 0, snapWidth = 0;
    std::int64_t dx = 0, dy = 0;  // source position = destination position + (dx, dy)

    const std::uint8_t* row(LONG y) const {
        if (surface) return surface->row(y);
        return reinterpret_cast<const std::uint8_t*>(snapshot.data() +
                                                     std::ptrdiff_t(y - snapTop) * snapWidth);
    }
    LONG column(LONG x) const { return surface ? x : x - snapLeft; }

    void takeSnapshot(const RECT& area) {
        const RECT from{LONG(area.left + dx), LONG(area.top + dy), LONG(area.right + dx),
                        LONG(area.bottom + dy)};
        snapLeft = from.left;
        snapTop = from.top;
        snapWidth = from.right - from.left;
        snapshot.resize(std::size_t(snapWidth) * std::size_t(from.bottom - from.top));
        const RowReader reader(layout);
        for (LONG y = from.top; y < from.bottom; ++y)
            reader.read(surface->row(y), from.left, snapWidth,
                        snapshot.data() + std::ptrdiff_t(y - snapTop) * snapWidth);
        layout = PixelLayout{};  // B, G, R, A words
        surface = nullptr;
    }
};

std::uint32_t patternOf(const Brush& brush) {
    return std::uint32_t(GetBValue(brush.color)) | (std::uint32_t(GetGValue(brush.color)) << 8) |
           (std::uint32_t(GetRValue(brush.color)) << 16);
}

// Combines the destination rectangle (x, y, width, height) of `dc` with `source` (null when the
// operation takes none). The rectangle is first cut to where both surfaces exist, then to the
// destination's clip.
BOOL transfer(const DC& dc, Bitmap& target, int x, int y, int width, int height, Source* source,
              RasterOp op) {
    if (width <= 0 || height <= 0) return true;

    std::uint32_t pattern = 0;
    if (op.usesPattern()) {
        const Brush* brush = findBrush(dc.brush);
        if (!brush || brush->style == BS_NULL) return true;  // a hollow brush paints nothing
        pattern = patternOf(*brush);
    }

    std::int64_t left = x, top = y, right = std::int64_t(x) + width,
                 bottom = std::int64_t(y) + height;
    if (source) {
        const Bitmap& s = *source->surface;
        left = std::max(left, -source->dx);
        top = std::max(top, -source->dy);
        right = std::min(right, s.width - source->dx);
        bottom = std::min(bottom, s.height - source->dy);
    }
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, target.width);
    bottom = std::min<std::int64_t>(bottom, target.height);
    if (left >= right || top >= bottom) return true;
    const RECT area{LONG(left), LONG(top), LONG(right), LONG(bottom)};

    const std::vector<RECT> rects = drawableRects(dc, target, area);
    if (rects.empty()) return true;

    // Copying within one surface: a single rectangle is safe when rows run away from where the
    // source lies (each row itself goes through memmove or a buffer); pieces of a clip are not.
    bool bottomFirst = false;
    if (source && source->surface == &target) {
        if (rects.size() > 1)
            source->takeSnapshot(area);
        else
            bottomFirst = source->dy < 0;
    }

    const PixelLayout targetLayout = layoutOf(target);
    const auto rowsOf = [bottomFirst](const RECT& r, auto&& visit) {
        if (bottomFirst) {
            for (LONG row = r.bottom - 1; row >= r.top; --row)
                visit(row);
        } else {
            for (LONG row = r.top; row < r.bottom; ++row)
                visit(row);
        }
    };

    if (op.isCopy()) {
        SpanConverter converter(source->layout, targetLayout);
        for (const RECT& r : rects) {
            const LONG srcX = source->column(LONG(r.left + source->dx));
            rowsOf(r, [&](LONG row) {
                converter.convert(source->row(LONG(row + source->dy)), srcX, target.row(row),
                                  r.left, r.right - r.left);
            });
        }
        return true;
    }

    LONG widest = 0;
    for (const RECT& r : rects)
        widest = std::max(widest, r.right - r.left);
    std::vector<std::uint32_t> src(op.usesSource() ? std::size_t(widest) : 0);
    std::vector<std::uint32_t> dst(std::size_t(widest), 0);
    const RowReader sourceReader(source ? source->layout : targetLayout);
    const RowReader targetReader(targetLayout);
    RowWriter writer(targetLayout);
    withOperation(op.table, [&](auto operation) {
        for (const RECT& r : rects) {
            const LONG n = r.right - r.left;
            const LONG srcX = source ? source->column(LONG(r.left + source->dx)) : 0;
            rowsOf(r, [&](LONG row) {
                std::uint8_t* memory = target.row(row);
                if (source)
                    sourceReader.read(source->row(LONG(row + source->dy)), srcX, n, src.data());
                if (op.usesDestination()) targetReader.read(memory, r.left, n, dst.data());
                for (LONG i = 0; i < n; ++i)
                    dst[i] = operation(pattern, source ? src[i] : 0, dst[i]) & kColorBits;
                writer.write(dst.data(), n, memory, r.left);
            });
        }
    });
    return true;
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    const DC* dc = findDC(dst);
    Bitmap* target = dc ? surfaceOf(*dc) : nullptr;
    if (!target) return false;
    const RasterOp op(rop);
    if (!op.usesSource()) return transfer(*dc, *target, x, y, width, height, nullptr, op);

    const DC* srcDc = findDC(src);
    const Bitmap* surface = srcDc ? surfaceOf(*srcDc) : nullptr;
    if (!surface) return false;
    Source source;
    source.surface = surface;
    source.layout = layoutOf(*surface);
    source.dx = std::int64_t(xSrc) - x;
    source.dy = std::int64_t(ySrc) - y;
    return transfer(*dc, *target, x, y, width, height, &source, op);
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
    const DC* dc = findDC(handle);
    Bitmap* target = dc ? surfaceOf(*dc) : nullptr;
    const RasterOp op(rop);
    if (!target || op.usesSource()) return false;
    return transfer(*dc, *target, x, y, width, height, nullptr, op);
}

}  // namespace zx::gdi
