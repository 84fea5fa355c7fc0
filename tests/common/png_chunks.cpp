/*
 * Builds PNG files one chunk at a time and takes them apart again, so a test can write files no
 * encoder would make and check what a writer produced. appendPngChunk and readPngChunks share one
 * layout (length, type, data, then a CRC over type and data), so a chunk written by one is read
 * back by the other with crcOk true. pngHeaderData supplies the IHDR data that is passed to
 * appendPngChunk.
 */
#include "common/png_chunks.h"

#include <zlib.h>

#include <algorithm>

#include "common/bytes.h"

namespace zx::test {

void appendPngChunk(std::vector<std::uint8_t>& out, std::string_view type,
                    std::span<const std::uint8_t> data) {
    appendBe32(out, std::uint32_t(data.size()));
    // The offset is kept because the CRC covers the type and data but not the length written just
    // before them.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    appendBe32(out, std::uint32_t(crc32(0, out.data() + typeAt, uInt(out.size() - typeAt))));
}

std::vector<std::uint8_t> pngHeaderData(std::uint32_t width, std::uint32_t height, int depth,
                                        int colourType, int interlace, int compression,
                                        int filter) {
    std::vector<std::uint8_t> data;
    appendBe32(data, width);
    appendBe32(data, height);
    // The file puts the fields in the order depth, colour type, compression, filter, interlace,
    // which is not the parameter order: there interlace comes before compression.
    data.insert(data.end(),
                {std::uint8_t(depth), std::uint8_t(colourType), std::uint8_t(compression),
                 std::uint8_t(filter), std::uint8_t(interlace)});
    return data;
}

PngChunks readPngChunks(std::span<const std::uint8_t> png) {
    PngChunks result;
    result.signatureOk = png.size() >= kPngSignature.size() &&
                         std::equal(kPngSignature.begin(), kPngSignature.end(), png.begin());
    // Scanning starts after the signature even when signatureOk is false.
    std::size_t at = kPngSignature.size();
    // 12 is the fixed cost of a chunk: 4 bytes of length, 4 of type and 4 of CRC.
    while (at + 12 <= png.size()) {
        // The length is widened to 64 bits so that at + 12 + length cannot wrap for a length near
        // 0xFFFFFFFF.
        const std::uint64_t length = be32(&png[at]);
        // A chunk that claims more bytes than remain ends the scan, and it is not added to the
        // list.
        if (at + 12 + length > png.size()) break;
        PngChunk chunk;
        chunk.type.assign(png.begin() + at + 4, png.begin() + at + 8);
        chunk.data.assign(png.begin() + at + 8, png.begin() + at + 8 + length);
        chunk.crcOk =
            be32(&png[at + 8 + length]) == std::uint32_t(crc32(0, &png[at + 4], uInt(length + 4)));
        result.chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    // A file holding only the signature counts as ending at its end. An empty or shorter file does
    // not, since at starts at 8.
    result.endsAtEnd = at == png.size();
    return result;
}

}  // namespace zx::test
