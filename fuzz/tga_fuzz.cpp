// Feeds arbitrary bytes to the Targa reader. A decoded picture must be sound premultiplied
// pixels; a refusal must leave no image behind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/formats/tga_reader.h"
#include "imaging/image/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exactly sized heap copy, so that AddressSanitizer sees any read outside it.
    const std::vector<std::uint8_t> bytes(data, data + size);
    zx::imaging::cTgaReader reader;
    zx::imaging::cImage32 image;
    const bool ok = reader.LoadStream(bytes, image, 0, std::int64_t(bytes.size()));
    if (ok != (image.Handle() != 0)) __builtin_trap();
    if (!ok) return 0;
    if (image.ImageType() != zx::imaging::itTarga) __builtin_trap();
    const std::uint8_t* p = image.BitsPointer();
    const std::size_t count = std::size_t(image.Width()) * std::size_t(image.Height());
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        if (p[0] > p[3] || p[1] > p[3] || p[2] > p[3]) __builtin_trap();
    }
    return 0;
}
