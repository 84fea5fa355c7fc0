// What one of the program's windows hands to the program when something is dropped on it: the
// toolkit's data object, made from the drop's Qt mime data.
#pragma once

#include "platform/shell/data_object.h"

class QMimeData;

namespace zx::qt {

// `Files` holds the paths of the dropped local files as UTF-8, which is this platform's 8-bit
// code page, so unlike on the platform we stand in for they are exact; the data object offers
// the same names as a wide CF_HDROP block, and CF_DIB and the text formats as the clipboard
// does (mime_formats.h). Everything is converted now: the mime data belongs to the drop event
// and does not outlive it.
shell::DataObject DataObjectFromMimeData(const QMimeData& mime);

}  // namespace zx::qt
