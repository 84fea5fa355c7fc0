/*
 * Answers the platform's clipboard queries from Qt's system clipboard. Each call asks Qt anew and
 * maps formats through MimeHasFormat and MimeFormatData; without a Qt application every query sees
 * an empty clipboard.
 */
#include "platform/qt/clipboard_source.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/mime_formats.h"

namespace zx::qt {

namespace {

// Null without a QGuiApplication (asking Qt then only warns and gives nothing) or while the
// clipboard holds nothing.
const QMimeData* clipboardContents() {
    // qGuiApp is null when no QGuiApplication exists, and returning null here makes both queries
    // report nothing.
    if (!qGuiApp) return nullptr;
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

}  // namespace

bool QtClipboardSource::HasFormat(shell::UINT format) const {
    const QMimeData* contents = clipboardContents();
    return contents && MimeHasFormat(*contents, format);
}

std::optional<std::vector<std::uint8_t>> QtClipboardSource::Data(shell::UINT format) const {
    const QMimeData* contents = clipboardContents();
    // Once contents exist, the result is whatever MimeFormatData gives for that format.
    if (!contents) return std::nullopt;
    return MimeFormatData(*contents, format);
}

bool QtClipboardSource::SetText(std::string_view text) {
    if (!qGuiApp) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    // The view need not end in a zero byte, because its length is passed explicitly.
    clipboard->setText(QString::fromUtf8(text.data(), qsizetype(text.size())),
                       QClipboard::Clipboard);
    return true;
}

std::shared_ptr<shell::ClipboardSource> InstallQtClipboard() {
    // The replaced source that SetClipboardSource returns is handed back, so the caller can put it
    // back later.
    return shell::SetClipboardSource(std::make_shared<QtClipboardSource>());
}

}  // namespace zx::qt
