// Feeds arbitrary bytes to the BMP reader (and through it to the picture loader). A decoded
// picture must be sound premultiplied pixels, and must come back unchanged through the writer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/formats/bmp_codec.h"
#include "imaging/image/image.h"

namespace {

bool premultiplied(const zx::imaging::cImage32& image) {
    const std::uint8_t* p = image.BitsPointer();
    const std::size_t count = std::size_t(image.Width()) * std::size_t(image.Height());
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        if (p[0] > p[3] || p[1] > p[3] || p[2] > p[3]) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exactly sized heap copy, so that AddressSanitizer sees any read outside it.
    const std::vector<std::uint8_t> bytes(data, data + size);
    zx::imaging::cBmpCodec codec;
    zx::imaging::cImage32 image;
    if (!codec.LoadStream(bytes, image, 0, std::int64_t(bytes.size()))) {
        if (image.Handle() != 0) __builtin_trap();
        return 0;
    }
    if (image.Handle() == 0 || image.Width() < 1 || image.Height() < 1) __builtin_trap();
    if (!premultiplied(image)) __builtin_trap();

    // A few bytes of RLE may describe a legal picture of up to 2^26 pixels; writing such a
    // picture back would only slow the search down.
    if (std::int64_t(image.Width()) * image.Height() > (1 << 20)) return 0;
    std::vector<std::uint8_t> encoded;
    if (!codec.SaveAsBMP(image, "", encoded, true, 0)) __builtin_trap();
    zx::imaging::cImage32 back;
    if (!codec.LoadStream(encoded, back, 0, std::int64_t(encoded.size()))) __builtin_trap();
    if (back.Width() != image.Width() || back.Height() != image.Height()) __builtin_trap();
    const std::size_t n = std::size_t(image.scanWidth()) * std::size_t(image.Height());
    if (std::memcmp(back.BitsPointer(), image.BitsPointer(), n) != 0) __builtin_trap();
    return 0;
}
