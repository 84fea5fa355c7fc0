// Feeds arbitrary bytes to the GIF reader. A picture must be sound premultiplied pixels with
// alpha 0 or 255 only, and only a true answer may leave one behind; a refusal must leave the
// image it was given.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/formats/gif_codec.h"
#include "imaging/image/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exactly sized heap copy, so that AddressSanitizer sees any read outside it.
    const std::vector<std::uint8_t> bytes(data, data + size);
    zx::imaging::cGifCodec codec;
    zx::imaging::cImage32 image;
    if (!image.InitializeDIB(1, 1)) return 0;
    const bool ok = codec.LoadStream(bytes, image, 0, std::int64_t(bytes.size()));
    if (!ok) {
        if (image.Width() != 1 || image.Height() != 1) __builtin_trap();
        return 0;
    }
    if (!image.Handle()) return 0;
    if (image.ImageType() != zx::imaging::itGIF) __builtin_trap();
    const std::uint8_t* p = image.BitsPointer();
    const std::size_t count = std::size_t(image.Width()) * std::size_t(image.Height());
    bool anyClear = false;
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        if (p[3] != 0 && p[3] != 255) __builtin_trap();
        if (p[3] == 0 && (p[0] | p[1] | p[2]) != 0) __builtin_trap();
        anyClear |= p[3] == 0;
    }
    if (anyClear && image.Alpha() != zx::imaging::AlphaSimple) __builtin_trap();
    return 0;
}
