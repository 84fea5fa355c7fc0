// The encoder list and saving images to files and streams.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/gdiplus/codecs.h"

namespace zx::gdiplus {

namespace {

// Selects which of the two encoders encode() calls once a CLSID has been matched.
enum class Format { Png, Jpeg };

// One static encoder description; GdipGetImageEncoders copies its strings and signature into the
// caller's buffer.
struct Codec {
    Format format;
    CLSID clsid;
    GUID formatId;
    std::u16string_view name, description, extensions, mimeType;
    std::string_view signature;  // the first bytes of every file of the format
};

// The class ids and format ids are the well-known ones, so callers that keep them find them.
constexpr Codec kCodecs[] = {
    {Format::Png,
     {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}},
     {0xB96B3CAF, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}},
     u"PNG encoder",
     u"PNG",
     u"*.PNG",
     u"image/png",
     std::string_view("\x89PNG\r\n\x1a\n", 8)},
    {Format::Jpeg,
     {0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}},
     {0xB96B3CAE, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}},
     u"JPEG encoder",
     u"JPEG",
     u"*.JPG;*.JPEG;*.JPE;*.JFIF",
     u"image/jpeg",
     std::string_view("\xFF\xD8", 2)},
};
// This is the count GdipGetImageEncodersSize reports, and GdipGetImageEncoders accepts only this
// exact count.
constexpr UINT kCodecCount = UINT(std::size(kCodecs));

// These three flags are ORed together into every record's Flags field.
constexpr std::uint32_t kFlagEncoder = 0x1;
constexpr std::uint32_t kFlagSupportBitmap = 0x4;
constexpr std::uint32_t kFlagBuiltin = 0x10000;

// The records, then every string (with its terminating zero), then each signature's pattern
// and mask bytes.
std::size_t textBytes(std::u16string_view s) {
    // Includes the terminating zero, so "PNG" takes (3 + 1) * 2 = 8 bytes.
    return (s.size() + 1) * sizeof(WCHAR);
}

// Must lay bytes out in the same order GdipGetImageEncoders writes them, because that call demands
// a size equal to this value; change the two together.
UINT bufferSize() {
    std::size_t size = kCodecCount * sizeof(ImageCodecInfo);
    for (const Codec& c : kCodecs) {
        size += textBytes(c.name) + textBytes(c.description) + textBytes(c.extensions) +
                textBytes(c.mimeType);
        // The pattern and the mask each take the signature's length. For PNG the strings take 24 +
        // 8 + 12 + 20 = 64 bytes and the signature 8 + 8 = 16, so the PNG share is 80 bytes.
        size += 2 * c.signature.size();
    }
    return UINT(size);
}

// Matches on all 16 bytes through GUID's defaulted ==; a null pointer matches nothing.
const Codec* findCodec(const CLSID* clsid) {
    if (!clsid) return nullptr;
    for (const Codec& c : kCodecs)
        if (c.clsid == *clsid) return &c;
    return nullptr;
}

// The JPEG quality from the parameters: one Long value, cut to 0..100; 75 without one.
GpStatus jpegQuality(const EncoderParameters* params, int* quality) {
    *quality = 75;
    // With no parameter block the default of 75 stands.
    if (!params) return Ok;
    // Parameters with other GUIDs are skipped. Every quality entry is applied in turn, so the last
    // one wins.
    for (UINT i = 0; i < params->Count; ++i) {
        const EncoderParameter& p = params->Parameter[i];
        if (!(p.Guid == EncoderQuality)) continue;
        // A quality entry of the wrong shape fails the whole save instead of being ignored.
        if (p.NumberOfValues != 1 || p.Type != EncoderParameterValueTypeLong || !p.Value)
            return InvalidParameter;
        std::int32_t value;
        // Copying the value through memcpy makes no assumption about how Value is aligned.
        std::memcpy(&value, p.Value, sizeof value);
        *quality = std::clamp<std::int32_t>(value, 0, 100);
    }
    return Ok;
}

// Checks run in a fixed order: the session, then the image and CLSID pointers, then whether the
// CLSID is known. An unknown CLSID gives UnknownImageFormat, not InvalidParameter.
GpStatus encode(GpImage* image, const CLSID* clsid, const EncoderParameters* params,
                std::vector<BYTE>* out) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    const detail::Image* img = detail::findImage(image);
    if (!img || !clsid) return InvalidParameter;
    const Codec* codec = findCodec(clsid);
    if (!codec) return UnknownImageFormat;
    // PNG ignores the parameters, so even a malformed quality entry is not looked at.
    if (codec->format == Format::Png) return detail::encodePng(*img, out);
    int quality = 0;
    if (const GpStatus s = jpegQuality(params, &quality); s != Ok) return s;
    return detail::encodeJpeg(*img, quality, out);
}

}  // namespace

GpStatus GdipGetImageEncodersSize(UINT* numEncoders, UINT* size) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    if (!numEncoders || !size) return InvalidParameter;
    *numEncoders = kCodecCount;
    *size = bufferSize();
    return Ok;
}

GpStatus GdipGetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    if (!encoders) return InvalidParameter;
    // A buffer larger than the reported size is refused as well, with GenericError.
    if (numEncoders != kCodecCount || size != bufferSize()) return GenericError;
    BYTE* base = reinterpret_cast<BYTE*>(encoders);
    // The strings and signatures start right after the whole array of records.
    std::size_t at = kCodecCount * sizeof(ImageCodecInfo);
    // Writes a string and its zero at `at`, then returns a pointer into the caller's buffer, so
    // the records point into the same block.
    const auto placeText = [&](std::u16string_view s) {
        auto* text = reinterpret_cast<WCHAR*>(base + at);
        std::memcpy(text, s.data(), s.size() * sizeof(WCHAR));
        text[s.size()] = 0;
        at += textBytes(s);
        return static_cast<const WCHAR*>(text);
    };
    // The mask is all 0xFF, so every signature byte must match.
    const auto placeBytes = [&](std::string_view bytes, bool asMask) {
        BYTE* p = base + at;
        if (asMask)
            std::memset(p, 0xFF, bytes.size());
        else
            std::memcpy(p, bytes.data(), bytes.size());
        at += bytes.size();
        return static_cast<const BYTE*>(p);
    };
    for (UINT i = 0; i < kCodecCount; ++i) {
        const Codec& c = kCodecs[i];
        // The record is built locally, so fields not set here, such as DllName, keep their null
        // defaults.
        ImageCodecInfo info;
        info.Clsid = c.clsid;
        info.FormatID = c.formatId;
        info.CodecName = placeText(c.name);
        info.FormatDescription = placeText(c.description);
        info.FilenameExtension = placeText(c.extensions);
        info.MimeType = placeText(c.mimeType);
        info.Flags = kFlagEncoder | kFlagSupportBitmap | kFlagBuiltin;
        info.Version = 1;
        info.SigCount = 1;
        info.SigSize = UINT(c.signature.size());
        info.SigPattern = placeBytes(c.signature, false);
        info.SigMask = placeBytes(c.signature, true);
        // The finished record is copied bytewise into slot i of the caller's buffer.
        std::memcpy(base + i * sizeof(ImageCodecInfo), &info, sizeof info);
    }
    return Ok;
}

GpStatus GdipSaveImageToStream(GpImage* image, std::vector<BYTE>* stream, const CLSID* clsidEncoder,
                               const EncoderParameters* encoderParams) {
    // With a null stream the session state is still reported first, matching the other calls.
    if (!stream) return detail::sessionOpen() ? InvalidParameter : GdiplusNotInitialized;
    // Encoding into a local vector means `stream` is touched only once the encoding has succeeded.
    std::vector<BYTE> bytes;
    const GpStatus status = encode(image, clsidEncoder, encoderParams, &bytes);
    if (status != Ok) return status;
    try {
        stream->insert(stream->end(), bytes.begin(), bytes.end());
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    return Ok;
}

GpStatus GdipSaveImageToFile(GpImage* image, const char* filename, const CLSID* clsidEncoder,
                             const EncoderParameters* encoderParams) {
    // An empty name is refused like a null one.
    if (!filename || !*filename)
        return detail::sessionOpen() ? InvalidParameter : GdiplusNotInitialized;
    std::vector<BYTE> bytes;
    const GpStatus status = encode(image, clsidEncoder, encoderParams, &bytes);
    if (status != Ok) return status;
    // The file is opened only after encoding succeeds, so a failed encode leaves any existing file
    // untouched.
    std::FILE* file = std::fopen(filename, "wb");
    if (!file) return Win32Error;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close result is checked because buffered data can fail to reach the file only when it is
    // flushed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        // A short file is worse than none: the caller falls back to another writer.
        std::remove(filename);
        return Win32Error;
    }
    return Ok;
}

}  // namespace zx::gdiplus
