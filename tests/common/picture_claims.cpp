#include "common/picture_claims.h"

#include <sys/resource.h>

#include "common/bytes.h"
#include "common/png_chunks.h"

namespace zx::test {

namespace {

void appendInfoHeader(ClaimBytes& out, std::int32_t width, std::int32_t height, int bits,
                      std::uint32_t compression) {
    appendLe32(out, 40);
    appendLe32(out, std::uint32_t(width));
    appendLe32(out, std::uint32_t(height));
    appendLe16(out, 1);  // planes
    appendLe16(out, std::uint16_t(bits));
    appendLe32(out, compression);
    for (int i = 0; i < 5; ++i)  // image size, resolution, colours used and important
        appendLe32(out, 0);
}

void appendColourTable(ClaimBytes& out, int bits) {
    if (bits <= 8) out.resize(out.size() + (std::size_t(4) << bits), 0);
}

}  // namespace

ClaimBytes BmpClaiming(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression,
                       const ClaimBytes& data) {
    ClaimBytes info;
    appendInfoHeader(info, width, height, bits, compression);
    appendColourTable(info, bits);
    ClaimBytes out = {'B', 'M'};
    appendLe32(out, std::uint32_t(14 + info.size() + data.size()));
    appendLe32(out, 0);
    appendLe32(out, std::uint32_t(14 + info.size()));
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

ClaimBytes PackedDibClaiming(std::int32_t width, std::int32_t height, int bits,
                             std::uint32_t compression, const ClaimBytes& data) {
    ClaimBytes out;
    appendInfoHeader(out, width, height, bits, compression);
    appendColourTable(out, bits);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

ClaimBytes GifClaiming(std::uint16_t screenWidth, std::uint16_t screenHeight, std::uint16_t width,
                       std::uint16_t height) {
    ClaimBytes out = {'G', 'I', 'F', '8', '9', 'a'};
    appendLe16(out, screenWidth);
    appendLe16(out, screenHeight);
    out.insert(out.end(), {0x80, 0, 0});                 // a global table of two colours
    out.insert(out.end(), {0, 0, 0, 0xFF, 0xFF, 0xFF});  // black, white
    out.push_back(0x2C);                                 // the image descriptor
    appendLe16(out, 0);
    appendLe16(out, 0);
    appendLe16(out, width);
    appendLe16(out, height);
    out.push_back(0);
    // Minimum code size 2, then clear, 1, end in 3-bit codes.
    out.insert(out.end(), {2, 2, 0x4C, 0x01, 0});
    out.push_back(0x3B);
    return out;
}

ClaimBytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    ClaimBytes out(kPngSignature.begin(), kPngSignature.end());
    appendPngChunk(out, "IHDR", pngHeaderData(width, height, 8, 6));
    appendPngChunk(out, "IDAT", {});
    appendPngChunk(out, "IEND", {});
    return out;
}

ClaimBytes JpegClaiming(std::uint16_t width, std::uint16_t height) {
    ClaimBytes out = {0xFF, 0xD8};
    out.insert(out.end(), {0xFF, 0xC0, 0, 11, 8});  // baseline frame, 8-bit samples
    out.push_back(std::uint8_t(height >> 8));
    out.push_back(std::uint8_t(height));
    out.push_back(std::uint8_t(width >> 8));
    out.push_back(std::uint8_t(width));
    out.insert(out.end(), {1, 1, 0x11, 0});  // one component, no subsampling, table 0
    out.insert(out.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0});
    out.insert(out.end(), {0, 0, 0, 0, 0xFF, 0xD9});
    return out;
}

ClaimBytes IconDibClaiming(std::int32_t width, std::int32_t height) {
    ClaimBytes out;
    appendInfoHeader(out, width, 2 * height, 32, 0);
    out.insert(out.end(), {0, 0, 0, 0});
    return out;
}

ClaimBytes IconFileHolding(const ClaimBytes& entry) {
    ClaimBytes out;
    appendLe16(out, 0);
    appendLe16(out, 1);  // an icon
    appendLe16(out, 1);  // one entry
    out.insert(out.end(), {0, 0, 0, 0});
    appendLe16(out, 1);   // planes
    appendLe16(out, 32);  // bits
    appendLe32(out, std::uint32_t(entry.size()));
    appendLe32(out, 22);
    out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace zx::test
