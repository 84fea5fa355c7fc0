// Icon (ICO) and cursor (CUR) files into the image object, and icon and cursor handles too.
//
// From a file the reader parses the directory, chooses the entry nearest to a wished size and
// depth and decodes that entry only: a bitmap entry with its transparency from the 1-bit AND
// mask or from the alpha of 32-bit pixels, a PNG entry through the PNG reader. The directory
// stays readable through the properties after a load, to list the sizes a file offers.
//
// Untrusted bytes are only read, never written, and only inside the data and inside the entry
// they belong to:
// - the directory must fit the data, and so must the sum of the entries' sizes; an entry whose
//   image lies outside the data makes the directory invalid;
// - a PNG entry that does not carry the PNG signature and IHDR is left out of the choice on
//   its own, without spoiling the others;
// - a bitmap entry decodes only when its header, colour table and colour pixels lie inside the
//   entry; its AND mask is the last bytes of the entry and is used only when it does not reach
//   back into the colour pixels (otherwise every pixel counts as opaque);
// - the colour table holds the header's biClrUsed entries when that is 1 to 2^depth, else the
//   full 2^depth;
// - the picture takes the size of the directory entry (0 = 256), whatever the header says.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/icon_format.h"
#include "platform/gdi/types.h"

namespace zx::imaging {

class cImage32;

// The directory entries keep the file's layout; after the directory pass wPlanes says what an
// entry holds (1 bitmap, 255 PNG) and wBitCount the depth it decodes at. In cursor files both
// held the hot spot, which is not used.
using gdi::IconDirEntry;

class cIconReader {
  public:
    // ---- the directory (Index counts from 1 to IconCount; 0 or false outside) ---------------

    std::int32_t Height(std::int32_t Index) const;
    std::int32_t Width(std::int32_t Index) const;
    bool IsIconPNG(std::int32_t Index) const;
    std::int32_t bitDepth(std::int32_t Index) const;
    std::int32_t IconCount() const { return std::int32_t(entries.size()); }
    // Colour-table entries of a bitmap entry (0 above 8 bits) and where its colour pixels
    // start in the data. Both read the image data, so they answer only during LoadStream
    // (0 otherwise, and for an entry whose header lies outside the data).
    std::int32_t ColorCount(std::int32_t Index) const;
    std::int64_t ColorByteOffset(std::int32_t Index) const;

    // ---- loading ------------------------------------------------------------------------------

    // The icon data starts at `streamOffset` of `inStream` and is `streamLength` bytes long
    // (0: up to the array's end; cut to what the array holds). Wished sizes below 1 mean 32.
    // Without `cHost` only the directory is read. True when the directory is valid, even when
    // the chosen entry then yields no picture (cHost without a handle); for a PNG entry the PNG
    // reader's answer. False leaves `cHost` untouched. The input is never written. No entry is
    // larger than 256 pixels a side (a PNG entry whose header claims more is left out of the
    // choice), far within gdi::kMaxPicturePixels.
    bool LoadStream(std::span<const std::uint8_t> inStream, std::int32_t desiredWidth,
                    std::int32_t desiredHeight, cImage32* cHost, std::int32_t streamOffset = 0,
                    std::int32_t streamLength = 0, std::int32_t icoBitDepth = 32,
                    std::uintptr_t GlobalToken = 0);

    // The picture of an icon or cursor handle (which stays the caller's). Icons whose colour
    // bitmap has any non-zero alpha take that alpha (straight, as the platform's icons carry
    // it); others take the mask. False for 0, a handle that is not an icon, or a bitmap that
    // cannot be read. Leaves a one-entry directory describing the handle.
    bool ConvertstdPicTo32bpp(gdi::HICON Handle, cImage32& cHost);

  private:
    bool ReadDirectory();
    bool ValidatePNGEntry(std::size_t i);
    std::int32_t SelectBestEntry(std::int32_t W, std::int32_t H, std::int32_t D) const;
    void DecodeBitmapEntry(std::int32_t best, cImage32& cHost);
    // `mask`: rows of the 1-bit AND mask, bottom row first, each ScanlineWidth(1, width)
    // bytes; rows it lacks count as opaque.
    void ApplyIconMasks(std::int32_t i, cImage32& cHost, std::span<const std::uint8_t> mask);

    std::int64_t GetXorSize(std::size_t i) const;
    std::int64_t GetMaskSize(std::size_t i) const;
    std::int64_t GetMaskOffset(std::size_t i) const;
    const IconDirEntry* entry(std::int32_t Index) const;

    std::vector<IconDirEntry> entries;
    std::int16_t headerReserved = 0;
    std::int16_t fileType = 0;
    std::int16_t entryCount = 0;
    std::span<const std::uint8_t> iconView;  // the icon data during LoadStream
};

}  // namespace zx::imaging
