#include "imaging/formats/gif_codec.h"

#include "imaging/formats/gif_format.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>

#include "imaging/formats/color_search.h"
#include "imaging/image/alpha_channel.h"
#include "imaging/image/image.h"
#include "imaging/image/pixel_view.h"
#include "platform/gdi/bitmap.h"
#include "platform/kernel/files.h"

namespace zx::imaging {
namespace {

// What the exact palette's run check starts from: no cell ever holds it.
constexpr std::int32_t kNoColor = -2;

// ---- file layout ---------------------------------------------------------------------------

using gif::kColorTableFlag;
using gif::kExtensionIntroducer;
using gif::kGraphicControlLabel;
using gif::kImageSeparator;
using gif::kSignature89a;
using gif::kTrailer;
using gif::kTransparencyFlag;
using GifScreenHeader = gif::ScreenDescriptor;
using GifGraphicControl = gif::GraphicControl;
using GifImageDescriptor = gif::ImageDescriptor;

template <class T>
void append(std::vector<std::uint8_t>& out, const T& record) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// The table size exponent for `count` entries; GIF's smallest code size is 2.
int bitsFor(int count) {
    int bits = 2;
    while (bits < 8 && count > (1 << bits))
        ++bits;
    return bits;
}

// ---- LZW -------------------------------------------------------------------------------------

constexpr int kMaxCode = 4096;    // 12-bit codes; reaching this restarts the dictionary
constexpr int kHashSlots = 5003;  // prime, so the secondary probe visits every slot
constexpr int kBlockBytes = 254;  // data bytes of every sub-block but the last

// Packs codes lowest bit first into sub-blocks written straight into a buffer sized up front
// for the worst case, so the hot loop never checks for room.
class CodeWriter {
  public:
    CodeWriter(std::uint8_t* out, int codeSize) : CodeSize(codeSize), out_(out) {}

    void WriteCode(int code) {
        BitBuffer |= std::uint64_t(code) << BitCount;
        BitCount += CodeSize;
        while (BitCount >= 8) {
            putByte(std::uint8_t(BitBuffer));
            BitBuffer >>= 8;
            BitCount -= 8;
        }
    }
    // Writes the pending bits and closes the last block; answers the bytes written.
    std::size_t Flush() {
        if (BitCount > 0) putByte(std::uint8_t(BitBuffer));
        BitBuffer = 0;
        BitCount = 0;
        if (SubBlockPos > 0) *blockStart_ = std::uint8_t(SubBlockPos);
        SubBlockPos = 0;
        return std::size_t(pos_ - out_);
    }

    int CodeSize;

  private:
    void putByte(std::uint8_t b) {
        if (SubBlockPos == 0) blockStart_ = pos_++;
        *pos_++ = b;
        if (++SubBlockPos == kBlockBytes) {
            *blockStart_ = kBlockBytes;
            SubBlockPos = 0;
        }
    }

    std::uint8_t* out_;
    std::uint8_t* pos_ = out_;
    std::uint8_t* blockStart_ = nullptr;
    int SubBlockPos = 0;  // data bytes in the open block
    std::uint64_t BitBuffer = 0;
    int BitCount = 0;
};

// An upper bound of the data sub-blocks' bytes for `pixels` indices: one code of at most 12
// bits per pixel, a clear code per dictionary fill (every fill takes over 3000 codes), the
// clear, last and end codes, and a length byte per block.
std::size_t lzwBound(std::size_t pixels) {
    const std::size_t codes = pixels + pixels / 1024 + 8;
    const std::size_t data = codes * 12 / 8 + 2;
    return data + data / kBlockBytes + 2;
}

}  // namespace

void CompressLZW(std::span<const std::uint8_t> indices, int bits, std::vector<std::uint8_t>& out) {
    bits = std::clamp(bits, 2, 8);
    const std::size_t start = out.size();
    out.resize(start + lzwBound(indices.size()));
    CodeWriter writer(out.data() + start, bits + 1);

    const int clearCode = 1 << bits;
    const int endCode = clearCode + 1;
    int nextCode = clearCode + 2;
    int largestCode = (1 << writer.CodeSize) - 1;
    // The pixel's bits go to the top of the 12-bit slot number so that small palettes spread
    // over the whole table too; with 256 colours the shift is the classic 4.
    const int hashShift = 12 - bits;

    // Key and code side by side: a lookup touches one cache line.
    struct Slot {
        std::int32_t key;
        std::int32_t code;
    };
    std::array<Slot, kHashSlots> table;
    const auto emptyTable = [&table] { std::memset(table.data(), 0xFF, sizeof table); };
    emptyTable();

    writer.WriteCode(clearCode);
    if (!indices.empty()) {
        int prefix = indices[0];
        const std::size_t n = indices.size();
        for (std::size_t p = 1; p < n; ++p) {
            const int c = indices[p];
            const std::int32_t key = (c << 12) + prefix;
            int slot = (c << hashShift) ^ prefix;
            if (table[slot].key == key) {
                prefix = table[slot].code;
                continue;
            }
            if (table[slot].key != -1) {
                const int step = slot == 0 ? 1 : kHashSlots - slot;
                bool found = false;
                for (;;) {
                    slot -= step;
                    if (slot < 0) slot += kHashSlots;
                    if (table[slot].key == key) {
                        found = true;
                        break;
                    }
                    // Key 0 (index 0 after code 0) ends a probe like an empty slot and may be
                    // overwritten: the encoder only forgets a string, which the decoder never
                    // notices.
                    if (table[slot].key <= 0) break;
                }
                if (found) {
                    prefix = table[slot].code;
                    continue;
                }
            }
            writer.WriteCode(prefix);
            prefix = c;
            table[slot] = {key, nextCode};
            if (nextCode > largestCode) {
                if (nextCode == kMaxCode) {
                    // The dictionary is full: start afresh rather than stop learning.
                    writer.WriteCode(clearCode);
                    emptyTable();
                    nextCode = clearCode + 1;
                    writer.CodeSize = bits + 1;
                } else {
                    ++writer.CodeSize;
                }
                largestCode = (1 << writer.CodeSize) - 1;
            }
            ++nextCode;
        }
        writer.WriteCode(prefix);
    }
    writer.WriteCode(endCode);
    out.resize(start + writer.Flush());
}

// ---- the codec -------------------------------------------------------------------------------

void cGifCodec::BuildColorGrid(cImage32& cHost, std::int32_t& k, std::uint8_t OpaquenessTolerance) {
    const PixelByteGrid view = OverlayDIBBits(cHost);
    std::int32_t imageType = itBlank;  // anything but itNone makes it scan
    ValidateAlphaChannel(view, false, k, imageType);

    gridWidth_ = cHost.Width();
    gridHeight_ = cHost.Height();
    ColorGrid.resize(std::size_t(gridWidth_) * std::size_t(gridHeight_));
    std::int32_t* cell = ColorGrid.data();
    for (int y = 0; y < gridHeight_; ++y) {
        const std::uint8_t* p = view.row(y);
        for (int x = 0; x < gridWidth_; ++x, p += 4) {
            const std::uint8_t a = p[3];
            // Alpha bytes that carry nothing leave the colour bytes as they are: opaque.
            if (k == AlphaNone || a == 255) {
                *cell++ = p[2] | p[1] << 8 | p[0] << 16;
            } else if (a == 0 || a < OpaquenessTolerance) {
                *cell++ = -1;
            } else {
                const auto straight = [a](unsigned c) { return std::min(255u, c * 255u / a); };
                *cell++ = std::int32_t(straight(p[2]) | straight(p[1]) << 8 | straight(p[0]) << 16);
            }
        }
    }
}

bool cGifCodec::BuildExactPalette(std::int32_t k, int& count) {
    const int limit = k != AlphaNone ? 255 : 256;
    count = 0;
    std::int32_t previous = kNoColor;
    for (const std::int32_t cell : ColorGrid) {
        if (cell == -1 || cell == previous) continue;
        previous = cell;
        if (!InsertDistinctColor(std::span(PaletteColors).first(std::size_t(limit)), cell, count))
            return false;
    }
    if (k != AlphaNone) PaletteColors[count++] = kTransparentSlot;
    return true;
}

void cGifCodec::BuildFixedPalette(int& count, std::int32_t k) {
    constexpr int kCubeLevels[6] = {0, 51, 102, 153, 204, 255};
    count = 0;
    for (const int red : kCubeLevels)
        for (const int green : kCubeLevels)
            for (const int blue : kCubeLevels)
                PaletteColors[count++] = red | green << 8 | blue << 16;
    for (int v = 8; v <= 248; v += 8)
        PaletteColors[count++] = v | v << 8 | v << 16;
    if (k != AlphaNone) PaletteColors[count++] = kTransparentSlot;
}

bool cGifCodec::MakePaletteHandle(int count, std::int32_t k) {
    // The transparent slot is left out so that no opaque pixel is mapped to it.
    const int n = k != AlphaNone ? count - 1 : count;
    if (n < 1) return false;
    std::vector<std::uint8_t> block(sizeof(gdi::LOGPALETTE) +
                                    sizeof(gdi::PALETTEENTRY) * std::size_t(n));
    auto* record = new (block.data()) gdi::LOGPALETTE;
    record->palVersion = 0x300;
    record->palNumEntries = gdi::WORD(n);
    for (int i = 0; i < n; ++i) {
        const std::int32_t c = PaletteColors[i];
        record->palPalEntry[i] = gdi::PALETTEENTRY{
            std::uint8_t(c & 255), std::uint8_t((c >> 8) & 255), std::uint8_t((c >> 16) & 255), 0};
    }
    PaletteHandle.reset(gdi::CreatePalette(record));
    return bool(PaletteHandle);
}

bool cGifCodec::MapPixels(int count, std::vector<std::uint8_t>& indices) {
    indices.resize(ColorGrid.size());
    const auto transparentIndex = std::uint8_t(count - 1);

    // Nearest-colour lookups are costly and pictures repeat their colours, so answers are kept
    // in a small direct-mapped cache keyed by colour.
    struct CacheEntry {
        std::int32_t color = -1;
        std::uint8_t index = 0;
    };
    std::vector<CacheEntry> cache(PaletteHandle ? 4096 : 0);

    std::int32_t previous = kNoColor;
    std::uint8_t previousIndex = 0;
    std::uint8_t* out = indices.data();
    for (int y = gridHeight_ - 1; y >= 0; --y) {  // GIF rows run top to bottom
        const std::int32_t* row = ColorGrid.data() + std::size_t(y) * std::size_t(gridWidth_);
        for (int x = 0; x < gridWidth_; ++x) {
            const std::int32_t cell = row[x];
            if (cell == -1) {
                *out++ = transparentIndex;
                continue;
            }
            if (cell != previous) {
                previous = cell;
                if (PaletteHandle) {
                    CacheEntry& entry = cache[(std::uint32_t(cell) * 2654435761u) >> 20];
                    if (entry.color != cell) {
                        const gdi::UINT nearest = gdi::GetNearestPaletteIndex(
                            gdi::HPALETTE(PaletteHandle.get()), gdi::COLORREF(cell));
                        if (nearest == gdi::CLR_INVALID) return false;
                        entry = {cell, std::uint8_t(nearest)};
                    }
                    previousIndex = entry.index;
                } else {
                    bool notFound = false;
                    previousIndex =
                        std::uint8_t(FindColorIndex(PaletteColors, cell, count, notFound) - 1);
                }
            }
            *out++ = previousIndex;
        }
    }
    return true;
}

bool cGifCodec::EncodeGif(int count, std::int32_t k, std::uint16_t width, std::uint16_t height,
                          std::vector<std::uint8_t>& gif) {
    const int bits = bitsFor(count);
    gif.clear();
    gif.reserve(std::size_t(width) * height + 801);

    GifScreenHeader screen{};
    static_assert(sizeof screen.signature == sizeof kSignature89a - 1);
    std::memcpy(screen.signature, kSignature89a, sizeof screen.signature);
    screen.width = width;
    screen.height = height;
    screen.packed = std::uint8_t(kColorTableFlag | (bits - 1));
    append(gif, screen);

    for (int i = 0; i < (1 << bits); ++i) {
        const std::int32_t c = i < count ? PaletteColors[i] : 0;
        gif.push_back(std::uint8_t(c & 255));
        gif.push_back(std::uint8_t((c >> 8) & 255));
        gif.push_back(std::uint8_t((c >> 16) & 255));
    }

    if (k != AlphaNone) {
        const GifGraphicControl control{kExtensionIntroducer,
                                        kGraphicControlLabel,
                                        4,
                                        kTransparencyFlag,
                                        0,
                                        std::uint8_t(count - 1),
                                        0};
        append(gif, control);
    }

    GifImageDescriptor descriptor{};
    descriptor.separator = kImageSeparator;
    descriptor.width = width;
    descriptor.height = height;
    append(gif, descriptor);
    gif.push_back(std::uint8_t(bits));

    std::vector<std::uint8_t> indices;
    if (!MapPixels(count, indices)) return false;
    ColorGrid = {};
    CompressLZW(indices, bits, gif);
    gif.push_back(0);  // block terminator
    gif.push_back(kTrailer);
    return true;
}

bool cGifCodec::SaveAsGIF(cImage32& cHost, std::string_view FileName, ByteArray* outStream,
                          bool& AdaptivePalette, std::uint8_t& OpaquenessTolerance) {
    struct Release {
        cGifCodec& codec;
        ~Release() {
            codec.ColorGrid = {};
            codec.PaletteColors = {};
            codec.PaletteHandle.reset();
        }
    } release{*this};

    if (!cHost.BitsPointer() || cHost.Width() < 1 || cHost.Height() < 1) return false;
    if (cHost.Width() > kMaxGifSide || cHost.Height() > kMaxGifSide) return false;
    if (FileName.empty() && !outStream) return false;

    try {
        std::int32_t k = AlphaNone;
        BuildColorGrid(cHost, k, OpaquenessTolerance);
        PaletteColors.assign(256, 0);

        int count = 0;
        bool nearest = false;
        if (!BuildExactPalette(k, count)) {
            nearest = true;
            if (!AdaptivePalette || !BuildOctreePalette(k, count, 6)) BuildFixedPalette(count, k);
        }
        AdaptivePalette = nearest;
        if (nearest && !MakePaletteHandle(count, k)) return false;

        std::vector<std::uint8_t> gif;
        if (!EncodeGif(count, k, std::uint16_t(cHost.Width()), std::uint16_t(cHost.Height()), gif))
            return false;

        if (!FileName.empty()) return kernel::ReplaceFileContents(FileName, gif) != 0;
        outStream->Redim(gif.size(), 1, false);
        std::copy(gif.begin(), gif.end(), outStream->bytes.begin());
        return true;
    } catch (...) {  // an allocation failure: nothing was written
        return false;
    }
}

}  // namespace zx::imaging
