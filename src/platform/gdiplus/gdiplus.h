// The imaging library's flat interface, on our own pixels: start-up and shut-down, bitmaps over
// a caller's memory, drawing with interpolation, a colour matrix and a world transform, PNG and
// JPEG encoders, and loading pictures from bytes or files.
//
// Names and argument order follow the platform's flat calls so that callers read the same;
// the types are ours. Every call returns a status, Ok (0) on success. Calls other than the
// releasing ones (GdipDisposeImage, GdipDeleteGraphics, GdipDisposeImageAttributes) fail with
// GdiplusNotInitialized while no start-up session is open or while the library is switched
// off (SetAvailable). Object pointers are checked against the live objects: a disposed or
// foreign pointer fails with InvalidParameter instead of being dereferenced.
//
// Choices of this stand-in that callers may rely on:
// - A bitmap made over a caller's memory never copies it and never writes it. Rotating or
//   flipping such a bitmap changes only how it is seen (an orientation kept with the bitmap
//   that every read honours), so flipping back shows the caller's bytes exactly and the
//   caller's memory never changes.
// - Loaded pictures are owned copies in PixelFormat32bppARGB (straight alpha).
// - Drawing samples pixel centres: an untransformed draw at the source's size is an exact
//   premultiplied source-over of the source pixels in every interpolation mode; mirrored draws
//   likewise. Filters never read outside the source rectangle: near its edges they weigh
//   only the pixels inside it.
// - Encoders write images with alpha as RGBA PNG (straight colour) and RGB JPEG (straight
//   colour, alpha dropped); 24-bit images as RGB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/types.h"

namespace zx::gdiplus {

using BYTE = std::uint8_t;
using INT = std::int32_t;
using UINT = std::uint32_t;
using UINT32 = std::uint32_t;
using ULONG = std::uint32_t;
using ULONG_PTR = std::uintptr_t;
using BOOL = int;
using REAL = float;
using ARGB = std::uint32_t;  // 0xAARRGGBB, straight alpha
using WCHAR = char16_t;
using PixelFormat = INT;

enum GpStatus : INT {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};
    friend bool operator==(const GUID&, const GUID&) = default;
};
static_assert(sizeof(GUID) == 16);
using CLSID = GUID;

// ---- start-up ----------------------------------------------------------------------------

using DebugEventProc = void (*)(INT level, char* message);
using NotificationHookProc = GpStatus (*)(ULONG_PTR* token);
using NotificationUnhookProc = void (*)(ULONG_PTR token);

struct GdiplusStartupInput {
    UINT32 GdiplusVersion = 1;  // 1, 2 or 3
    DebugEventProc DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = 0;  // then `output` must receive the hook functions
    BOOL SuppressExternalCodecs = 0;
};

struct GdiplusStartupOutput {
    NotificationHookProc NotificationHook = nullptr;
    NotificationUnhookProc NotificationUnhook = nullptr;
};

// Opens a session; `*token` receives a nonzero value no other session has had. Fails with
// Win32Error while the library is switched off (and `*token` becomes 0).
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                        GdiplusStartupOutput* output);
// Closes the session of `token`; an unknown or already closed token is ignored.
void GdiplusShutdown(ULONG_PTR token);

// ---- images --------------------------------------------------------------------------------

// Opaque to callers; a bitmap is an image.
class GpImage {
  protected:
    GpImage() = default;
    ~GpImage() = default;
};
class GpBitmap : public GpImage {
  protected:
    GpBitmap() = default;
    ~GpBitmap() = default;
};
class GpGraphics {
  protected:
    GpGraphics() = default;
    ~GpGraphics() = default;
};
class GpImageAttributes {
  protected:
    GpImageAttributes() = default;
    ~GpImageAttributes() = default;
};

constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

enum GpUnit : INT {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6,
};

struct RectF {
    REAL X = 0, Y = 0, Width = 0, Height = 0;
};

enum RotateFlipType : INT {
    RotateNoneFlipNone = 0,
    Rotate90FlipNone = 1,
    Rotate180FlipNone = 2,
    Rotate270FlipNone = 3,
    RotateNoneFlipX = 4,
    Rotate90FlipX = 5,
    Rotate180FlipX = 6,  // the same as RotateNoneFlipY
    Rotate270FlipX = 7,
    RotateNoneFlipY = Rotate180FlipX,
};

// A bitmap of width x height pixels in one of the three formats above. With `scan0`, the
// bitmap shows that memory, rows top to bottom from scan0 `stride` bytes apart (a negative
// stride walks backwards; |stride| is a multiple of 4 and holds a row), without copying it;
// the memory must outlive the bitmap. Without `scan0` the bitmap owns zeroed memory and
// `stride` is ignored.
GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format,
                                   BYTE* scan0, GpBitmap** bitmap);
// Turns and mirrors how the image is seen (rotation clockwise, then the mirror); the pixel
// memory stays as it is. Rotations by 90 or 270 degrees swap width and height.
GpStatus GdipImageRotateFlip(GpImage* image, RotateFlipType type);
GpStatus GdipDisposeImage(GpImage* image);
GpStatus GdipGetImageBounds(GpImage* image, RectF* srcRect, GpUnit* srcUnit);
GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
// The pixel at (x, y) as seen, as straight 0xAARRGGBB (opaque for 24-bit bitmaps).
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);

// ---- encoders and loading ------------------------------------------------------------------

// One codec record. The strings live in the same buffer as the records (after them), as
// GdipGetImageEncoders fills it; walk the records by sizeof(ImageCodecInfo).
struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    const WCHAR* CodecName = nullptr;
    const WCHAR* DllName = nullptr;
    const WCHAR* FormatDescription = nullptr;
    const WCHAR* FilenameExtension = nullptr;
    const WCHAR* MimeType = nullptr;  // "image/png", "image/jpeg"
    std::uint32_t Flags = 0;
    std::uint32_t Version = 0;
    std::uint32_t SigCount = 0;
    std::uint32_t SigSize = 0;
    const BYTE* SigPattern = nullptr;
    const BYTE* SigMask = nullptr;
};
static_assert(offsetof(ImageCodecInfo, Clsid) == 0);
static_assert(sizeof(ImageCodecInfo) == 32 + 5 * sizeof(void*) + 16 + 2 * sizeof(void*));

constexpr std::uint32_t EncoderParameterValueTypeLong = 4;

struct EncoderParameter {
    GUID Guid;
    ULONG NumberOfValues = 0;
    ULONG Type = 0;
    void* Value = nullptr;
};

// A count followed by that many parameters (allocate larger blocks as a whole).
struct EncoderParameters {
    UINT Count = 0;
    EncoderParameter Parameter[1];
};

// {1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}: JPEG quality, one Long value, clamped to 0..100.
inline constexpr GUID EncoderQuality{
    0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};

// How many encoders there are and how many bytes GdipGetImageEncoders needs.
GpStatus GdipGetImageEncodersSize(UINT* numEncoders, UINT* size);
// Fills `encoders` (a buffer of exactly `size` bytes for `numEncoders` records, as
// GdipGetImageEncodersSize reported) with the records and their strings.
GpStatus GdipGetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders);

// `filename` is UTF-8. The file is replaced. Unknown encoders give UnknownImageFormat.
GpStatus GdipSaveImageToFile(GpImage* image, const char* filename, const CLSID* clsidEncoder,
                             const EncoderParameters* encoderParams);
// The encoded bytes are appended to `stream`, as a stream positioned at its end would take
// them; on failure `stream` is left as it was.
GpStatus GdipSaveImageToStream(GpImage* image, std::vector<BYTE>* stream, const CLSID* clsidEncoder,
                               const EncoderParameters* encoderParams);

// PNG and JPEG are read here; GIF and BMP by the platform's picture service. The format is
// found from the bytes, not the name. FileNotFound when the file cannot be opened,
// UnknownImageFormat for bytes of no known format, GenericError for a damaged picture,
// OutOfMemory for one above 2^26 pixels or 2^24 on a side (gdi::kMaxPicturePixels and
// gdi::kMaxPictureSide), refused before any memory is taken for its pixels.
GpStatus GdipLoadImageFromFile(const char* filename, GpImage** image);
GpStatus GdipLoadImageFromStream(std::span<const BYTE> stream, GpImage** image);

// ---- drawing -------------------------------------------------------------------------------

enum InterpolationMode : INT {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,      // bilinear
    InterpolationModeLowQuality = 1,   // bilinear
    InterpolationModeHighQuality = 2,  // high-quality bicubic
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7,
};

enum MatrixOrder : INT {
    MatrixOrderPrepend = 0,  // the new operation applies to points first
    MatrixOrderAppend = 1,   // the new operation applies to points last
};

// Draws onto the bitmap selected into `hdc` at the time of each draw, through the DC's clip.
GpStatus GdipCreateFromHDC(gdi::HDC hdc, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
GpStatus GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode);
GpStatus GdipGetInterpolationMode(GpGraphics* graphics, InterpolationMode* mode);
// Rotation in degrees, clockwise on the screen (y grows downwards).
GpStatus GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, MatrixOrder order);
GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, MatrixOrder order);
GpStatus GdipResetWorldTransform(GpGraphics* graphics);

// A colour matrix applies to the row vector (r, g, b, a, 1) of straight colour in 0..1:
// out[j] = sum over i of in[i] * m[i][j]; the fifth column is ignored.
struct ColorMatrix {
    REAL m[5][5] = {};
};

enum ColorAdjustType : INT {
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4,
};

enum ColorMatrixFlags : INT {
    ColorMatrixFlagsDefault = 0,    // every pixel through the colour matrix
    ColorMatrixFlagsSkipGrays = 1,  // grey pixels (r = g = b) stay as they are
    ColorMatrixFlagsAltGray = 2,    // grey pixels through the grey matrix instead
};

GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes);
GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes);
// Sets (enable) or clears the colour matrix of one kind of drawing. Images use the Bitmap
// kind's matrix when one is set, otherwise the Default kind's.
GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, ColorAdjustType type,
                                           BOOL enableFlag, const ColorMatrix* colorMatrix,
                                           const ColorMatrix* grayMatrix, ColorMatrixFlags flags);

// Returning nonzero stops the drawing (the call then answers Aborted).
using DrawImageAbort = BOOL (*)(void* callbackData);

// Draws the source rectangle of the image into the destination rectangle through the world
// transform: negative destination (or source) sizes mirror; the colour matrix of `attributes`
// applies to the source pixels; the result is composited source-over, premultiplied, onto the
// DC's surface (32-bit: alpha = sA + dA * (1 - sA); 24-bit: colour only). Edges of scaled or
// turned draws are anti-aliased by area coverage. `srcUnit` must be UnitPixel. A zero
// destination size draws nothing; a zero source size is InvalidParameter.
GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty,
                                INT dstwidth, INT dstheight, INT srcx, INT srcy, INT srcwidth,
                                INT srcheight, GpUnit srcUnit,
                                const GpImageAttributes* imageAttributes, DrawImageAbort callback,
                                void* callbackData);

// ---- the whole-process switch and the export table -------------------------------------------

// While switched off the library behaves as absent: start-up fails and so does every call that
// needs a session. Sessions opened before stay open and can be shut down.
constexpr const char* kLibraryName = "gdiplus.dll";
void SetAvailable(bool available);
bool IsAvailable();

struct Export {
    const char* name;
    std::uint16_t ordinal;  // ours, 1.. in the order of the table; callers look up by name
    void* address;
};
// Every flat call above, for registering the library under its name.
std::span<const Export> Exports();

// Live images, graphics and attribute objects (for leak checks in tests).
std::size_t LiveObjectCount();

}  // namespace zx::gdiplus
