// Reading PNG files through libpng into rows that the caller provides: shared by every part of
// the stand-in that meets PNG data (GDI+'s loader, icon entries), so that there is one set of
// rules for what a PNG decodes to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace zx::platform::detail {

enum class PngReadResult {
    Ok,
    Damaged,   // not a PNG, cut short, or its data cannot hold the pixels its header claims
    TooLarge,  // above 2^26 pixels or 2^24 on a side, or the caller had no memory for it
};

// Where the decoded picture goes: row y, counted from the top, starts at top + y * stride.
struct PngRows {
    std::uint8_t* top = nullptr;
    std::ptrdiff_t stride = 0;
};

// Decodes a whole PNG file to 8-bit straight B, G, R, A: palettes and low depths expanded,
// transparency chunks turned into alpha, 16-bit channels rounded, grey spread to three
// channels, alpha 255 where the file has none. The samples stay as stored: gamma and
// colour-space chunks are not applied, as the program's own PNG reader does not apply them;
// every ancillary chunk but the transparency chunk is skipped unread.
//
// `allocate(width, height)` is called once the header has been read and the size accepted;
// it returns the rows to fill (width * 4 bytes each), or rows with a null `top` to refuse
// (TooLarge). On Damaged the rows may hold part of the picture.
//
// Before anything is allocated, a file is refused as damaged when it is too short to hold
// its pixels even at deflate's best ratio (1032 to 1): what a file may ask memory for grows
// with its own size.
PngReadResult readPngBgra(std::span<const std::uint8_t> bytes,
                          const std::function<PngRows(std::uint32_t, std::uint32_t)>& allocate);

// Whether the bytes start with the PNG signature.
bool isPng(std::span<const std::uint8_t> bytes);

}  // namespace zx::platform::detail
