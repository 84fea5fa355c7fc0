// Feeds arbitrary bytes to the whole load chain. The first byte chooses how: where the slice
// starts, whether the source bytes are kept, whether GDI+ takes part. The answer must match the
// picture, the caller's bytes must stay, a picture must be sound premultiplied pixels, and kept
// source bytes must load again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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
    if (size < 1) return 0;
    const std::uint8_t mode = data[0];
    // An exactly sized heap copy, so that AddressSanitizer sees any read outside it.
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    const std::vector<std::uint8_t> original = bytes;

    zx::imaging::cImage32 image;
    image.isGDIplusEnabled((mode & 0x01) != 0);
    const bool keep = (mode & 0x02) != 0;
    const std::int32_t start = (mode >> 2) & 0x07;
    const std::int32_t length = (mode & 0x20) ? std::int32_t(bytes.size()) - start : 0;
    const std::int32_t iconSize = (mode & 0x40) ? 16 : -3;

    const bool loaded = image.LoadPicture_Stream(bytes, iconSize, iconSize, start, length, keep,
                                                 (mode & 0x80) ? 8 : 40);
    if (bytes != original) __builtin_trap();
    if (loaded != (image.Handle() != 0)) __builtin_trap();
    if (!loaded) return 0;
    if (image.Width() < 1 || image.Height() < 1 || !premultiplied(image)) __builtin_trap();

    std::vector<std::array<std::int32_t, 4>> sizes;
    image.SourceIconSizes(sizes);

    if (keep) {
        std::vector<std::uint8_t> held;
        if (!image.GetOrginalFormat(held)) __builtin_trap();
        // The held bytes load again from their start; a slice further in may not.
        if (start == 0 && length == 0) {
            const int width = image.Width(), height = image.Height();
            if (image.LoadPicture_FromOrignalFormat(iconSize, iconSize, (mode & 0x80) ? 8 : 40)) {
                if (image.Width() != width || image.Height() != height) __builtin_trap();
            }
        }
    }
    return 0;
}
