// The image object: one picture of Width x Height pixels held in a 32-bit DIB section, bytes
// blue, green, red, alpha, colour channels premultiplied by alpha, rows bottom-up (memory row 0
// is the bottom row of the picture). Every reader decodes into it, every writer encodes from it.
//
// The class is implemented in several files, one per concern, each named image_<concern>.cpp:
// image/ (life of the bitmap and of the own DC, properties, single pixels, bulk transfer,
// regions), render/ (drawing, resampling, blending, rotation, text), effects/, io/ (loading
// and saving chains, pictures, clipboard and dropped files) and bindings/image_gdiplus.cpp.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "imaging/formats/png_properties.h"
#include "imaging/image/byte_array.h"
#include "imaging/image/gdi_raii.h"
#include "imaging/image/pixel_view.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/types.h"
#include "platform/kernel/types.h"

namespace zx::picture {
class Picture;
}
namespace zx::shell {
class DataObject;
}

namespace zx::imaging {

// A resource id or kind: a number or a name.
using ResourceKey = std::variant<std::int32_t, std::string>;

// Another component's resources, when a caller loads from those instead of the program's own.
class ResourceHost {
  public:
    virtual ~ResourceHost() = default;
    // The bytes of a custom resource; nullopt when there is none.
    virtual std::optional<std::span<const std::uint8_t>> CustomResource(
        std::string_view kind, const ResourceKey& id) const = 0;
    // A picture resource of kind 0 bitmap, 1 icon, 2 cursor; null when there is none.
    virtual std::unique_ptr<picture::Picture> PictureResource(const ResourceKey& id,
                                                              int kind) const = 0;
};

// Which alpha values the pixels hold. Render hands the pixels' own alpha to AlphaBlend only
// above AlphaNone; the writers choose their output form by it.
enum AlphaKind : std::int32_t {
    AlphaNone = 0,     // opaque: the alpha bytes carry nothing
    AlphaSimple = 1,   // every alpha byte is 0 or 255
    AlphaPartial = 2,  // some alpha byte lies strictly between 0 and 255
};

// Where the current pixels came from.
enum ImageTypeCode : std::int32_t {
    itNone = -1,               // no image
    itBlank = 0,               // EraseDIB, hence every InitializeDIB
    itBitmap = 1,              // a bitmap without alpha
    itMetafile = 2,            // a metafile picture
    itIconMasked = 3,          // an icon whose transparency comes from its 1-bit mask
    itEnhMetafile = 4,         // an enhanced metafile
    itCursorMasked = 5,        // a cursor whose transparency comes from its 1-bit mask
    itStraightAlpha = 6,       // 32-bit pixels that came with straight alpha
    itPremultipliedAlpha = 7,  // 32-bit pixels that came premultiplied
    itIconAlpha = 8,           // an icon with 32-bit alpha
    itGIF = 9,                 // a GIF file
    itPNG = 10,                // a PNG file, or any picture loaded through GDI+
    itIconPNG = 11,            // a PNG entry inside an icon or cursor file
    itCursorAlpha = 12,        // a cursor with 32-bit alpha
    itCheckerBoard = 64,       // a checkerboard
    itTarga = 128,             // a Targa file
};

// What the platform allows and what the object uses. 0x04 carries nothing.
enum CapabilityFlags : std::uint32_t {
    capUseAlphaBlend = 0x01,  // Render may draw through AlphaBlend
    capGDIplus = 0x02,        // rendering, loading and saving may go through GDI+
    capNT5 = 0x08,            // NT 5 or later: AlphaBlend may be switched on
    capWin98 = 0x10,          // 98 or ME: AlphaBlend may be switched on
    capNoGDIplus = 0x20,      // GDI+ may never be enabled
    capNTFamily = 0x40,       // wide file names; Render may stretch with HALFTONE
};

// The flags a platform version gives: platformId 1 is the 95 family, any other the NT family.
std::uint32_t CapabilityFlagsForVersion(std::uint32_t platformId, std::uint32_t majorVersion,
                                        std::uint32_t minorVersion, std::uint32_t servicePackMajor);

class cGdipBinding;  // the GDI+ binding
class cPngWriter;    // the PNG writer, whose property store holds an image's PNG properties

// Objects of other components that the image keeps are owned through a deleter that their
// maker supplies, so that this class needs none of their definitions.
template <class T>
using PartOwner = std::unique_ptr<T, void (*)(T*)>;

class cImage32 {
  public:
    cImage32();
    ~cImage32();
    cImage32(const cImage32&) = delete;
    cImage32& operator=(const cImage32&) = delete;

    // ---- life of the picture -----------------------------------------------------------------

    // A new blank image (every byte 0, ImageType 0, Alpha 1). A negative height counts by its
    // size: the image is always bottom-up. False, with no image, for a width below 1, a height
    // of 0, a picture larger than gdi::kMaxPicturePixels / gdi::kMaxPictureSide, or a platform
    // failure; the previous image is gone in every case.
    bool InitializeDIB(int Width, int Height);
    // No image afterwards. Keeps ManageOwnDC, the capability flags, HighQualityInterpolation,
    // gdiToken, KeepGDIplusActive, Tag and the PNG properties.
    void DestroyDIB();
    // Every pixel byte to 0; ImageType 0 and Alpha 1 (all transparent). Nothing without image.
    void EraseDIB();
    // True: selects the bitmap into the own DC (made when absent) and returns that DC; loading
    // twice selects once. False: selects the bitmap out again (one release undoes any number of
    // loads), deletes the own DC unless ManageOwnDC, and returns 0. 0 without image.
    gdi::HDC LoadDIBinDC(bool bLoad);
    // Exchanges the pictures (bitmap, pixels, size, ImageType, Alpha, source bytes) with
    // another object; each keeps its own DC and settings. An object that had an own DC has its
    // new bitmap selected into it afterwards. Both release their GDI+ helpers.
    void SwapDIBs(cImage32* SwapFromDIB);

    // ---- pixels --------------------------------------------------------------------------------

    // The colour (red in the low byte) of picture pixel (X, Y), (0, 0) at the top left, and
    // its alpha in *AlphaValue; straight colour unless asPreMultiplied. -1 (alpha 0) outside
    // the picture or without image.
    std::int32_t GetPixel(int X, int Y, std::int32_t* AlphaValue = nullptr,
                          bool asPreMultiplied = false) const;
    // Writes picture pixel (X, Y). `color` is straight unless isPreMultiplied (or alpha 255);
    // premultiplied channels above the alpha are scaled down to it. An alpha below 255 sets
    // Alpha to 2. Returns the pixel's address, or nullptr with nothing written (no image,
    // alpha outside 0..255, a coordinate outside the picture).
    std::uint8_t* SetPixel(int X, int Y, std::int32_t color, std::int32_t AlphaValue = 255,
                           bool isPreMultiplied = false);
    // The size at which to draw the picture into a destWidth x destHeight box. ScaleMode 0
    // fits, 1 fits without enlarging, 2 stretches to the box, any other the picture's own size.
    // Nothing is written without image.
    void ScaleImage(int destWidth, int destHeight, int& newWidth, int& newHeight,
                    int ScaleMode = 1) const;

    // ---- bulk pixel import and export ------------------------------------------------------

    // Copies the rectangle (X, Y, Width, Height) of the picture (0 for a size: the picture's;
    // cut at the right and bottom edges) into `outStream` as 32- or 24-bit pixels in the
    // layout asked: blue-green-red or red-green-blue, 24-bit rows padded to 4 bytes when
    // word-aligned, bottom row first or top row first, two dimensions or one, premultiplied or
    // straight. False, with `outStream` untouched, without image or for a rectangle that
    // starts outside the picture or has no pixels.
    bool GetDIBbits(ByteArray& outStream, bool as2dArray = true, bool asBGRformat = true,
                    bool as32bpp = true, bool asWordAligned = true, bool asBottomUp = true,
                    int X = 0, int Y = 0, int Width = 0, int Height = 0,
                    bool asPreMultiplied = true) const;
    // Copies bytes of that layout into the rectangle (cut as for GetDIBbits). 24-bit input
    // keeps the pixels' alpha. The rectangle's alpha is then classified and repaired: no alpha
    // makes it opaque, straight alpha is premultiplied; pixels outside it are not touched.
    // Alpha is set to describe the whole picture; ImageType stays. False, with nothing
    // changed, for an empty `inStream`, fewer bytes than the rectangle's rows need, or a
    // rectangle refused as for GetDIBbits.
    bool SetDIBbits(std::span<const std::uint8_t> inStream, bool isBGRformat = true,
                    bool is32bpp = true, bool isWordAligned = true, bool isBottomUp = true,
                    int dstX = 0, int dstY = 0, int dstWidth = 0, int dstHeight = 0);
    // The alpha bytes of the rectangle, one per pixel, in the row layouts of GetDIBbits (rows
    // padded to 4 bytes when word-aligned).
    bool GetAlphaMask(ByteArray& outStream, bool as2dArray = true, bool asWordAligned = true,
                      bool asBottomUp = true, int X = 0, int Y = 0, int Width = 0,
                      int Height = 0) const;

    // ---- window regions ----------------------------------------------------------------------

    // The picture's visible pixels (alpha not 0) as a region, for instance to shape a window:
    // Style 0 their bounding rectangle, 1 one rectangle per row from its first to its last
    // visible pixel, 2 one rectangle per run of visible pixels. An opaque picture (Alpha 0)
    // gives its whole rectangle whatever the style. The region is moved by (xOffset, yOffset)
    // and belongs to the caller, who deletes it. 0 without image, for a Style outside 0..2,
    // when nothing is visible, or when the platform refuses.
    gdi::HRGN CreateRegion(std::int32_t Style = 0, std::int32_t xOffset = 0,
                           std::int32_t yOffset = 0) const;

    // ---- the encoded file the picture came from ----------------------------------------------

    // A copy of the source bytes (empty when none); true when some are held.
    bool GetOrginalFormat(std::vector<std::uint8_t>& outStream) const;
    // The source bytes become a copy of `bytes` (empty: none).
    void SetOriginalFormat(std::span<const std::uint8_t> bytes);

    // ---- properties ------------------------------------------------------------------------

    int Width() const { return width_; }
    int Height() const { return height_; }
    int scanWidth() const { return width_ * 4; }
    std::uint8_t* BitsPointer() const { return bits_; }
    gdi::HBITMAP Handle() const { return bitmap_.get(); }

    std::int32_t Alpha() const { return alpha_; }
    void Alpha(std::int32_t AlphaType) { alpha_ = AlphaType; }
    std::int32_t ImageType() const { return imageType_; }
    // For the readers: stores any value unchanged.
    void SetImageType(std::int32_t value) { imageType_ = value; }

    bool HighQualityInterpolation() const { return highQualityInterpolation_; }
    void HighQualityInterpolation(bool Value) { highQualityInterpolation_ = Value; }

    bool ManageOwnDC() const { return manageOwnDC_; }
    // True keeps an own DC for as long as there is an image (made now when there is one);
    // False selects the bitmap out of the own DC and deletes it.
    void ManageOwnDC(bool bManage);

    // The capability flags (CapabilityFlags).
    std::uint32_t Capabilities() const { return flags_; }

    bool isAlphaBlendFriendly() const { return (flags_ & capUseAlphaBlend) != 0; }
    // Switching on needs a platform with per-pixel AlphaBlend (capNT5 or capWin98); elsewhere
    // the request is ignored.
    void isAlphaBlendFriendly(bool Enabled);

    bool isGDIplusEnabled() const { return (flags_ & capGDIplus) != 0; }
    // Switching on probes GDI+ (its library, then a start-up and shut-down) and stays off
    // where it is missing, not allowed (capNoGDIplus) or fails to start.
    void isGDIplusEnabled(bool Enabled);

    // A GDI+ start-up token lent by the caller; 0 when none. Setting it while
    // KeepGDIplusActive releases the held helper, which holds a start-up of its own.
    std::uintptr_t gdiToken() const { return gdiToken_; }
    void gdiToken(std::uintptr_t Token);

    // Holds the GDI+ helper (and its start-up) between draws. Stays False while GDI+ is not
    // enabled; False releases the helper.
    bool KeepGDIplusActive() const { return keepGDIplusActive_; }
    void KeepGDIplusActive(bool keepActive);

    // True when a zlib library ("zlib1.dll", else "zlib.dll") loads and exports crc32.
    bool isZlibEnabled() const;

    // ---- the GDI+ helper ---------------------------------------------------------------------

    // The helper for one GDI+ operation: the held one when there is one; else a new one, held
    // from now on when `holdNew` and KeepGDIplusActive (the drawing path), otherwise left in
    // `temporary` for the length of the caller's operation. Replacing or freeing the pixels
    // releases a held helper, so take it afresh for every operation. nullptr when none can be
    // made.
    cGdipBinding* GDIplusHelper(PartOwner<cGdipBinding>& temporary, bool holdNew = false);

    // The caller's value, never interpreted: a plain value is kept as a copy, an object as a
    // reference (store a shared_ptr). A failure while storing leaves the old value.
    const std::any& Tag() const { return tag_; }
    void Tag(const std::any& vValue);

    // ---- drawing, resampling, mirroring, software blending and rotation ---------------------
    // (render/image_render.cpp, image_resample.cpp, image_blend_software.cpp,
    // image_render_rotated.cpp)

    // Draws the source rectangle (picture coordinates; 0 sizes: the picture's) into the
    // destination rectangle of destinationDC, or of destHostDIB's pixels when a host is given.
    // Negative sizes mirror; Opacity is a percent (|Opacity| mod 100, 0 meaning 100; below 1
    // draws nothing and answers whether there is an image); grayScale a GetGrayscaleWeights
    // formula (-1: colour); LightAdjustment -100..100 percent (others: none); Angle degrees,
    // clockwise. Goes through AlphaBlend, GDI+ or the software path (ChooseRenderPath). False
    // without image, without destination, for a source rectangle outside the picture, or when
    // the chosen path fails. Blend has no effect.
    bool Render(gdi::HDC destinationDC, int destX = 0, int destY = 0, int destWidth = 0,
                int destHeight = 0, int SrcX = 0, int SrcY = 0, int srcWidth = 0, int srcHeight = 0,
                int Opacity = 100, bool Blend = true, bool SetHalfTone = true,
                cImage32* destHostDIB = nullptr, int grayScale = -1, float LightAdjustment = 0,
                float Angle = 0, bool CenterOnDestXY = false);
    // Copies the picture into targetImage at |newWidth| x |newHeight| (0: the picture's size;
    // negative mirrors). A null unique_ptr receives a new object.
    void CopyImageTo(cImage32& targetImage, int newWidth = 0, int newHeight = 0,
                     bool CopyOriginalFormat = false);
    void CopyImageTo(std::unique_ptr<cImage32>& targetImage, int newWidth = 0, int newHeight = 0,
                     bool CopyOriginalFormat = false);
    // Changes the picture's own size (0 keeps a side; negative mirrors). ImageType, Alpha, the
    // source bytes, the own DC and settings stay. False, keeping the old picture, without
    // image or when the new bitmap cannot be made.
    bool Resize(int newWidth, int newHeight);

    // Stages of the software path, shared with the effects. A prepared copy is a ByteArray of
    // rows of width x 4 bytes, bottom row first, premultiplied; empty means "read the image".

    // Scales the source rectangle to |destWidth| x |destHeight| (left and top cut where destX,
    // destY are negative) into a new prepared copy, or to targetImage's size into its pixels.
    // Nearest neighbour or, with HighQualityInterpolation, bilinear between pixel centres,
    // clamped to the rectangle. inPixels is read instead of the image when it holds a copy,
    // and emptied. Hands back the output size; applies and clears LightAdjustment.
    bool ResampleImage(ByteArray& outPixels, ByteArray& inPixels, cImage32* targetImage, int SrcX,
                       int SrcY, int srcWidth, int srcHeight, int destX, int destY, int& destWidth,
                       int& destHeight, float& LightAdjustment);
    // A copy of the source rectangle mirrored along each axis whose destination size is
    // negative; False, changing nothing, when neither is. Sets SrcX, SrcY to 0, the sizes
    // positive, applies and clears LightAdjustment.
    bool CreateMirroredCopy(int& SrcX, int& SrcY, int srcWidth, int srcHeight, int& destWidth,
                            int& destHeight, ByteArray& outPixels, cImage32* targetImage,
                            float& LightAdjustment);
    // Lightens (Percent > 0) or darkens every visible pixel of a width x height region at its
    // alpha. With a source image, pixels becomes a new copy of that region of it; without one
    // pixels is changed in place. srcX, srcY become 0.
    static void AdjustLightness(const cImage32* source, float Percent, ByteArray& pixels, int& srcX,
                                int& srcY, int width, int height);
    // Composites the prepared copy (or the image's rectangle at SrcX, SrcY) over the
    // destination rectangle at opacity 0..255, optionally grey and lightened.
    bool BlendSoftware(gdi::HDC destinationDC, ByteArray& pixels, int SrcX, int SrcY, int destX,
                       int destY, int destWidth, int destHeight, int opacity, cImage32* destHostDIB,
                       int grayScale, float LightAdjustment);
    // Draws the source rectangle scaled to the destination size and turned by Angle degrees
    // about the destination's centre: through GDI+ when enabled, else by whole degrees here.
    bool RenderRotated(gdi::HDC destinationDC, float Angle, int destX, int destY, int destWidth,
                       int destHeight, int SrcX, int SrcY, int srcWidth, int srcHeight, int Opacity,
                       cImage32* destHostDIB, int grayScale, float LightAdjustment);

    // Which way a draw goes, from the object's flags and settings and what the draw asks.
    enum class RenderPath : std::uint8_t { None, AlphaBlend, GDIplus, Software, Rotated };
    RenderPath ChooseRenderPath(bool rotate, bool mirror, bool scale, int grayScale,
                                float LightAdjustment) const;
    // The path the last Render took (None when it drew nothing), for tests.
    RenderPath LastRenderPath() const { return lastRenderPath_; }

    // ---- effects (effects/image_trim_tile.cpp, image_effects_pixels.cpp, image_drop_shadow.cpp) -

    // The bounding box of the visible pixels. Method bits choose the sides cut: 1 left, 2 top,
    // 4 right, 8 bottom (0: all). With UpdateDIB the picture is cropped to the box. False, with
    // outputs 0, when a side cut finds nothing visible; false untouched without image or for
    // a negative Method.
    bool TrimImage(bool UpdateDIB, int Method, int* X = nullptr, int* Y = nullptr,
                   int* Width = nullptr, int* Height = nullptr);
    // Repeats the picture over the destination rectangle (tile size 0: the picture's; negative
    // mirrors), with gaps, staggered rows and alternate tiles mirrored.
    bool TileImage(gdi::HDC destinationDC, int destX, int destY, int destWidth, int destHeight,
                   int TileWidth = 0, int TileHeight = 0, int ColumnGap = 0, int RowGap = 0,
                   bool StaggerRows = false, bool FlipAlternateTilesX = false,
                   bool FlipAlternateTilesY = false, int Opacity = 100, int grayScale = -1,
                   float LightAdjustment = 0);
    // Cells of CheckerSize from the top left, opaque; ImageType 64. False for a size below 1.
    bool CreateCheckerBoard(int CheckerSize = 12, std::int32_t FirstColor = 0xFFFFFF,
                            std::int32_t SecondColor = 0xC0C0C0);
    bool MakeGrayScale(int Formula);
    bool MakeImageInverse();
    // Opaque pixels of the colour become transparent; Revert makes transparent pixels that
    // colour again.
    bool MakeTransparent(std::int32_t TransparentColor, bool Revert = false);
    // Opaque pixels of the colour that are joined to the picture's edge, or to a pixel `Seeds`
    // marks, through opaque pixels of the colour (left, right, above, below) become transparent:
    // the background around a figure goes, and the same colour enclosed by the figure stays.
    // `Seeds` holds one byte a pixel, rows from the top as GetPixel counts them, non-zero where
    // the background may start away from the edge; empty, the edge alone. False, the picture
    // untouched, without image, for seeds of another count than the pixels', or without memory
    // for the fill.
    bool MakeTransparentAround(std::int32_t TransparentColor,
                               std::span<const std::uint8_t> Seeds = {});
    bool MirrorImage(bool MirrorAxisX, bool MirrorAxisY);
    // The alpha silhouette blurred by a (2 blurDepth + 1) box, in one colour, as a new image
    // 2 blurDepth larger each way; blurDepth is held to 0..10. nullptr without image.
    std::unique_ptr<cImage32> CreateDropShadow(int blurDepth = 4, std::int32_t color = 0xC0C0C0);
    bool RenderDropShadow_JIT(gdi::HDC hdc, int X, int Y, int blurDepth = 4,
                              std::int32_t color = 0xC0C0C0, int Opacity = 50,
                              float LightAdjustment = 0, cImage32* destHostDIB = nullptr);
    // Percent -100..100 (others, and 0, change nothing and answer false).
    bool MakeLighterDarker(float Percent);
    bool BlendToColor(std::int32_t BlendColor, int BlendOpacity = 33);

    // ---- text (render/image_render_text.cpp) ----------------------------------------------------

    // A font as the toolkit describes it; Size in points.
    struct FontDescription {
        std::string Name;
        double Size = 8.25;
        int Weight = 400;
        bool Italic = false;
        bool Underline = false;
        bool Strikethrough = false;
        int Charset = 0;
    };
    // The logical font the description stands for at twipsPerPixel (15 on this platform).
    static gdi::LOGFONT LogicalFontOf(const FontDescription& theFont, double twipsPerPixel = 15);
    // Draws lines of UTF-8 text (split at CR LF) into the picture through Render, or without a
    // picture makes the picture from the text. BackColor -1: no background, the glyphs'
    // coverage becomes alpha.
    bool DrawText_stdFont(const FontDescription* theFont, std::string_view theText,
                          int Alignment = 0, int destX = 0, int destY = 0, int destWidth = 0,
                          int destHeight = 0, std::int32_t ForeColor = 0,
                          std::int32_t BackColor = -1, int Opacity = 100, int grayScale = -1,
                          float Angle = 0, bool CenterOnDestXY = false);
    bool DrawText_hFont(gdi::HFONT theFontHandle, std::string_view theText, int Alignment = 0,
                        int destX = 0, int destY = 0, int destWidth = 0, int destHeight = 0,
                        std::int32_t ForeColor = 0, std::int32_t BackColor = -1, int Opacity = 100,
                        int grayScale = -1, float Angle = 0, bool CenterOnDestXY = false);

  private:
    bool RenderText(gdi::HFONT font, std::string_view text, int Alignment, int destX, int destY,
                    int destWidth, int destHeight, std::int32_t ForeColor, std::int32_t BackColor,
                    int Opacity, int grayScale, float Angle, bool CenterOnDestXY);

  private:
    // Draws through the GDI+ helper; `holdHelper` is GDIplusHelper's `holdNew`.
    bool RenderThroughGDIplus(gdi::HDC dc, float angle, int Opacity, int destX, int destY,
                              int destWidth, int destHeight, int SrcX, int SrcY, int srcWidth,
                              int srcHeight, bool highQuality, int grayScale, float LightAdjustment,
                              bool holdHelper);
    void DrawWholeInto(cImage32& target, int newWidth, int newHeight);
    RenderPath lastRenderPath_ = RenderPath::None;
    friend struct cImage32TestAccess;  // lets tests set flags GDI+ would set

  public:
    // ---- saving (io/image_save_chain.cpp) -------------------------------------------------------

    // The five formats to a file or into `outStream` (one dimension, exactly the file's bytes).
    // A file save asks "Overwrite existing file?" first when the file exists and
    // PromptOverwrite; the old file is replaced only once a writer has the new one complete, so
    // a refused or failed save leaves it as it was. False without image or name, on No, or when
    // every writer tried failed. PNG takes GDI+ then the own writer, or with PNG properties set
    // the own writer (which writes them) then GDI+; JPEG takes GDI+, then for files only the
    // own encoder. A failed array save leaves `outStream` untouched, except BMP, which empties it.
    bool SaveToFile_Bitmap(std::string_view FileName, bool KeepPreMultipliedPixels = false,
                           std::int32_t TransparentFillColor = 0, bool PromptOverwrite = true);
    bool SaveToFile_PNG(std::string_view FileName, bool PromptOverwrite = true);
    bool SaveToFile_JPG(std::string_view FileName, std::int32_t Quality = 70,
                        std::int32_t TransparentFillColor = 0, bool PromptOverwrite = true);
    bool SaveToFile_GIF(std::string_view FileName, bool UseAdaptivePalette = true,
                        std::uint8_t OpaquenessTolerance = 128, bool PromptOverwrite = true);
    bool SaveToFile_TGA(std::string_view FileName, bool Compress = false,
                        bool ReduceBitDepth = false, bool AllowPreMultipliedPixels = false,
                        bool PromptOverwrite = true);
    bool SaveToStream_Bitmap(ByteArray& outStream, bool KeepPreMultipliedPixels = false,
                             std::int32_t TransparentFillColor = 0);
    bool SaveToStream_PNG(ByteArray& outStream);
    bool SaveToStream_JPG(ByteArray& outStream, std::int32_t Quality = 70);
    bool SaveToStream_GIF(ByteArray& outStream, bool UseAdaptivePalette = true,
                          std::uint8_t OpaquenessTolerance = 128, bool PromptOverwrite = true);
    bool SaveToStream_TGA(ByteArray& outStream, bool Compress = false, bool ReduceBitDepth = false,
                          bool AllowPreMultipliedPixels = false, bool PromptOverwrite = true);

    // The PNG properties the own writer puts into the file (ids of PngPropertyID). Set with a
    // value stores it; without one (the empty value) removes it; id -1 drops them all.
    bool PngPropertySet(std::int32_t PropertyID, const PngValue& PropertyValue = {},
                        std::string_view Caption_Misc = {});
    // Without any property set: -1 for the background, the zero date for the time, else "".
    PngValue PngPropertyGet(std::int32_t PropertyID, std::string_view Caption_Misc = {}) const;

    // A GDI+ session for the caller, who hands its token to gdiToken; 0 on failure.
    std::uintptr_t CreateGDIplusToken();
    // Shuts down the caller's session `Token`; the result is always false.
    bool DestroyGDIplusToken(std::uintptr_t Token);

    // ---- loading (io/image_load_chain.cpp) -----------------------------------------------------

    // Every load first drops the current picture; the readers are tried in the order PNG, GIF,
    // ICO/CUR, BMP (with the platform picture loader behind it), GDI+, Targa. The icon wishes go
    // to the icon reader only (negative sizes become 0, depths outside 0..32 become 32). With
    // SaveFormat the encoded bytes are kept as source bytes (a picture only GDI+ could read is
    // kept as its PNG encoding). A missing file, one of 56 bytes or less, one larger than
    // kMaxSourceBytes, a slice under 20 bytes or one that runs past the array is refused before
    // anything is dropped. Every reader refuses a picture larger than gdi::kMaxPicturePixels
    // (64 million pixels) or gdi::kMaxPictureSide as it refuses a damaged one, before it takes
    // memory for the pixels; one within the limit is held in at most two copies at a time (the
    // decoded picture, at its file's own depth, and the image). True exactly when a picture was
    // loaded.
    static constexpr std::int64_t kMaxSourceBytes = std::int64_t(1) << 30;
    bool LoadPicture_File(std::string_view FileName, std::int32_t iconCx = 32,
                          std::int32_t iconCy = 32, bool SaveFormat = false,
                          std::int32_t iconBitDepth = 32);
    // streamLength 0 means to the end of the array; the caller's bytes are only read.
    bool LoadPicture_Stream(std::span<const std::uint8_t> inStream, std::int32_t iconCx = 32,
                            std::int32_t iconCy = 32, std::int32_t streamStart = 0,
                            std::int32_t streamLength = 0, bool SaveFormat = false,
                            std::int32_t iconBitDepth = 32);
    // Reloads from the held source bytes (which are held again afterwards); false, keeping the
    // picture, when none are held.
    bool LoadPicture_FromOrignalFormat(std::int32_t iconCx = 32, std::int32_t iconCy = 32,
                                       std::int32_t iconBitDepth = 32);
    // For an icon or cursor picture: one {width, height, bits per pixel, colour count} per entry
    // of the held icon file (colour count 2, 4, 16, 256; 0xFFFF00 other depths below 24;
    // 0xFF000000 for 24; -1 above), or one entry for the picture itself when no source bytes
    // are held. Returns the count; 0, leaving sizeArray, otherwise.
    std::int32_t SourceIconSizes(std::vector<std::array<std::int32_t, 4>>& sizeArray) const;

    // ---- pictures, handles, clipboard and dropped files (io/image_picture_sources.cpp,
    // io/image_dropped_files.cpp) -----------------------------------------------------------

    // A resource of the program (or of `ResourceHost` when given). A text section names a custom
    // resource kind whose bytes go through LoadPicture_Stream with the icon wishes and slice; a
    // number is a picture kind (0 bitmap, 1 icon, 2 cursor) loaded as a picture. Any failure,
    // a section number outside 16 bits included, gives false.
    bool LoadPicture_Resource(const ResourceKey& ResIndex, const ResourceKey& ResSection,
                              const ResourceHost* ResourceHost = nullptr, std::int32_t iconCx = 32,
                              std::int32_t iconCy = 32, std::int32_t streamStart = 0,
                              std::int32_t streamLength = 0, std::int32_t iconBitDepth = 32);
    // Drops the current picture, then converts a bitmap, icon or metafile picture; an empty
    // picture (or none) leaves no image.
    bool LoadPicture_StdPicture(const picture::Picture* Picture);
    // Drops the current picture, then converts a bitmap, metafile, icon or cursor handle (the
    // caller keeps it); 0 or any other handle leaves no image and gives false.
    bool LoadPicture_ByHandle(gdi::HANDLE Handle);
    // The clipboard's picture. Without one of the picture formats on the clipboard the current
    // picture stays; with one it is dropped first.
    bool LoadPicture_ClipBoard();
    // Loads file `FileIndex` (from 1) of a drop, by its exact name.
    bool LoadPicture_DropedFiles(shell::DataObject* DragDrop_DataObject, std::int32_t FileIndex = 1,
                                 std::int32_t iconCx = 32, std::int32_t iconCy = 32,
                                 bool SaveFormat = false, std::int32_t iconBitDepth = 32);
    // Loads file `FileIndex` (from 1) of the files copied to the clipboard; `FileCount` receives
    // their number. FileIndex 0 only counts and gives true; beyond the count or negative: false.
    bool LoadPicture_PastedFiles(std::int32_t FileIndex = 1, std::int32_t iconCx = 32,
                                 std::int32_t iconCy = 32, bool SaveFormat = false,
                                 std::int32_t iconBitDepth = 32, std::int32_t* FileCount = nullptr);
    // Replaces the drop's file names by the exact (wide) names its file list holds. False
    // without a data object or a file list; true otherwise, also when the names were 8-bit or
    // the list could not replace every name (the names then stay as they were).
    static bool GetDroppedFileNames(shell::DataObject* OLEDragDrop_DataObject);
    // The names of the files copied to the clipboard into `ListOfFiles`; returns their number
    // (0, leaving the list, when there are none or the clipboard cannot be opened).
    static std::int32_t GetPastedFileNames(std::vector<std::string>& ListOfFiles);

  private:
    bool LoadFromSource(kernel::HANDLE fileHandle, std::string_view FileName,
                        std::span<const std::uint8_t> inStream, std::int32_t iconCx,
                        std::int32_t iconCy, std::int64_t streamStart, std::int64_t streamLength,
                        bool SaveFormat, std::int32_t iconBitDepth);

  private:
    // Whether GDI+ is present and starts (probed on the held helper, else a temporary one).
    bool ProbeGDIplus();
    void ReleaseGDIplusHelper();
    bool MakeOwnDC();

    std::any tag_;
    PartOwner<cPngWriter> pngProperties_{nullptr, nullptr};
    bool highQualityInterpolation_ = false;
    GdiObject bitmap_;              // the DIB section; empty when there is no image
    std::uint8_t* bits_ = nullptr;  // its pixel memory
    int height_ = 0;
    int width_ = 0;
    MemoryDC ownDC_;
    // What SelectObject returned when the bitmap went into the own DC; non-zero exactly while
    // it is selected there.
    gdi::HGDIOBJ previousSelection_ = 0;
    std::uint32_t flags_ = 0;
    std::int32_t imageType_ = itNone;
    bool manageOwnDC_ = false;
    std::int32_t alpha_ = AlphaNone;
    std::uintptr_t gdiToken_ = 0;
    std::vector<std::uint8_t> sourceBytes_;
    PartOwner<cGdipBinding> gdiplusHelper_{nullptr, nullptr};
    bool keepGDIplusActive_ = false;
};

}  // namespace zx::imaging
