/*
 * Copies a drop's Qt mime data into a data object now, since the mime data dies with the drop
 * event; local files become both the Files list and one CF_HDROP block.
 */
#include "platform/qt/drop_data.h"

#include "platform/qt/mime_formats.h"
#include "platform/shell/clipboard.h"
#include "platform/shell/drop_files.h"

namespace zx::qt {

shell::DataObject DataObjectFromMimeData(const QMimeData& mime) {
    shell::DataObject object;
    const std::vector<std::string> paths = LocalFilePaths(mime);
    for (const std::string& path : paths)
        object.Files.Add(path);
    if (!paths.empty()) object.SetData(shell::CF_HDROP, shell::MakeDropFiles(paths, true));
    for (const shell::UINT format : {shell::CF_DIB, shell::CF_UNICODETEXT, shell::CF_TEXT}) {
        // A format the mime data lacks, or cannot convert, yields nullopt and is left out; an
        // image above the picture cap therefore gives no CF_DIB.
        if (auto bytes = MimeFormatData(mime, format)) object.SetData(format, std::move(*bytes));
    }
    return object;
}

}  // namespace zx::qt
