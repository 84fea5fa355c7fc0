// PNG through libpng. libpng reports errors by jumping back to a setjmp, so each step that
// calls it keeps everything it must clean up in a context object outside that frame.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "platform/gdiplus/codecs.h"

namespace zx::gdiplus::detail {

namespace {

void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// ---- writing ---------------------------------------------------------------------------------

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const Image* image = nullptr;
    std::vector<BYTE>* out = nullptr;
    std::vector<BYTE> straight;  // one row as straight B, G, R, A
    std::vector<BYTE> row;       // one row as written (B, G, R[, A])
    ~PngWriter() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

void writeData(png_structp png, png_bytep data, std::size_t length) {
    auto* w = static_cast<PngWriter*>(png_get_io_ptr(png));
    bool full = false;
    try {
        w->out->insert(w->out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        full = true;
    }
    if (full) png_error(png, "out of memory");
}

void flushData(png_structp) {}

bool writeRows(PngWriter& w) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    const Image& image = *w.image;
    const bool alpha = image.format != PixelFormat24bppRGB;
    png_set_write_fn(w.png, &w, writeData, flushData);
    png_set_IHDR(w.png, w.info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // 96 dots per inch, the resolution of this platform's screen.
    png_set_pHYs(w.png, w.info, 3780, 3780, PNG_RESOLUTION_METER);
    png_write_info(w.png, w.info);
    png_set_bgr(w.png);
    for (int y = 0; y < image.height(); ++y) {
        readStraightRow(image, y, w.straight.data());
        const BYTE* row = w.straight.data();
        if (!alpha) {
            for (int x = 0; x < image.width(); ++x)
                std::memcpy(&w.row[std::size_t(x) * 3], &w.straight[std::size_t(x) * 4], 3);
            row = w.row.data();
        }
        png_write_row(w.png, row);
    }
    png_write_end(w.png, nullptr);
    return true;
}

// ---- reading ---------------------------------------------------------------------------------

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const BYTE> data;
    std::size_t position = 0;
    bool tooLarge = false;
    std::unique_ptr<Image> image;
    std::vector<png_bytep> rows;
    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

void readData(png_structp png, png_bytep out, std::size_t length) {
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    if (length > r->data.size() - r->position) png_error(png, "truncated");
    std::memcpy(out, r->data.data() + r->position, length);
    r->position += length;
}

bool readRows(PngReader& r) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r, readData);
    // libpng's own size limit would report large pictures as damaged; ours below reports
    // them as too large.
    png_set_user_limits(r.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(r.png, r.info);
    const png_uint_32 width = png_get_image_width(r.png, r.info);
    const png_uint_32 height = png_get_image_height(r.png, r.info);
    if (!isAcceptableSize(width, height)) {
        r.tooLarge = true;
        return false;
    }
    // Everything becomes 8-bit B, G, R, A: palettes and low depths expanded, transparency
    // chunks turned into alpha, 16-bit channels rounded, grey spread to three channels. The
    // samples stay as stored: gamma and colour-space chunks are not applied, as the
    // program's own PNG reader does not apply them either.
    png_set_expand(r.png);
    png_set_scale_16(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(r.png);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != std::size_t(width) * 4) return false;

    r.image = makeOwnedImage(int(width), int(height), PixelFormat32bppARGB);
    if (!r.image) {
        r.tooLarge = true;
        return false;
    }
    r.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        r.rows[y] = r.image->scan0 + y * r.image->stride;
    png_read_image(r.png, r.rows.data());
    return true;
}

}  // namespace

void readStraightRow(const Image& image, int y, BYTE* bgra) {
    const PixelView seen = image.seen();
    const BYTE* p = seen.at(0, y);
    for (int x = 0; x < seen.width; ++x, p += seen.xStep, bgra += 4) {
        const ARGB c = readArgb(p, image.format);
        bgra[0] = BYTE(c);
        bgra[1] = BYTE(c >> 8);
        bgra[2] = BYTE(c >> 16);
        bgra[3] = BYTE(c >> 24);
    }
}

GpStatus encodePng(const Image& image, std::vector<BYTE>* out) {
    try {
        PngWriter w;
        w.image = &image;
        w.out = out;
        w.straight.resize(std::size_t(image.width()) * 4);
        w.row.resize(std::size_t(image.width()) * 3);
        w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
        if (!w.png || !(w.info = png_create_info_struct(w.png))) return OutOfMemory;
        return writeRows(w) ? Ok : GenericError;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

GpStatus decodePng(std::span<const BYTE> bytes, std::unique_ptr<Image>* out) {
    try {
        PngReader r;
        r.data = bytes;
        r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
        if (!r.png || !(r.info = png_create_info_struct(r.png))) return OutOfMemory;
        if (!readRows(r)) return r.tooLarge ? OutOfMemory : GenericError;
        *out = std::move(r.image);
        return Ok;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

}  // namespace zx::gdiplus::detail
