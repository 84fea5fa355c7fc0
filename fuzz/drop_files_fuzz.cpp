// Feeds arbitrary bytes as the file list of a drop and of the clipboard: the names are read
// by the program's own readers and by the shell's DragQueryFile, and every name must come back
// the same through both paths.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/image/image.h"
#include "platform/kernel/global_memory.h"
#include "platform/shell/clipboard.h"
#include "platform/shell/data_object.h"
#include "platform/shell/drop_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zx;
    const std::vector<std::uint8_t> block(data, data + size);

    shell::DataObject drop;
    drop.SetData(shell::CF_HDROP, block);
    const int known = size ? data[0] % 8 : 0;
    for (int i = 0; i < known; ++i)
        drop.Files.Add("?");
    if (!imaging::cImage32::GetDroppedFileNames(&drop)) __builtin_trap();
    if (drop.Files.Count() != known) __builtin_trap();

    auto clipboard = std::make_shared<shell::MemoryClipboard>();
    clipboard->Set(shell::CF_HDROP, block);
    auto previous = shell::SetClipboardSource(clipboard);
    std::vector<std::string> names;
    const std::int32_t count = imaging::cImage32::GetPastedFileNames(names);
    shell::SetClipboardSource(previous);

    const std::optional<shell::DropFileList> list = shell::ReadDropFiles(block);
    if (count != (list ? std::int32_t(list->names.size()) : 0)) __builtin_trap();
    if (count && names != list->names) __builtin_trap();
    if (kernel::LiveGlobalBlocks() != 0) __builtin_trap();
    return 0;
}
