// GIF and BMP pictures are read by the platform's picture service, which this library hands
// them to rather than reading them twice.
//
// MERGE: the picture service (src/platform/picture/) is not in this tree yet. When it is,
// decode the bytes with it here and convert its bitmap to an owned PixelFormat32bppARGB image
// (straight alpha; opaque where the picture has none). Until then these formats are refused.
#include "platform/gdiplus/codecs.h"

namespace zx::gdiplus::detail {

GpStatus decodeWithPictureService(std::span<const BYTE>, std::unique_ptr<Image>*) {
    return UnknownImageFormat;
}

}  // namespace zx::gdiplus::detail
