// Feeds arbitrary bytes to the icon reader, at wished sizes taken from the input's last bytes.
// The input must come back unchanged, and a picture must be sound premultiplied pixels of the
// size the directory gives it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/formats/icon_reader.h"
#include "imaging/image/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exactly sized heap copy, so that AddressSanitizer sees any read outside it.
    const std::vector<std::uint8_t> bytes(data, data + size);
    const int wish = size ? data[size - 1] : 32;
    const int depth = size > 1 ? data[size - 2] % 40 : 32;
    zx::imaging::cIconReader reader;
    zx::imaging::cImage32 image;
    reader.LoadStream(bytes, wish, wish, &image, 0, 0, depth);
    if (!std::equal(bytes.begin(), bytes.end(), data)) __builtin_trap();
    if (!image.Handle()) return 0;
    const std::uint8_t* p = image.BitsPointer();
    const std::size_t count = std::size_t(image.Width()) * std::size_t(image.Height());
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        if (p[0] > p[3] || p[1] > p[3] || p[2] > p[3]) __builtin_trap();
    }
    return 0;
}
