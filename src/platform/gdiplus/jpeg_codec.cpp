// JPEG through libjpeg-turbo. Its errors jump back to a setjmp, so each step that calls it
// keeps everything it must clean up in a context object outside that frame.
#include <cstdio>  // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

#include "platform/gdi/bitmap.h"
#include "platform/gdiplus/codecs.h"

namespace zx::gdiplus::detail {

namespace {

// The libjpeg error struct is the first member, so the pointer libjpeg keeps in cinfo->err, which
// points at pub, can be cast back to the whole ErrorManager to reach the jump buffer.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Replaces libjpeg's error exit with a jump back to the setjmp in compress or decompress, which
// then returns false; libjpeg requires that this hook never returns.
void onError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}
// Messages and warnings are dropped, so nothing is printed.
void onMessage(j_common_ptr) {}
void onEmit(j_common_ptr, int) {}

// jpeg_std_error fills in every default first, then three hooks are replaced. The caller must
// point cinfo.err here before jpeg_create_compress or jpeg_create_decompress, because creation can
// already report errors.
void installErrors(ErrorManager& e) {
    jpeg_std_error(&e.pub);
    e.pub.error_exit = onError;
    e.pub.output_message = onMessage;
    e.pub.emit_message = onEmit;
}

// ---- writing ---------------------------------------------------------------------------------

struct JpegWriter {
    // Everything the compress steps touch lives here, in encodeJpeg's frame, so the destructor
    // still frees libjpeg's memory after a jump out of compress.
    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    jpeg_destination_mgr destination{};
    // Set only once jpeg_create_compress has returned, so a failure before that point never
    // destroys a struct that was not created.
    bool created = false;
    const Image* image = nullptr;
    int quality = 75;
    std::vector<BYTE>* out = nullptr;
    // The staging area libjpeg writes into. encodeJpeg sizes it, and it is moved to out whenever
    // it fills and once at the end.
    std::vector<BYTE> buffer;
    std::vector<BYTE> row;  // straight B, G, R, A; the encoder skips the fourth byte
    ~JpegWriter() {
        if (created) jpeg_destroy_compress(&cinfo);
    }
};

// client_data is set in compress before jpeg_start_compress, which is the first call that can
// reach a destination callback.
JpegWriter& writerOf(j_compress_ptr cinfo) {
    return *static_cast<JpegWriter*>(cinfo->client_data);
}

// Moves `count` bytes of the buffer to the output; false when memory runs out.
bool flushBuffer(JpegWriter& w, std::size_t count) {
    // The exception is caught here rather than left to unwind through libjpeg's frames. Callers
    // turn false into ERREXIT.
    try {
        w.out->insert(w.out->end(), w.buffer.begin(), w.buffer.begin() + std::ptrdiff_t(count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Re-arms libjpeg with the whole buffer, so the next bytes start at its beginning.
    w.destination.next_output_byte = w.buffer.data();
    w.destination.free_in_buffer = w.buffer.size();
    return true;
}

// jpeg_start_compress calls this to hand libjpeg the empty buffer.
void initDestination(j_compress_ptr cinfo) {
    JpegWriter& w = writerOf(cinfo);
    w.destination.next_output_byte = w.buffer.data();
    w.destination.free_in_buffer = w.buffer.size();
}

// libjpeg calls this only when free_in_buffer has reached 0, so the whole buffer is moved. TRUE
// tells libjpeg not to suspend.
boolean emptyBuffer(j_compress_ptr cinfo) {
    if (!flushBuffer(writerOf(cinfo), writerOf(cinfo).buffer.size()))
        ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo) {
    JpegWriter& w = writerOf(cinfo);
    // Only the used part is moved. For example, with a 65536-byte buffer and 1000 bytes free,
    // 64536 bytes are appended.
    if (!flushBuffer(w, w.buffer.size() - w.destination.free_in_buffer))
        ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
}

bool compress(JpegWriter& w) {
    // setjmp returns 0 on the way in, and nonzero after onError jumps here. The writer's
    // destructor then does the cleanup.
    if (setjmp(w.errors.jump)) return false;
    jpeg_create_compress(&w.cinfo);
    w.created = true;
    w.cinfo.client_data = &w;
    w.destination.init_destination = initDestination;
    w.destination.empty_output_buffer = emptyBuffer;
    w.destination.term_destination = termDestination;
    w.cinfo.dest = &w.destination;
    w.cinfo.image_width = JDIMENSION(w.image->width());
    w.cinfo.image_height = JDIMENSION(w.image->height());
    w.cinfo.input_components = 4;
    // libjpeg-turbo reads four bytes per pixel in B, G, R order and ignores the fourth byte, which
    // matches the straight rows readStraightRow fills.
    w.cinfo.in_color_space = JCS_EXT_BGRX;
    // jpeg_set_defaults depends on in_color_space, so it must come after that is set.
    jpeg_set_defaults(&w.cinfo);
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&w.cinfo, w.quality, TRUE);
    // 96 dots per inch, the resolution of this platform's screen.
    w.cinfo.density_unit = 1;
    w.cinfo.X_density = 96;
    w.cinfo.Y_density = 96;
    jpeg_start_compress(&w.cinfo, TRUE);
    for (int y = 0; y < w.image->height(); ++y) {
        readStraightRow(*w.image, y, w.row.data());
        JSAMPROW rows[1] = {w.row.data()};
        jpeg_write_scanlines(&w.cinfo, rows, 1);
    }
    // Writes the end of the stream and calls termDestination, which moves the last partial buffer.
    jpeg_finish_compress(&w.cinfo);
    return true;
}

// ---- reading ---------------------------------------------------------------------------------

struct JpegReader {
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    bool created = false;
    // Separates a size refusal from damaged data, so that decodeJpeg can report OutOfMemory
    // instead of GenericError.
    bool tooLarge = false;
    // jpeg_mem_src reads these bytes in place, so they must stay valid for the whole of
    // decompress.
    std::span<const BYTE> data;
    std::unique_ptr<Image> image;
    std::vector<BYTE> cmyk;  // one row of four-channel ink values
    ~JpegReader() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

// Ink to light. Files with the Adobe marker store the inks inverted, as nearly all do.
void cmykToBgra(const BYTE* ink, BYTE* out, int count, bool inverted) {
    for (int x = 0; x < count; ++x, ink += 4, out += 4) {
        unsigned c = ink[0], m = ink[1], y = ink[2], k = ink[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        // With inverted inks, each stored value is already the amount of light, scaled by k. For
        // example, c = 255 and k = 128 give red = (32640 + 127) / 255 = 128.
        out[0] = BYTE((y * k + 127) / 255);
        out[1] = BYTE((m * k + 127) / 255);
        out[2] = BYTE((c * k + 127) / 255);
        out[3] = 255;
    }
}

bool decompress(JpegReader& r) {
    if (setjmp(r.errors.jump)) return false;
    jpeg_create_decompress(&r.cinfo);
    r.created = true;
    jpeg_mem_src(&r.cinfo, r.data.data(), static_cast<unsigned long>(r.data.size()));
    jpeg_read_header(&r.cinfo, TRUE);
    // The size is checked from the header before any pixel memory is asked for.
    if (!gdi::PictureSizeAllowed(r.cinfo.image_width, r.cinfo.image_height)) {
        r.tooLarge = true;
        return false;
    }
    // CMYK and YCCK files are decoded to four inks and converted here. Every other colour space is
    // turned into B, G, R, A by libjpeg itself, with alpha at 255.
    const bool ink = r.cinfo.jpeg_color_space == JCS_CMYK || r.cinfo.jpeg_color_space == JCS_YCCK;
    r.cinfo.out_color_space = ink ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&r.cinfo);
    // The output size is valid only after jpeg_start_decompress has computed it.
    const int width = int(r.cinfo.output_width), height = int(r.cinfo.output_height);
    // Every scan line is written before the picture is handed on.
    r.image = makeOwnedImage(width, height, PixelFormat32bppARGB, platform::PixelFill::ByCaller);
    // makeOwnedImage returns null both for a refused size and for short memory, and both are
    // reported as OutOfMemory.
    if (!r.image) {
        r.tooLarge = true;
        return false;
    }
    if (ink) r.cmyk.resize(std::size_t(width) * 4);
    while (r.cinfo.output_scanline < r.cinfo.output_height) {
        // The target row is taken from output_scanline before the read advances it.
        BYTE* target = r.image->scan0 + std::ptrdiff_t(r.cinfo.output_scanline) * r.image->stride;
        JSAMPROW rows[1] = {ink ? r.cmyk.data() : target};
        // Any result other than one row is treated as damaged data.
        if (jpeg_read_scanlines(&r.cinfo, rows, 1) != 1) return false;
        if (ink) cmykToBgra(r.cmyk.data(), target, width, r.cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&r.cinfo);
    return true;
}

}  // namespace

GpStatus encodeJpeg(const Image& image, int quality, std::vector<BYTE>* out) {
    try {
        JpegWriter w;
        w.image = &image;
        // jpeg_set_quality takes 0..100, so for example 150 becomes 100.
        w.quality = std::clamp(quality, 0, 100);
        w.out = out;
        // The buffer holds 64 KiB.
        w.buffer.resize(1 << 16);
        w.row.resize(std::size_t(image.width()) * 4);
        installErrors(w.errors);
        w.cinfo.err = &w.errors.pub;
        // Any libjpeg error, including the out-of-memory ERREXIT from flushBuffer, comes back here
        // as GenericError.
        return compress(w) ? Ok : GenericError;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

GpStatus decodeJpeg(std::span<const BYTE> bytes, std::unique_ptr<Image>* out) {
    try {
        JpegReader r;
        r.data = bytes;
        installErrors(r.errors);
        r.cinfo.err = &r.errors.pub;
        // *out is left untouched on every failure.
        if (!decompress(r)) return r.tooLarge ? OutOfMemory : GenericError;
        *out = std::move(r.image);
        return Ok;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

}  // namespace zx::gdiplus::detail
