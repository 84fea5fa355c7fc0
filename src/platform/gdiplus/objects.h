// The objects behind the imaging library's opaque pointers, the live-object registry that
// checks those pointers, and the session check every call makes. Internal to the stand-in.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "platform/gdiplus/affine.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/pixel_memory.h"

namespace zx::gdiplus::detail {

// True while the library is switched on and at least one start-up session is open.
bool sessionOpen();

// ---- pixels as seen ----------------------------------------------------------------------

// Pixels addressed as seen: pixel (x, y) starts at origin + x * xStep + y * yStep. The steps
// may be negative or swapped (a turned or mirrored view of the same memory).
struct PixelView {
    const BYTE* origin = nullptr;
    std::ptrdiff_t xStep = 0;
    std::ptrdiff_t yStep = 0;
    int width = 0;
    int height = 0;
    const BYTE* at(int x, int y) const { return origin + x * xStep + y * yStep; }
};

// How seen coordinates map to memory coordinates: memory = A * seen + offset, with A one of
// the eight signed permutation matrices (turns by quarter turns, mirrors).
struct Orientation {
    int axx = 1, axy = 0, ayx = 0, ayy = 1;  // memory x = axx*x + axy*y + ox, ...
    int ox = 0, oy = 0;
    bool swapsAxes() const { return axx == 0; }
};

// Straight 0xAARRGGBB of one pixel in memory of the given format.
ARGB readArgb(const BYTE* pixel, PixelFormat format);

// ---- images ------------------------------------------------------------------------------

struct Image final : GpBitmap {
    int memoryWidth = 0;  // as laid out in memory
    int memoryHeight = 0;
    PixelFormat format = PixelFormat32bppARGB;
    BYTE* scan0 = nullptr;  // the first memory row
    std::ptrdiff_t stride = 0;
    // Set when the image owns its memory.
    std::unique_ptr<BYTE[], platform::PixelDeleter> owned;
    Orientation orientation;

    int width() const { return orientation.swapsAxes() ? memoryHeight : memoryWidth; }
    int height() const { return orientation.swapsAxes() ? memoryWidth : memoryHeight; }
    int bytesPerPixel() const { return format == PixelFormat24bppRGB ? 3 : 4; }
    PixelView seen() const;
    // The first and one-past-last bytes of the memory the image shows.
    const BYTE* memoryBegin() const;
    const BYTE* memoryEnd() const;
    // Applies a rotate-flip to the orientation; false for a type outside 0..7.
    bool rotateFlip(RotateFlipType type);
};

// A new owned image of the given seen size, its memory zeroed, or left as it comes for a decoder
// that writes every pixel before the image is seen (PixelFill::ByCaller), in either case
// without a pass over it (platform/pixel_memory.h); nullptr when the size is refused (above
// gdi::kMaxPicturePixels or gdi::kMaxPictureSide) or memory is short.
std::unique_ptr<Image> makeOwnedImage(int width, int height, PixelFormat format,
                                      platform::PixelFill fill = platform::PixelFill::Zeroed);
bool isSupportedFormat(PixelFormat format);

// ---- graphics and attributes ---------------------------------------------------------------

struct Graphics final : GpGraphics {
    gdi::HDC hdc = 0;
    InterpolationMode interpolation = InterpolationModeBilinear;
    Affine world;
};

struct ColorAdjust {
    ColorMatrix matrix;
    ColorMatrix gray;
    ColorMatrixFlags flags = ColorMatrixFlagsDefault;
};

struct ImageAttributes final : GpImageAttributes {
    std::array<std::optional<ColorAdjust>, 5> adjust;  // by ColorAdjustType
    // The adjustment drawing an image uses: the Bitmap kind's, else the Default kind's.
    const ColorAdjust* forImages() const;
};

// Runs premultiplied B, G, R, A pixels through the adjustment (in place).
void applyColorAdjust(const ColorAdjust& adjust, BYTE* pixels, std::size_t count);

// ---- live objects --------------------------------------------------------------------------

enum class ObjectKind : std::uint8_t { Image, Graphics, ImageAttributes };

// Records a new object (taking ownership) and returns its public pointer; nullptr for none.
// May throw bad_alloc, leaving the object to its owner.
GpBitmap* track(std::unique_ptr<Image> image);
GpGraphics* track(std::unique_ptr<Graphics> graphics);
GpImageAttributes* track(std::unique_ptr<ImageAttributes> attributes);
// The object behind a public pointer, or nullptr when it is not a live one of that kind.
Image* findImage(const GpImage* image);
Graphics* findGraphics(const GpGraphics* graphics);
ImageAttributes* findAttributes(const GpImageAttributes* attributes);
// Destroys the object; false when it is not a live one of that kind.
bool release(const GpImage* image);
bool release(const GpGraphics* graphics);
bool release(const GpImageAttributes* attributes);

}  // namespace zx::gdiplus::detail
