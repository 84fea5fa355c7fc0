#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "common/corpus.h"
#include "picture_support.h"
#include "platform/gdi/dc.h"

namespace zx::picture {
namespace {

using test::corpusRoot;
using test::loadBytes;
using test::readFile;

// The keys of a suite test's .conf file; "[frame0]" keys come prefixed "frame0.".
std::map<std::string, std::string> readConf(const std::string& name) {
    std::map<std::string, std::string> conf;
    std::ifstream in(corpusRoot() / "gif" / (name + ".conf"));
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const auto eq = line.find(" = ");
        if (eq == std::string::npos) {
            if (line.back() == '=') conf[line.substr(0, line.find(' '))] = "";
            continue;
        }
        const std::string key = line.substr(0, eq), value = line.substr(eq + 3);
        conf[section == "config" ? key : section + "." + key] = value;
    }
    return conf;
}

std::vector<std::string> suiteTests() {
    std::vector<std::string> names;
    std::ifstream in(corpusRoot() / "gif" / "TESTS");
    for (std::string name; std::getline(in, name);)
        if (!name.empty()) names.push_back(name);
    return names;
}

// The expected first frame as straight RGBA, from the suite's raw or PNG file.
test::RgbaImage expectedFrame(const std::map<std::string, std::string>& conf, int width,
                              int height) {
    test::RgbaImage image;
    if (auto it = conf.find("frame0.pixels"); it != conf.end()) {
        image.width = width;
        image.height = height;
        image.pixels = readFile(corpusRoot() / "gif" / it->second);
    } else if (auto png = conf.find("frame0.image"); png != conf.end()) {
        test::readPng(corpusRoot() / "gif" / png->second, &image);
    }
    return image;
}

TEST(PictureGif, SuiteFirstFramesAsIndicesAndTable) {
    ZX_REQUIRE_CORPUS("gif");
    // Where the service and the suite part ways, and why.
    const std::map<std::string, std::string> refusedHere = {
        {"no-data", "no image at all: there is nothing to hand back"},
        {"image-zero-width", "an image without pixels and without image data"},
        {"image-zero-height", "an image without pixels and without image data"},
        {"image-zero-size", "an image without pixels and without image data"},
        {"max-codes", "giflib 5.2 fails on it, reading past the image data"},
    };
    const std::map<std::string, std::string> decodedHere = {
        {"invalid-colors", "indices beyond the table are kept; the padded table shows black"},
        {"plain-text", "the text extension is skipped and the image after it decoded"},
    };
    // The suite composes images without a delay of their own with the next one into one frame;
    // the service hands back the first image only.
    const std::set<std::string> composed = {"images-combine", "images-overlap", "high-color",
                                            "dispose-restore-previous"};
    // The index that pixels carry where the suite expects transparency: the transparent index
    // of the image's control extension, or the background index where the first image does
    // not cover the screen.
    const std::map<std::string, int> hiddenIndex = {
        {"transparent", 2},      {"image-inside-bg", 1}, {"image-overlap-bg", 1},
        {"image-outside-bg", 1}, {"missing-pixels", 0},  {"dispose-restore-background", 0},
    };

    for (const std::string& name : suiteTests()) {
        SCOPED_TRACE(name);
        auto conf = readConf(name);
        const std::size_t live = gdi::LiveObjectCount();
        const auto picture = loadBytes(readFile(corpusRoot() / "gif" / conf["input"]));
        const bool suiteDecodes = !conf["frames"].empty();
        const bool decodes =
            (suiteDecodes && !refusedHere.count(name)) || decodedHere.count(name) > 0;
        ASSERT_EQ(picture != nullptr, decodes);
        if (!picture) {
            EXPECT_EQ(gdi::LiveObjectCount(), live);
            continue;
        }
        const auto info = test::dibInfo(*picture);
        EXPECT_EQ(info.bitsPixel, 8);
        EXPECT_TRUE(info.bottomUp);
        ASSERT_EQ(info.colors.size(), 256u);
        if (!suiteDecodes || composed.count(name)) continue;
        const int width = std::stoi(conf["width"]), height = std::stoi(conf["height"]);
        ASSERT_EQ(info.width, width);
        ASSERT_EQ(info.height, height);
        const test::RgbaImage expected = expectedFrame(conf, width, height);
        ASSERT_EQ(expected.pixels.size(), std::size_t(width) * height * 4);
        const std::vector<std::uint8_t> indices = test::pictureIndices(*picture);
        int wrong = 0;  // a handful of reports is enough
        for (int i = 0; i < width * height && wrong < 5; ++i) {
            const std::uint8_t* e = &expected.pixels[std::size_t(i) * 4];
            const gdi::RGBQUAD c = info.colors[indices[std::size_t(i)]];
            if (e[3] == 0) {
                ASSERT_TRUE(hiddenIndex.count(name)) << "pixel " << i << " is transparent";
                if (indices[std::size_t(i)] != hiddenIndex.at(name)) ++wrong;
                EXPECT_EQ(int(indices[std::size_t(i)]), hiddenIndex.at(name)) << "pixel " << i;
            } else {
                const bool same = c.rgbRed == e[0] && c.rgbGreen == e[1] && c.rgbBlue == e[2];
                if (!same) ++wrong;
                EXPECT_TRUE(same) << "pixel " << i << " index " << int(indices[std::size_t(i)]);
            }
        }
    }
}

std::vector<std::uint8_t> suiteFile(const char* name) {
    return readFile(corpusRoot() / "gif" / name);
}

TEST(PictureGif, TheTableIsTheFilesPaddedWithBlack) {
    ZX_REQUIRE_CORPUS("gif");
    const auto bytes = suiteFile("depth1.gif");  // a global table of two entries
    const auto picture = loadBytes(bytes);
    ASSERT_NE(picture, nullptr);
    const auto colors = test::dibInfo(*picture).colors;
    ASSERT_EQ(colors.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* file = &bytes[13 + 3 * std::size_t(i)];
        const gdi::RGBQUAD want =
            i < 2 ? gdi::RGBQUAD{file[2], file[1], file[0], 0} : gdi::RGBQUAD{};
        EXPECT_TRUE(colors[i].rgbRed == want.rgbRed && colors[i].rgbGreen == want.rgbGreen &&
                    colors[i].rgbBlue == want.rgbBlue && colors[i].rgbReserved == 0)
            << "entry " << i;
    }
}

TEST(PictureGif, SignatureLettersInAnyCase) {
    ZX_REQUIRE_CORPUS("gif");
    const auto original = suiteFile("four-colors.gif");
    const auto reference = loadBytes(original);
    ASSERT_NE(reference, nullptr);
    for (const char* signature : {"gif89a", "Gif89A", "gif87a"}) {
        SCOPED_TRACE(signature);
        auto bytes = original;
        std::copy_n(signature, 6, bytes.begin());
        const auto picture = loadBytes(bytes);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(test::pictureIndices(*picture), test::pictureIndices(*reference));
    }
    auto wrong = original;
    std::copy_n("GIF88a", 6, wrong.begin());
    EXPECT_EQ(loadBytes(wrong), nullptr);
}

TEST(PictureGif, UncoveredPixelsTakeTheTransparentIndex) {
    ZX_REQUIRE_CORPUS("gif");
    // transparent.gif: a 2x2 image, transparent index 2, background 0; the screen grows to 3x3.
    auto bytes = suiteFile("transparent.gif");
    bytes[6] = 3;
    bytes[8] = 3;
    const auto picture = loadBytes(bytes);
    ASSERT_NE(picture, nullptr);
    const auto indices = test::pictureIndices(*picture);
    const auto original = test::pictureIndices(*loadBytes(suiteFile("transparent.gif")));
    ASSERT_EQ(indices.size(), 9u);
    const std::vector<std::uint8_t> expected = {
        original[0], original[1], 2, original[2], original[3], 2, 2, 2, 2};
    EXPECT_EQ(indices, expected);
}

TEST(PictureGif, DamagedOrOversizedFilesAreRefusedWithoutLeaks) {
    ZX_REQUIRE_CORPUS("gif");
    const std::size_t live = gdi::LiveObjectCount();
    // Single-image files: a cut anywhere before the image's last byte (the trailer after it is
    // not needed) loses pixels or the end of the image data.
    for (const char* name : {"four-colors.gif", "interlace.gif", "4095-codes.gif",
                             "local-color-table.gif", "transparent.gif"}) {
        SCOPED_TRACE(name);
        const auto whole = suiteFile(name);
        ASSERT_NE(loadBytes({whole.begin(), whole.end() - 1}), nullptr);
        for (std::size_t n = 0; n + 1 < whole.size(); ++n) {
            if (n > 1100 && n + 32 < whole.size() && n % 13 != 0) continue;  // a sample between
            ASSERT_EQ(LoadPicture(std::span(whole.data(), n)), nullptr) << "cut to " << n;
        }
    }
    // An image of 65535 x 65535 pixels, even on a 1 x 1 screen, is refused.
    auto huge = suiteFile("depth1.gif");
    const std::size_t descriptor = 13 + 6;  // header, a table of two entries
    ASSERT_EQ(huge[descriptor], 0x2C);
    std::fill_n(huge.begin() + descriptor + 5, 4, 0xFF);
    EXPECT_EQ(loadBytes(huge), nullptr);
    EXPECT_EQ(gdi::LiveObjectCount(), live);
}

}  // namespace
}  // namespace zx::picture
