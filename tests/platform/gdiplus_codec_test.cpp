/*
 * Tests the encoders and loaders of the GDI+ layer against independent references: libpng's
 * simplified reader, libjpeg, and ImageMagick's convert for the PNG suite corpus. A stream here is
 * a byte vector that a save appends to and a load reads from. The helpers at the top decode and
 * encode with those libraries, pick an encoder CLSID by MIME type and build a one-value quality
 * parameter for saves. Saved pictures are decoded again and compared pixel by pixel, and loaded
 * pictures are read with pixelOf or drawn onto a canvas. Refusals must leave streams unchanged and
 * out pointers null.
 */
#include <cstddef>
#include <cstdio>  // jpeglib.h needs size_t and FILE first

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "common/canvas.h"
#include "common/corpus.h"
#include "common/png_chunks.h"
#include "common/png_io.h"
#include "gdiplus_fixture.h"

namespace zx::gdiplus {
namespace {

namespace fs = std::filesystem;
using test::bitmapOver;
using test::channel;
using test::GdiplusTest;
using test::ImagePtr;
using test::pixelOf;

using GdiplusCodecs = GdiplusTest;

// ---- reference codecs and helpers ------------------------------------------------------------

using ::zx::test::readFile;

// Names are prefixed inside gtest's temporary folder; the tests remove the files they write.
fs::path tempPath(const std::string& name) {
    return fs::path(testing::TempDir()) / ("zx_gdiplus_" + name);
}

// Decodes PNG bytes with libpng into straight 8-bit RGBA; also reports whether the file
// has an alpha channel.
bool decodePngReference(const std::vector<BYTE>& bytes, zx::test::RgbaImage* out, bool* hasAlpha) {
    // The simplified API needs a zeroed png_image whose version is set before reading begins.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return false;
    *hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA;
    out->width = int(png.width);
    out->height = int(png.height);
    // PNG_IMAGE_SIZE is evaluated after the format change, giving width * height * 4 bytes.
    out->pixels.assign(PNG_IMAGE_SIZE(png), 0);
    // A row stride of 0 lets libpng use the packed stride; no background or colour map is needed
    // for RGBA output.
    return png_image_finish_read(&png, nullptr, out->pixels.data(), 0, nullptr) != 0;
}

struct JpegError {
    // pub must stay the first member, because jpegFail casts the jpeg_error_mgr pointer libjpeg
    // hands it back to a JpegError.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// This replaces libjpeg's default error_exit, which ends the process. It jumps back to the setjmp
// in the caller, which destroys the codec and reports failure.
void jpegFail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Decodes JPEG bytes with libjpeg into RGB.
struct Rgb {
    int width = 0, height = 0;
    std::vector<BYTE> pixels;
    // Pixels are packed 3 bytes each with no row padding; (1, 2) in a 24-wide image starts at (2 *
    // 24 + 1) * 3 = 147.
    const BYTE* at(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 3]; }
};

bool decodeJpegReference(const std::vector<BYTE>& bytes, Rgb* out) {
    jpeg_decompress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jpegFail;
    // setjmp returns nonzero only when jpegFail jumps here after a libjpeg error.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // This is set after the header is read and before decompression starts, so grey sources also
    // come out as 3-byte RGB.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out->width = int(cinfo.output_width);
    out->height = int(cinfo.output_height);
    out->pixels.resize(std::size_t(out->width) * out->height * 3);
    // Each call decodes one scanline straight into its row of the output.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &out->pixels[std::size_t(cinfo.output_scanline) * out->width * 3];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Encodes rows of `components` bytes per pixel with libjpeg (RGB, grey or CMYK).
std::vector<BYTE> encodeJpegReference(int width, int height, int components, J_COLOR_SPACE space,
                                      const std::vector<BYTE>& pixels) {
    jpeg_compress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = jpegFail;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // An error after jpeg_mem_dest may already have allocated the buffer, so it is freed here too.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates the output buffer itself and fills in buffer and size by the time
    // compression finishes.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // Defaults are chosen from in_color_space, so both must be set before this call.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<BYTE*>(&pixels[std::size_t(cinfo.next_scanline) * width * components]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The bytes are copied out before the compressor is destroyed and the malloc'd buffer freed.
    std::vector<BYTE> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

// Two calls are needed: the first reports the count and the total size, and the second fills one
// buffer with the structs followed by the strings they point into.
CLSID encoderFor(const std::u16string& mime) {
    UINT count = 0, size = 0;
    EXPECT_EQ(GdipGetImageEncodersSize(&count, &size), Ok);
    // The buffer is rounded up to whole 64-bit words so the structs are aligned; a size of 301
    // gives 38 words, or 304 bytes.
    std::vector<std::uint64_t> buffer((size + 7) / 8);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    EXPECT_EQ(GdipGetImageEncoders(count, size, codecs), Ok);
    for (UINT i = 0; i < count; ++i)
        if (codecs[i].MimeType == mime) return codecs[i].Clsid;
    // The failure is recorded as nonfatal, and callers get a zeroed CLSID.
    ADD_FAILURE() << "no encoder for that type";
    return CLSID{};
}

EncoderParameters qualityParameter(std::int32_t* quality) {
    EncoderParameters params;
    params.Count = 1;
    params.Parameter[0].Guid = EncoderQuality;
    params.Parameter[0].NumberOfValues = 1;
    params.Parameter[0].Type = EncoderParameterValueTypeLong;
    // Only a pointer to the caller's value is stored, so that value must outlive every save that
    // uses these parameters.
    params.Parameter[0].Value = quality;
    return params;
}

std::vector<BYTE> saveToBytes(GpImage* image, const CLSID& clsid,
                              const EncoderParameters* params = nullptr) {
    std::vector<BYTE> bytes;
    // The encoded picture is appended to the vector, which starts empty here.
    EXPECT_EQ(GdipSaveImageToStream(image, &bytes, &clsid, params), Ok);
    return bytes;
}

// ---- encoders ----------------------------------------------------------------------------------

TEST_F(GdiplusCodecs, EncoderListNamesPngAndJpegInOneBuffer) {
    UINT count = 0, size = 0;
    ASSERT_EQ(GdipGetImageEncodersSize(&count, &size), Ok);
    // Exactly two encoders are offered, PNG and JPEG.
    ASSERT_EQ(count, 2u);
    std::vector<std::uint64_t> buffer((size + 7) / 8);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    // A size one byte short and a count one too many are both refused.
    EXPECT_EQ(GdipGetImageEncoders(count, size - 1, codecs), GenericError);
    EXPECT_EQ(GdipGetImageEncoders(count + 1, size, codecs), GenericError);
    ASSERT_EQ(GdipGetImageEncoders(count, size, codecs), Ok);

    const auto* begin = reinterpret_cast<const BYTE*>(buffer.data());
    // Every string must lie after the count structs and before the end of the reported size, so
    // structs and strings share the one buffer.
    const auto inside = [&](const void* p) {
        return p >= begin + count * sizeof(ImageCodecInfo) && p < begin + size;
    };
    std::u16string mimes[2];
    for (UINT i = 0; i < count; ++i) {
        const ImageCodecInfo& c = codecs[i];
        ASSERT_TRUE(inside(c.MimeType));
        EXPECT_TRUE(inside(c.CodecName));
        EXPECT_TRUE(inside(c.FilenameExtension));
        EXPECT_TRUE(inside(c.SigPattern));
        mimes[i] = c.MimeType;
    }
    EXPECT_EQ(mimes[0], u"image/png");
    EXPECT_EQ(mimes[1], u"image/jpeg");
    EXPECT_FALSE(codecs[0].Clsid == codecs[1].Clsid);
    EXPECT_EQ(codecs[0].Clsid.Data1, 0x557CF406u);
}

TEST_F(GdiplusCodecs, PngHoldsStraightColourAndAlphaUpright) {
    // Memory bottom row first, as the program keeps its pictures; a vertical flip makes the
    // view upright, as the program does before saving.
    const std::vector<std::uint32_t> premultiplied = {
        0x40201008, 0xFF0080FF, 0x00000000,  // bottom row
        0x01010101, 0x80808080, 0xC8644B32,  // top row
    };
    struct Case {
        const char* what;
        PixelFormat format;
        bool alpha;
    } cases[] = {{"premultiplied", PixelFormat32bppPARGB, true},
                 {"straight", PixelFormat32bppARGB, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> pixels = premultiplied;
        ImagePtr image = bitmapOver(pixels, 3, 2, c.format);
        // The flip makes the bottom-first memory appear upright, so the saved file's first row is
        // memory row 1.
        ASSERT_EQ(GdipImageRotateFlip(image.get(), RotateNoneFlipY), Ok);

        // The two leading bytes show that a save appends after what the stream already holds.
        std::vector<BYTE> bytes = {0xAB, 0xCD};  // a stream takes the picture after these
        const CLSID png = encoderFor(u"image/png");
        ASSERT_EQ(GdipSaveImageToStream(image.get(), &bytes, &png, nullptr), Ok);
        ASSERT_EQ(bytes[0], 0xAB);
        // The prefix is removed so libpng sees a file that starts with the PNG signature.
        bytes.erase(bytes.begin(), bytes.begin() + 2);

        zx::test::RgbaImage decoded;
        bool hasAlpha = false;
        ASSERT_TRUE(decodePngReference(bytes, &decoded, &hasAlpha));
        EXPECT_TRUE(hasAlpha);
        ASSERT_EQ(decoded.width, 3);
        ASSERT_EQ(decoded.height, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // Seen row y comes from memory row 1 - y because of the flip.
                const std::uint32_t p = premultiplied[std::size_t((1 - y) * 3 + x)];
                const int a = channel(p, 24);
                const BYTE* q = decoded.at(x, y);
                EXPECT_EQ(q[3], a) << x << "," << y;
                for (int ch = 0; ch < 3; ++ch) {
                    const int stored = channel(p, 16 - 8 * ch);
                    int expected = stored;
                    if (c.format == PixelFormat32bppPARGB)
                        expected = a == 0 ? 0 : std::min(255, int(std::lround(stored * 255.0 / a)));
                    // A transparent straight pixel may be saved with any colour, so its colour is
                    // not checked; a transparent premultiplied one must be 0.
                    if (a == 0 && c.format == PixelFormat32bppARGB) expected = q[ch];  // any colour
                    EXPECT_EQ(q[ch], expected) << x << "," << y << " channel " << ch;
                }
            }
    }
}

TEST_F(GdiplusCodecs, TwentyFourBitPicturesBecomeOpaquePngAndFilesMatchStreams) {
    // The row is 2 pixels of 3 bytes plus 2 pad bytes, matching the stride of 8.
    BYTE rgb[8] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0, 0};  // B, G, R twice, padding
    GpBitmap* bitmap = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 1, 8, PixelFormat24bppRGB, rgb, &bitmap), Ok);
    ImagePtr image(bitmap);
    const CLSID png = encoderFor(u"image/png");
    const std::vector<BYTE> bytes = saveToBytes(image.get(), png);
    zx::test::RgbaImage decoded;
    // hasAlpha starts true, so the check below proves the PNG was written without an alpha
    // channel.
    bool hasAlpha = true;
    ASSERT_TRUE(decodePngReference(bytes, &decoded, &hasAlpha));
    EXPECT_FALSE(hasAlpha);
    // The second pixel's bytes 40 50 60 are B, G, R, so decoded red is 0x60 and blue is 0x40.
    EXPECT_EQ(decoded.at(1, 0)[0], 0x60);
    EXPECT_EQ(decoded.at(1, 0)[2], 0x40);

    const fs::path file = tempPath("opaque.png");
    ASSERT_EQ(GdipSaveImageToFile(image.get(), file.c_str(), &png, nullptr), Ok);
    // A save to file must produce exactly the bytes of a save to stream.
    EXPECT_EQ(readFile(file), bytes);
    fs::remove(file);
}

// A 64 x 64 picture kept bottom row first: a red top half and a blue bottom half (as seen
// after the flip) with soft detail, opaque.
std::vector<std::uint32_t> twoHalves() {
    std::vector<std::uint32_t> pixels(64 * 64);
    for (int row = 0; row < 64; ++row)
        for (int x = 0; x < 64; ++x) {
            // Memory rows 32 to 63 become the top half once the view is flipped.
            const bool topHalf = row >= 32;  // memory rows count from the bottom
            // detail runs from 0 to 39, so channels stay within 200 to 239 or 0 to 39 and never
            // pass 255.
            const int detail = (x * 3 + row * 5) % 40;
            pixels[std::size_t(row * 64 + x)] =
                topHalf ? 0xFF000000u | ((200 + detail) << 16) | (detail << 8) | detail
                        : 0xFF000000u | (detail << 16) | (detail << 8) | (200 + detail);
        }
    return pixels;
}

TEST_F(GdiplusCodecs, JpegQualityTradesSizeForFidelityAndStaysUpright) {
    std::vector<std::uint32_t> pixels = twoHalves();
    ImagePtr image = bitmapOver(pixels, 64, 64, PixelFormat32bppPARGB);
    // The same flip as the program applies before saving, so the decoded JPEG must be upright.
    ASSERT_EQ(GdipImageRotateFlip(image.get(), RotateNoneFlipY), Ok);
    const CLSID jpeg = encoderFor(u"image/jpeg");

    std::int32_t q10 = 10, q95 = 95;
    const EncoderParameters p10 = qualityParameter(&q10), p95 = qualityParameter(&q95);
    const std::vector<BYTE> low = saveToBytes(image.get(), jpeg, &p10);
    const std::vector<BYTE> high = saveToBytes(image.get(), jpeg, &p95);
    // Quality 10 must give a smaller file than quality 95 for the same picture.
    EXPECT_LT(low.size(), high.size());

    double error[2] = {0, 0};
    const std::vector<BYTE>* encoded[2] = {&low, &high};
    for (int i = 0; i < 2; ++i) {
        Rgb decoded;
        ASSERT_TRUE(decodeJpegReference(*encoded[i], &decoded));
        ASSERT_EQ(decoded.width, 64);
        ASSERT_EQ(decoded.height, 64);
        // Row 5 is in the red top half and row 58 is in the blue bottom half, which only holds if
        // the flip was honoured.
        EXPECT_GT(decoded.at(10, 5)[0], 150) << "red at the top";
        EXPECT_GT(decoded.at(10, 58)[2], 150) << "blue at the bottom";
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Seen row y comes from memory row 63 - y because of the flip.
                const std::uint32_t p = pixels[std::size_t((63 - y) * 64 + x)];
                for (int ch = 0; ch < 3; ++ch)
                    error[i] += std::abs(decoded.at(x, y)[ch] - channel(p, 16 - 8 * ch));
            }
        // This turns the sum into the mean absolute error per channel over 64 * 64 pixels and 3
        // channels.
        error[i] /= 64.0 * 64 * 3;
    }
    // At quality 95 the mean error stays under 3 levels, and quality 10 must do worse.
    EXPECT_LT(error[1], 3.0);
    EXPECT_GT(error[0], error[1]);
}

TEST_F(GdiplusCodecs, JpegQualityIsCutToItsRange) {
    std::vector<std::uint32_t> pixels = twoHalves();
    ImagePtr image = bitmapOver(pixels, 64, 64);
    const CLSID jpeg = encoderFor(u"image/jpeg");
    const auto at = [&](std::int32_t q) {
        const EncoderParameters p = qualityParameter(&q);
        return saveToBytes(image.get(), jpeg, &p);
    };
    // Qualities above 100 act as 100 and below 0 act as 0; identical bytes show that encoding
    // gives the same output for the same inputs.
    EXPECT_EQ(at(150), at(100));
    EXPECT_EQ(at(-5), at(0));
    // A save with no parameters must match quality 75 byte for byte.
    EXPECT_EQ(saveToBytes(image.get(), jpeg), at(75)) << "75 without a quality";
}

TEST_F(GdiplusCodecs, SavingRefusesWhatItCannotDo) {
    std::vector<std::uint32_t> pixels(4, 0xFF000000);
    ImagePtr image = bitmapOver(pixels, 2, 2);
    const CLSID jpeg = encoderFor(u"image/jpeg");
    CLSID unknown = jpeg;
    unknown.Data1 = 0x12345678;
    std::int32_t quality = 50;
    EncoderParameters shortValue = qualityParameter(&quality);
    // The value type is changed from Long, so the quality parameter no longer matches what the
    // encoder accepts.
    shortValue.Parameter[0].Type = 3;
    EncoderParameters twoValues = qualityParameter(&quality);
    twoValues.Parameter[0].NumberOfValues = 2;
    struct Case {
        const char* what;
        const CLSID* clsid;
        const EncoderParameters* params;
        GpStatus expected;
    } cases[] = {
        {"unknown encoder", &unknown, nullptr, UnknownImageFormat},
        {"no encoder", nullptr, nullptr, InvalidParameter},
        {"quality of the wrong type", &jpeg, &shortValue, InvalidParameter},
        {"two qualities", &jpeg, &twoValues, InvalidParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stream is prefilled so each refusal can be shown to leave it unchanged.
        std::vector<BYTE> stream = {1, 2, 3};
        EXPECT_EQ(GdipSaveImageToStream(image.get(), &stream, c.clsid, c.params), c.expected);
        EXPECT_EQ(stream, (std::vector<BYTE>{1, 2, 3})) << "a failed save leaves the stream";
    }
    EXPECT_EQ(GdipSaveImageToStream(image.get(), nullptr, &jpeg, nullptr), InvalidParameter);
    const fs::path nowhere = tempPath("no such folder") / "x.jpg";
    // The folder does not exist, so the file cannot be created and the save reports Win32Error.
    EXPECT_EQ(GdipSaveImageToFile(image.get(), nowhere.c_str(), &jpeg, nullptr), Win32Error);
    // An empty file name is refused as a parameter error.
    EXPECT_EQ(GdipSaveImageToFile(image.get(), "", &jpeg, nullptr), InvalidParameter);
}

// ---- loading -----------------------------------------------------------------------------------

TEST_F(GdiplusCodecs, LoadsPngWithAlphaAsStraightPixelsThatDrawPremultiplied) {
    zx::test::RgbaImage source;
    source.width = 3;
    source.height = 2;
    // Four bytes per pixel, R, G, B, A, with alphas of 255, 128, 0, 40, 255 and 1.
    source.pixels = {255, 0,  0,  255, 0,   255, 0,  128, 0,   0,   255, 0,
                     10,  20, 30, 40,  200, 100, 50, 255, 255, 255, 255, 1};
    const fs::path file = tempPath("alpha.png");
    ASSERT_TRUE(zx::test::writePng(file, source));
    const std::vector<BYTE> bytes = readFile(file);

    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "stream");
        GpImage* loaded = nullptr;
        ASSERT_EQ(fromFile ? GdipLoadImageFromFile(file.c_str(), &loaded)
                           : GdipLoadImageFromStream(bytes, &loaded),
                  Ok);
        ImagePtr image(loaded);
        PixelFormat format = 0;
        ASSERT_EQ(GdipGetImagePixelFormat(image.get(), &format), Ok);
        // A PNG with alpha loads as straight ARGB, not premultiplied.
        EXPECT_EQ(format, PixelFormat32bppARGB);
        RectF bounds;
        GpUnit unit;
        ASSERT_EQ(GdipGetImageBounds(image.get(), &bounds, &unit), Ok);
        EXPECT_EQ(bounds.Width, 3);
        EXPECT_EQ(bounds.Height, 2);

        // What the program does with a loaded picture: draw it onto a fresh 32-bit surface.
        zx::test::Canvas canvas(3, 2, 0, 32, /*bottomUp=*/true);
        GpGraphics* graphics = nullptr;
        ASSERT_EQ(GdipCreateFromHDC(canvas.dc(), &graphics), Ok);
        EXPECT_EQ(GdipDrawImageRectRectI(graphics, image.get(), 0, 0, 3, 2, 0, 0, 3, 2, UnitPixel,
                                         nullptr, nullptr, nullptr),
                  Ok);
        GdipDeleteGraphics(graphics);

        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const BYTE* s = source.at(x, y);
                const ARGB straight = pixelOf(image.get(), x, y);
                EXPECT_EQ(channel(straight, 24), s[3]);
                const std::uint32_t drawn = canvas.px(x, y);
                EXPECT_EQ(channel(drawn, 24), s[3]);
                for (int ch = 0; ch < 3; ++ch) {
                    // A transparent pixel has no colour to keep, so only its alpha is checked.
                    if (s[3] != 0) {
                        EXPECT_EQ(channel(straight, 16 - 8 * ch), s[ch]);
                    }
                    // Drawing must premultiply: green 255 at alpha 128 lands as 255 * 128 / 255 =
                    // 128.
                    EXPECT_EQ(channel(drawn, 16 - 8 * ch), int(std::lround(s[ch] * s[3] / 255.0)))
                        << x << "," << y << " channel " << ch;
                }
            }
    }
    fs::remove(file);
}

// Runs a reference tool and collects what it writes.
bool runReference(const std::string& command, std::vector<BYTE>* out) {
    // popen runs the command through the shell and gives its standard output as a stream.
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    out->clear();
    BYTE chunk[4096];
    // The loop reads in chunks until fread returns 0 at the end of output.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        out->insert(out->end(), chunk, chunk + n);
    // Success needs a zero exit status, not just some output.
    return pclose(pipe) == 0;
}

// The suite is compared with ImageMagick's reading of the samples as stored: its colour space
// is set rather than converted, so gamma chunks are not applied (this loader does not apply
// them either). libpng's simplified reader is no reference here: it corrects gamma and
// misreads interlaced 16-bit alpha.
TEST_F(GdiplusCodecs, ReadsThePngSuiteAsTheReferenceDoes) {
    ZX_REQUIRE_CORPUS("png");
    if (!fs::exists("/usr/bin/convert")) GTEST_SKIP() << "ImageMagick is not installed";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(zx::test::corpusRoot() / "png"))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    struct Loaded {
        fs::path path;
        ImagePtr image;
        UINT width = 0, height = 0;
    };
    std::vector<Loaded> good;
    int bad = 0;
    std::string names;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename());
        GpImage* loaded = nullptr;
        const GpStatus status = GdipLoadImageFromFile(path.c_str(), &loaded);
        // Corpus files whose names start with 'x' are damaged and must be refused with a null
        // image.
        if (path.filename().string()[0] == 'x') {
            EXPECT_NE(status, Ok) << "a damaged file is refused";
            EXPECT_EQ(loaded, nullptr);
            ++bad;
            continue;
        }
        ASSERT_EQ(status, Ok);
        Loaded l{path, ImagePtr(loaded)};
        GdipGetImageWidth(loaded, &l.width);
        GdipGetImageHeight(loaded, &l.height);
        good.push_back(std::move(l));
        // Each path is quoted and added to one command line, in the same sorted order as good.
        names += " '" + path.string() + "'";
    }
    // The corpus is expected to hold 14 damaged files, and the good ones must number over 150.
    EXPECT_EQ(bad, 14);
    ASSERT_GT(good.size(), 150u);

    // One run for every file, the pictures one after the other.
    std::vector<BYTE> expected;
    // rgba:- writes every picture as raw 8-bit RGBA to standard output, one after another, so each
    // picture starts where the previous one ended.
    ASSERT_TRUE(runReference("/usr/bin/convert" + names + " -set colorspace sRGB -depth 8 rgba:-",
                             &expected));
    std::size_t at = 0;
    for (const Loaded& l : good) {
        SCOPED_TRACE(l.path.filename());
        const std::size_t pixels = std::size_t(l.width) * l.height;
        // This makes sure the reference output still holds a whole picture of this size.
        ASSERT_LE(at + pixels * 4, expected.size());
        int worst = 0;
        for (UINT y = 0; y < l.height; ++y)
            for (UINT x = 0; x < l.width; ++x) {
                const BYTE* e = &expected[at + (std::size_t(y) * l.width + x) * 4];
                const ARGB got = pixelOf(l.image.get(), int(x), int(y));
                // Alpha is always compared; a difference of up to 1 per channel is allowed.
                worst = std::max(worst, std::abs(channel(got, 24) - e[3]));
                // Where the reference alpha is 0, the loader's colour is not compared.
                if (e[3] == 0) continue;  // no colour to compare
                for (int ch = 0; ch < 3; ++ch)
                    worst = std::max(worst, std::abs(channel(got, 16 - 8 * ch) - e[ch]));
            }
        EXPECT_LE(worst, 1);
        at += pixels * 4;
    }
    // Every byte of the reference output must have been matched to a picture.
    EXPECT_EQ(at, expected.size());
}

TEST_F(GdiplusCodecs, ReadsJpegAsLibjpegDoes) {
    constexpr int w = 24, h = 16;
    std::vector<BYTE> rgb, grey, ink;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // This builds per-pixel gradients, so a misplaced pixel or swapped channel shows up.
            rgb.insert(rgb.end(), {BYTE(x * 10), BYTE(y * 15), BYTE(255 - x * 5)});
            grey.push_back(BYTE(x * 10 + y));
            // Inverted inks, as files with the Adobe marker store them: pure red.
            ink.insert(ink.end(), {255, 0, 0, 255});
        }
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"colour", encodeJpegReference(w, h, 3, JCS_RGB, rgb)},
        {"grey", encodeJpegReference(w, h, 1, JCS_GRAYSCALE, grey)},
        {"inks", encodeJpegReference(w, h, 4, JCS_CMYK, ink)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty());
        GpImage* loaded = nullptr;
        ASSERT_EQ(GdipLoadImageFromStream(c.bytes, &loaded), Ok);
        ImagePtr image(loaded);
        Rgb expected;
        // The inks case is checked against pure red built here; the other cases use libjpeg's RGB
        // decoding.
        if (std::string(c.what) == "inks") {
            expected.width = w, expected.height = h;
            for (int i = 0; i < w * h; ++i)
                expected.pixels.insert(expected.pixels.end(), {255, 0, 0});
        } else {
            ASSERT_TRUE(decodeJpegReference(c.bytes, &expected));
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const ARGB got = pixelOf(image.get(), x, y);
                // JPEG has no alpha, so every loaded pixel must be opaque.
                ASSERT_EQ(channel(got, 24), 255);
                for (int ch = 0; ch < 3; ++ch)
                    ASSERT_NEAR(channel(got, 16 - 8 * ch), expected.at(x, y)[ch], 2)
                        << x << "," << y << " channel " << ch;
            }
    }
}

// A PNG that claims the given size: a signature, the header and an empty data chunk (each
// chunk with its checksum).
std::vector<BYTE> pngClaiming(std::uint32_t width, std::uint32_t height) {
    // Bit depth 8 and colour type 6 (RGBA) are claimed; the empty data chunk means only the
    // claimed size can trigger the refusal.
    std::vector<BYTE> bytes(::zx::test::kPngSignature.begin(), ::zx::test::kPngSignature.end());
    ::zx::test::appendPngChunk(bytes, "IHDR", ::zx::test::pngHeaderData(width, height, 8, 6));
    ::zx::test::appendPngChunk(bytes, "IDAT", {});
    return bytes;
}

TEST_F(GdiplusCodecs, RefusesWhatItCannotRead) {
    std::vector<std::uint32_t> pixels(16, 0xFF336699);
    ImagePtr image = bitmapOver(pixels, 4, 4);
    std::vector<BYTE> png = saveToBytes(image.get(), encoderFor(u"image/png"));
    // The first half of a valid PNG must fail to decode with GenericError.
    std::vector<BYTE> truncated(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2));
    std::vector<BYTE> jpeg = saveToBytes(image.get(), encoderFor(u"image/jpeg"));
    // Claim 8192 x 8193 in the frame header: one row over 2^26 pixels.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // This sets height to 0x2001 = 8193 and width to 0x2000 = 8192; the loop bound keeps i
            // + 8 inside the vector.
            jpeg[i + 5] = jpeg[i + 7] = 0x20;
            jpeg[i + 6] = 0x01;
            jpeg[i + 8] = 0x00;
            break;
        }
    const std::string gif = "GIF89a\x01\x00\x01\x00";
    const std::string bmp = "BM\x3a\x00\x00\x00";
    const std::string text = "hello, not a picture";
    const auto bytesOf = [](const std::string& s) { return std::vector<BYTE>(s.begin(), s.end()); };
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        GpStatus expected;
    } cases[] = {
        {"nothing", {}, UnknownImageFormat},
        {"text", bytesOf(text), UnknownImageFormat},
        // Until the picture service reads them.
        {"GIF", bytesOf(gif), UnknownImageFormat},
        {"BMP", bytesOf(bmp), UnknownImageFormat},
        {"half a PNG", truncated, GenericError},
        {"PNG one row over 2^26 pixels", pngClaiming(8192, 8193), OutOfMemory},
        {"PNG wider than 2^24", pngClaiming((1u << 24) + 1, 1), OutOfMemory},
        {"JPEG one row over 2^26 pixels", jpeg, OutOfMemory},
        {"JPEG signature only", {0xFF, 0xD8, 0xFF}, GenericError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The out pointer starts as non-null junk, so each refusal must reset it to nullptr.
        GpImage* loaded = reinterpret_cast<GpImage*>(&pixels);
        EXPECT_EQ(GdipLoadImageFromStream(c.bytes, &loaded), c.expected);
        EXPECT_EQ(loaded, nullptr);
    }
    GpImage* loaded = nullptr;
    EXPECT_EQ(GdipLoadImageFromFile(tempPath("missing.png").c_str(), &loaded), FileNotFound);
    // A folder passed as a file name is reported as FileNotFound, like a missing file.
    EXPECT_EQ(GdipLoadImageFromFile(testing::TempDir().c_str(), &loaded), FileNotFound);
    EXPECT_EQ(loaded, nullptr);
}

}  // namespace
}  // namespace zx::gdiplus
