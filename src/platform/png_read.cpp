// libpng reports errors by jumping back to a setjmp, so the step that calls it keeps
// everything it must clean up in a context object outside that frame.
#include "platform/png_read.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace zx::platform::detail {

namespace {

// Deflate turns at most 1032 bytes into one: a 258-byte match coded in two bits.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
    PngReadResult failure = PngReadResult::Damaged;
    std::vector<png_bytep> rows;
    ~PngReader() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

void readData(png_structp png, png_bytep out, std::size_t length) {
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    if (length > r->data.size() - r->position) png_error(png, "truncated");
    std::memcpy(out, r->data.data() + r->position, length);
    r->position += length;
}

// No C++ object with a destructor may live in this frame: libpng leaves it by longjmp.
bool readRows(PngReader& r, const std::function<PngRows(std::uint32_t, std::uint32_t)>& allocate) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r, readData);
    // libpng's own size limit would report large pictures as damaged; ours below reports
    // them as too large.
    png_set_user_limits(r.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    // Only the header, palette, transparency and pixels matter here. libpng skips every other
    // chunk unread; read, a text chunk claiming gigabytes in a small file would get them.
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(r.png, r.info);
    const png_uint_32 width = png_get_image_width(r.png, r.info);
    const png_uint_32 height = png_get_image_height(r.png, r.info);
    if (!gdi::PictureSizeAllowed(width, height)) {
        r.failure = PngReadResult::TooLarge;
        return false;
    }
    const std::uint64_t bitsPixel =
        std::uint64_t(png_get_bit_depth(r.png, r.info)) * png_get_channels(r.png, r.info);
    if ((std::uint64_t(width) * height * bitsPixel + 7) / 8 > r.data.size() * kMaxDeflateRatio)
        return false;

    png_set_expand(r.png);
    png_set_scale_16(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_add_alpha(r.png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(r.png);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != std::size_t(width) * 4) return false;

    const PngRows target = allocate(width, height);
    if (!target.top) {
        r.failure = PngReadResult::TooLarge;
        return false;
    }
    r.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        r.rows[y] = target.top + std::ptrdiff_t(y) * target.stride;
    png_read_image(r.png, r.rows.data());
    return true;
}

}  // namespace

bool isPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

PngReadResult readPngBgra(std::span<const std::uint8_t> bytes,
                          const std::function<PngRows(std::uint32_t, std::uint32_t)>& allocate) {
    try {
        PngReader r;
        r.data = bytes;
        r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
        if (!r.png || !(r.info = png_create_info_struct(r.png))) return PngReadResult::TooLarge;
        return readRows(r, allocate) ? PngReadResult::Ok : r.failure;
    } catch (const std::bad_alloc&) {
        return PngReadResult::TooLarge;
    }
}

}  // namespace zx::platform::detail
