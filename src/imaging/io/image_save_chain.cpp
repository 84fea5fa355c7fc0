// The image object's save operations: which writer runs for each format and target, which one
// takes over when it fails, and the overwrite check in front of every file save.
//
// Every writer encodes into memory and replaces the file in one step, so the chain itself never
// deletes or empties the target: a refused question or a writer that fails leaves the user's
// old file exactly as it was.
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "imaging/bindings/gdip_binding.h"
#include "imaging/formats/bmp_codec.h"
#include "imaging/formats/gif_codec.h"
#include "imaging/formats/jpeg_encoder.h"
#include "imaging/formats/png_writer.h"
#include "imaging/formats/tga_writer.h"
#include "imaging/image/image.h"
#include "imaging/io/file_helpers.h"
#include "platform/kernel/files.h"
#include "platform/kernel/message_box.h"

namespace zx::imaging {

namespace k = zx::kernel;

namespace {

// Runs one save operation; nothing it throws (running out of memory) leaves the image object.
template <class Op>
bool Guarded(Op&& op) {
    try {
        return op();
    } catch (const std::exception&) {
        return false;
    }
}

// May `FileName` be written? An existing file is confirmed with the user (when asked to) and
// its attributes are reset, so that a read-only file can be replaced as the user expects;
// `restoreAttributes` then holds what to put back should no writer succeed (0: nothing).
bool ValidateSaveTarget(const cImage32& image, std::string_view FileName, bool PromptOverwrite,
                        k::DWORD& restoreAttributes) {
    restoreAttributes = 0;
    if (FileName.empty() || !image.Handle()) return false;
    const bool useWide = (image.Capabilities() & capNTFamily) != 0;
    if (!FileExists(FileName, useWide)) return true;

    if (PromptOverwrite) {
        const int answer = k::MessageBox(0, "Overwrite existing file?", "Overwrite Confirmation",
                                         k::MB_YESNO | k::MB_ICONQUESTION | k::MB_DEFBUTTON2);
        if (answer != k::IDYES) return false;
    }

    const k::DWORD attributes = k::GetFileAttributes(FileName);
    if (attributes == k::INVALID_FILE_ATTRIBUTES) return false;
    // A folder of that name can never become the picture.
    if (attributes & k::FILE_ATTRIBUTE_DIRECTORY) return false;
    if (attributes != k::FILE_ATTRIBUTE_NORMAL) {
        if (!k::SetFileAttributes(FileName, k::FILE_ATTRIBUTE_NORMAL)) return false;
        restoreAttributes = attributes;
    }
    return true;
}

// The frame of every file save: the target check, the writers, and the old file's attributes
// put back when none of them wrote it.
template <class Write>
bool SaveFileWith(const cImage32& image, std::string_view FileName, bool PromptOverwrite,
                  Write&& write) {
    return Guarded([&] {
        k::DWORD restoreAttributes = 0;
        if (!ValidateSaveTarget(image, FileName, PromptOverwrite, restoreAttributes)) return false;
        bool written = false;
        try {
            written = write();
        } catch (const std::exception&) {
            written = false;
        }
        if (!written && restoreAttributes) k::SetFileAttributes(FileName, restoreAttributes);
        return written;
    });
}

// The bytes of a successful array save, as the caller's one-dimensional array.
void HandOver(std::vector<std::uint8_t>&& bytes, ByteArray& outStream) {
    outStream.bytes = std::move(bytes);
    outStream.dimensions = 1;
    outStream.columns = outStream.bytes.size();
    outStream.rows = 1;
}

bool PngThroughGdiplus(cImage32& image, std::string_view FileName,
                       std::vector<std::uint8_t>* outStream) {
    PartOwner<cGdipBinding> temporary{nullptr, nullptr};
    cGdipBinding* helper = image.GDIplusHelper(temporary);
    return helper && helper->SaveToPNG(FileName, outStream, image, image.gdiToken());
}

// PNG: without properties GDI+ first and the own writer behind it; with properties the store's
// own writer first, since only it writes them, and GDI+ (without them) behind it.
bool SavePngChain(cImage32& image, cPngWriter* store, std::string_view FileName,
                  std::vector<std::uint8_t>* outStream) {
    if (store) {
        if (store->SaveAsPNG(image, FileName, outStream)) return true;
        return PngThroughGdiplus(image, FileName, outStream);
    }
    if (PngThroughGdiplus(image, FileName, outStream)) return true;
    PartOwner<cPngWriter> writer = MakePngWriter();
    return writer && writer->SaveAsPNG(image, FileName, outStream);
}

bool JpgThroughGdiplus(cImage32& image, std::string_view FileName,
                       std::vector<std::uint8_t>* outStream, std::int32_t Quality,
                       std::int32_t TransparentFillColor) {
    PartOwner<cGdipBinding> temporary{nullptr, nullptr};
    cGdipBinding* helper = image.GDIplusHelper(temporary);
    return helper && helper->SaveToJPG(FileName, outStream, image, Quality,
                                       gdi::COLORREF(TransparentFillColor), image.gdiToken());
}

}  // namespace

// ---- files -----------------------------------------------------------------------------------

bool cImage32::SaveToFile_Bitmap(std::string_view FileName, bool KeepPreMultipliedPixels,
                                 std::int32_t TransparentFillColor, bool PromptOverwrite) {
    return SaveFileWith(*this, FileName, PromptOverwrite, [&] {
        std::vector<std::uint8_t> unused;
        return cBmpCodec().SaveAsBMP(*this, FileName, unused, KeepPreMultipliedPixels,
                                     TransparentFillColor);
    });
}

bool cImage32::SaveToFile_PNG(std::string_view FileName, bool PromptOverwrite) {
    return SaveFileWith(*this, FileName, PromptOverwrite, [&] {
        return SavePngChain(*this, pngProperties_.get(), FileName, nullptr);
    });
}

bool cImage32::SaveToFile_JPG(std::string_view FileName, std::int32_t Quality,
                              std::int32_t TransparentFillColor, bool PromptOverwrite) {
    return SaveFileWith(*this, FileName, PromptOverwrite, [&] {
        // Quality goes on unchanged: each encoder holds it to its own range.
        if (JpgThroughGdiplus(*this, FileName, nullptr, Quality, TransparentFillColor)) return true;
        return cJpegEncoder().SaveAsJPG(FileName, nullptr, this, Quality,
                                        gdi::COLORREF(TransparentFillColor));
    });
}

bool cImage32::SaveToFile_GIF(std::string_view FileName, bool UseAdaptivePalette,
                              std::uint8_t OpaquenessTolerance, bool PromptOverwrite) {
    return SaveFileWith(*this, FileName, PromptOverwrite, [&] {
        bool adaptive = UseAdaptivePalette;
        std::uint8_t tolerance = OpaquenessTolerance;
        return cGifCodec().SaveAsGIF(*this, FileName, nullptr, adaptive, tolerance);
    });
}

bool cImage32::SaveToFile_TGA(std::string_view FileName, bool Compress, bool ReduceBitDepth,
                              bool AllowPreMultipliedPixels, bool PromptOverwrite) {
    return SaveFileWith(*this, FileName, PromptOverwrite, [&] {
        return SaveAsTGA(FileName, nullptr, this, AllowPreMultipliedPixels, Compress,
                         ReduceBitDepth);
    });
}

// ---- byte arrays -----------------------------------------------------------------------------

bool cImage32::SaveToStream_Bitmap(ByteArray& outStream, bool KeepPreMultipliedPixels,
                                   std::int32_t TransparentFillColor) {
    if (!Handle()) return false;
    const bool written = Guarded([&] {
        std::vector<std::uint8_t> bytes;
        if (!cBmpCodec().SaveAsBMP(*this, {}, bytes, KeepPreMultipliedPixels, TransparentFillColor))
            return false;
        HandOver(std::move(bytes), outStream);
        return true;
    });
    // A failed BMP save leaves no partial bytes behind for the caller to mistake for a file.
    if (!written) outStream.Erase();
    return written;
}

bool cImage32::SaveToStream_PNG(ByteArray& outStream) {
    if (!Handle()) return false;
    return Guarded([&] {
        std::vector<std::uint8_t> bytes;
        if (!SavePngChain(*this, pngProperties_.get(), {}, &bytes)) return false;
        HandOver(std::move(bytes), outStream);
        return true;
    });
}

bool cImage32::SaveToStream_JPG(ByteArray& outStream, std::int32_t Quality) {
    if (!Handle()) return false;
    // GDI+ only: an array save has no fallback to the own encoder.
    return Guarded([&] {
        std::vector<std::uint8_t> bytes;
        if (!JpgThroughGdiplus(*this, {}, &bytes, Quality, 0)) return false;
        HandOver(std::move(bytes), outStream);
        return true;
    });
}

bool cImage32::SaveToStream_GIF(ByteArray& outStream, bool UseAdaptivePalette,
                                std::uint8_t OpaquenessTolerance, bool /*PromptOverwrite*/) {
    if (!Handle()) return false;
    return Guarded([&] {
        bool adaptive = UseAdaptivePalette;
        std::uint8_t tolerance = OpaquenessTolerance;
        return cGifCodec().SaveAsGIF(*this, {}, &outStream, adaptive, tolerance);
    });
}

bool cImage32::SaveToStream_TGA(ByteArray& outStream, bool Compress, bool ReduceBitDepth,
                                bool AllowPreMultipliedPixels, bool /*PromptOverwrite*/) {
    if (!Handle()) return false;
    return Guarded([&] {
        return SaveAsTGA({}, &outStream, this, AllowPreMultipliedPixels, Compress, ReduceBitDepth);
    });
}

// ---- PNG properties --------------------------------------------------------------------------

bool cImage32::PngPropertySet(std::int32_t PropertyID, const PngValue& PropertyValue,
                              std::string_view Caption_Misc) {
    return Guarded([&] {
        if (PropertyID == -1) {
            pngProperties_.reset();
            return true;
        }
        if (std::holds_alternative<std::monostate>(PropertyValue)) {
            return pngProperties_ && pngProperties_->RemovePngProperty(PropertyID, Caption_Misc);
        }
        if (!pngProperties_) {
            pngProperties_ = MakePngWriter();
            if (!pngProperties_) return false;
        }
        return pngProperties_->SetPngProperty(PropertyID, PropertyValue, Caption_Misc);
    });
}

PngValue cImage32::PngPropertyGet(std::int32_t PropertyID, std::string_view Caption_Misc) const {
    try {
        if (pngProperties_) return pngProperties_->GetPngProperty(PropertyID, Caption_Misc);
        if (PropertyID == pngBackground) return std::int32_t(-1);
        if (PropertyID == pngTime) return PngDate{};
        return std::string();
    } catch (const std::exception&) {
        return std::monostate{};
    }
}

// ---- GDI+ sessions for callers ---------------------------------------------------------------

std::uintptr_t cImage32::CreateGDIplusToken() {
    PartOwner<cGdipBinding> temporary{nullptr, nullptr};
    cGdipBinding* helper = GDIplusHelper(temporary);
    if (!helper) return 0;
    // A helper running a session of its own answers at once and starts nothing: token stays 0.
    std::uintptr_t token = 0;
    if (!helper->isGDIplusOk(&token, true)) return 0;
    return token;
}

bool cImage32::DestroyGDIplusToken(std::uintptr_t Token) {
    if (Token == 0) return false;
    PartOwner<cGdipBinding> temporary{nullptr, nullptr};
    cGdipBinding* helper = GDIplusHelper(temporary);
    if (helper) helper->ManageGDIplusSession(&Token, true);
    return false;
}

}  // namespace zx::imaging
