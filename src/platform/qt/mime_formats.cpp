#include "platform/qt/mime_formats.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>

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

// Images arrive as a QImage, or as a QPixmap when a program put one on the clipboard; Qt's
// variant converts the pixmap.
QImage imageOf(const QMimeData& mime) {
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
