// The icon and cursor reader: directory, entry choice, bitmap and PNG entries, handles.
#include "imaging/formats/icon_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "imaging/formats/png_format.h"
#include "imaging/formats/png_reader.h"
#include "imaging/image/alpha_channel.h"
#include "imaging/image/gdi_raii.h"
#include "imaging/image/image.h"
#include "imaging/image/scanline.h"
#include "platform/byte_reader.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/icon.h"

namespace zx::imaging {

namespace {

using platform::ByteReader;
using platform::ByteView;

constexpr std::uint16_t kBitmapForm = 1;
constexpr std::uint16_t kPngForm = 255;
// Bytes 14 and 15 of an entry, read little-endian: a bitmap header's bit count, or the "DR" of
// the IHDR that follows a PNG's signature and first chunk length.
constexpr std::uint16_t kPngMarker = 'D' | 'R' << 8;

// The bitmap header at the start of an entry's image, when the data holds all 40 bytes of it.
std::optional<gdi::BITMAPINFOHEADER> bitmapHeaderAt(std::span<const std::uint8_t> data,
                                                    std::uint32_t offset) {
    return ByteReader(data, offset).read<gdi::BITMAPINFOHEADER>();
}

// The bytes of an entry's image, when they lie inside the data.
std::optional<ByteView> entryData(std::span<const std::uint8_t> data, const IconDirEntry& e) {
    return ByteReader(data, e.dwImageOffset).take(e.dwBytesInRes);
}

bool isDibDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The image object's pixels as rows of 4-byte pixels, memory row 0 the bottom row.
PixelByteGrid pixelsOf(cImage32& image) {
    return PixelByteGrid(image.BitsPointer(), image.scanWidth(), image.Height(), image.scanWidth());
}

}  // namespace

// ---- directory properties
// ------------------------------------------------------------------------

const IconDirEntry* cIconReader::entry(std::int32_t Index) const {
    if (Index < 1 || Index > IconCount()) return nullptr;
    return &entries[std::size_t(Index - 1)];
}

std::int32_t cIconReader::Height(std::int32_t Index) const {
    const IconDirEntry* e = entry(Index);
    return e ? (e->bHeight ? e->bHeight : 256) : 0;
}

std::int32_t cIconReader::Width(std::int32_t Index) const {
    const IconDirEntry* e = entry(Index);
    return e ? (e->bWidth ? e->bWidth : 256) : 0;
}

bool cIconReader::IsIconPNG(std::int32_t Index) const {
    const IconDirEntry* e = entry(Index);
    return e && e->wPlanes == kPngForm;
}

std::int32_t cIconReader::bitDepth(std::int32_t Index) const {
    const IconDirEntry* e = entry(Index);
    return e ? e->wBitCount : 0;
}

std::int32_t cIconReader::ColorCount(std::int32_t Index) const {
    const IconDirEntry* e = entry(Index);
    if (!e || e->wBitCount > 8 || e->wBitCount == 0) return 0;
    const auto header = bitmapHeaderAt(iconView, e->dwImageOffset);
    if (!header) return 0;
    // A header that names fewer colours than the depth allows is followed by only that many.
    const std::uint32_t full = 1u << e->wBitCount;
    const std::uint32_t used = header->biClrUsed;
    return std::int32_t(used >= 1 && used <= full ? used : full);
}

std::int64_t cIconReader::ColorByteOffset(std::int32_t Index) const {
    const IconDirEntry* e = entry(Index);
    if (!e) return 0;
    const auto header = bitmapHeaderAt(iconView, e->dwImageOffset);
    if (!header) return 0;
    const std::int64_t headerSize = header->biSize;
    std::int64_t offset = std::int64_t(e->dwImageOffset) + headerSize;
    if (e->wBitCount < 16) offset += std::int64_t(ColorCount(Index)) * 4;
    // Bit-field masks follow a 40-byte header; longer headers hold them inside.
    if (header->biCompression == gdi::BI_BITFIELDS && headerSize == 40) offset += 12;
    return offset;
}

std::int64_t cIconReader::GetXorSize(std::size_t i) const {
    const IconDirEntry& e = entries[i];
    return ScanlineWidth(std::uint8_t(std::min<int>(e.wBitCount, 255)), e.bWidth ? e.bWidth : 256) *
           (e.bHeight ? e.bHeight : 256);
}

std::int64_t cIconReader::GetMaskSize(std::size_t i) const {
    const IconDirEntry& e = entries[i];
    return ScanlineWidth(1, e.bWidth ? e.bWidth : 256) * (e.bHeight ? e.bHeight : 256);
}

std::int64_t cIconReader::GetMaskOffset(std::size_t i) const {
    const IconDirEntry& e = entries[i];
    return std::int64_t(e.dwImageOffset) + e.dwBytesInRes - GetMaskSize(i);
}

// ---- loading from bytes
// ---------------------------------------------------------------------------

bool cIconReader::LoadStream(std::span<const std::uint8_t> inStream, std::int32_t desiredWidth,
                             std::int32_t desiredHeight, cImage32* cHost, std::int32_t streamOffset,
                             std::int32_t streamLength, std::int32_t icoBitDepth,
                             std::uintptr_t GlobalToken) {
    entries.clear();
    if (streamOffset < 0 || streamLength < 0 || std::size_t(streamOffset) > inStream.size())
        return false;
    const std::size_t available = inStream.size() - std::size_t(streamOffset);
    const std::size_t length =
        streamLength == 0 ? available : std::min(available, std::size_t(streamLength));
    iconView = inStream.subspan(std::size_t(streamOffset), length);

    const bool valid = ReadDirectory();
    if (!valid || !cHost) {
        iconView = {};
        return valid;
    }

    if (desiredWidth < 1) desiredWidth = 32;
    if (desiredHeight < 1) desiredHeight = 32;
    const std::int32_t best = SelectBestEntry(desiredWidth, desiredHeight, icoBitDepth);
    bool result = true;
    if (best > 0) {
        const IconDirEntry& e = entries[std::size_t(best - 1)];
        if (IsIconPNG(best)) {
            cPngReader png;
            // The entry lies inside the view, which the directory pass made sure of.
            result = e.dwImageOffset <= std::uint32_t(INT32_MAX) &&
                     e.dwBytesInRes <= std::uint32_t(INT32_MAX) &&
                     png.LoadStream(iconView, *cHost, std::int32_t(e.dwImageOffset),
                                    std::int32_t(e.dwBytesInRes), GlobalToken);
            if (cHost->Handle()) cHost->SetImageType(itIconPNG);
        } else {
            DecodeBitmapEntry(best, *cHost);
        }
    }
    iconView = {};
    return result;
}

bool cIconReader::ReadDirectory() {
    ByteReader in(iconView);
    const auto header = in.read<gdi::IconDir>();
    if (!header) return false;
    // Kept as the properties report them: signed, so a count from 32768 on is negative.
    headerReserved = std::int16_t(header->idReserved);
    fileType = std::int16_t(header->idType);
    entryCount = std::int16_t(header->idCount);
    if (entryCount < 1 || headerReserved != 0 ||
        (header->idType != gdi::ICON_FILE_TYPE && header->idType != gdi::CURSOR_FILE_TYPE))
        return false;
    const auto records = in.take(std::uint64_t(entryCount) * sizeof(IconDirEntry));
    if (!records) return false;
    const std::int64_t directoryEnd = std::int64_t(in.position());

    entries.resize(std::size_t(entryCount));
    ByteReader directory(*records);
    for (IconDirEntry& e : entries) {
        const auto record = directory.read<IconDirEntry>();
        if (!record) return false;
        e = *record;
    }
    std::int64_t total = directoryEnd;
    for (const IconDirEntry& e : entries)
        total += e.dwBytesInRes;
    if (total > std::int64_t(iconView.size())) {
        entries.clear();
        return false;
    }

    bool valid = true;
    bool anyUsable = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        IconDirEntry& e = entries[i];
        e.wPlanes = kBitmapForm;
        // Every entry must lie inside the data and be long enough to tell what it holds.
        const auto data = entryData(iconView, e);
        const auto marker =
            data && e.dwBytesInRes >= 16 ? ByteReader(*data, 14).le16() : std::nullopt;
        if (!marker) {
            e.wBitCount = 0;
            valid = false;
            continue;
        }
        const std::uint16_t w = *marker;
        if (w == kPngMarker) {
            // A PNG entry is judged on its own: a bad one is left out of the choice.
            if (!ValidatePNGEntry(i)) e.wBitCount = 0;
        } else if (w == 0) {
            // A bitmap header without a bit count decodes at the directory's bit count.
            if (e.wBitCount == 0) valid = false;
        } else {
            e.wBitCount = w;
        }
        if (e.wBitCount != 0) anyUsable = true;
    }
    return valid && anyUsable;
}

bool cIconReader::ValidatePNGEntry(std::size_t i) {
    IconDirEntry& e = entries[i];
    e.wPlanes = kPngForm;
    // The signature, IHDR's length and type, and its data up to the colour type.
    const auto data = e.dwBytesInRes >= 26 ? entryData(iconView, e) : std::nullopt;
    if (!data) return false;
    const ByteReader png(*data);
    const auto signature = png.at(0).take(png::kSignature.size());
    const auto type = png.at(12).be32();
    const auto width = png.at(16).be32(), height = png.at(20).be32();
    const auto depth = png.at(24).u8(), colourType = png.at(25).u8();
    if (!signature || !type || !width || !height || !depth || !colourType ||
        !std::equal(png::kSignature.begin(), png::kSignature.end(), signature->data()) ||
        *type != png::ChunkType("IHDR"))
        return false;
    const auto sizeByte = [&](std::uint32_t side, std::uint8_t& field) {
        if (side == 256)
            field = 0;
        else if (side >= 1 && side <= 255)
            field = std::uint8_t(side);
        else
            e.wBitCount = 0;  // too large for the directory: its size bytes stay
    };
    sizeByte(*width, e.bWidth);
    sizeByte(*height, e.bHeight);
    if (e.wBitCount == 0) {
        if (*depth == 16 || *colourType == 4 || *colourType == 6)
            e.wBitCount = *depth ? 32 : 0;
        else if (*colourType == 2)
            e.wBitCount = *depth ? 24 : 0;
        else
            e.wBitCount = *depth;
    }
    return e.wBitCount > 0;
}

std::int32_t cIconReader::SelectBestEntry(std::int32_t W, std::int32_t H, std::int32_t D) const {
    const std::int32_t count = IconCount();
    if (count <= 1) return count == 1 && entries[0].wBitCount != 0 ? 1 : 0;

    std::vector<std::int64_t> score(std::size_t(count) + 1, 0);
    std::int64_t bestScore = 10000;
    std::int32_t chosen = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        if (bitDepth(i) == 0) continue;
        std::int64_t dw = std::int64_t(Width(i)) - W;
        if (Width(i) < W) dw *= 2;
        std::int64_t dh = std::int64_t(Height(i)) - H;
        if (Height(i) < H) dh *= 2;
        std::int64_t s = dw + dh + std::llabs(std::int64_t(D) - bitDepth(i));
        if (bitDepth(i) > 32) s = -10000;
        score[std::size_t(i)] = s;
        if (s == 0) return i;
        if (s > 0 && s < bestScore) {
            bestScore = s;
            chosen = i;
        }
    }
    if (chosen) return chosen;
    // Everything was smaller than wished or deeper than 32 bits: the nearest, preferring depth
    // 32 and, among equals, the later entry.
    for (std::int32_t i = count; i >= 1; --i) {
        const std::int64_t s = std::llabs(score[std::size_t(i)]) + std::llabs(32 - bitDepth(i));
        if (s < bestScore) {
            bestScore = s;
            chosen = i;
        }
    }
    return chosen ? chosen : 1;
}

void cIconReader::DecodeBitmapEntry(std::int32_t best, cImage32& cHost) {
    const std::size_t i = std::size_t(best - 1);
    const IconDirEntry& e = entries[i];
    const int width = Width(best), height = Height(best), bits = bitDepth(best);
    if (!cHost.InitializeDIB(width, height)) return;

    // Header, colour table (or bit-field masks) and colour pixels must all lie inside the
    // entry, which lies inside the data (the directory pass made sure). Offsets from here on
    // count from the entry's start.
    const auto data = entryData(iconView, e);
    const ByteReader image(data ? *data : ByteView());
    const std::int64_t start = e.dwImageOffset;
    const auto header = image.at(0).read<gdi::BITMAPINFOHEADER>();
    const std::int64_t headerSize = header ? header->biSize : 0;
    const std::uint32_t compression = headerSize ? header->biCompression : 0;
    const bool fields = compression == gdi::BI_BITFIELDS && (bits == 16 || bits == 32);
    const std::int64_t table = ColorCount(best);
    const std::int64_t pixels = ColorByteOffset(best) - start;
    const std::int64_t xorSize = GetXorSize(i);
    if (headerSize < 40 || !isDibDepth(bits) || (compression != gdi::BI_RGB && !fields)) {
        cHost.DestroyDIB();
        return;
    }
    // The masks follow the first 40 bytes of the header, inside a longer one.
    const auto colors = fields ? image.at(40).take(12)
                               : image.at(std::uint64_t(headerSize)).take(std::uint64_t(table) * 4);
    const auto colorPixels = image.at(std::uint64_t(pixels)).take(std::uint64_t(xorSize));
    if (!image.at(0).take(std::uint64_t(headerSize)) || !colors || !colorPixels) {
        cHost.DestroyDIB();
        return;
    }

    // A 40-byte header of the picture's own size, followed by the entry's colour table or
    // bit-field masks; the entry's bytes are only read.
    struct {
        gdi::BITMAPINFOHEADER header;
        gdi::RGBQUAD colors[256];
    } info{};
    info.header.biWidth = width;
    info.header.biHeight = height;  // the stored height counts the mask too
    info.header.biBitCount = gdi::WORD(bits);
    info.header.biCompression = fields ? gdi::BI_BITFIELDS : gdi::BI_RGB;
    info.header.biClrUsed = gdi::DWORD(table);
    std::memcpy(info.colors, colors->data(), colors->size());

    // Straight into the image's own pixels: the transfer converts every depth to 32 bits.
    if (gdi::SetDIBits(0, cHost.Handle(), 0, gdi::UINT(height), colorPixels->data(),
                       reinterpret_cast<const gdi::BITMAPINFO*>(&info),
                       gdi::DIB_RGB_COLORS) != height) {
        cHost.DestroyDIB();
        return;
    }

    // The mask fills the end of the entry; where the entry is too short to hold it after the
    // colour pixels, it is not there.
    std::span<const std::uint8_t> mask;
    const std::int64_t maskOffset = GetMaskOffset(i) - start;
    if (maskOffset >= pixels + xorSize) {
        const auto maskBytes =
            image.at(std::uint64_t(maskOffset)).take(std::uint64_t(GetMaskSize(i)));
        if (maskBytes) mask = maskBytes->bytes();
    }
    ApplyIconMasks(best, cHost, mask);
}

void cIconReader::ApplyIconMasks(std::int32_t i, cImage32& cHost,
                                 std::span<const std::uint8_t> mask) {
    const PixelByteGrid pixels = pixelsOf(cHost);
    const int width = cHost.Width(), height = cHost.Height();
    const bool icon = fileType == gdi::ICON_FILE_TYPE;

    bool fromAlpha = false;
    if (bitDepth(i) == 32) {
        // The alpha travelled with the pixels; an entry whose alpha bytes are all 0 carries
        // none and takes its mask like any other.
        for (int y = 0; y < height && !fromAlpha; ++y) {
            const std::uint8_t* p = pixels.row(y);
            for (int x = 0; x < width; ++x)
                if (p[4 * x + 3]) {
                    fromAlpha = true;
                    break;
                }
        }
    }

    if (fromAlpha) {
        // Straight alpha, premultiplied with truncation.
        for (int y = 0; y < height; ++y) {
            std::uint8_t* p = pixels.row(y);
            for (int x = 0; x < width; ++x, p += 4) {
                const unsigned a = p[3];
                if (a == 0) {
                    std::memset(p, 0, 4);
                } else if (a != 255) {
                    p[0] = std::uint8_t(p[0] * a / 255);
                    p[1] = std::uint8_t(p[1] * a / 255);
                    p[2] = std::uint8_t(p[2] * a / 255);
                }
            }
        }
        cHost.SetImageType(icon ? itIconAlpha : itCursorAlpha);
    } else {
        const std::int64_t maskStride = ScanlineWidth(1, width);
        for (int y = 0; y < height; ++y) {
            std::uint8_t* p = pixels.row(y);
            const std::int64_t rowStart = std::int64_t(y) * maskStride;
            const bool hasRow = rowStart + maskStride <= std::int64_t(mask.size());
            for (int x = 0; x < width; ++x, p += 4) {
                const bool transparent =
                    hasRow && (mask[std::size_t(rowStart + x / 8)] & (0x80 >> (x % 8)));
                if (transparent)
                    std::memset(p, 0, 4);
                else
                    p[3] = 255;
            }
        }
        cHost.SetImageType(icon ? itIconMasked : itCursorMasked);
    }
    cHost.Alpha(AlphaKindOf(pixelsOf(cHost)));
}

// ---- loading from a handle
// ------------------------------------------------------------------------

bool cIconReader::ConvertstdPicTo32bpp(gdi::HICON Handle, cImage32& cHost) {
    gdi::ICONINFO info{};
    if (!Handle || !gdi::GetIconInfo(Handle, &info)) return false;
    // The bitmaps GetIconInfo made are ours to delete, whatever happens below.
    const GdiObject colorBitmap(info.hbmColor), maskBitmap(info.hbmMask);

    entries.assign(1, IconDirEntry{});
    headerReserved = 0;
    fileType = std::int16_t(info.fIcon ? gdi::ICON_FILE_TYPE : 0);
    entryCount = 1;
    IconDirEntry& e = entries[0];
    const WindowDC screen;

    const auto query = [&](gdi::HBITMAP bitmap, gdi::BITMAPINFOHEADER& out) {
        struct {
            gdi::BITMAPINFOHEADER header;
            gdi::RGBQUAD colors[256];
        } q{};
        q.header.biBitCount = 0;
        if (!gdi::GetDIBits(screen.get(), bitmap, 0, 0, nullptr,
                            reinterpret_cast<gdi::BITMAPINFO*>(&q), gdi::DIB_RGB_COLORS))
            return false;
        out = q.header;
        return out.biWidth > 0 && out.biHeight > 0;
    };

    gdi::BITMAPINFOHEADER header{};
    e.wBitCount = 1;
    if (info.hbmColor) {
        if (!query(info.hbmColor, header) || !cHost.InitializeDIB(header.biWidth, header.biHeight))
            return false;
        gdi::BITMAPINFO read{};
        read.bmiHeader.biWidth = cHost.Width();
        read.bmiHeader.biHeight = cHost.Height();
        read.bmiHeader.biBitCount = 32;
        if (!gdi::GetDIBits(screen.get(), info.hbmColor, 0, gdi::UINT(cHost.Height()),
                            cHost.BitsPointer(), &read, gdi::DIB_RGB_COLORS))
            return false;
        const PixelByteGrid pixels = pixelsOf(cHost);
        for (int y = 0; y < cHost.Height() && e.wBitCount == 1; ++y)
            for (int x = 0; x < cHost.Width(); ++x)
                if (pixels.row(y)[4 * x + 3]) {
                    e.wBitCount = 32;
                    break;
                }
    }

    std::vector<std::uint8_t> maskBuffer;
    if (e.wBitCount == 1) {
        gdi::BITMAPINFOHEADER maskHeader{};
        if (!query(info.hbmMask, maskHeader)) return false;
        if (!info.hbmColor) {
            // A monochrome icon: its mask holds the AND half on top of the XOR half.
            if (!cHost.InitializeDIB(maskHeader.biWidth, maskHeader.biHeight / 2)) return false;
            const gdi::HDC dc = cHost.LoadDIBinDC(true);
            if (!dc) return false;
            gdi::DrawIcon(dc, 0, 0, Handle);
            cHost.LoadDIBinDC(false);
        }
        const int width = cHost.Width(), height = cHost.Height();
        if (maskHeader.biHeight < height) return false;
        maskBuffer.assign(std::size_t(ScanlineWidth(1, width) * height), 0);
        struct {
            gdi::BITMAPINFOHEADER header;
            gdi::RGBQUAD colors[2];
        } read{};
        read.header.biWidth = width;
        read.header.biHeight = maskHeader.biHeight;
        read.header.biBitCount = 1;
        read.header.biClrUsed = 2;
        read.colors[1] = gdi::RGBQUAD{255, 255, 255, 0};
        // Bottom-up scans: the picture's rows of the mask are its top `height` rows.
        if (!gdi::GetDIBits(screen.get(), info.hbmMask, gdi::UINT(maskHeader.biHeight - height),
                            gdi::UINT(height), maskBuffer.data(),
                            reinterpret_cast<gdi::BITMAPINFO*>(&read), gdi::DIB_RGB_COLORS))
            return false;
    }
    // The made-up entry: the low bytes of the size, as the directory's one-byte fields hold it.
    e.bWidth = std::uint8_t(cHost.Width());
    e.bHeight = std::uint8_t(cHost.Height());
    e.dwBytesInRes = std::uint32_t(maskBuffer.size());
    e.wPlanes = kBitmapForm;
    e.dwImageOffset = 0;
    ApplyIconMasks(1, cHost, maskBuffer);
    return true;
}

}  // namespace zx::imaging
