// The platform's picture service: picture objects (a kind, a handle, a size in HIMETRIC and a
// way to draw themselves), the loader that makes one from the bytes of a JPEG, GIF, BMP, icon
// or cursor file, and the program's own picture resources.
//
// Pictures are owned through std::unique_ptr. A picture that owns its handle deletes it when it
// goes away; the handle it hands out through Handle() stays the picture's.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/gdi/types.h"

namespace zx::picture {

using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);

// Sizes in HIMETRIC units: hundredths of a millimetre.
using OLE_XSIZE_HIMETRIC = std::int32_t;
using OLE_YSIZE_HIMETRIC = std::int32_t;
using OLE_XPOS_HIMETRIC = std::int32_t;
using OLE_YPOS_HIMETRIC = std::int32_t;

enum PictureType {
    PICTYPE_NONE = 0,
    PICTYPE_BITMAP = 1,
    PICTYPE_METAFILE = 2,
    PICTYPE_ICON = 3,
    PICTYPE_ENHMETAFILE = 4,
};

// Pixels at 96 dots per inch to HIMETRIC: pixels * 2540 / 96, rounded to nearest.
std::int32_t PixelsToHimetric(std::int32_t pixels);

class Picture {
  public:
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    PictureType Type() const { return type_; }
    // The bitmap behind a bitmap picture, the icon behind an icon picture; 0 for an empty one.
    gdi::HANDLE Handle() const { return handle_; }
    OLE_XSIZE_HIMETRIC Width() const { return himetricWidth_; }
    OLE_YSIZE_HIMETRIC Height() const { return himetricHeight_; }

    // Draws the source area (xSrc, ySrc, cxSrc, cySrc), in HIMETRIC with y running up from the
    // picture's bottom edge, stretched onto (x, y, cx, cy) of the DC, pixel by pixel (nearest
    // source pixel). So Render(dc, 0, 0, w, h, 0, Height(), Width(), -Height()) draws the whole
    // picture upright; a positive source height draws it upside down, and a negative
    // destination extent mirrors it. Destination pixels whose source lies outside the picture
    // are left alone. Drawing writes alpha 0 into a 32-bit target, as every blit that is not
    // alpha-aware does. An icon picture is sampled the same way and each pixel drawn as DrawIcon
    // draws it: blended by straight alpha when its colour bitmap has alpha, else by its mask.
    // `wBounds` only matters for metafiles and is ignored here.
    // S_OK on success (also when nothing is visible); E_INVALIDARG for a DC without a surface
    // or a zero extent; E_FAIL when the picture's bitmap or icon no longer exists.
    HRESULT Render(gdi::HDC dc, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
                   OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc, OLE_XSIZE_HIMETRIC cxSrc,
                   OLE_YSIZE_HIMETRIC cySrc, const gdi::RECT* wBounds = nullptr) const;

  private:
    friend std::unique_ptr<Picture> CreatePictureIndirect(PictureType, gdi::HANDLE, bool);
    Picture() = default;

    PictureType type_ = PICTYPE_NONE;
    gdi::HANDLE handle_ = 0;
    bool own_ = false;
    std::int32_t pixelWidth_ = 0;
    std::int32_t pixelHeight_ = 0;
    OLE_XSIZE_HIMETRIC himetricWidth_ = 0;
    OLE_YSIZE_HIMETRIC himetricHeight_ = 0;
};

// Wraps an existing handle in a picture. PICTYPE_NONE gives an empty picture; PICTYPE_BITMAP
// needs a live bitmap, which the picture deletes when it goes away if `own` is true;
// PICTYPE_ICON needs a live icon or cursor, which the picture destroys (DestroyIcon) when it
// goes away if `own` is true, and whose size is the picture's. Metafiles are refused (nullptr):
// this platform has no metafile reader. When the wrapping fails the handle stays the caller's.
std::unique_ptr<Picture> CreatePictureIndirect(PictureType type, gdi::HANDLE handle, bool own);

// Reads a picture from the bytes of a file, chosen by its signature: JPEG, GIF (87a or 89a, the
// signature in any case), BMP, or an icon or cursor file (reserved 0, type 1 or 2, at least one
// entry). Everything else, metafiles included, is refused (nullptr), as is a file that is
// damaged or cut short, and so is one larger than gdi::kMaxPicturePixels or
// gdi::kMaxPictureSide (a GIF's screen and its first image both count), before memory is taken
// for its pixels. Icon and cursor files give an icon picture that owns its icon, made by
// CreateIconFromFileBytes at gdi::SYSTEM_ICON_SIZE. Bitmap pictures come back as DIB
// sections:
// - JPEG: 24 bits, bottom-up; grey, CMYK and YCCK converted to RGB.
// - GIF: the first image, 8 bits, bottom-up, placed at its offset in the logical screen; the
//   colour table is the image's own table or else the global one, padded to 256 entries with
//   black; pixel indices are kept as in the file; pixels the image does not cover take the
//   transparent index of its graphic control extension, else the background index.
// - BMP: 32 bits for 32-bit files and 16-bit files with an alpha mask, 24 bits otherwise.
std::unique_ptr<Picture> LoadPicture(std::span<const std::uint8_t> bytes);

// What LoadResPicture loads.
enum ResPictureKind {
    RES_BITMAP = 0,
    RES_ICON = 1,
    RES_CURSOR = 2,
};

// Loads one of the program's picture resources (kernel/resources.h): RES_BITMAP from kind
// "BITMAP", the bytes of a BMP file, into a bitmap picture that owns its bitmap; RES_ICON and
// RES_CURSOR from kinds "ICON" and "CURSOR", the bytes of an icon or cursor file, into an icon
// picture that owns its icon, the entry chosen for gdi::SYSTEM_ICON_SIZE. nullptr on failure,
// with the thread's last error set: ERROR_INVALID_PARAMETER for another kind,
// ERROR_RESOURCE_TYPE_NOT_FOUND or ERROR_RESOURCE_NAME_NOT_FOUND for a missing resource, and
// ERROR_INVALID_DATA for bytes that cannot be read.
std::unique_ptr<Picture> LoadResPicture(int id, int kind);

}  // namespace zx::picture
