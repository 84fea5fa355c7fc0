// Icons and cursors from the bytes of .ico and .cur files: which entry a wished size gets, and
// that entry made into an icon handle.
//
// A file is a 6-byte directory header (reserved 0, type 1 for icons or 2 for cursors, a count
// of at least 1) and one 16-byte entry per picture: width and height (0 meaning 256), colour
// count, reserved byte, planes and bit count (for cursors: the hot spot's x and y), the size
// and file offset of the picture's data. That data is a PNG file or a DIB: an info header of
// 40, 52, 56, 108 or 124 bytes whose height counts both halves, the colour table (biClrUsed
// entries, or else 2^bits for 8 bits or fewer; three masks follow a 40-byte header with bit
// fields), the XOR pixels bottom-up and then the 1-bit AND mask.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gdi/types.h"

namespace zx::picture {

// Which entry a wished size gets, as the index of its directory entry; -1 when the bytes are
// not an icon or cursor directory or a wish is negative. A wish of 0 means
// gdi::SYSTEM_ICON_SIZE.
// Entries are ranked by the size their directory entry gives:
//   1. entries at least as wide and as high as wished come before all others;
//   2. then the nearest, by |width - cx| + |height - cy| (so an exact size always wins);
//   3. then the deepest: a DIB entry's depth is its header's bit count, a PNG entry counts as
//      32 bits, an entry whose data lies outside the file or is too short to say counts as 0
//      (the directory's own bit count is not used: in cursor files it is the hot spot);
//   4. then the first in the directory.
// So the smallest picture that need not be enlarged wins, and only when every picture is
// smaller than wished the nearest one does.
int LookupIconEntryFromFileBytes(std::span<const std::uint8_t> bytes, int cxDesired, int cyDesired);

// An icon or cursor (fIcon from the directory's type) from the entry that
// LookupIconEntryFromFileBytes picks, at that picture's own size: the picture is not scaled to
// the wish. Its bitmaps, as GetIconInfo hands them out:
// - DIB entries: the colour bitmap is what the picture loader makes of the same pixels in a
//   BMP file (32 bits with the alpha byte as stored for 32-bit entries, 24 bits for 1 to 24
//   bits, palette indices beyond the table black); the AND mask a 1-bit bitmap (0 black,
//   1 white). A 32-bit entry whose alpha bytes are all 0 draws by its mask, as DrawIcon says.
// - PNG entries: a 32-bit colour bitmap of straight alpha; the mask is 1 where alpha is 0, and
//   there the colour is made black, so that drawing by the mask leaves the screen as it was.
// The hot spot of a cursor is the entry's planes (x) and bit count (y) fields; an icon's is
// its centre (width / 2, height / 2), as the platform reports for icons.
// 0 for bytes that are not an icon or cursor file, for a chosen entry that is broken (data
// outside the file, a DIB whose data cannot hold its pixels and whole mask, compression other
// than none or bit fields, a top-down DIB, a damaged PNG or one whose data cannot hold its
// pixels) or larger than gdi::kMaxPicturePixels (2^26 pixels) or gdi::kMaxPictureSide (2^24)
// on a side.
gdi::HICON CreateIconFromFileBytes(std::span<const std::uint8_t> bytes, int cxDesired,
                                   int cyDesired);

}  // namespace zx::picture
