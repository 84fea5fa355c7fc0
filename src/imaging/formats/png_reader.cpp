// The PNG reader's front half: where the bytes come from, the signature, GDI+, the chunk walk,
// the header, palette and transparency chunks, CRCs and the zlib library.
#include "imaging/formats/png_reader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "imaging/bindings/dll_call.h"
#include "imaging/bindings/gdip_binding.h"
#include "imaging/formats/png_format.h"
#include "imaging/formats/zlib_stream.h"
#include "imaging/image/image.h"
#include "imaging/io/file_helpers.h"
#include "platform/byte_reader.h"
#include "platform/gdi/bitmap.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"

namespace zx::imaging {

using namespace png;

namespace {
// At most 16 MiB is reserved ahead of IDAT data not yet read.
constexpr std::int64_t kMaxReserveAhead = std::int64_t(16) << 20;
}  // namespace

// The PNG's bytes: a slice of the caller's array, or a file read one chunk at a time.
struct cPngReader::ChunkSource {
    // Memory mode: IDAT spans taken from this slice are kept without copying, so the caller's
    // array must outlive the decode.
    std::span<const std::uint8_t> stream;
    kernel::HANDLE file = kernel::INVALID_HANDLE_VALUE;
    bool isFile = false;
    // The byte count of the slice or file; every bound test in WalkChunks compares against it.
    std::int64_t size = 0;
    // Each file read overwrites it, so a span returned by Bytes in file mode holds only until the
    // next Bytes call.
    std::vector<std::uint8_t> buffer;  // file mode: the bytes last read

    // Stream mode: `count` bytes from `offset`, or nothing when they do not lie inside.
    std::optional<std::span<const std::uint8_t>> StreamBytes(std::int64_t offset,
                                                             std::size_t count) const {
        const auto bytes = platform::ByteReader(stream, std::uint64_t(offset)).take(count);
        if (!bytes) return std::nullopt;
        return bytes->bytes();
    }

    // `count` bytes from `offset`, which the caller has checked lie inside the data; nothing
    // when the file cannot be read.
    std::optional<std::span<const std::uint8_t>> Bytes(std::int64_t offset, std::size_t count) {
        if (!isFile) return StreamBytes(offset, count);
        buffer.resize(count);
        // The buffer is sized to the request, then filled from the file at that offset.
        if (!ReadFileAt(file, offset, buffer.data(), count)) return std::nullopt;
        return std::span<const std::uint8_t>(buffer);
    }

    // Appends `count` bytes from `offset` to `out`.
    bool AppendTo(std::vector<std::uint8_t>& out, std::int64_t offset, std::size_t count) {
        if (!isFile) {
            const auto bytes = StreamBytes(offset, count);
            if (!bytes) return false;
            out.insert(out.end(), bytes->begin(), bytes->end());
            return true;
        }
        const std::size_t old = out.size();
        out.resize(old + count);
        return ReadFileAt(file, offset, out.data() + old, count);
    }
};

cPngReader::cPngReader() = default;
cPngReader::~cPngReader() = default;

bool cPngReader::LoadStream(std::span<const std::uint8_t> Stream, cImage32& dibClass,
                            std::int32_t streamOffset, std::int32_t streamLength,
                            std::uintptr_t GlobalToken) {
    // A negative offset, a length of zero or less, or an offset at or past the end refuses the
    // load.
    if (streamOffset < 0 || streamLength <= 0 || std::size_t(streamOffset) >= Stream.size())
        return false;
    const std::size_t available = Stream.size() - std::size_t(streamOffset);
    ChunkSource source;
    // The slice is clipped to what the array holds: 1000 bytes, offset 200 and length 5000 give
    // 800 bytes.
    source.stream = Stream.subspan(std::size_t(streamOffset),
                                   std::min<std::size_t>(available, std::size_t(streamLength)));
    source.size = std::int64_t(source.stream.size());
    // target_ is set only for the parse and cleared after, so the reader keeps no pointer to the
    // caller's picture.
    target_ = &dibClass;
    // No file name, so GDI+ gets the stream.
    const bool isPng = ParsePNGChunks(source, {}, source.stream, GlobalToken);
    target_ = nullptr;
    return isPng;
}

bool cPngReader::LoadFile(kernel::HANDLE FileHandle, std::string_view FileName, cImage32& dibClass,
                          std::uintptr_t GlobalToken) {
    if (FileName.empty() || FileHandle == kernel::INVALID_HANDLE_VALUE || FileHandle == 0)
        return false;
    ChunkSource source;
    source.isFile = true;
    source.file = FileHandle;
    const auto size = FileSize(FileHandle);
    if (!size) return false;
    source.size = *size;
    target_ = &dibClass;
    // The file name goes to GDI+; the stream is empty.
    const bool isPng = ParsePNGChunks(source, FileName, {}, GlobalToken);
    target_ = nullptr;
    return isPng;
}

bool cPngReader::ParsePNGChunks(ChunkSource& source, std::string_view FileName,
                                std::span<const std::uint8_t> stream, std::uintptr_t GlobalToken) {
    // Per-load state is reset: no transparent key, no error, no inflater chosen.
    transparentKey_ = -1;
    errorDescription_.clear();
    inflater_ = PngInflater::None;

    if (source.size < std::int64_t(kSignature.size())) return false;
    const auto head = source.Bytes(0, kSignature.size());
    // The only false after the size test: bytes without the PNG signature are not a PNG. Past here
    // the result is true, and a failed decode shows in errorDescription_ and an empty picture.
    if (!head || !std::equal(kSignature.begin(), kSignature.end(), head->begin())) return false;

    cImage32& target = *target_;
    {
        cGdipBinding gdip;
        // When GDI+ loads the picture, the chunk walk is skipped and only the size is taken from
        // it.
        if (gdip.LoadPictureGDIplus(FileName, stream, target, GlobalToken)) {
            width_ = target.Width();
            height_ = target.Height();
            return true;
        }
    }
    // Any partial picture GDI+ left behind is discarded before decoding.
    target.DestroyDIB();

    try {
        // Decoding runs only when the walk reached IEND without error and found IDAT bytes.
        if (WalkChunks(source) && imageDataBytes_ > 0) DecodePNGImage();
    } catch (const std::bad_alloc&) {
        // A buffer the data asked for could not be had: the caller reports it.
        errorDescription_ = "Out of memory";
        target.DestroyDIB();
    }
    // Released on every path; the spans in imageData_ point into the caller's array or into
    // collected_.
    imageData_ = {};
    collected_ = {};
    return true;
}

bool cPngReader::WalkChunks(ChunkSource& source) {
    // Data in memory is inflated where it lies, chunk after chunk; a file's IDAT data is read
    // into one buffer. That buffer can never exceed the whole file; half of it is a first guess
    // that suits most files in one step, and what is reserved ahead of data not yet read is
    // capped.
    const auto ahead = [&](std::int64_t part) {
        // A 10 MiB file reserves 5 MiB at first; a 100 MiB file reserves 16 MiB.
        return std::size_t(std::min<std::int64_t>(part, kMaxReserveAhead));
    };
    imageData_.clear();
    imageDataBytes_ = 0;
    collected_.clear();
    if (source.isFile) collected_.reserve(ahead(source.size / 2));
    // Without zlib every stored CRC is taken as 0 below, which skips each CRC check.
    const bool haveZlib = ProbeZlib();

    std::int64_t position = kSignature.size();
    for (;;) {
        // Too few bytes left for a chunk's fixed fields means the data ends without IEND, and the
        // walk fails.
        if (source.size - position < kChunkOverhead) return false;
        const auto bytes = source.Bytes(position, sizeof(ChunkHeader));
        const auto header = bytes ? platform::ByteReader(*bytes).read<ChunkHeader>() : std::nullopt;
        if (!header) return false;
        const std::uint32_t length = ReadBigEndian32(header->length);
        const std::uint32_t type = ReadBigEndian32(header->type);
        if (length > kMaxChunkLength) return false;
        // A length reaching past what remains, the CRC included, is a truncated chunk.
        if (std::int64_t(length) > source.size - position - kChunkOverhead) return false;
        const std::int64_t dataOffset = position + std::int64_t(sizeof(ChunkHeader));
        // The next chunk starts after the header, the data and the 4-byte CRC.
        const std::int64_t next = dataOffset + length + 4;

        // An empty IEND ends the walk; other empty chunks are passed over with no CRC read.
        if (length == 0) {
            if (type == ChunkType("IEND")) break;
            position = next;
            continue;
        }

        const bool handled = type == ChunkType("IHDR") || type == ChunkType("PLTE") ||
                             type == ChunkType("tRNS") || type == ChunkType("IDAT");
        // IEND ends the walk even when it carries data.
        if (type == ChunkType("IEND")) break;
        // Chunk types other than these four are passed over without reading their data.
        if (!handled) {
            position = next;
            continue;
        }

        // The type and the data together, as the CRC covers them, then the CRC.
        const auto chunk = source.Bytes(position + 4, std::size_t(length) + 8);
        // The CRC is the big-endian word after the type and data, at length + 4 in the bytes read.
        const auto crc =
            chunk ? platform::ByteReader(*chunk, 4 + std::uint64_t(length)).be32() : std::nullopt;
        if (!crc) return false;
        // A stored CRC of 0 also passes unchecked.
        const std::uint32_t storedCRC = haveZlib ? *crc : 0;
        const auto typeAndData = chunk->first(std::size_t(length) + 4);
        const auto data = typeAndData.subspan(4);

        if (type == ChunkType("IHDR")) {
            // A bad header or palette ends the walk; a bad tRNS chunk is only ignored.
            if (!ReadIHDR(typeAndData, storedCRC)) return false;
        } else if (type == ChunkType("PLTE")) {
            if (!ReadPLTE(typeAndData, storedCRC)) return false;
        } else if (type == ChunkType("tRNS")) {
            ReadTRNS(typeAndData, storedCRC);
        } else {
            if (storedCRC != 0 && !CheckChunkCRC(typeAndData, storedCRC)) return false;
            imageDataBytes_ += data.size();
            if (!source.isFile) {
                // Memory mode keeps a span into the caller's array, one piece per IDAT chunk.
                imageData_.push_back(data);
            } else {
                // File mode copies at once, because the next Bytes call overwrites the buffer;
                // when space runs out, the reserve adds the chunk plus a quarter of the file,
                // capped at 16 MiB.
                if (collected_.size() + data.size() > collected_.capacity()) {
                    collected_.reserve(collected_.size() + data.size() + ahead(source.size / 4));
                }
                collected_.insert(collected_.end(), data.begin(), data.end());
            }
        }
        position = next;
    }
    // The file's collected data becomes the single piece ZlibInflate reads.
    if (source.isFile && !collected_.empty()) imageData_.push_back(collected_);
    return true;
}

bool cPngReader::ReadIHDR(std::span<const std::uint8_t> chunk, std::uint32_t storedCRC) {
    // The CRC covers the type and the data, as the chunk span holds them.
    if (storedCRC != 0 && !CheckChunkCRC(chunk, storedCRC)) return false;
    // The header fields start after the 4 type bytes.
    const auto read = platform::ByteReader(chunk, 4).read<IhdrData>();
    if (!read) return false;
    const IhdrData ihdr = *read;
    const std::uint32_t width = ReadBigEndian32(ihdr.width);
    const std::uint32_t height = ReadBigEndian32(ihdr.height);
    if (!gdi::PictureSizeAllowed(width, height)) return false;
    // Only compression and filter method 0 and interlace 0 or 1 (Adam7) are accepted.
    if (ihdr.compressionMethod != 0 || ihdr.filterMethod != 0 || ihdr.interlaceMethod > 1)
        return false;
    if (!IsLegalFormat(ihdr.colourType, ihdr.bitDepth)) return false;
    // Beside the limit on every picture, the bit count of the 32-bit picture must fit a signed
    // 32-bit number.
    if (std::int64_t(width) * std::int64_t(height) * 32 > 0x7FFFFFFF) return false;

    // Reached only when the bit count fits: 8192 by 8192 gives 2^31 and is refused, 8192 by 8191
    // passes.
    width_ = std::int32_t(width);
    height_ = std::int32_t(height);
    bitDepth_ = ihdr.bitDepth;
    colourType_ = ihdr.colourType;
    interlace_ = ihdr.interlaceMethod;
    // The inflated size the header implies, used to judge the data that follows.
    expectedSize_ = FilteredDataSize(
        width_, height_, GetPixelFormat(colourType_, bitDepth_).bitsPerPixel, interlace_ == 1);
    return true;
}

bool cPngReader::ReadPLTE(std::span<const std::uint8_t> chunk, std::uint32_t storedCRC) {
    // A palette means nothing to grey pictures, so it is passed over as a success.
    if (colourType_ == ctGrey || colourType_ == ctGreyAlpha) return true;
    if (storedCRC != 0 && !CheckChunkCRC(chunk, storedCRC)) return false;
    const auto data = chunk.subspan(4);
    // Entries are three bytes each, so any other length fails the walk.
    if (data.size() % 3 != 0) return false;
    // A later PLTE replaces an earlier one.
    palette_.assign(data.begin(), data.end());
    return true;
}

void cPngReader::ReadTRNS(std::span<const std::uint8_t> chunk, std::uint32_t storedCRC) {
    // Pictures with an alpha channel ignore tRNS.
    if (colourType_ == ctGreyAlpha || colourType_ == ctRGBA) return;
    // A CRC mismatch drops the chunk silently.
    if (storedCRC != 0 && !CheckChunkCRC(chunk, storedCRC)) return;
    const auto data = chunk.subspan(4);
    switch (colourType_) {
        case ctGrey:
            if (data.size() < 2) return;
            // The low byte of the two-byte big-endian sample.
            transparentKey_ = data[1];
            break;
        case ctRGB:
            if (data.size() < 6) return;
            // Each sample's low byte: 00 FF 00 80 00 10 gives FF8010.
            transparentKey_ = std::int32_t(data[1]) << 16 | std::int32_t(data[3]) << 8 | data[5];
            break;
        case ctPalette:
            // Key 0 marks that palette alphas are present; the alphas themselves are in
            // transparency_.
            transparentKey_ = 0;
            break;
        default:
            return;
    }
    transparency_.assign(data.begin(), data.end());
    // Entries the chunk does not cover are padded to 255, fully opaque.
    if (colourType_ == ctPalette) transparency_.resize(256, 255);
    transparencyColourType_ = colourType_;
}

bool cPngReader::ProbeZlib() {
    zlibName_ = "zlib1.dll";
    // The first library that exports inflate is kept in zlibName_ for every later call.
    if (!IsDllFunctionAvailable(zlibName_, "inflate")) {
        zlibName_ = "zlib.dll";
        if (!IsDllFunctionAvailable(zlibName_, "inflate")) {
            // With no library the caller is cleared, so CheckChunkCRC and ZlibInflate refuse.
            zlibCaller_.reset();
            return false;
        }
    }
    zlibCaller_ = std::make_unique<cDllCall>();
    return true;
}

bool cPngReader::CheckChunkCRC(std::span<const std::uint8_t> chunk, std::uint32_t storedCRC) {
    if (!zlibCaller_) return false;
    try {
        // crc32 starting from 0 over the given bytes.
        const auto result = std::get<ReturnLong>(
            zlibCaller_->CallFunc(zlibName_, ReturnLong, "crc32", {0, chunk.data(), chunk.size()}));
        const auto crc = std::uint32_t(result);
        // A computed CRC of 0 counts as a mismatch, as does any failed call.
        return crc != 0 && crc == storedCRC;
    } catch (const DllCallError&) {
        return false;
    }
}

bool cPngReader::ZlibInflate(std::span<std::uint8_t> output, std::size_t* produced) {
    using namespace zlib;
    if (!zlibCaller_) return false;
    const auto call = [&](std::string_view function, std::initializer_list<DllArg> args) {
        return static_cast<std::int32_t>(
            std::get<ReturnLong>(zlibCaller_->CallFunc(zlibName_, ReturnLong, function, args)));
    };
    ZStream stream;
    try {
        // The library's own version string and the structure size are passed to inflateInit_, as
        // zlib's init entry point expects.
        const auto* version = reinterpret_cast<const char*>(
            std::get<ReturnLong>(zlibCaller_->CallFunc(zlibName_, ReturnLong, "zlibVersion", {})));
        if (call("inflateInit_", {&stream, version, std::int32_t(sizeof(ZStream))}) != kZOk)
            return false;
    } catch (const DllCallError&) {
        return false;
    }
    // The chunks' data one piece after another, as one stream: inflate keeps its place across
    // pieces, so the stream decodes (or fails) exactly as it would from one joined buffer.
    std::size_t piece = 0;
    std::span<const std::uint8_t> inLeft;
    // Output not yet offered to inflate.
    std::uint64_t outLeft = output.size();
    stream.next_out = output.data();
    int status = kZOk;
    bool called = true;
    try {
        do {
            if (stream.avail_out == 0) {
                // avail_out is 32 bits wide, so output is offered in windows of at most kSlice;
                // once outLeft is zero the window stays empty.
                stream.avail_out = std::uint32_t(std::min(outLeft, kSlice));
                outLeft -= stream.avail_out;
            }
            if (stream.avail_in == 0) {
                // Empty pieces are passed over.
                while (inLeft.empty() && piece < imageData_.size())
                    inLeft = imageData_[piece++];
                const std::size_t slice =
                    std::size_t(std::min<std::uint64_t>(inLeft.size(), kSlice));
                stream.next_in = inLeft.data();
                stream.avail_in = std::uint32_t(slice);
                inLeft = inLeft.subspan(slice);
            }
            // inflate returns OK while it makes progress; stream end, a data error, or a buffer
            // error when input runs out or output is full ends the loop.
            status = call("inflate", {&stream, kZNoFlush});
        } while (status == kZOk);
    } catch (const DllCallError&) {
        called = false;
    }
    try {
        // Runs even after a failure to release zlib's state; its own error is ignored.
        call("inflateEnd", {&stream});
    } catch (const DllCallError&) {
    }
    // Success only at stream end; produced counts the bytes written.
    if (!called || status != kZStreamEnd) return false;
    *produced = std::size_t(stream.next_out - output.data());
    return true;
}

}  // namespace zx::imaging
