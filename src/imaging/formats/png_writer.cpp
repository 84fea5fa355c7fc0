/*
 * Writes a 32-bit image, premultiplied and stored bottom row first, as an 8-bit PNG into a file or
 * a byte vector, with zlib loaded from a DLL for compression and CRCs. SaveAsPNG probes zlib, then
 * AnalyzePNGColors tries a grey or palette encoding and PrepareTrueColor takes over when it gives
 * up. Both leave ColorType, TransparencyKey and the pixel, palette and transparency buffers as
 * state that the chunk writers read. The chunks are then appended to file_ in a fixed order, IHDR
 * first because it resets file_ to the signature, and IEND last. ReleaseSaveState drops every
 * buffer and the zlib caller after each save.
 */
#include "imaging/formats/png_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>

#include "imaging/formats/color_search.h"
#include "imaging/formats/png_format.h"
#include "imaging/formats/zlib_stream.h"
#include "imaging/io/file_helpers.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/files.h"

namespace zx::imaging {
namespace {

using png::IhdrData;
using png::kSignature;
using png::TimeData;

// A chunk's length field is 31 bits.
constexpr std::uint64_t kMaxChunkData = 0x7FFFFFFF;
// Texts longer than this go into zTXt.
constexpr std::size_t kPlainTextLimit = 1024;
// The level handed to compress2 and deflateInit2_; 9 is zlib's highest level.
constexpr std::int32_t kZlibLevel = 9;

using zlib::kSlice;
using zlib::kZFinish;
using zlib::kZNoFlush;
using zlib::kZOk;
using zlib::kZStreamEnd;
using zlib::ZStream;
// The values of deflateInit2_'s arguments.
constexpr int kZDeflated = 8;
constexpr int kZDefaultStrategy = 0;
// The strategy used when at least one row carries a filter other than None.
constexpr int kZFiltered = 1;
// Positive window bits give a zlib header and trailer, the wrapping that PNG image data and zTXt
// expect.
constexpr int kZMaxWindowBits = 15;
constexpr int kZDefaultMemLevel = 8;

// PNG stores every multi-byte integer most significant byte first.
void putBE32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v >> 24);
    p[1] = std::uint8_t(v >> 16);
    p[2] = std::uint8_t(v >> 8);
    p[3] = std::uint8_t(v);
}

// The room zlib gets for n bytes: n + 1% + 12, which covers the worst case of stored blocks.
std::uint64_t compressionRoom(std::size_t n) {
    // For example, n = 1000 gives 1000 + 10 + 12 = 1022 bytes. ZlibCompress then lowers destLength
    // to the count actually written.
    return std::uint64_t(std::nearbyint(double(n) + double(n) * 0.01 + 12.0));
}

// A premultiplied channel as straight colour; a channel above its alpha (not a valid
// premultiplied pixel) saturates instead of wrapping.
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    // Callers pass only alpha 1..254, so there is never a division by zero. For example, channel
    // 64 at alpha 128 gives 64 * 255 / 128 = 127, and channel 200 at alpha 100 gives 510, which is
    // cut to 255.
    return std::uint8_t(std::min<std::uint32_t>(channel * 255 / alpha, 255));
}

// ---- row filters ---------------------------------------------------------------------------

int paethPredictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// The predictor of byte i for PNG filter type `type`; `prior` is the row above (zeros for the
// top row), `bpp` the bytes per pixel.
inline int predict(int type, const std::uint8_t* raw, const std::uint8_t* prior, std::size_t i,
                   std::size_t bpp) {
    // The left neighbour, which is zero for the bytes of the first pixel.
    const int a = i >= bpp ? raw[i - bpp] : 0;
    switch (type) {
        case 1:
            return a;
        case 2:
            return prior[i];
        case 3:
            // The average rounds down, as PNG defines it.
            return (a + prior[i]) >> 1;
        case 4:
            return paethPredictor(a, prior[i], i >= bpp ? prior[i - bpp] : 0);
        // Type 0 (None) predicts zero, so its sum in chooseFilter is the sum of the raw bytes.
        default:
            return 0;
    }
}

// Filters one row into out (without the filter-type byte). The loops are split per type so the
// compiler sees straight-line code on the hot path.
void filterRow(int type, const std::uint8_t* raw, const std::uint8_t* prior, std::size_t length,
               std::size_t bpp, std::uint8_t* out) {
    // The first pixel's bytes have no left neighbour. min keeps a row shorter than one pixel
    // (width 0) in bounds.
    const std::size_t lead = std::min(bpp, length);
    switch (type) {
        case 0:
            std::memcpy(out, raw, length);
            return;
        case 1:
            std::memcpy(out, raw, lead);
            for (std::size_t i = lead; i < length; ++i)
                out[i] = std::uint8_t(raw[i] - raw[i - bpp]);
            return;
        case 2:
            for (std::size_t i = 0; i < length; ++i)
                out[i] = std::uint8_t(raw[i] - prior[i]);
            return;
        case 3:
            for (std::size_t i = 0; i < lead; ++i)
                out[i] = std::uint8_t(raw[i] - (prior[i] >> 1));
            for (std::size_t i = lead; i < length; ++i)
                out[i] = std::uint8_t(raw[i] - ((raw[i - bpp] + prior[i]) >> 1));
            return;
        case 4:
            for (std::size_t i = 0; i < lead; ++i)
                out[i] = std::uint8_t(raw[i] - prior[i]);
            for (std::size_t i = lead; i < length; ++i)
                out[i] =
                    std::uint8_t(raw[i] - paethPredictor(raw[i - bpp], prior[i], prior[i - bpp]));
            return;
    }
}

// The per-row choice: the candidate with the smallest sum of |raw - predictor|, a later one
// winning a tie; a candidate is dropped as soon as its sum passes the best so far.
int chooseFilter(const std::uint8_t* raw, const std::uint8_t* prior, std::size_t length,
                 std::size_t bpp, bool topRow) {
    // Type 0 is the fallback: with all-255 bytes its sum of 255 * length exceeds the start bound,
    // it stops early and nothing else replaces it.
    int chosen = 0;
    std::uint64_t best = std::uint64_t(length) * 254;
    for (int type = 0; type <= 4; ++type) {
        // Up, Average and Paeth need a real row above, so only None and Sub compete on the top
        // row.
        if (topRow && type >= 2) break;
        std::uint64_t sum = 0;
        std::size_t i = 0;
        for (; i < length; ++i) {
            sum += std::uint64_t(std::abs(int(raw[i]) - predict(type, raw, prior, i, bpp)));
            if (sum > best) break;
        }
        if (i == length) {
            chosen = type;
            // A later type whose sum is not above best runs to the end and takes over, so ties go
            // to the later type. A perfect sum of 0 is kept as 1, so a later sum of 1 also
            // replaces it.
            best = sum == 0 ? 1 : sum;
        }
    }
    return chosen;
}

// ---- dates ----------------------------------------------------------------------------------

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Moves January and February to the end of the previous year, so a leap day is the last day of
    // its year. Tracing the epoch day through gives era 4, doe 135080 and a result of 0.
    y -= m <= 2;
    // Rounds the era toward minus infinity, so negative years land in the right 400-year era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

PngDate civilFromSeconds(std::int64_t seconds) {
    // Floor division: -1 second gives days -1 and rest 86399, which is 23:59:59 on the day before
    // the epoch.
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) rest += 86400, --days;
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // The year within the 400-year era, 0..399, with leap days taken out.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    PngDate d;
    d.day = int(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 10 and 11 are January and February.
    d.month = int(mp < 10 ? mp + 3 : mp - 9);
    // Adds back the year that January and February were moved by.
    d.year = int(yoe + era * 400 + (d.month <= 2));
    d.hour = int(rest / 3600);
    d.minute = int(rest / 60 % 60);
    d.second = int(rest % 60);
    return d;
}

std::int64_t secondsOf(const PngDate& d) {
    // Seconds relative to the epoch, with the fields taken as they are and not converted to any
    // time zone.
    return daysFromCivil(d.year, d.month, d.day) * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
}

// The milliseconds are left out.
std::int64_t secondsOf(const kernel::SYSTEMTIME& t) {
    return daysFromCivil(t.wYear, t.wMonth, t.wDay) * 86400 + t.wHour * 3600 + t.wMinute * 60 +
           t.wSecond;
}

// How far local time is ahead of UTC now, in whole minutes, as the clock service tells it.
std::int64_t localOffsetSeconds() {
    // The offset is the one in force when the save runs, whatever date is being written.
    kernel::SYSTEMTIME local, utc;
    kernel::GetLocalTime(&local);
    kernel::GetSystemTime(&utc);
    const std::int64_t diff = secondsOf(local) - secondsOf(utc);
    // Rounding to whole minutes absorbs the time between the two clock reads. For example, diff
    // 7199 gives (7199 + 30) / 60 = 120 minutes, which is 7200 s; diff -18001 gives -300 minutes,
    // which is -18000 s.
    return (diff >= 0 ? (diff + 30) / 60 : -((-diff + 30) / 60)) * 60;
}

}  // namespace

cPngWriter::cPngWriter() = default;
cPngWriter::~cPngWriter() = default;

PartOwner<cPngWriter> MakePngWriter() {
    // The writer is handed out with a deleter that deletes it.
    return PartOwner<cPngWriter>(new cPngWriter(), [](cPngWriter* w) { delete w; });
}

// Runs at the end of every save. A later save therefore probes zlib again, and no pointer to the
// host's pixels is kept.
void cPngWriter::ReleaseSaveState() {
    ZlibCaller.reset();
    PaletteBuffer = {};
    TransparencyBuffer = {};
    PixelBuffer = {};
    pixels_ = nullptr;
    file_ = {};
}

bool cPngWriter::SaveAsPNG(cImage32& cHost, std::string_view FileName,
                           std::vector<std::uint8_t>* outStream) {
    // The image must have a handle and pixel bits.
    if (!cHost.Handle() || !cHost.BitsPointer()) return false;
    // There must be somewhere to put the result: a file name or an output vector.
    if (FileName.empty() && !outStream) return false;
    // Without zlib there are neither CRCs nor compression, so nothing is written.
    if (!ProbeZlib()) return false;

    bool ok = false;
    try {
        pixels_ = cHost.BitsPointer();
        width_ = cHost.Width();
        height_ = cHost.Height();
        // Resets the state left over from a previous save on the same writer.
        TransparencyKey = -1;
        backgroundIndex_ = -1;
        const std::int32_t alphaKind = cHost.Alpha();
        // A false answer from the palette analysis hands the pixels to the true-colour path.
        if (!AnalyzePNGColors(alphaKind)) PrepareTrueColor(alphaKind);
        // From here on only PixelBuffer holds pixel data.
        pixels_ = nullptr;

        // Set by WritePLTE when a full palette has no slot for the background colour; bKGD is then
        // left out.
        bool noBackground = false;
        // Text chunks are written whole or the save fails, so every chunk step counts.
        ok = WriteIHDR() && WriteTextChunks(true) && WritePLTE(noBackground) &&
             (noBackground || WriteBKGD()) && WriteTRNS() && BuildIDAT(FilterChoice) &&
             WriteTIME() && WriteTextChunks(false) && WriteCustomTextChunks() && WriteIEND();
        if (ok) {
            if (!FileName.empty())
                ok = kernel::ReplaceFileContents(FileName, file_) != 0;
            else
                outStream->swap(file_);
        }
    } catch (...) {
        // No memory for a buffer, or zlib failed to load between the probe and the call: the
        // save fails as a whole.
        ok = false;
    }
    // A failed save to memory leaves the output vector empty rather than partly written.
    if (!ok && FileName.empty() && outStream) outStream->clear();
    ReleaseSaveState();
    return ok;
}

bool cPngWriter::ProbeZlib() {
    // A DLL with compress2 is preferred over one with only compress, and zlib1.dll over zlib.dll.
    static constexpr std::array<std::pair<const char*, const char*>, 4> kCandidates = {{
        {"zlib1.dll", "compress2"},
        {"zlib.dll", "compress2"},
        {"zlib1.dll", "compress"},
        {"zlib.dll", "compress"},
    }};
    for (const auto& [dll, function] : kCandidates) {
        if (IsDllFunctionAvailable(dll, function)) {
            ZlibDllName = dll;
            HasCompress2 = std::string_view(function) == "compress2";
            // The stream interface is used only when all four functions exist, because it is the
            // only way to choose a strategy.
            HasDeflateStream = IsDllFunctionAvailable(dll, "deflateInit2_") &&
                               IsDllFunctionAvailable(dll, "deflate") &&
                               IsDllFunctionAvailable(dll, "deflateEnd") &&
                               IsDllFunctionAvailable(dll, "zlibVersion");
            ZlibCaller = std::make_unique<cDllCall>();
            return true;
        }
    }
    return false;
}

// Returns false when InsertDistinctColor refuses a colour. Otherwise it sets ColorType to 0 (grey)
// or 3 (palette) and fills PixelBuffer with one byte per pixel, and for a palette also
// PaletteBuffer and TransparencyBuffer.
bool cPngWriter::AnalyzePNGColors(std::int32_t alphaKind) {
    // The distinct pixel values (alpha in the top byte), ascending as signed integers. An image
    // of alpha kind 0 is opaque whatever its alpha bytes hold.
    const std::uint32_t forceOpaque = alphaKind == AlphaNone ? 0xFF000000u : 0;
    std::array<std::int32_t, 256> list{};
    int count = 0;
    const std::size_t total = std::size_t(width_) * std::size_t(height_);
    const std::uint8_t* px = pixels_;
    std::int32_t lastValue = 0;
    bool haveLast = false;
    for (std::size_t i = 0; i < total; ++i, px += 4) {
        std::uint32_t raw;
        // On a little-endian host the bytes blue, green, red, alpha read as 0xAARRGGBB, which is
        // the layout that the shifts below take apart.
        std::memcpy(&raw, px, 4);
        const std::int32_t value = std::int32_t(raw | forceOpaque);
        // A run of equal pixels costs only one insertion attempt.
        if (haveLast && value == lastValue) continue;
        lastValue = value;
        haveLast = true;
        if (!InsertDistinctColor(list, value, count)) return false;
    }

    std::array<std::uint8_t, 256> alpha{};
    int nonOpaque = 0, last = 0;
    for (int p = 0; p < count; ++p) {
        alpha[std::size_t(p)] = std::uint8_t(std::uint32_t(list[std::size_t(p)]) >> 24);
        // last ends as one past the list position of the last colour that is not opaque.
        if (alpha[std::size_t(p)] != 255) ++nonOpaque, last = p + 1;
    }
    // -1 means no colour is translucent; exactly one gives its position plus one; more than one
    // gives 0. For example, five colours with only position 2 translucent give 3.
    TransparencyKey = nonOpaque == 0 ? -1 : nonOpaque == 1 ? last : 0;
    ColorType = 3;

    // Grey needs at most one colour that is not opaque, and that one fully transparent: a grey
    // key cannot carry partial alpha, so a translucent colour keeps the palette and its tRNS.
    if (TransparencyKey != 0 && (nonOpaque == 0 || alpha[std::size_t(last - 1)] == 0)) {
        bool allGrey = true;
        for (int p = 0; p < count && allGrey; ++p) {
            const std::uint32_t c = std::uint32_t(list[std::size_t(p)]);
            // A colour is grey when red, green and blue are equal.
            allGrey = (c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == ((c >> 16) & 0xFF);
        }
        if (allGrey) {
            bool grey = true;
            if (alphaKind > 0) {
                std::array<bool, 256> used{};
                for (int p = 0; p < count; ++p) {
                    const std::uint32_t c = std::uint32_t(list[std::size_t(p)]);
                    // All-zero colour bits mean black, or a fully transparent premultiplied pixel;
                    // only the first kind uses level 0.
                    if ((c & 0xFFFFFF) == 0) {
                        if (alpha[std::size_t(p)] != 0) used[0] = true;
                    } else {
                        used[c & 0xFF] = true;
                    }
                }
                // The lowest free level; a key level that no opaque pixel has.
                int key = -1;
                // For example, with levels 0..9 in use, the key is 10.
                for (int level = 0; level < 256 && key < 0; ++level)
                    if (!used[std::size_t(level)]) key = level;
                if (key >= 0)
                    TransparencyKey = key;
                else if (nonOpaque == 0)
                    TransparencyKey = -1;
                else
                    grey = false;  // every level in use: the palette carries the transparency
            }
            if (grey) {
                ColorType = 0;
                PixelBuffer.resize(total);
                // With no key there are no transparent pixels to map, so 255 is never written for
                // one.
                const std::uint8_t transparentLevel =
                    TransparencyKey < 0 ? 255 : std::uint8_t(TransparencyKey);
                px = pixels_;
                for (std::size_t i = 0; i < total; ++i, px += 4)
                    PixelBuffer[i] = (px[3] == 0 && !forceOpaque) ? transparentLevel : px[0];
                return true;
            }
        }
    }

    // Palette slots: without transparency in list order; with it, the colours that are not
    // opaque first (so tRNS stays short) and the opaque ones from the end.
    std::array<std::uint8_t, 256> slot{};
    if (TransparencyKey == -1) {
        for (int p = 0; p < count; ++p)
            slot[std::size_t(p)] = std::uint8_t(p);
    } else {
        // For example, alphas 255, 0, 255, 128 give slots 3, 0, 2, 1: translucent colours take 0
        // and 1, opaque ones count down from 3, and the tRNS needs only 2 entries.
        int front = 0, back = count - 1;
        for (int p = 0; p < count; ++p)
            slot[std::size_t(p)] = std::uint8_t(alpha[std::size_t(p)] != 255 ? front++ : back--);
    }

    PixelBuffer.resize(total);
    px = pixels_;
    haveLast = false;
    std::uint8_t lastSlot = 0;
    for (std::size_t i = 0; i < total; ++i, px += 4) {
        std::uint32_t raw;
        std::memcpy(&raw, px, 4);
        const std::int32_t value = std::int32_t(raw | forceOpaque);
        if (!haveLast || value != lastValue) {
            bool notFound = false;
            // The result is used as a one-based list position. Every pixel value was inserted in
            // the first pass, so each one is found.
            lastSlot = slot[std::size_t(FindColorIndex(list, value, count, notFound) - 1)];
            lastValue = value;
            haveLast = true;
        }
        PixelBuffer[i] = lastSlot;
    }

    // Entries start at zero, so a fully transparent colour is stored as black.
    PaletteBuffer.assign(std::size_t(count) * 3, 0);
    TransparencyBuffer.clear();
    int translucentSlots = 0;
    for (int p = 0; p < count; ++p) {
        const std::uint32_t c = std::uint32_t(list[std::size_t(p)]);
        const std::uint32_t a = alpha[std::size_t(p)];
        std::uint8_t* entry = &PaletteBuffer[std::size_t(slot[std::size_t(p)]) * 3];
        const std::uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        if (a == 255) {
            entry[0] = std::uint8_t(r), entry[1] = std::uint8_t(g), entry[2] = std::uint8_t(b);
        } else if (a > 0) {
            entry[0] = unpremultiply(r, a), entry[1] = unpremultiply(g, a),
            entry[2] = unpremultiply(b, a);
        }
        if (a != 255) ++translucentSlots;
    }
    if (TransparencyKey != -1) {
        // Translucent colours fill slots 0..n-1, so a table of n alphas covers exactly them;
        // entries past the table are read as opaque.
        TransparencyBuffer.assign(std::size_t(translucentSlots), 0);
        for (int p = 0; p < count; ++p)
            if (alpha[std::size_t(p)] != 255)
                TransparencyBuffer[slot[std::size_t(p)]] = alpha[std::size_t(p)];
    }
    return true;
}

// Chooses RGB (2) without alpha, otherwise RGBA (6). RGBA is turned back into RGB with a tRNS key
// when every pixel is fully opaque or fully transparent.
void cPngWriter::PrepareTrueColor(std::int32_t alphaKind) {
    TransparencyKey = -1;
    const std::size_t total = std::size_t(width_) * std::size_t(height_);
    if (alphaKind == AlphaNone) {
        ColorType = 2;
    } else {
        ColorType = 6;
        // Only opaque and fully transparent pixels: look for a grey v, v, v that no opaque pixel
        // has, trying one channel at a time, to stand for every transparent pixel.
        bool translucent = false;
        // For each channel in turn it collects that channel's values among opaque pixels. A value
        // v missing there means no opaque pixel is v, v, v. One translucent pixel ends the search
        // and RGBA stays.
        for (int channel = 0; channel < 3 && !translucent; ++channel) {
            std::array<bool, 256> used{};
            const std::uint8_t* px = pixels_;
            for (std::size_t i = 0; i < total; ++i, px += 4) {
                if (px[3] == 255)
                    used[px[channel]] = true;
                else if (px[3] != 0) {
                    translucent = true;
                    break;
                }
            }
            if (translucent) break;
            const auto freeValue = std::find(used.begin(), used.end(), false);
            if (freeValue != used.end()) {
                const std::int32_t v = std::int32_t(freeValue - used.begin());
                // The same level goes into all three bytes; for example, v = 7 gives 0x070707.
                TransparencyKey = v + 256 * v + 65536 * v;
                ColorType = 2;
                break;
            }
        }
    }

    const std::uint8_t* px = pixels_;
    if (ColorType == 6) {
        PixelBuffer.resize(total * 4);
        std::uint8_t* out = PixelBuffer.data();
        for (std::size_t i = 0; i < total; ++i, px += 4, out += 4) {
            const std::uint32_t a = px[3];
            if (a == 255) {
                // The stored order blue, green, red becomes PNG's red, green, blue.
                out[0] = px[2], out[1] = px[1], out[2] = px[0], out[3] = 255;
            } else if (a == 0) {
                // Fully transparent pixels are written as all zeros, which keeps runs uniform for
                // compression.
                out[0] = out[1] = out[2] = out[3] = 0;
            } else {
                out[0] = unpremultiply(px[2], a), out[1] = unpremultiply(px[1], a),
                out[2] = unpremultiply(px[0], a), out[3] = std::uint8_t(a);
            }
        }
        return;
    }
    PixelBuffer.resize(total * 3);
    std::uint8_t* out = PixelBuffer.data();
    // The key bytes are used only for pixels with alpha 0, and such pixels reach this path only
    // when a key was found.
    const std::uint8_t keyR = TransparencyKey < 0 ? 255 : std::uint8_t(TransparencyKey);
    const std::uint8_t keyG = TransparencyKey < 0 ? 255 : std::uint8_t(TransparencyKey >> 8);
    const std::uint8_t keyB = TransparencyKey < 0 ? 255 : std::uint8_t(TransparencyKey >> 16);
    // Without alpha, the alpha bytes are ignored.
    if (alphaKind == AlphaNone) {
        for (std::size_t i = 0; i < total; ++i, px += 4, out += 3)
            out[0] = px[2], out[1] = px[1], out[2] = px[0];
        return;
    }
    for (std::size_t i = 0; i < total; ++i, px += 4, out += 3) {
        const std::uint32_t a = px[3];
        if (a == 255) {
            out[0] = px[2], out[1] = px[1], out[2] = px[0];
        } else if (a == 0) {
            // Transparent pixels become the key colour, which tRNS then marks transparent.
            out[0] = keyR, out[1] = keyG, out[2] = keyB;
        } else {
            out[0] = unpremultiply(px[2], a), out[1] = unpremultiply(px[1], a),
            out[2] = unpremultiply(px[0], a);
        }
    }
}

// Appends length, type, data and CRC, so each chunk is 12 bytes plus its data; IEND, for example,
// is 12 bytes. Returns false for a type that is not four characters or data beyond 31 bits, and
// writes nothing in that case.
bool cPngWriter::WriteChunk(std::string_view type, std::span<const std::uint8_t> data) {
    if (type.size() != 4 || data.size() > kMaxChunkData) return false;
    const std::size_t start = file_.size();
    file_.resize(start + 12 + data.size());
    std::uint8_t* p = file_.data() + start;
    putBE32(p, std::uint32_t(data.size()));
    std::memcpy(p + 4, type.data(), 4);
    if (!data.empty()) std::memcpy(p + 8, data.data(), data.size());
    // The CRC covers the type and the data, but not the length.
    putBE32(p + 8 + data.size(), ZlibCrc32(p + 4, 4 + data.size()));
    return true;
}

// An initial CRC of 0 starts a fresh checksum over the given bytes.
std::uint32_t cPngWriter::ZlibCrc32(const std::uint8_t* data, std::size_t length) {
    const DllValue r = ZlibCaller->CallFunc(ZlibDllName, ReturnLong, "crc32",
                                            {0, data, static_cast<std::uint64_t>(length)});
    return std::uint32_t(std::get<ReturnLong>(r));
}

// On entry destLength is the room in dest, and on success it is the number of bytes written.
// compress is called without a level, so zlib's default level applies.
bool cPngWriter::ZlibCompress(std::uint8_t* dest, std::uint64_t& destLength,
                              const std::uint8_t* source, std::size_t sourceLength,
                              bool filteredRows) {
    if (HasDeflateStream)
        return ZlibDeflateStream(dest, destLength, source, sourceLength,
                                 filteredRows ? kZFiltered : kZDefaultStrategy);
    const std::uint64_t sourceLen = sourceLength;
    const DllValue r =
        HasCompress2 ? ZlibCaller->CallFunc(ZlibDllName, ReturnLong, "compress2",
                                            {dest, &destLength, source, sourceLen, kZlibLevel})
                     : ZlibCaller->CallFunc(ZlibDllName, ReturnLong, "compress",
                                            {dest, &destLength, source, sourceLen});
    // compress2 returns a C int: only the low half of the register is defined.
    return static_cast<std::int32_t>(std::get<ReturnLong>(r)) == 0;
}

bool cPngWriter::ZlibDeflateStream(std::uint8_t* dest, std::uint64_t& destLength,
                                   const std::uint8_t* source, std::size_t sourceLength,
                                   int strategy) {
    const auto call = [&](std::string_view function, std::initializer_list<DllArg> args) {
        // Every zlib status is a C int: only the low half of the register is defined.
        return static_cast<std::int32_t>(
            std::get<ReturnLong>(ZlibCaller->CallFunc(ZlibDllName, ReturnLong, function, args)));
    };
    // deflateInit2_ compares this version string and the structure size with the library's own.
    const auto* version = reinterpret_cast<const char*>(
        std::get<ReturnLong>(ZlibCaller->CallFunc(ZlibDllName, ReturnLong, "zlibVersion", {})));
    ZStream stream;
    if (call("deflateInit2_", {&stream, kZlibLevel, kZDeflated, kZMaxWindowBits, kZDefaultMemLevel,
                               strategy, version, std::int32_t(sizeof(ZStream))}) != kZOk)
        return false;
    // avail_in and avail_out are 32-bit, so input and output are handed to zlib in slices of at
    // most kSlice; these counters hold the part not yet handed over.
    std::uint64_t inLeft = sourceLength;
    std::uint64_t outLeft = destLength;
    stream.next_in = source;
    stream.next_out = dest;
    int status = kZOk;
    while (status == kZOk) {
        // A new slice is given only once zlib has used up the previous one.
        if (stream.avail_in == 0) {
            stream.avail_in = std::uint32_t(std::min(inLeft, kSlice));
            inLeft -= stream.avail_in;
        }
        if (stream.avail_out == 0) {
            if (outLeft == 0) break;  // no room left: the stream cannot end
            stream.avail_out = std::uint32_t(std::min(outLeft, kSlice));
            outLeft -= stream.avail_out;
        }
        // Finish is asked for once the last input slice has been handed over; the loop ends at
        // stream end or on any other status.
        status = call("deflate", {&stream, inLeft == 0 ? kZFinish : kZNoFlush});
    }
    const std::uint64_t written = std::uint64_t(stream.next_out - dest);
    // The stream is ended after every successful init, so zlib's state is freed even when the
    // deflate failed.
    call("deflateEnd", {&stream});
    if (status != kZStreamEnd) return false;
    destLength = written;
    return true;
}

bool cPngWriter::WriteIHDR() {
    // Resets file_ to the signature, so a writer's second save starts clean and IHDR must be the
    // first chunk.
    file_.assign(kSignature.begin(), kSignature.end());
    // Zeroed compression, filter and interlace fields mean deflate, adaptive filtering and no
    // interlace.
    IhdrData h{};
    putBE32(h.width, std::uint32_t(width_));
    putBE32(h.height, std::uint32_t(height_));
    // Every colour type here uses 8 bits per sample or per index.
    h.bitDepth = 8;
    h.colourType = std::uint8_t(ColorType);
    return WriteChunk("IHDR", {reinterpret_cast<const std::uint8_t*>(&h), sizeof h});
}

// Bits 0..1 are written before PLTE and bits 2..9 after IDAT. Each set bit writes its standard
// keyword, a zero byte and the text at the TextStore slot with the same number.
bool cPngWriter::WriteTextChunks(bool firstGroup) {
    bool ok = true;
    const int firstBit = firstGroup ? 0 : 2;
    const int lastBit = firstGroup ? 1 : 9;
    for (int bit = firstBit; bit <= lastBit; ++bit) {
        const std::uint32_t id = 1u << bit;
        if ((PropertyFlags & id) == 0) continue;
        const std::string_view keyword = PngStandardKeyword(std::int32_t(id));
        const std::string& text = TextStore[std::size_t(bit)];
        std::vector<std::uint8_t> data(keyword.begin(), keyword.end());
        data.push_back(0);
        data.insert(data.end(), text.begin(), text.end());
        // WriteChunk runs even after an earlier failure, but any failure makes the result false.
        ok = WriteChunk("tEXt", data) && ok;
    }
    return ok;
}

// Only palette images get a PLTE. The background colour's low byte is red. It reuses an exactly
// matching entry, appends one when there is room, and otherwise sets noBackground.
bool cPngWriter::WritePLTE(bool& noBackground) {
    noBackground = false;
    if (ColorType != 3) return true;
    if (PropertyFlags & pngBackground) {
        const std::uint8_t r = std::uint8_t(BackgroundColor),
                           g = std::uint8_t(BackgroundColor >> 8),
                           b = std::uint8_t(BackgroundColor >> 16);
        const std::size_t entries = PaletteBuffer.size() / 3;
        backgroundIndex_ = -1;
        for (std::size_t i = 0; i < entries && backgroundIndex_ < 0; ++i) {
            const std::uint8_t* e = &PaletteBuffer[i * 3];
            if (e[0] == r && e[1] == g && e[2] == b) backgroundIndex_ = int(i);
        }
        if (backgroundIndex_ < 0) {
            if (entries < 256) {
                // The appended slot lies past the tRNS table, so it is opaque, and no pixel refers
                // to it.
                PaletteBuffer.insert(PaletteBuffer.end(), {r, g, b});
                backgroundIndex_ = int(entries);
            } else {
                noBackground = true;
            }
        }
    }
    const bool ok = WriteChunk("PLTE", PaletteBuffer);
    PaletteBuffer = {};
    return ok;
}

// The bKGD form follows the colour type: a 16-bit grey level taken from the red byte, a palette
// index, or three 16-bit samples.
bool cPngWriter::WriteBKGD() {
    if ((PropertyFlags & pngBackground) == 0) return true;
    const std::uint8_t r = std::uint8_t(BackgroundColor), g = std::uint8_t(BackgroundColor >> 8),
                       b = std::uint8_t(BackgroundColor >> 16);
    switch (ColorType) {
        case 0: {
            const std::uint8_t data[] = {0, r};
            return WriteChunk("bKGD", data);
        }
        case 3: {
            const std::uint8_t data[] = {std::uint8_t(backgroundIndex_)};
            return WriteChunk("bKGD", data);
        }
        default: {
            const std::uint8_t data[] = {0, r, 0, g, 0, b};
            return WriteChunk("bKGD", data);
        }
    }
}

// The tRNS form follows the colour type: a 16-bit grey level, three 16-bit samples with red from
// the key's low byte, or the palette's alpha table. RGBA never gets one, since its key stays -1.
bool cPngWriter::WriteTRNS() {
    bool ok = true;
    if (TransparencyKey != -1) {
        if (ColorType == 0) {
            const std::uint8_t data[] = {0, std::uint8_t(TransparencyKey)};
            ok = WriteChunk("tRNS", data);
        } else if (ColorType == 2) {
            const std::uint8_t data[] = {0, std::uint8_t(TransparencyKey),
                                         0, std::uint8_t(TransparencyKey >> 8),
                                         0, std::uint8_t(TransparencyKey >> 16)};
            ok = WriteChunk("tRNS", data);
        } else if (ColorType == 3) {
            ok = WriteChunk("tRNS", TransparencyBuffer);
        }
    }
    TransparencyBuffer = {};
    return ok;
}

// Choices 1..5 fix filter type choice - 1 for every row, and 6 picks per row with chooseFilter. 0
// and out-of-range values use None for one-byte pixels and Paeth (choice 5) otherwise.
bool cPngWriter::BuildIDAT(std::int32_t filterChoice) {
    if (filterChoice < 0 || filterChoice > 6) filterChoice = 0;
    const std::size_t bpp = ColorType == 6 ? 4 : ColorType == 2 ? 3 : 1;
    if (filterChoice == 0) filterChoice = bpp == 1 ? 1 : 5;
    const std::size_t rowLength = std::size_t(width_) * bpp;
    const std::size_t rows = std::size_t(height_);

    // Each row is preceded by its filter-type byte; for example, an RGB width of 10 gives 31 bytes
    // per row.
    std::vector<std::uint8_t> filtered((rowLength + 1) * rows);
    bool anyRowFiltered = false;
    // PNG treats the row above the top row as zeros.
    const std::vector<std::uint8_t> zeroRow(rowLength, 0);
    const std::uint8_t* prior = zeroRow.data();
    for (std::size_t i = 0; i < rows; ++i) {
        // Output rows run from the top of the picture; the buffer holds the bottom row first.
        const std::uint8_t* raw = PixelBuffer.data() + (rows - 1 - i) * rowLength;
        const int type =
            filterChoice == 6 ? chooseFilter(raw, prior, rowLength, bpp, i == 0) : filterChoice - 1;
        std::uint8_t* out = filtered.data() + i * (rowLength + 1);
        out[0] = std::uint8_t(type);
        anyRowFiltered = anyRowFiltered || type != 0;
        filterRow(type, raw, prior, rowLength, bpp, out + 1);
        // Filters predict from the unfiltered bytes of the row above, not from its filtered
        // output.
        prior = raw;
    }
    // The pixel buffer is freed before the compression buffer is allocated.
    PixelBuffer = {};

    std::uint64_t compressedLength = compressionRoom(filtered.size());
    std::vector<std::uint8_t> compressed(compressedLength);
    if (!ZlibCompress(compressed.data(), compressedLength, filtered.data(), filtered.size(),
                      anyRowFiltered))
        return false;
    // All the image data goes into one IDAT; WriteChunk refuses it when it exceeds 31 bits.
    return WriteChunk("IDAT", {compressed.data(), std::size_t(compressedLength)});
}

// Parses the tIME property as a local date and shifts it to UTC by the current offset; for
// example, an offset of +3600 moves the time back one hour. Fails on a date that does not parse or
// a year outside 0..65535.
bool cPngWriter::WriteTIME() {
    if ((PropertyFlags & pngTime) == 0) return true;
    PngDate local;
    if (!ParsePngDate(TextStore[kTimeSlot], local)) return false;
    // The property is a local time, as the user sees dates; PNG wants UTC.
    const PngDate utc = civilFromSeconds(secondsOf(local) - localOffsetSeconds());
    if (utc.year < 0 || utc.year > 0xFFFF) return false;
    TimeData t{};
    t.year[0] = std::uint8_t(utc.year >> 8);
    t.year[1] = std::uint8_t(utc.year);
    t.month = std::uint8_t(utc.month);
    t.day = std::uint8_t(utc.day);
    t.hour = std::uint8_t(utc.hour);
    t.minute = std::uint8_t(utc.minute);
    t.second = std::uint8_t(utc.second);
    return WriteChunk("tIME", {reinterpret_cast<const std::uint8_t*>(&t), sizeof t});
}

// Each entry from kFirstCustomSlot holds a keyword, a zero byte and the text. Text over 1024 bytes
// goes into zTXt (keyword, zero, method 0, deflate data), and falls back to tEXt when compression
// fails.
bool cPngWriter::WriteCustomTextChunks() {
    if ((PropertyFlags & pngCustom) == 0) return true;
    bool ok = true;
    for (std::size_t slot = kFirstCustomSlot; slot < TextStore.size(); ++slot) {
        const std::string& entry = TextStore[slot];
        const std::size_t zero = entry.find('\0');
        const std::string_view keyword(entry.data(), zero);
        const std::string_view text(entry.data() + zero + 1, entry.size() - zero - 1);
        std::vector<std::uint8_t> data(keyword.begin(), keyword.end());
        data.push_back(0);
        if (text.size() > kPlainTextLimit) {
            std::uint64_t length = compressionRoom(text.size());
            std::vector<std::uint8_t> compressed(length);
            if (ZlibCompress(compressed.data(), length,
                             reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) {
                data.push_back(0);  // compression method: deflate
                // Only the bytes that zlib actually wrote are copied.
                data.insert(data.end(), compressed.begin(), compressed.begin() + length);
                ok = WriteChunk("zTXt", data) && ok;
                continue;
            }
        }
        data.insert(data.end(), text.begin(), text.end());
        ok = WriteChunk("tEXt", data) && ok;
    }
    return ok;
}

bool cPngWriter::WriteIEND() {
    // IEND has no data and closes the file.
    return WriteChunk("IEND", {});
}

}  // namespace zx::imaging
