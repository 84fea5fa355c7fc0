// JPEG through libjpeg-turbo, into a 24-bit bottom-up DIB section.
//
// libjpeg reports fatal errors through a callback that must not return; ours jumps back to the
// decoder, which releases the library's state and the bitmap. Nothing with a destructor lives
// in the frames the jump crosses. Warnings about damaged data are tolerated (stray bytes between
// segments are common in camera files), except those that mean pixels are missing: the data
// ending before the end marker, or a scan ending before its last block. Such a file is refused
// rather than shown half grey; the library cannot tell a file that lost only its end marker
// from one that lost pixels, so that one is refused too.
#include <csetjmp>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/picture/decoders.h"

namespace zx::picture::detail {

namespace {

// Working memory the library may take for one picture (whole-image coefficient buffers of
// progressive files); beyond it decoding fails instead of exhausting the machine.
constexpr long kJpegMemoryLimit = 1024L * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    const int code = errors->base.msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        std::longjmp(errors->jump, 1);
    // Other warnings and trace messages are not printed.
}

void silent(j_common_ptr) {}

std::uint8_t mul255(unsigned a, unsigned b) {
    return std::uint8_t((a * b + 127) / 255);
}

// CMYK samples to B, G, R. Files with an Adobe marker store the inks inverted (255 = none),
// which is how every CMYK and YCCK file from the usual writers comes.
void cmykToBgr(const JSAMPLE* in, std::uint8_t* out, JDIMENSION width, bool inverted) {
    for (JDIMENSION i = 0; i < width; ++i, in += 4, out += 3) {
        unsigned c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[0] = mul255(y, k);
        out[1] = mul255(m, k);
        out[2] = mul255(c, k);
    }
}

}  // namespace

gdi::HBITMAP decodeJpeg(std::span<const std::uint8_t> bytes) {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    // Changed after setjmp and read after the jump: must live in memory.
    volatile gdi::HBITMAP bitmap = 0;

    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    errors.base.output_message = silent;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        if (bitmap) gdi::DeleteObject(bitmap);
        return 0;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kJpegMemoryLimit;
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);

    bool cmyk = false;
    switch (cinfo.jpeg_color_space) {
        case JCS_GRAYSCALE:
        case JCS_YCbCr:
        case JCS_RGB:
            cinfo.out_color_space = JCS_EXT_BGR;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            cinfo.out_color_space = JCS_CMYK;
            cmyk = true;
            break;
        default:
            onError(reinterpret_cast<j_common_ptr>(&cinfo));
    }
    // Refuse sizes the platform refuses before the library sets up for them.
    const std::int64_t width = cinfo.image_width, height = cinfo.image_height;
    if (!gdi::PictureSizeAllowed(width, height)) onError(reinterpret_cast<j_common_ptr>(&cinfo));

    // A progressive file is read whole here, so damaged data fails before the bitmap exists.
    jpeg_start_decompress(&cinfo);
    std::uint8_t* bits = nullptr;
    bitmap = createDib(cinfo.output_width, cinfo.output_height, 24, nullptr, 0, &bits);
    if (!bitmap) onError(reinterpret_cast<j_common_ptr>(&cinfo));
    const std::size_t stride = ((std::size_t(cinfo.output_width) * 24 + 31) / 32) * 4;
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                           JPOOL_IMAGE, cinfo.output_width * 4, 1)
                              : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        // The DIB is bottom-up: the first scanline is its last row.
        JSAMPROW row = bits + (cinfo.output_height - 1 - cinfo.output_scanline) * stride;
        if (cmyk) {
            jpeg_read_scanlines(&cinfo, cmykRow, 1);
            cmykToBgr(cmykRow[0], row, cinfo.output_width, cinfo.saw_Adobe_marker);
        } else {
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return bitmap;
}

}  // namespace zx::picture::detail
