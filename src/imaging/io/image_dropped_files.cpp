// Files dropped on a window or copied to the clipboard: their exact names and loading one.
// File lists come from other programs, so they are read only inside their block.
#include <limits>

#include "imaging/image/image.h"
#include "platform/kernel/global_memory.h"
#include "platform/shell/clipboard.h"
#include "platform/shell/data_object.h"
#include "platform/shell/drop_files.h"

namespace zx::imaging {

bool cImage32::GetDroppedFileNames(shell::DataObject* OLEDragDrop_DataObject) {
    using namespace shell;
    if (!OLEDragDrop_DataObject || !OLEDragDrop_DataObject->GetFormat(CF_HDROP)) return false;
    IDataObject* object = OLEDragDrop_DataObject->Object();
    if (!object) return false;
    const FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium;
    if (object->GetData(&format, &medium) != S_OK || !medium.hGlobal) {
        ReleaseStgMedium(&medium);
        return false;
    }
    {
        const kernel::LockedGlobal block(medium.hGlobal);
        const std::optional<DropFileList> list = ReadDropFiles(block.bytes());
        DataObjectFiles& files = OLEDragDrop_DataObject->Files;
        const int count = files.Count();
        // Only a list that names every file replaces the toolkit's names.
        if (list && list->wide && list->names.size() >= std::size_t(count)) {
            files.Clear();
            for (int i = 1; i <= count; ++i)
                files.Add(list->names[std::size_t(i - 1)], i);
        }
    }
    ReleaseStgMedium(&medium);
    return true;
}

bool cImage32::LoadPicture_DropedFiles(shell::DataObject* DragDrop_DataObject,
                                       std::int32_t FileIndex, std::int32_t iconCx,
                                       std::int32_t iconCy, bool SaveFormat,
                                       std::int32_t iconBitDepth) {
    if (!GetDroppedFileNames(DragDrop_DataObject)) return false;
    if (FileIndex < 1 || FileIndex > DragDrop_DataObject->Files.Count()) return false;
    return LoadPicture_File(DragDrop_DataObject->Files.Item(FileIndex), iconCx, iconCy, SaveFormat,
                            iconBitDepth);
}

std::int32_t cImage32::GetPastedFileNames(std::vector<std::string>& ListOfFiles) {
    using namespace shell;
    if (!OpenClipboard(0)) return 0;
    // One bounded read of the block serves the count and every name, wide or 8-bit; the
    // handle belongs to the clipboard until it closes.
    std::vector<std::string> names;
    if (const HDROP drop = GetClipboardData(CF_HDROP)) {
        const kernel::LockedGlobal block(drop);
        if (std::optional<DropFileList> list = ReadDropFiles(block.bytes()))
            names = std::move(list->names);
    }
    CloseClipboard();
    if (names.empty() || names.size() > std::size_t(std::numeric_limits<std::int32_t>::max()))
        return 0;
    const auto count = std::int32_t(names.size());
    ListOfFiles = std::move(names);
    return count;
}

bool cImage32::LoadPicture_PastedFiles(std::int32_t FileIndex, std::int32_t iconCx,
                                       std::int32_t iconCy, bool SaveFormat,
                                       std::int32_t iconBitDepth, std::int32_t* FileCount) {
    std::vector<std::string> names;
    const std::int32_t count = GetPastedFileNames(names);
    if (FileCount) *FileCount = count;
    if (FileIndex > count || FileIndex < 0) return false;
    if (FileIndex == 0) return true;  // a call that only counts
    return LoadPicture_File(names[std::size_t(FileIndex - 1)], iconCx, iconCy, SaveFormat,
                            iconBitDepth);
}

}  // namespace zx::imaging
