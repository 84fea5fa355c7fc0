// The image-adjustment library: saturation, hue and brightness of the pixels of a device
// context's bitmap, changed in place. The program finds it by name ("OzvoEngine.dll") and calls
// its three operations through the addresses it exports, so it can be switched off like any
// other library.
//
// Each operation reads the bitmap selected into `source` and writes the bitmap selected into
// `destination` (usually the same DC), over the area both have, keeping the alpha byte. It
// returns 1 and sets *result to 1 when it changed the destination, 0 when a DC has no 24-bit
// or 32-bit bitmap.
//
// The formulas, with luma L = (77 R + 150 G + 29 B) / 256:
// - GPX_Saturation(amount -255..512): each channel c becomes L + (c - L) * S / 256 with
//   S = 256 + amount * 256 / 255 below 0 (so -255 gives grey, R = G = B = L) and S = 256 + amount
//   from 0 (512 triples the distance from grey); 0 changes nothing.
// - GPX_Hue(amount 0..350): turns the hue by (amount - 175) * 360 / 350 degrees about the grey
//   axis with the luminance-preserving rotation matrix; 175 changes nothing.
// - GPX_Brightness(amount -255..255): adds the amount to each channel; 0 changes nothing.
// Every channel is limited to 0..255; amounts outside their range are limited first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/types.h"
#include "platform/kernel/library.h"

namespace zx::adjust {

constexpr const char* kLibraryName = "OzvoEngine.dll";

using GpxOperation = std::int32_t (*)(gdi::HDC source, gdi::HDC destination, std::int32_t amount,
                                      std::int32_t* result);

std::int32_t GPX_Saturation(gdi::HDC source, gdi::HDC destination, std::int32_t amount,
                            std::int32_t* result);
std::int32_t GPX_Hue(gdi::HDC source, gdi::HDC destination, std::int32_t amount,
                     std::int32_t* result);
std::int32_t GPX_Brightness(gdi::HDC source, gdi::HDC destination, std::int32_t amount,
                            std::int32_t* result);

// The library's export table, registered under kLibraryName.
std::vector<kernel::LibraryExport> Exports();

}  // namespace zx::adjust
