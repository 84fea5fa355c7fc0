// BMP files in and out of the image object, and the conversion of picture objects and bitmap
// handles into it.
//
// The reader decodes one kind of BMP itself: uncompressed 32-bit data, the only kind that can
// carry alpha. Everything else (1 to 24 bits, RLE, bit fields, OS/2 headers, JPEG, GIF) goes to
// the platform's picture loader and comes back as an opaque picture.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gdi/types.h"
#include "platform/picture/picture.h"

namespace zx::imaging {

class cImage32;

class cBmpCodec {
  public:
    // Reads the slice [streamOffset, streamOffset + streamLength) of `inStream` into `cHost`.
    // A slice that does not lie inside `inStream` is refused. A "BM" header with a width below
    // 1, a height of 0 or more than gdi::kMaxPicturePixels pixels is refused without asking the
    // picture loader. False leaves `cHost` as it was, unless the picture loader accepted the
    // data and the image could not be made.
    bool LoadStream(std::span<const std::uint8_t> inStream, cImage32& cHost,
                    std::int64_t streamOffset = 0, std::int64_t streamLength = 0);

    // Fills `cHost` from a picture object, or, when `stdPic` is null, from the bitmap `Handle`.
    // `bitCount` is informational only. Pictures and bitmaps of fewer than 32 bits become
    // opaque; 32-bit bitmaps keep their alpha (classified and premultiplied where straight);
    // metafiles become transparent where their drawing did not reach.
    bool ConvertstdPicTo32bpp(const picture::Picture* stdPic, gdi::HBITMAP Handle, cImage32& cHost,
                              int bitCount = 0);

    // Writes the image as a BMP: 24-bit when it has no alpha or when Keep32bppFormat is false
    // (transparent parts composited over TransparentFillColor, red in the low byte), else
    // 32-bit with its premultiplied pixels unchanged. With a file name the whole file is
    // encoded first and then replaces the old one in one step, so a failure leaves any old
    // file as it was; with an empty name `outStream` receives the bytes. False without image.
    bool SaveAsBMP(cImage32& cHost, std::string_view FileName, std::vector<std::uint8_t>& outStream,
                   bool Keep32bppFormat, std::int32_t TransparentFillColor);
};

// A HIMETRIC extent in screen pixels, rounded to nearest (halves to even). The screen has 15
// twips per pixel both ways, so isX makes no difference here.
std::int32_t HimetricToPixels(std::int32_t value, bool isX);

// A picture object read by the platform's picture loader from the slice [streamStart,
// streamStart + streamLength) of `inStream`; null when the slice lies outside `inStream` or the
// loader refuses the bytes.
std::unique_ptr<picture::Picture> PictureFromBytes(std::span<const std::uint8_t> inStream,
                                                   std::int64_t streamStart,
                                                   std::int64_t streamLength);

}  // namespace zx::imaging
