// JPEG files are made here with libjpeg from a known picture, and the service's decode is held
// against libjpeg's own decode of the same bytes and against the picture itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <jpeglib.h>

#include "picture_support.h"
#include "platform/gdi/dc.h"

namespace zx::picture {
namespace {

using test::RgbaImage;

struct Encoding {
    bool grey = false;
    bool progressive = false;
    int lumaSampling = 1;  // 2: 4:2:0
};

// Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
std::uint32_t quadrantColour(int x, int y, int width, int height) {
    // Splits at the integer half, so an odd side gives the extra column or row to the right or
    // bottom: a width of 33 puts x of 16 and above on the right, 17 columns against 16.
    const bool right = x >= width / 2, bottom = y >= height / 2;
    return bottom ? (right ? 0xFFFFFF : 0x0000FF) : (right ? 0x00FF00 : 0xFF0000);
}

// Luma of an 0xRRGGBB colour, as JPEG computes it.
int luma(std::uint32_t rgb) {
    // Rounds to nearest with the added 0.5: red gives 76.245 + 0.5, so 76; green gives 150; blue
    // gives 29; white gives 255.
    return int(0.299 * (rgb >> 16) + 0.587 * ((rgb >> 8) & 255) + 0.114 * (rgb & 255) + 0.5);
}

// Called only after jpeg_finish_compress, when the size is final; the buffer from jpeg_mem_dest is
// the caller's and is released with free once copied.
std::vector<std::uint8_t> finish(jpeg_compress_struct& cinfo, unsigned char* memory,
                                 unsigned long size) {
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> bytes(memory, memory + size);
    std::free(memory);
    return bytes;
}

// Builds a quadrant picture, one scanline at a time, into a memory buffer, then hands it to finish
// for copying out.
std::vector<std::uint8_t> encodeQuadrants(int width, int height, const Encoding& e) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &memory, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = e.grey ? 1 : 3;
    cinfo.in_color_space = e.grey ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults resets the sampling factors and other parameters, so every change to them
    // must come after it.
    jpeg_set_defaults(&cinfo);
    // Quality 95 with baseline forced keeps the colours near enough for the tolerance of 6 in the
    // decode test.
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (!e.grey) {
        // Only the luma component is changed; the chroma components keep their factors, so 1 gives
        // 4:4:4 and 2 gives 4:2:0.
        cinfo.comp_info[0].h_samp_factor = e.lumaSampling;
        cinfo.comp_info[0].v_samp_factor = e.lumaSampling;
    }
    // Must come before jpeg_start_compress, which fixes the scan script.
    if (e.progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // One reused row of width times components samples: 1 byte a pixel for grey, 3 for RGB.
    std::vector<JSAMPLE> row(std::size_t(width) * cinfo.input_components);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = quadrantColour(x, y, width, height);
            if (e.grey) {
                row[std::size_t(x)] = JSAMPLE(luma(c));
            } else {
                row[std::size_t(x) * 3] = JSAMPLE(c >> 16);
                row[std::size_t(x) * 3 + 1] = JSAMPLE(c >> 8);
                row[std::size_t(x) * 3 + 2] = JSAMPLE(c);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    return finish(cinfo, memory, size);
}

// A 16 x 16 picture of one CMYK colour, its samples stored as given.
std::vector<std::uint8_t> encodeCmyk(const std::uint8_t samples[4], bool adobe, bool ycck) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &memory, &size);
    cinfo.image_width = 16;
    cinfo.image_height = 16;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    // Chooses how the file stores its four components; with YCCK, libjpeg converts the CMYK input
    // as it writes.
    jpeg_set_colorspace(&cinfo, ycck ? JCS_YCCK : JCS_CMYK);
    // Set after jpeg_set_colorspace so that the plain form really goes without the marker.
    cinfo.write_Adobe_marker = adobe;
    // Quality 100 keeps the samples close enough for the tolerance of 3.
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(16 * 4);
    // Every pixel of the single row is the same four samples, and that row is written 16 times.
    for (int x = 0; x < 16; ++x)
        std::copy_n(samples, 4, row.begin() + x * 4);
    for (int y = 0; y < 16; ++y) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    return finish(cinfo, memory, size);
}

// libjpeg's own decode to RGB, rows from the top.
RgbaImage referenceDecode(const std::vector<std::uint8_t>& bytes) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Set between reading the header and starting the decompress; a grey file is expanded to RGB
    // too, so both kinds compare against an RGB picture.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    RgbaImage image;
    image.width = int(cinfo.output_width);
    image.height = int(cinfo.output_height);
    // Four bytes a pixel with every byte 255; only the first three of each pixel are overwritten,
    // so alpha stays opaque.
    image.pixels.resize(std::size_t(image.width) * image.height * 4, 255);
    std::vector<JSAMPLE> row(std::size_t(image.width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int y = int(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        for (int x = 0; x < image.width; ++x)
            std::copy_n(&row[std::size_t(x) * 3], 3, image.at(x, y));
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

TEST(PictureJpeg, DecodesAsLibjpegDoesUprightInRgbOrder) {
    struct Case {
        const char* what;
        int width, height;
        Encoding encoding;
    };
    const Case cases[] = {
        {"baseline 4:4:4", 64, 48, {}},
        {"4:2:0", 64, 48, {.lumaSampling = 2}},
        {"progressive", 64, 48, {.progressive = true}},
        {"odd size, 4:2:0, progressive", 33, 17, {.progressive = true, .lumaSampling = 2}},
        {"grey", 40, 30, {.grey = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bytes = encodeQuadrants(c.width, c.height, c.encoding);
        const auto picture = test::loadBytes(bytes);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Type(), PICTYPE_BITMAP);
        EXPECT_EQ(picture->Width(), PixelsToHimetric(c.width));
        EXPECT_EQ(picture->Height(), PixelsToHimetric(c.height));
        const auto info = test::dibInfo(*picture);
        EXPECT_EQ(info.bitsPixel, 24);
        // The DIB stores its rows bottom up, yet its pixels must equal libjpeg's rows taken from
        // the top, so any row order slip shows as a mismatch.
        EXPECT_TRUE(info.bottomUp);

        const RgbaImage actual = test::pictureRgba(*picture);
        const RgbaImage reference = referenceDecode(bytes);
        ASSERT_EQ(actual.width, reference.width);
        ASSERT_EQ(actual.height, reference.height);
        // Exact equality: the service must upsample and transform as libjpeg does, not merely come
        // close.
        EXPECT_EQ(actual.pixels, reference.pixels);

        // The middle of each quadrant is the colour put there (or its grey).
        for (const auto& [fx, fy] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
            // For 33 x 17: x is 8 or 24 and y is 4 or 12, each well inside the quadrants that
            // split at 16 and 8.
            const int x = c.width * fx / 4, y = c.height * fy / 4;
            const std::uint32_t want = quadrantColour(x, y, c.width, c.height);
            const std::uint8_t* got = actual.at(x, y);
            for (int ch = 0; ch < 3; ++ch) {
                const int expected =
                    c.encoding.grey ? luma(want) : int(want >> (16 - 8 * ch)) & 255;
                EXPECT_NEAR(got[ch], expected, 6)
                    << "quadrant " << fx << "," << fy << " channel " << ch;
            }
        }
    }
}

TEST(PictureJpeg, CmykAndYcckBecomeRgb) {
    struct Ink {
        std::uint8_t cmyk[4];
        std::uint32_t rgb;
    };
    const Ink inks[] = {
        {{255, 0, 0, 0}, 0x00FFFF},        // cyan
        {{0, 255, 255, 0}, 0xFF0000},      // magenta and yellow make red
        {{0, 0, 0, 128}, 0x7F7F7F},        // half black
        {{0, 0, 0, 0}, 0xFFFFFF},          // no ink
        {{255, 255, 255, 255}, 0x000000},  // everything
    };
    struct Form {
        const char* what;
        bool adobe, ycck;
    };
    // Files with the Adobe marker store the inks inverted, as the usual writers do.
    const Form forms[] = {
        {"Adobe CMYK", true, false}, {"Adobe YCCK", true, true}, {"plain CMYK", false, false}};
    for (const Form& form : forms) {
        for (const Ink& ink : inks) {
            std::uint8_t stored[4];
            for (int i = 0; i < 4; ++i)
                stored[i] = form.adobe ? std::uint8_t(255 - ink.cmyk[i]) : ink.cmyk[i];
            SCOPED_TRACE(std::string(form.what) + " ink " + std::to_string(ink.cmyk[0]) + "," +
                         std::to_string(ink.cmyk[1]) + "," + std::to_string(ink.cmyk[2]) + "," +
                         std::to_string(ink.cmyk[3]));
            const auto picture = test::loadBytes(encodeCmyk(stored, form.adobe, form.ycck));
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(test::dibInfo(*picture).bitsPixel, 24);
            const RgbaImage image = test::pictureRgba(*picture);
            // The centre of the 16 x 16 picture, away from any block edge.
            const std::uint8_t* got = image.at(8, 8);
            EXPECT_NEAR(got[0], int(ink.rgb >> 16), 3);
            EXPECT_NEAR(got[1], int(ink.rgb >> 8) & 255, 3);
            EXPECT_NEAR(got[2], int(ink.rgb) & 255, 3);
        }
    }
}

TEST(PictureJpeg, DamagedOrCutFilesAreRefusedWithoutLeaks) {
    // Taken first so that the check at the end sees leaks from every refusal in this test.
    const std::size_t live = gdi::LiveObjectCount();
    for (const Encoding& e : {Encoding{}, Encoding{.progressive = true}}) {
        SCOPED_TRACE(e.progressive ? "progressive" : "baseline");
        const auto whole = encodeQuadrants(64, 48, e);
        // Cut anywhere, even only the end marker: refused, not shown half grey.
        ASSERT_NE(LoadPicture(std::span(whole.data(), whole.size())), nullptr);
        // Every length for the first 700 bytes and for the last 8, every seventh between: for 2000
        // bytes, 0 to 699 by one, then by seven, then by one again once n passes 1992.
        for (std::size_t n = 0; n < whole.size(); n += n < 700 || n + 8 > whole.size() ? 1 : 7)
            ASSERT_EQ(LoadPicture(std::span(whole.data(), n)), nullptr) << "cut to " << n;
    }
    // Noise after the start-of-image marker, and a file of start-of-image markers.
    std::mt19937 random(7);
    for (int i = 0; i < 50; ++i) {
        // Between 1 and 2000 bytes of noise, from a fixed seed so every run sees the same files.
        std::vector<std::uint8_t> noise(1 + random() % 2000);
        for (auto& b : noise)
            b = std::uint8_t(random());
        noise.insert(noise.begin(), {0xFF, 0xD8});
        EXPECT_EQ(test::loadBytes(noise), nullptr);
    }
    std::vector<std::uint8_t> markers;
    for (int i = 0; i < 32; ++i)
        markers.insert(markers.end(), {0xFF, 0xD8});
    EXPECT_EQ(test::loadBytes(markers), nullptr);
    EXPECT_EQ(gdi::LiveObjectCount(), live);
}

}  // namespace
}  // namespace zx::picture
