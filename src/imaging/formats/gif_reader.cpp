// The GIF reader. LZW decoding is left to the platform's picture loader: the first image is cut
// out of the file into a small GIF of its own and handed over. When the image has a transparent
// index the copy's colour table becomes an index ramp, so the decoded bitmap's pixel values are
// the file's indices, and the true colours are looked up here.
//
// Every position is checked against the data before it is read, in 64-bit arithmetic; a file
// that ends inside a block is refused like any other malformed block.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "imaging/formats/bmp_codec.h"
#include "imaging/formats/gif_codec.h"
#include "imaging/formats/gif_format.h"
#include "imaging/image/alpha_channel.h"
#include "imaging/image/image.h"
#include "imaging/image/pixel_view.h"
#include "imaging/image/scanline.h"
#include "platform/byte_reader.h"
#include "platform/gdi/dc.h"

namespace zx::imaging {
namespace {

static_assert(std::endian::native == std::endian::little, "pixels are composed as they lie");

using gif::kApplicationLabel;
using gif::kColorTableFlag;
using gif::kExtensionIntroducer;
using gif::kGraphicControlLabel;
using gif::kImageSeparator;
using gif::kTrailer;
using gif::kTransparencyFlag;
using platform::ByteReader;
using GifScreenDescriptor = gif::ScreenDescriptor;
using GifImageDescriptor = gif::ImageDescriptor;
using GifGraphicControl = gif::GraphicControl;

constexpr std::int64_t kScreenSize = sizeof(GifScreenDescriptor);
constexpr std::int64_t kDescriptorSize = sizeof(GifImageDescriptor);

// The longest run of pixels one LZW code can stand for: a string of the 4096-entry table.
constexpr std::int64_t kLongestCodeString = 4096;

// The most pixels `codes` LZW codes can stand for. Each new table string is one pixel longer
// than the longest before it at most, so the j-th code after a clear gives at most j pixels,
// and none more than the longest string of the table.
std::int64_t mostPixels(std::int64_t codes) {
    if (codes <= kLongestCodeString) return codes * (codes + 1) / 2;
    return kLongestCodeString * (kLongestCodeString + 1) / 2 +
           (codes - kLongestCodeString) * kLongestCodeString;
}

std::int64_t tableEntries(std::uint8_t packed) {
    return (packed & kColorTableFlag) ? std::int64_t(2) << (packed & 7) : 0;
}

bool hasSignature(std::span<const std::uint8_t> bytes) {
    const auto signature = ByteReader(bytes).take(sizeof(GifScreenDescriptor::signature));
    if (!signature) return false;
    const auto lower = [](std::uint8_t c) {
        return c >= 'A' && c <= 'Z' ? std::uint8_t(c - 'A' + 'a') : c;
    };
    const auto is = [&](const char* name) {
        for (std::size_t i = 0; i < signature->size(); ++i)
            if (lower(signature->data()[i]) != lower(std::uint8_t(name[i]))) return false;
        return true;
    };
    return is(gif::kSignature89a) || is(gif::kSignature87a);
}

// What the walk to the first image found.
struct FirstImage {
    GifScreenDescriptor screen{};
    GifImageDescriptor image{};     // the first image's descriptor
    std::int64_t headerLength = 0;  // H: screen descriptor and global table
    std::int64_t descriptor = 0;    // D
    std::int64_t terminator = 0;    // E: the image data's block terminator
    std::int64_t tablePosition = 0;
    std::int64_t colorCount = 0;  // T
    std::int64_t dataBytes = 0;   // LZW bytes in the sub-blocks, without their length bytes
    std::uint8_t minimumCodeSize = 0;
    bool hasControl = false;
    GifGraphicControl control{};
    int transparentIndex = -1;
};

// Moves `in` past a run of data sub-blocks and their terminator, adding up the bytes they
// carry; false, without moving, when they run past the data.
bool skipSubBlocks(ByteReader& in, std::int64_t* carried = nullptr) {
    ByteReader p = in;
    std::int64_t sum = 0;
    for (;;) {
        const auto size = p.u8();
        if (!size) return false;
        if (*size == 0) break;
        sum += *size;
        if (!p.skip(*size)) return false;
    }
    in = p;
    if (carried) *carried = sum;
    return true;
}

// The walk from the header to the end of the first image's data. False for anything that is
// not a well-formed prefix of a GIF with an image.
bool findFirstImage(std::span<const std::uint8_t> view, FirstImage& found) {
    ByteReader in(view);
    const auto screen = in.read<GifScreenDescriptor>();
    if (!screen) return false;
    found.screen = *screen;
    const std::int64_t globalCount = tableEntries(screen->packed);
    found.headerLength = kScreenSize + 3 * globalCount;
    found.colorCount = globalCount;
    found.tablePosition = kScreenSize;

    if (!in.seek(std::uint64_t(found.headerLength))) return false;
    for (;;) {
        const std::uint64_t blockStart = in.position();
        const auto block = in.u8();
        if (!block) return false;
        if (*block == 0) continue;
        if (*block == kExtensionIntroducer) {
            // The label and the byte after it must be there.
            const auto label = in.u8();
            if (!label || in.remaining() < 1) return false;
            if (*label == kApplicationLabel || *label == kGraphicControlLabel) {
                // Both start with a block of fixed data whose size byte says how long it is.
                const auto size = in.u8();
                const auto data = size ? in.take(*size) : std::nullopt;
                if (!data) return false;
                if (*label == kGraphicControlLabel) {
                    // A later one replaces an earlier one. A block too short to hold the
                    // transparent index names none.
                    std::uint8_t fields[4] = {};
                    std::memcpy(fields, data->data(), std::min<std::size_t>(data->size(), 4));
                    ByteReader f(fields);
                    GifGraphicControl& c = found.control;
                    c = GifGraphicControl{
                        kExtensionIntroducer, kGraphicControlLabel, 4, 0, 0, 0, 0};
                    c.packed = f.u8().value_or(0);
                    c.delay = f.le16().value_or(0);
                    c.transparentIndex = f.u8().value_or(0);
                    if (*size < 4) c.packed &= std::uint8_t(~kTransparencyFlag);
                    found.hasControl = true;
                    found.transparentIndex =
                        (c.packed & kTransparencyFlag) ? int(c.transparentIndex) : -1;
                }
            }
            if (!skipSubBlocks(in)) return false;
        } else if (*block == kImageSeparator) {
            found.descriptor = std::int64_t(blockStart);
            in.seek(blockStart);
            break;
        } else {
            return false;  // the trailer or anything unknown before the first image
        }
    }

    // The descriptor, then at least the minimum code size.
    const auto d = in.read<GifImageDescriptor>();
    if (!d || in.remaining() < 1) return false;
    found.image = *d;
    const std::int64_t localCount = tableEntries(d->packed);
    if (localCount > 0) {
        found.colorCount = localCount;
        found.tablePosition = std::int64_t(in.position());
        if (!in.skip(std::uint64_t(3 * localCount))) return false;
    }
    const auto minimumCodeSize = in.u8();
    if (!minimumCodeSize) return false;
    found.minimumCodeSize = *minimumCodeSize;
    if (!skipSubBlocks(in, &found.dataBytes)) return false;
    found.terminator = std::int64_t(in.position()) - 1;
    return found.terminator - found.descriptor >= 3 && found.colorCount > 0;
}

// The highest palette index the decoded rows use; `bitCount` is 1, 4 or 8.
int highestIndex(const gdi::BITMAP& bm, std::int64_t width, std::int64_t height, int bitCount) {
    const auto* bits = static_cast<const std::uint8_t*>(bm.bmBits);
    const std::int64_t rowBytes = (width * bitCount + 7) / 8;
    const int unusedBits = int(rowBytes * 8 - width * bitCount);
    const unsigned mask = (1u << bitCount) - 1;
    unsigned highest = 0;
    for (std::int64_t r = 0; r < height; ++r) {
        const std::uint8_t* row = bits + r * bm.bmWidthBytes;
        for (std::int64_t i = 0; i < rowBytes; ++i) {
            unsigned byte = row[i];
            // The padding bits of the last byte are no pixels.
            if (i == rowBytes - 1) byte &= 0xFFu << unusedBits;
            for (int shift = 8 - bitCount; shift >= 0; shift -= bitCount)
                highest = std::max(highest, (byte >> shift) & mask);
        }
    }
    return int(highest);
}

}  // namespace

bool cGifCodec::LoadStream(std::span<const std::uint8_t> inStream, cImage32& cHost,
                           std::int64_t streamOffset, std::int64_t streamLength) {
    const std::int64_t size = std::int64_t(inStream.size());
    if (streamOffset < 0 || streamLength < 0 || streamOffset > size) return false;
    if (streamLength == 0) streamLength = size - streamOffset;
    if (streamLength > size - streamOffset) return false;
    InputView = inStream.subspan(std::size_t(streamOffset), std::size_t(streamLength));
    bool result = false;
    try {
        result = ExtractFirstFrame(cHost);
    } catch (...) {
        // Only after the signature was accepted can anything throw (running out of memory):
        // the bytes were a GIF that could not be read.
        cHost.DestroyDIB();
        result = true;
    }
    InputView = {};
    GifBuffer = {};
    return result;
}

bool cGifCodec::ExtractFirstFrame(cImage32& cHost) {
    if (!hasSignature(InputView)) return false;

    FirstImage found;
    if (!findFirstImage(InputView, found)) return false;

    const std::int64_t width = found.image.width;
    const std::int64_t height = found.image.height;
    if (!gdi::PictureSizeAllowed(width, height)) return false;
    // Data that cannot fill the picture is refused here, before the loader sets aside memory
    // for the whole picture only to find the data ends early: every code takes at least
    // (minimum code size + 1) bits.
    const std::int64_t codeBits = std::clamp<std::int64_t>(found.minimumCodeSize + 1, 1, 12);
    if (width * height > mostPixels(found.dataBytes * 8 / codeBits)) return false;
    colorCount_ = int(found.colorCount);

    // The copy: header and global table with the screen cut to the image, the graphic control
    // extension, the image at (0, 0) with its data, the trailer.
    const std::int64_t imageBytes = found.terminator - found.descriptor + 1;
    const auto header = ByteReader(InputView).take(std::uint64_t(found.headerLength));
    const auto image =
        ByteReader(InputView, std::uint64_t(found.descriptor)).take(std::uint64_t(imageBytes));
    if (!header || !image) return false;  // the walk found both inside the data
    GifScreenDescriptor screen = found.screen;
    screen.width = found.image.width;
    screen.height = found.image.height;
    GifImageDescriptor descriptor = found.image;
    descriptor.left = 0;
    descriptor.top = 0;

    const std::int64_t controlBytes =
        found.hasControl ? std::int64_t(sizeof(GifGraphicControl)) : 0;
    GifBuffer.assign(std::size_t(found.headerLength + controlBytes + imageBytes + 1), 0);
    std::uint8_t* out = GifBuffer.data();
    std::memcpy(out, header->data(), header->size());
    std::memcpy(out, &screen, sizeof screen);
    std::int64_t at = found.headerLength;
    if (found.hasControl) {
        std::memcpy(out + at, &found.control, sizeof found.control);
        at += controlBytes;
    }
    const std::int64_t descriptorInCopy = at;
    std::memcpy(out + at, image->data(), image->size());
    std::memcpy(out + at, &descriptor, sizeof descriptor);
    at += imageBytes;
    out[at] = kTrailer;

    if (found.transparentIndex >= 0) {
        const std::int64_t ramp =
            found.tablePosition == kScreenSize ? kScreenSize : descriptorInCopy + kDescriptorSize;
        for (std::int64_t e = 0; e < found.colorCount; ++e)
            std::memset(out + ramp + 3 * e, int(e), 3);
    }
    return ConvertGIFPicture(found.transparentIndex, found.tablePosition, cHost);
}

std::array<std::uint32_t, 256> cGifCodec::IndexedPixelLookup(std::span<const std::uint8_t> table,
                                                             int transparentIndex) {
    std::array<std::uint32_t, 256> lookup;
    lookup.fill(0xFF000000u);
    const std::size_t entries = std::min<std::size_t>(table.size() / 3, 256);
    for (std::size_t e = 0; e < entries; ++e) {
        const std::uint8_t* rgb = table.data() + 3 * e;
        lookup[e] = 0xFF000000u | std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
    }
    if (transparentIndex >= 0 && transparentIndex < 256) lookup[std::size_t(transparentIndex)] = 0;
    return lookup;
}

void cGifCodec::IndexedRowToPixels(const std::uint8_t* indices, int bitsPerPixel, int width,
                                   const std::array<std::uint32_t, 256>& lookup,
                                   std::uint32_t* pixels) {
    if (bitsPerPixel == 8) {
        for (int x = 0; x < width; ++x)
            pixels[x] = lookup[indices[x]];
        return;
    }
    const int perByte = 8 / bitsPerPixel;
    const unsigned mask = (1u << bitsPerPixel) - 1;
    for (int x = 0; x < width; ++x) {
        const int shift = 8 - bitsPerPixel * (x % perByte + 1);
        pixels[x] = lookup[(indices[x / perByte] >> shift) & mask];
    }
}

bool cGifCodec::ConvertGIFPicture(int transparentIndex, std::int64_t tablePosition,
                                  cImage32& cHost) {
    const std::unique_ptr<picture::Picture> picture =
        PictureFromBytes(GifBuffer, 0, std::int64_t(GifBuffer.size()));
    GifBuffer = {};
    if (!picture || picture->Type() != picture::PICTYPE_BITMAP) return false;

    gdi::BITMAP bm;
    if (gdi::GetObject(picture->Handle(), sizeof bm, &bm) != int(sizeof bm)) return false;
    if (!bm.bmBits) return false;
    const std::int64_t width = bm.bmWidth;
    const std::int64_t height = std::abs(std::int64_t(bm.bmHeight));
    if (!gdi::PictureSizeAllowed(width, height)) return false;
    const int bitCount = bm.bmBitsPixel;
    const std::int64_t stride = ScanlineWidth(std::uint8_t(bitCount), width);
    const bool indexed = bitCount == 1 || bitCount == 4 || bitCount == 8;
    if (indexed && bm.bmWidthBytes < stride) return false;
    if (transparentIndex >= 0 && !indexed) return false;
    // A pixel whose index lies beyond the file's colour table has no colour: the file is
    // damaged, and it is refused rather than shown with made-up colours.
    if (indexed && colorCount_ < (1 << bitCount) &&
        highestIndex(bm, width, height, bitCount) >= colorCount_) {
        return false;
    }

    if (!cHost.InitializeDIB(int(width), int(height))) {
        cHost.DestroyDIB();
        return true;
    }
    if (transparentIndex < 0) {
        const gdi::HDC dc = cHost.LoadDIBinDC(true);
        const bool drawn =
            dc && picture->Render(dc, 0, 0, int(width), int(height), 0, picture->Height(),
                                  picture->Width(), -picture->Height()) == picture::S_OK;
        cHost.LoadDIBinDC(false);
        if (!drawn) {
            cHost.DestroyDIB();
            return true;
        }
        std::int32_t kind = AlphaNone;
        std::int32_t type = -1;  // known to carry no alpha: made opaque without a scan
        ValidateAlphaChannel(OverlayDIBBits(cHost), true, kind, type);
        cHost.Alpha(AlphaNone);
    } else {
        const auto table = ByteReader(InputView, std::uint64_t(tablePosition))
                               .take(std::uint64_t(colorCount_) * 3);
        if (!table) return false;  // the walk found the table inside the data
        const std::array<std::uint32_t, 256> lookup =
            IndexedPixelLookup(table->bytes(), transparentIndex);
        const auto* bits = static_cast<const std::uint8_t*>(bm.bmBits);
        const bool topDown = bm.bmHeight < 0;
        auto* pixels = reinterpret_cast<std::uint32_t*>(cHost.BitsPointer());
        for (std::int64_t r = 0; r < height; ++r) {
            // Both are counted from the bottom row.
            const std::int64_t sourceRow = topDown ? height - 1 - r : r;
            IndexedRowToPixels(bits + sourceRow * bm.bmWidthBytes, bitCount, int(width), lookup,
                               pixels + r * width);
        }
        cHost.Alpha(AlphaSimple);
    }
    cHost.SetImageType(itGIF);
    return true;
}

}  // namespace zx::imaging
