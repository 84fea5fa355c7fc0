/*
 * Forwards the designer's dialogs to the shell layer. Each call turns a title, a NUL-separated
 * filter text, a starting folder and an owner window into one request, and returns what
 * ShowFileDialog returns. Open, save and folder requests differ only in their kind, and the folder
 * call passes an empty filter and an empty folder.
 */
#include "designer/services/common_dialog.h"

#include <vector>

#include "platform/shell/common_dialogs.h"

namespace zx::designer {

using namespace std::string_literals;

// The s suffix builds the std::string from the whole literal, embedded NULs included; a plain
// literal would end at the first one.
const std::string kProjectFilter =
    "Zentrix Project Files (*.zxp)\0*.zxp\0All Files (*.*)\0*.*\0"s;
const std::string kIconFilter =
    "Image Files (*.JPG,*.GIF,*.BMP,*.PNG,*.ICO,*.CUR)\0*.jpg;*.gif;*.bmp;*.png;*.ico;*.cur\0"
    "All Files (*.*)\0*.*\0"s;
const std::string kTextureFilter =
    "Image Files (*.JPG,*.GIF,*.BMP)\0*.jpg;*.gif;*.bmp\0All Files (*.*)\0*.*\0"s;

namespace {

// The NUL-ended items in pairs; a description without its pattern list is dropped.
shell::FileDialogRequest Request(shell::FileDialogKind kind, std::string_view title,
                                 std::string_view filter, std::string_view initialDir,
                                 kernel::HWND owner) {
    shell::FileDialogRequest request;
    request.kind = kind;
    request.owner = owner;
    request.title = std::string(title);
    request.initialDir = std::string(initialDir);
    std::vector<std::string> items;
    std::size_t from = 0;
    // Cuts at each NUL: "A\0*.a\0B\0*.b\0" gives A, *.a, B and *.b, and the final NUL moves `from`
    // to the size, which ends the loop.
    while (from < filter.size()) {
        const std::size_t end = filter.find('\0', from);
        const std::size_t to = end == std::string_view::npos ? filter.size() : end;
        items.emplace_back(filter.substr(from, to - from));
        from = to + 1;
    }
    // Items pair up as 0-1, 2-3 and so on; with five items i takes 0 and 2, and item 4 is left
    // out.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2)
        request.filters.emplace_back(items[i], items[i + 1]);
    return request;
}

}  // namespace

std::string OpenFileDialog(std::string_view Title, std::string_view Filter,
                           std::string_view InitialDir, kernel::HWND hwndOwner) {
    return shell::ShowFileDialog(
        Request(shell::FileDialogKind::Open, Title, Filter, InitialDir, hwndOwner));
}

std::string SaveFileDialog(std::string_view Title, std::string_view Filter,
                           std::string_view InitialDir, kernel::HWND hwndOwner) {
    return shell::ShowFileDialog(
        Request(shell::FileDialogKind::Save, Title, Filter, InitialDir, hwndOwner));
}

std::string BrowseForFolder(kernel::HWND hwndOwner, std::string_view Title) {
    return shell::ShowFileDialog(Request(shell::FileDialogKind::Folder, Title, {}, {}, hwndOwner));
}

void ShellOpen(std::string_view Path) {
    shell::ShellExecuteOpen(std::string(Path));
}

}  // namespace zx::designer
