/*
 * Classifies rows of 32-bit B, G, R, A pixels by their alpha and repairs them into the
 * premultiplied form the image holds. scanAlpha makes one pass with a small state machine, and
 * ValidateAlphaChannel turns its state and counts into an image type and alpha kind. It then
 * either forces every alpha to 255 or premultiplies in place. AlphaKindOf only reports on pixels
 * that are already premultiplied. Each routine takes the row width as columns / 4, so bytes past
 * the last whole pixel of a row are never touched.
 */
#include "imaging/image/alpha_channel.h"

#include <cstddef>

#include "imaging/image/image.h"

namespace zx::imaging {
namespace {

// Premultiplied: nothing seen so far contradicts premultiplied data. TransparentWithColor: an
// alpha-0 pixel had colour, which proves straight alpha only once a non-transparent pixel follows.
// Straight: proven.
enum class Scan { Premultiplied, TransparentWithColor, Straight };

struct ScanResult {
    Scan state = Scan::Premultiplied;
    std::int32_t kind = AlphaNone;
    std::int64_t zeros = 0;
    std::int64_t opaques = 0;
};

// The kind becomes AlphaPartial on any alpha from 1 to 254. Once the scan returns early, zeros and
// opaques cover only the pixels before the proof.
ScanResult scanAlpha(ConstPixelByteGrid pixels) {
    ScanResult s;
    const std::ptrdiff_t width = pixels.columns() / 4;
    for (std::ptrdiff_t y = 0; y < pixels.rows(); ++y) {
        const std::uint8_t* p = pixels.row(y);
        for (std::ptrdiff_t x = 0; x < width; ++x, p += 4) {
            const std::uint8_t a = p[3];
            if (a == 0) {
                ++s.zeros;
                // A premultiplied pixel of alpha 0 must have all colour bytes 0, so (10, 0, 0, 0)
                // is suspect.
                if (s.state == Scan::Premultiplied && (p[0] | p[1] | p[2]) != 0) {
                    s.state = Scan::TransparentWithColor;
                }
            } else if (a == 255) {
                if (s.state == Scan::TransparentWithColor) {
                    s.state = Scan::Straight;
                    return s;
                }
                ++s.opaques;
            } else {
                // Premultiplied channels never exceed their alpha: (200, 0, 0, 128) proves
                // straight alpha at once.
                if (s.state == Scan::TransparentWithColor || p[0] > a || p[1] > a || p[2] > a) {
                    s.state = Scan::Straight;
                    return s;
                }
                s.kind = AlphaPartial;
            }
        }
    }
    return s;
}

// Premultiplies in place and answers the kind of what it wrote.
std::int32_t premultiply(PixelByteGrid pixels) {
    bool partial = false;
    const std::ptrdiff_t width = pixels.columns() / 4;
    for (std::ptrdiff_t y = 0; y < pixels.rows(); ++y) {
        std::uint8_t* p = pixels.row(y);
        for (std::ptrdiff_t x = 0; x < width; ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 255) continue;
            if (a == 0) {
                p[0] = p[1] = p[2] = 0;
                continue;
            }
            partial = true;
            // Truncating division: channel 200 at alpha 128 gives 25600 / 255 = 100.
            p[0] = std::uint8_t(p[0] * a / 255);
            p[1] = std::uint8_t(p[1] * a / 255);
            p[2] = std::uint8_t(p[2] * a / 255);
        }
    }
    // Alphas of only 0 and 255 give AlphaSimple.
    return partial ? AlphaPartial : AlphaSimple;
}

}  // namespace

void MakeOpaque(PixelByteGrid pixels) {
    const std::ptrdiff_t width = pixels.columns() / 4;
    for (std::ptrdiff_t y = 0; y < pixels.rows(); ++y) {
        std::uint8_t* p = pixels.row(y);
        for (std::ptrdiff_t x = 0; x < width; ++x)
            p[x * 4 + 3] = 255;
    }
}

void ValidateAlphaChannel(PixelByteGrid pixels, bool fixAlpha, std::int32_t& alphaKind,
                          std::int32_t& imageType) {
    std::int32_t kind = AlphaNone;
    bool premultiplied = false;
    // With itNone the kind stays AlphaNone, so the pixels end up as itBitmap.
    if (imageType != itNone) {
        const ScanResult s = scanAlpha(pixels);
        const std::int64_t count = std::int64_t(pixels.columns() / 4) * pixels.rows();
        // A scan that stopped early has not counted every pixel, so it never looks uniform.
        if (s.zeros == count || s.opaques == count) {
            kind = AlphaNone;
        } else {
            premultiplied = s.state == Scan::Premultiplied;
            // Mixed alphas of only 0 and 255 leave the scan's kind at AlphaNone, which here means
            // AlphaSimple.
            kind = s.kind == AlphaNone ? AlphaSimple : s.kind;
        }
    }
    if (kind == AlphaNone) {
        imageType = itBitmap;
        if (fixAlpha) MakeOpaque(pixels);
    } else if (premultiplied) {
        imageType = itPremultipliedAlpha;
    } else {
        imageType = itStraightAlpha;
        // Counting the kind again over the written pixels catches partial alphas that lay after an
        // early stop of the scan.
        if (fixAlpha) kind = premultiply(pixels);
    }
    alphaKind = kind;
}

std::int32_t AlphaKindOf(ConstPixelByteGrid pixels) {
    bool allOpaque = true;
    const std::ptrdiff_t width = pixels.columns() / 4;
    for (std::ptrdiff_t y = 0; y < pixels.rows(); ++y) {
        const std::uint8_t* p = pixels.row(y);
        for (std::ptrdiff_t x = 0; x < width; ++x) {
            const std::uint8_t a = p[x * 4 + 3];
            if (a != 255) {
                // Returns at the first partial alpha. An alpha of 0 only rules out AlphaNone.
                if (a != 0) return AlphaPartial;
                allOpaque = false;
            }
        }
    }
    return allOpaque ? AlphaNone : AlphaSimple;
}

}  // namespace zx::imaging
