// Loading from what the platform holds rather than from bytes of the caller: the program's
// resources, picture objects, bitmap, metafile, icon and cursor handles, the clipboard.
#include <charconv>
#include <limits>

#include "imaging/formats/bmp_codec.h"
#include "imaging/formats/icon_reader.h"
#include "imaging/image/image.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/icon.h"
#include "platform/kernel/resources.h"
#include "platform/picture/picture.h"
#include "platform/shell/clipboard.h"

namespace zx::imaging {

namespace {

// The program's own resources, as a ResourceHost sees them.
class OwnResources final : public ResourceHost {
  public:
    // A numeric id is looked up by its number; any other id is taken as the resource's text name.
    std::optional<std::span<const std::uint8_t>> CustomResource(
        std::string_view kind, const ResourceKey& id) const override {
        if (const auto* number = std::get_if<std::int32_t>(&id))
            return kernel::FindResourceBytes(kind, *number);
        return kernel::FindResourceBytes(kind, std::get<std::string>(id));
    }
    std::unique_ptr<picture::Picture> PictureResource(const ResourceKey& id,
                                                      int kind) const override {
        if (const auto* number = std::get_if<std::int32_t>(&id))
            return picture::LoadResPicture(*number, kind);
        // Picture resources are numbered; a text id may spell the number ("105" or "#105").
        std::string_view text = std::get<std::string>(id);
        // Both "105" and "#105" parse to 105. "12a" fails because from_chars stops before the 'a'.
        // "#" alone leaves empty text, which the check below refuses. A value too large for int32
        // fails with result_out_of_range.
        if (text.starts_with('#')) text.remove_prefix(1);
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            return nullptr;
        return picture::LoadResPicture(number, kind);
    }
};

}  // namespace

// A text section names a custom resource kind, whose raw bytes go through the stream loader with
// the icon size, range and depth arguments. A numeric section is a picture kind, and the resulting
// picture object is converted.
bool cImage32::LoadPicture_Resource(const ResourceKey& ResIndex, const ResourceKey& ResSection,
                                    const ResourceHost* ResourceHost, std::int32_t iconCx,
                                    std::int32_t iconCy, std::int32_t streamStart,
                                    std::int32_t streamLength, std::int32_t iconBitDepth) {
    const OwnResources own;
    // With no host supplied, the program's own resources answer. `own` lives until return, so the
    // reference stays valid.
    const imaging::ResourceHost& resources = ResourceHost ? *ResourceHost : own;
    if (const auto* kind = std::get_if<std::string>(&ResSection)) {
        const auto bytes = resources.CustomResource(*kind, ResIndex);
        if (!bytes) return false;
        return LoadPicture_Stream(*bytes, iconCx, iconCy, streamStart, streamLength, false,
                                  iconBitDepth);
    }
    // The picture kind is a 16-bit number; anything wider is an error, and so a failed load.
    const std::int32_t kind = std::get<std::int32_t>(ResSection);
    // For example, 40000 is refused here before any lookup.
    if (kind < std::numeric_limits<std::int16_t>::min() ||
        kind > std::numeric_limits<std::int16_t>::max())
        return false;
    const std::unique_ptr<picture::Picture> picture = resources.PictureResource(ResIndex, kind);
    if (!picture) return false;
    // The picture is released on return; the image holds its own converted pixels by then.
    return LoadPicture_StdPicture(picture.get());
}

// DestroyDIB runs first, so a null picture or PICTYPE_NONE leaves the image empty. Success is read
// from whether a handle now exists, not from the converters' return values.
bool cImage32::LoadPicture_StdPicture(const picture::Picture* Picture) {
    DestroyDIB();
    if (!Picture) return false;
    switch (Picture->Type()) {
        case picture::PICTYPE_ICON:
            cIconReader().ConvertstdPicTo32bpp(Picture->Handle(), *this);
            break;
        case picture::PICTYPE_BITMAP:
            cBmpCodec().ConvertstdPicTo32bpp(nullptr, Picture->Handle(), *this, 0);
            break;
        case picture::PICTYPE_NONE:
            break;
        // Any other type is passed as the picture object itself rather than its handle, with a
        // zero handle.
        default:  // metafiles: the picture draws itself
            cBmpCodec().ConvertstdPicTo32bpp(Picture, 0, *this, 0);
            break;
    }
    return Handle() != 0;
}

bool cImage32::LoadPicture_ByHandle(gdi::HANDLE Handle) {
    DestroyDIB();
    if (!Handle) return false;
    // The handle's GDI object type picks the path. Anything that is neither a bitmap nor a
    // metafile is tried as an icon or cursor.
    switch (gdi::GetObjectType(Handle)) {
        case gdi::OBJ_BITMAP:
            return cBmpCodec().ConvertstdPicTo32bpp(nullptr, Handle, *this, 0);
        case gdi::OBJ_METAFILE:
        case gdi::OBJ_ENHMETAFILE: {
            // A wrapper that leaves the handle the caller's.
            const auto kind = gdi::GetObjectType(Handle) == gdi::OBJ_METAFILE
                                  ? picture::PICTYPE_METAFILE
                                  : picture::PICTYPE_ENHMETAFILE;
            const auto wrapper = picture::CreatePictureIndirect(kind, Handle, false);
            return wrapper && LoadPicture_StdPicture(wrapper.get());
        }
        default: {
            gdi::ICONINFO info{};
            // GetIconInfo hands back mask and colour bitmaps that the caller owns. Here the call
            // only tests that the handle is an icon, so both bitmaps are deleted at once.
            if (!gdi::GetIconInfo(Handle, &info)) return false;
            if (info.hbmColor) gdi::DeleteObject(info.hbmColor);
            if (info.hbmMask) gdi::DeleteObject(info.hbmMask);
            return cIconReader().ConvertstdPicTo32bpp(Handle, *this);
        }
    }
}

bool cImage32::LoadPicture_ClipBoard() {
    using namespace shell;
    // The formats are checked before DestroyDIB, so an empty or unusable clipboard leaves the
    // current image untouched.
    if (!Clipboard::GetFormat(CF_BITMAP) && !Clipboard::GetFormat(CF_DIB) &&
        !Clipboard::GetFormat(CF_ENHMETAFILE) && !Clipboard::GetFormat(CF_METAFILEPICT))
        return false;
    DestroyDIB();
    const std::unique_ptr<picture::Picture> picture = Clipboard::GetData();
    // A null result from GetData gives false with the image already cleared.
    return picture && LoadPicture_StdPicture(picture.get());
}

}  // namespace zx::imaging
