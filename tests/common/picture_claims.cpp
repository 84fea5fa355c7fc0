#include "common/picture_claims.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>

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

// Bytes of a row of 1-bit pixels in a bitmap, padded to four.
std::size_t monochromeRowBytes(std::int64_t width) {
    return std::size_t((width + 31) / 32 * 4);
}

// Codes of varying width, packed from the lowest bit of each byte up, as GIF's LZW data is.
class LzwBits {
  public:
    void put(unsigned code, int width) {
        pending_ |= std::uint64_t(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.push_back(std::uint8_t(pending_));
            pending_ >>= 8;
            count_ -= 8;
        }
    }
    ClaimBytes finish() {
        if (count_ > 0) bytes_.push_back(std::uint8_t(pending_));
        count_ = 0;
        return std::move(bytes_);
    }

  private:
    ClaimBytes bytes_;
    std::uint64_t pending_ = 0;
    int count_ = 0;
};

// LZW data, minimum code size 2, for `pixels` pixels of colour 1. After a clear the n-th code
// stands for a run of n pixels (colour 1 itself, then the table entry the decoder makes from
// the run before and one pixel more), so a table of 4000 runs gives eight million pixels. The
// code width follows the decoder's count of codes read.
ClaimBytes constantLzw(std::int64_t pixels) {
    constexpr unsigned kClear = 4, kEnd = 5, kFirstEntry = 6;
    constexpr std::int64_t kRunsPerTable = 4000;  // well inside the 4096 entries
    LzwBits bits;
    unsigned read = kFirstEntry;  // the decoder's count, which sets the width
    int width = 3;
    const auto emit = [&](unsigned code) {
        bits.put(code, width);
        if (++read > (1u << width) && width < 12) ++width;
    };
    const auto clear = [&] {
        emit(kClear);
        read = kFirstEntry;
        width = 3;
    };
    clear();
    std::int64_t run = 0;
    for (std::int64_t left = pixels; left > 0;) {
        if (run == kRunsPerTable) {
            clear();
            run = 0;
        }
        const std::int64_t length = std::min(run + 1, left);
        // Runs of two pixels and more are the entries from kFirstEntry on.
        emit(length == 1 ? 1u : unsigned(kFirstEntry + length - 2));
        left -= length;
        run = length;
    }
    emit(kEnd);
    return bits.finish();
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

ClaimBytes MonochromeRows(std::int32_t width, std::int32_t height) {
    return ClaimBytes(monochromeRowBytes(width) * std::size_t(std::abs(std::int64_t(height))), 0);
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
    out.push_back(2);  // the minimum code size
    const ClaimBytes data = constantLzw(std::int64_t(width) * height);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t size = std::min<std::size_t>(255, data.size() - at);
        out.push_back(std::uint8_t(size));
        out.insert(out.end(), data.begin() + std::ptrdiff_t(at),
                   data.begin() + std::ptrdiff_t(at + size));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

ClaimBytes PngClaiming(std::uint32_t width, std::uint32_t height, int bitDepth) {
    // Each row: filter type 0, then the pixels.
    const std::vector<std::uint8_t> row(1 + (std::size_t(width) * std::size_t(bitDepth) + 7) / 8,
                                        0);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    ClaimBytes idat;
    std::uint8_t buffer[16384];
    for (std::uint32_t r = 0; r <= height; ++r) {
        const bool last = r == height;
        z.next_in = const_cast<Bytef*>(row.data());
        z.avail_in = last ? 0 : uInt(row.size());
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            idat.insert(idat.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);

    ClaimBytes out(kPngSignature.begin(), kPngSignature.end());
    appendPngChunk(out, "IHDR", pngHeaderData(width, height, bitDepth, 0));
    appendPngChunk(out, "IDAT", idat);
    appendPngChunk(out, "IEND", {});
    return out;
}

ClaimBytes JpegClaiming(std::uint16_t width, std::uint16_t height) {
    const auto appendBe16 = [](ClaimBytes& out, unsigned v) {
        out.push_back(std::uint8_t(v >> 8));
        out.push_back(std::uint8_t(v));
    };
    ClaimBytes out = {0xFF, 0xD8};
    // Quantisation table 0, 8-bit, every step 1.
    out.insert(out.end(), {0xFF, 0xDB, 0, 67, 0});
    out.insert(out.end(), 64, 1);
    // A baseline frame of 8-bit samples: one component, no subsampling, table 0.
    out.insert(out.end(), {0xFF, 0xC0, 0, 11, 8});
    appendBe16(out, height);
    appendBe16(out, width);
    out.insert(out.end(), {1, 1, 0x11, 0});
    // DC table 0 and AC table 0, each one code of one bit for symbol 0: a difference of 0, and
    // the end of the block.
    for (const std::uint8_t tableClass : {0x00, 0x10}) {
        out.insert(out.end(), {0xFF, 0xC4, 0, 20, tableClass, 1});
        out.insert(out.end(), 15, 0);
        out.push_back(0);
    }
    // The scan of the one component, then two zero bits a block; the last byte is padded with
    // ones. No byte is 0xFF, so none needs stuffing.
    out.insert(out.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0});
    const std::int64_t blocks = (std::int64_t(width) + 7) / 8 * ((std::int64_t(height) + 7) / 8);
    const std::int64_t bits = 2 * blocks;
    out.insert(out.end(), std::size_t(bits / 8), 0);
    if (bits % 8) out.push_back(std::uint8_t(0xFF >> (bits % 8)));
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

ClaimBytes TargaClaiming(std::uint16_t width, std::uint16_t height) {
    ClaimBytes out = {0, 0, 3 | 8, 0, 0, 0, 0, 0};  // no ID or map; run-length grey
    appendLe16(out, 0);
    appendLe16(out, 0);
    appendLe16(out, width);
    appendLe16(out, height);
    out.insert(out.end(), {8, 0});
    // Packets never cross rows: each row is full packets of 128 and one for what is left.
    const auto appendRun = [&](int pixels) {
        out.insert(out.end(), {std::uint8_t(0x80 | (pixels - 1)), 0});
    };
    for (int r = 0; r < height; ++r) {
        for (int left = width; left > 0; left -= 128)
            appendRun(std::min(left, 128));
    }
    return out;
}

ClaimBytes IconDibClaiming(std::int32_t width, std::int32_t height) {
    ClaimBytes out;
    appendInfoHeader(out, width, 2 * height, 1, 0);
    appendColourTable(out, 1);
    // The picture's rows, then the mask's, both 1 bit a pixel.
    out.resize(out.size() + 2 * monochromeRowBytes(width) * std::size_t(height), 0);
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

}  // namespace zx::test
