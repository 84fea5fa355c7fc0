// PNG through libpng. libpng reports errors by jumping back to a setjmp, so each step that
// calls it keeps everything it must clean up in a context object outside that frame. Reading
// goes through the stand-in's shared PNG reader.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "platform/gdiplus/codecs.h"
#include "platform/png_read.h"

namespace zx::gdiplus::detail {

namespace {

// Jumps back to the setjmp in writeRows, because libpng requires that its error function never
// returns.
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
    // Filled by readStraightRow and written as it is when the image has alpha.
    std::vector<BYTE> straight;  // one row as straight B, G, R, A
    // Used only for 24-bit images, holding three bytes per pixel.
    std::vector<BYTE> row;       // one row as written (B, G, R[, A])
    ~PngWriter() {
        // info may still be null if png_create_info_struct failed, and libpng accepts null here.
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
    // png_error is called after the catch block, so the jump never leaves from inside an active
    // handler.
    if (full) png_error(png, "out of memory");
}

// Bytes go straight into the vector, so there is nothing to flush.
void flushData(png_structp) {}

bool writeRows(PngWriter& w) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    const Image& image = *w.image;
    // Every format except 24bppRGB is written with an alpha channel.
    const bool alpha = image.format != PixelFormat24bppRGB;
    png_set_write_fn(w.png, &w, writeData, flushData);
    png_set_IHDR(w.png, w.info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // 96 dots per inch, the resolution of this platform's screen.
    png_set_pHYs(w.png, w.info, 3780, 3780, PNG_RESOLUTION_METER);
    png_write_info(w.png, w.info);
    // Tells libpng that the rows come in B, G, R(, A) order.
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

}  // namespace

// Walks the seen view along its x step, so a rotated or mirrored image is written as it is seen.
// readArgb gives 0xAARRGGBB, so its low byte is blue.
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
        // If either libpng struct cannot be created, the result is OutOfMemory, and the destructor
        // frees whatever was created.
        if (!w.png || !(w.info = png_create_info_struct(w.png))) return OutOfMemory;
        return writeRows(w) ? Ok : GenericError;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

GpStatus decodePng(std::span<const BYTE> bytes, std::unique_ptr<Image>* out) {
    using platform::detail::PngReadResult;
    using platform::detail::PngRows;
    try {
        std::unique_ptr<Image> image;
        // The callback receives the header size and supplies the rows to fill. It gives back an
        // empty PngRows when makeOwnedImage refuses.
        const PngReadResult result = platform::detail::readPngBgra(
            bytes, [&image](std::uint32_t width, std::uint32_t height) {
                // libpng writes every row before the picture is handed on.
                image = makeOwnedImage(int(width), int(height), PixelFormat32bppARGB,
                                       platform::PixelFill::ByCaller);
                return image ? PngRows{image->scan0, image->stride} : PngRows{};
            });
        switch (result) {
            case PngReadResult::Ok:
                *out = std::move(image);
                return Ok;
            case PngReadResult::TooLarge:
                return OutOfMemory;
            case PngReadResult::Damaged:
                break;
        }
        // Damaged data, like any unlisted result, is reported as GenericError.
        return GenericError;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

}  // namespace zx::gdiplus::detail
