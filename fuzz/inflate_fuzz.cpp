// Feeds arbitrary bytes to the inflater and checks it against the plain reference decoder.
// Layout of a fuzz input: 3 bytes of output size (little-endian, cut to 17 bits: room for the
// longest Deflate64 distance and copy), 1 flag byte (bit 0: Deflate64 lengths), then the zlib
// stream.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "../tests/imaging/deflate/inflate_model.h"
#include "imaging/deflate/inflate.h"

namespace {

constexpr std::uint8_t kUntouched = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::size_t outputSize = (data[0] | data[1] << 8 | std::size_t(data[2]) << 16) & 0x1FFFF;
    const bool deflate64 = data[3] & 1;

    // Exactly sized heap copies, so that AddressSanitizer sees any access outside them.
    const std::size_t inputSize = size - 4;
    const std::unique_ptr<std::uint8_t[]> input(new std::uint8_t[inputSize]);
    std::copy(data + 4, data + size, input.get());
    const std::unique_ptr<std::uint8_t[]> fast(new std::uint8_t[outputSize]);
    const std::unique_ptr<std::uint8_t[]> plain(new std::uint8_t[outputSize]);
    std::fill_n(fast.get(), outputSize, kUntouched);
    std::fill_n(plain.get(), outputSize, kUntouched);

    std::size_t produced = 0;
    const bool ok = zx::imaging::InflateData(
        std::span(fast.get(), outputSize), std::span(input.get(), inputSize), deflate64, &produced);
    const auto expected = zx::imaging::model::ModelInflate(
        std::span(plain.get(), outputSize), std::span(input.get(), inputSize), deflate64);

    if (ok != expected.ok || produced != expected.produced) __builtin_trap();
    // Same bytes produced, nothing written behind them.
    if (!std::equal(fast.get(), fast.get() + outputSize, plain.get())) __builtin_trap();
    if (!std::all_of(fast.get() + produced, fast.get() + outputSize,
                     [](std::uint8_t b) { return b == kUntouched; })) {
        __builtin_trap();
    }
    return 0;
}
