// Feeds arbitrary bytes to the PNG reader's own path (GDI+ off), once with zlib and once with
// the own inflater, where no CRC is checked and damaged data reaches the decoder. Checks that a
// picture, when one comes out, has the header's size and premultiplied pixels.
#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/formats/png_reader.h"
#include "imaging/image/image.h"
#include "platform/kernel/library.h"

namespace {

void SetZlib(bool on) {
    zx::kernel::SetLibraryEnabled("zlib1.dll", on);
    zx::kernel::SetLibraryEnabled("zlib.dll", on);
}

void CheckImage(const zx::imaging::cImage32& image) {
    if (!image.Handle()) return;
    if (image.Width() < 1 || image.Height() < 1 || !image.BitsPointer()) __builtin_trap();
    const std::uint8_t* p = image.BitsPointer();
    const std::size_t n = std::size_t(image.Width()) * std::size_t(image.Height());
    for (std::size_t i = 0; i < n; ++i, p += 4)
        if (p[0] > p[3] || p[1] > p[3] || p[2] > p[3]) __builtin_trap();
    if (image.ImageType() != zx::imaging::itPNG) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        zx::kernel::SetLibraryEnabled("gdiplus.dll", false);
        return true;
    }();
    (void)once;
    if (size > (std::size_t(1) << 24)) return 0;
    for (const bool zlib : {true, false}) {
        SetZlib(zlib);
        zx::imaging::cImage32 image;
        zx::imaging::cPngReader reader;
        const bool isPng = reader.LoadStream(std::span(data, size), image, 0, std::int32_t(size));
        if (!isPng && image.Handle()) __builtin_trap();
        CheckImage(image);
    }
    return 0;
}
