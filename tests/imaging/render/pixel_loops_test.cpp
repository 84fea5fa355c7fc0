// The grey-scale and lightness loops against plain per-pixel versions of their arithmetic, over
// every colour for grey and every (channel, alpha) pair for lightness, so that the fixed-point
// and vector shapes of the fast loops are shown exact for all inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "imaging/effects/grayscale_weights.h"
#include "imaging/effects/lightness_rows.h"
#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "imaging/render/pixel_kernels.h"

namespace zx::imaging::test {
namespace {

// The grey pixel as the rule states it: the weighted sum in double (exact for float weights and
// byte values), to the nearest with halves to even, never above alpha; alpha 0 untouched.
std::uint32_t ReferenceGrey(std::uint32_t v, double r, double g, double b) {
    const std::uint32_t a = v >> 24;
    if (a == 0) return v;
    const double sum =
        double(v & 0xFF) * b + double((v >> 8) & 0xFF) * g + double((v >> 16) & 0xFF) * r;
    const auto level = std::uint32_t(std::min(std::nearbyint(sum), double(a)));
    return (a << 24) | level * 0x010101u;
}

// Runs a check with the 256-bit loops and again with only the narrower ones, which otherwise
// see nothing but the ends of rows on processors that have the wide ones.
template <class Check>
void WithEachVectorWidth(Check check) {
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide vectors" : "narrow vectors");
        detail::AllowWideVectors(wide);
        check();
        detail::AllowWideVectors(true);
        if (testing::Test::HasFatalFailure()) return;
    }
}

std::uint32_t* Pixels(cImage32& image) {
    return reinterpret_cast<std::uint32_t*>(image.BitsPointer());
}

// Every formula over all 2^24 colours, opaque, in four slices of 2^22.
TEST(GreyLoop, ExactForEveryOpaqueColourAndFormula) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(2048, 2048));
    const std::uint32_t slice = 2048u * 2048u;
    WithEachVectorWidth([&] {
        for (const int formula : {0, 1, 2, 3, 4, 5, 6, 7, 12}) {
            SCOPED_TRACE(formula);
            float r, g, b;
            GetGrayscaleWeights(formula, r, g, b);
            for (std::uint32_t start = 0; start < (1u << 24); start += slice) {
                std::uint32_t* px = Pixels(image);
                for (std::uint32_t i = 0; i < slice; ++i)
                    px[i] = 0xFF000000u | (start + i);
                ASSERT_TRUE(image.MakeGrayScale(formula));
                for (std::uint32_t i = 0; i < slice; ++i) {
                    const std::uint32_t want = ReferenceGrey(0xFF000000u | (start + i), r, g, b);
                    if (px[i] != want) {
                        FAIL() << std::hex << "colour " << (start + i) << ": got " << px[i]
                               << ", want " << want;
                    }
                }
            }
        }
    });
}

// Random alphas, colours both below and above alpha, alpha 0 with colour left in place, and
// widths that leave every remainder of a vector's pixel count.
TEST(GreyLoop, ExactWithAlphaAndOddLengths) {
    std::mt19937 random(11);
    WithEachVectorWidth([&] {
        for (const int width : {1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 333}) {
            cImage32 image;
            ASSERT_TRUE(image.InitializeDIB(width, 37));
            const std::size_t count = std::size_t(width) * 37;
            for (const int formula : {0, 1, 2, 6}) {
                SCOPED_TRACE(testing::Message() << "width " << width << " formula " << formula);
                float r, g, b;
                GetGrayscaleWeights(formula, r, g, b);
                std::uint32_t* px = Pixels(image);
                for (std::size_t i = 0; i < count; ++i) {
                    const std::uint32_t a = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : random() & 0xFF;
                    px[i] = (a << 24) | (random() & 0xFFFFFF);
                }
                const std::vector<std::uint32_t> before(px, px + count);
                ASSERT_TRUE(image.MakeGrayScale(formula));
                for (std::size_t i = 0; i < count; ++i)
                    ASSERT_EQ(px[i], ReferenceGrey(before[i], r, g, b)) << i;
            }
        }
    });
}

// The lightness change as the rule states it, one channel at a time.
std::uint32_t ReferenceLightness(std::uint32_t v, float percent) {
    const int a = int(v >> 24);
    if (a == 0) return v;
    const float f = percent / 100.0f * 255.0f;
    const double u = std::nearbyint(double(a) * double(f));
    const int d = int(u / 255.0);
    std::uint32_t out = std::uint32_t(a) << 24;
    for (int k = 0; k < 3; ++k) {
        const int c = int((v >> (8 * k)) & 0xFF) + d;
        out |= std::uint32_t(f > 0 ? std::min(c, a) : std::max(c, 0)) << (8 * k);
    }
    return out;
}

// Every alpha with every channel value, each in a different colour byte, the channel above the
// alpha included.
std::vector<std::uint32_t> AllChannelAlphaPairs() {
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c < 256; ++c)
            pixels.push_back(a << 24 | ((c * 7 + 3) & 0xFF) << 16 | (255 - c) << 8 | c);
    return pixels;
}

std::vector<float> Percents() {
    std::vector<float> percents;
    for (int p = -100; p <= 100; ++p)
        if (p != 0) percents.push_back(float(p));
    std::mt19937 random(5);
    std::uniform_real_distribution<float> any(-100.0f, 100.0f);
    for (int i = 0; i < 150; ++i)
        percents.push_back(any(random));
    for (const float small : {0.001f, -0.001f, 0.2f, -0.2f, 0.19607843f, 99.999f, -99.999f})
        percents.push_back(small);
    return percents;
}

TEST(LightnessLoop, ExactForEveryChannelAlphaPairInPlaceAndFromAnImage) {
    const std::vector<std::uint32_t> pairs = AllChannelAlphaPairs();
    const int width = 256, height = 256;
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(width, height));
    std::memcpy(image.BitsPointer(), pairs.data(), pairs.size() * 4);
    WithEachVectorWidth([&] {
        for (const float percent : Percents()) {
            SCOPED_TRACE(percent);
            ByteArray fromImage;
            int x = 0, y = 0;
            cImage32::AdjustLightness(&image, percent, fromImage, x, y, width, height);
            ByteArray inPlace;
            inPlace.Redim(std::size_t(width) * 4, height, true);
            std::memcpy(inPlace.data(), pairs.data(), pairs.size() * 4);
            cImage32::AdjustLightness(nullptr, percent, inPlace, x, y, width, height);
            ASSERT_EQ(fromImage.size(), pairs.size() * 4);
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                const std::uint32_t want = ReferenceLightness(pairs[i], percent);
                std::uint32_t got[2];
                std::memcpy(&got[0], fromImage.data() + i * 4, 4);
                std::memcpy(&got[1], inPlace.data() + i * 4, 4);
                ASSERT_EQ(got[0], want) << std::hex << "from the image, pixel " << pairs[i];
                ASSERT_EQ(got[1], want) << std::hex << "in place, pixel " << pairs[i];
            }
        }
    });
    // The arithmetic steps must be the ones under test for nearly every amount.
    int vectorised = 0;
    for (const float percent : Percents())
        vectorised += LightnessRows(percent).vectorised();
    EXPECT_GE(vectorised, int(Percents().size()) * 9 / 10);
    for (const float common : {-100.0f, -40.0f, -15.0f, 15.0f, 25.0f, 40.0f, 100.0f})
        EXPECT_TRUE(LightnessRows(common).vectorised()) << common;
}

// Runs shorter than a vector, and regions cut by the picture's edges.
TEST(LightnessLoop, ShortRunsAndCutRegions) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(7, 5));
    std::mt19937 random(3);
    std::uint32_t* px = Pixels(image);
    for (int i = 0; i < 35; ++i)
        px[i] = std::uint32_t(random());
    WithEachVectorWidth([&] {
        for (const float percent : {30.0f, -30.0f}) {
            ByteArray copy;
            int x = -2, y = 1;
            cImage32::AdjustLightness(&image, percent, copy, x, y, 6, 6);
            ASSERT_EQ(copy.size(), 6u * 6u * 4u);
            for (int row = 0; row < 6; ++row)
                for (int col = 0; col < 6; ++col) {
                    const int sx = col - 2, sy = row + 1;  // picture coordinates, y from the top
                    std::uint32_t got;
                    std::memcpy(&got, copy.data() + (std::size_t(5 - row) * 6 + col) * 4, 4);
                    const bool inside = sx >= 0 && sx < 7 && sy < 5;
                    const std::uint32_t want =
                        inside ? ReferenceLightness(px[(4 - sy) * 7 + sx], percent) : 0;
                    EXPECT_EQ(got, want) << percent << " at " << col << "," << row;
                }
        }
    });
}

}  // namespace
}  // namespace zx::imaging::test
