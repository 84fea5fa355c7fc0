#include "platform/qt/shell_handlers.h"

#include "platform/qt/mime_formats.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

#include "platform/qt/clipboard_source.h"
#include "platform/qt/mime_formats.h"
#include "platform/qt/window_system.h"

namespace zx::qt {

namespace {

QWidget* OwnerOf(kernel::HWND owner) {
    if (QtWindowSystem* windows = CurrentQtWindowSystem())
        if (QWidget* widget = windows->WidgetOf(platform::HWND(owner))) return widget->window();
    return QApplication::activeWindow();
}

// Qt reads a filter's patterns from the last parenthesised group of its name; the description
// keeps its own wording, and the dialog hides the appended group.
QStringList NameFilters(const shell::FileDialogRequest& request) {
    QStringList filters;
    for (const auto& [description, patterns] : request.filters) {
        QString list = QString::fromStdString(patterns);
        list.replace(';', ' ');
        filters << QString::fromStdString(description) + " (" + list + ")";
    }
    return filters;
}

}  // namespace

std::unique_ptr<QFileDialog> FileDialog(const shell::FileDialogRequest& request) {
    auto dialog = std::make_unique<QFileDialog>(OwnerOf(request.owner),
                                                QString::fromStdString(request.title));
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                       QFileDialog::HideNameFilterDetails);
    if (!request.initialDir.empty()) {
        // A start "folder" that names a file (the program remembers the last file chosen) opens
        // the file's folder with that file selected, as the platform's dialogs do.
        const QFileInfo start(QString::fromStdString(request.initialDir));
        if (start.isFile()) {
            dialog->setDirectory(start.absolutePath());
            dialog->selectFile(start.fileName());
        } else {
            dialog->setDirectory(start.filePath());
        }
    }
    switch (request.kind) {
        case shell::FileDialogKind::Open:
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            // A typed name of a file that does not exist is accepted, as the program's callers
            // decide what a missing file means.
            dialog->setFileMode(QFileDialog::AnyFile);
            break;
        case shell::FileDialogKind::Save:
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setFileMode(QFileDialog::AnyFile);
            break;
        case shell::FileDialogKind::Folder:
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            dialog->setFileMode(QFileDialog::Directory);
            dialog->setOption(QFileDialog::ShowDirsOnly);
            break;
    }
    if (request.kind != shell::FileDialogKind::Folder) {
        const QStringList filters = NameFilters(request);
        dialog->setNameFilters(filters);
        if (!filters.isEmpty()) dialog->selectNameFilter(filters.front());
    }
    return dialog;
}

std::string FileDialogAnswer(const QFileDialog& dialog, const shell::FileDialogRequest& request) {
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    QString path = QDir::toNativeSeparators(dialog.selectedFiles().front());
    if (request.kind == shell::FileDialogKind::Folder)
        while (path.size() > 1 && path.endsWith(QDir::separator()))
            path.chop(1);
    return path.toStdString();
}

std::string QtFileDialog(const shell::FileDialogRequest& request) {
    const std::unique_ptr<QFileDialog> dialog = FileDialog(request);
    dialog->exec();
    return FileDialogAnswer(*dialog, request);
}

void QtShellOpen(const std::string& path) {
    const QString text = QString::fromStdString(path);
    const QUrl url(text);
    const bool address = url.isValid() && url.scheme().size() > 1;  // not a drive letter
    QDesktopServices::openUrl(address ? url : QUrl::fromLocalFile(text));
}

void InstallQtShell() {
    LimitOfferedPictures();
    shell::SetFileDialogHandler(QtFileDialog);
    shell::SetShellOpenHandler(QtShellOpen);
    InstallQtClipboard();
}

}  // namespace zx::qt
