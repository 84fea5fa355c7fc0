#include "platform/qt/mime_formats.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

#include "platform/gdi/bitmap.h"
#include "platform/qt/dib_conversion.h"
#include "platform/shell/clipboard.h"
#include "platform/shell/drop_files.h"

namespace zx::qt {

namespace {

// Only "text/plain" counts as text: QMimeData::hasText() also answers for a bare URL list, which
// on the window system we stand in for is a file list and no text.
bool hasPlainText(const QMimeData& mime) {
    return mime.hasFormat(QStringLiteral("text/plain"));
}

// Qt's image reader refuses a picture by an allocation limit of its own, counted at four bytes a
// pixel or more (128 MB by default in Qt 6.4: 32 million pixels, half the platform's limit). The
// limit is one for the whole process. It is set to what a picture at the platform's limit takes
// at eight bytes a pixel, the deepest format Qt decodes to, so that the platform's limit is the
// one that refuses, by the picture's header.
constexpr int kReaderAllocationMb = int((gdi::kMaxPicturePixels * 8) >> 20);

// A picture another program offers comes as encoded bytes under their mime type ("image/png"),
// which Qt would decode whole on asking for the image. The first one Qt can read is decoded
// here instead: a picture whose header gives a size over the platform's limit is refused before
// its pixels are decoded, and one whose header gives none is bounded by Qt's allocation limit.
// A null image for a refused or damaged picture; nothing when no encoded picture is offered.
std::optional<QImage> decodeOffered(const QMimeData& mime) {
    for (const QString& format : mime.formats()) {
        if (!format.startsWith(QLatin1String("image/"))) continue;
        QByteArray bytes = mime.data(format);
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::ReadOnly)) continue;
        QImageReader reader(&buffer);
        if (!reader.canRead()) continue;
        const QSize size = reader.size();
        if (size.isValid() && !gdi::PictureSizeAllowed(size.width(), size.height()))
            return QImage();
        return reader.read();
    }
    return std::nullopt;
}

// Images another program offers are decoded by decodeOffered; one put on the clipboard by this
// program is a QImage already, or a QPixmap that Qt's variant converts.
QImage imageOf(const QMimeData& mime) {
    if (std::optional<QImage> decoded = decodeOffered(mime)) return std::move(*decoded);
    return mime.imageData().value<QImage>();
}

std::vector<std::uint8_t> terminatedUtf16(const QString& text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve((std::size_t(text.size()) + 1) * 2);
    for (const QChar c : text) {
        bytes.push_back(std::uint8_t(c.unicode()));
        bytes.push_back(std::uint8_t(c.unicode() >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

std::vector<std::uint8_t> terminatedUtf8(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::vector<std::uint8_t> bytes(utf8.begin(), utf8.end());
    bytes.push_back(0);
    return bytes;
}

}  // namespace

void LimitOfferedPictures() {
    QImageReader::setAllocationLimit(kReaderAllocationMb);
}

std::vector<std::string> LocalFilePaths(const QMimeData& mime) {
    std::vector<std::string> paths;
    if (!mime.hasUrls()) return paths;
    for (const QUrl& url : mime.urls()) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (path.isEmpty()) continue;
        const QByteArray utf8 = path.toUtf8();
        paths.emplace_back(utf8.constData(), std::size_t(utf8.size()));
    }
    return paths;
}

bool MimeHasFormat(const QMimeData& mime, kernel::UINT format) {
    switch (format) {
        case shell::CF_DIB:
            return mime.hasImage();
        case shell::CF_HDROP:
            return !LocalFilePaths(mime).empty();
        case shell::CF_UNICODETEXT:
        case shell::CF_TEXT:
            return hasPlainText(mime);
        default:
            return false;
    }
}

std::optional<std::vector<std::uint8_t>> MimeFormatData(const QMimeData& mime,
                                                        kernel::UINT format) {
    if (!MimeHasFormat(mime, format)) return std::nullopt;
    switch (format) {
        case shell::CF_DIB:
            return PackedDibFromImage(imageOf(mime));
        case shell::CF_HDROP:
            return shell::MakeDropFiles(LocalFilePaths(mime), true);
        case shell::CF_UNICODETEXT:
            return terminatedUtf16(mime.text());
        case shell::CF_TEXT:
            return terminatedUtf8(mime.text());
        default:
            return std::nullopt;
    }
}

}  // namespace zx::qt
