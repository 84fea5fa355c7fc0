#include "platform/picture/load_picture_file.h"

#include <vector>

#include "platform/kernel/files.h"

namespace zx::picture {

namespace {

// Closes the handle at the end of the scope.
struct OpenFile {
    kernel::HANDLE handle;
    ~OpenFile() {
        if (handle != kernel::INVALID_HANDLE_VALUE) kernel::CloseHandle(handle);
    }
};

}  // namespace

std::unique_ptr<Picture> LoadPictureFile(std::string_view path) {
    const OpenFile file{kernel::CreateFile(path, kernel::GENERIC_READ, kernel::FILE_SHARE_READ,
                                           kernel::OPEN_EXISTING, kernel::FILE_ATTRIBUTE_NORMAL)};
    if (file.handle == kernel::INVALID_HANDLE_VALUE) return nullptr;
    kernel::DWORD high = 0;
    const kernel::DWORD low = kernel::GetFileSize(file.handle, &high);
    const std::int64_t size = (std::int64_t(high) << 32) | std::int64_t(low);
    if (size <= 0 || size > kMaxPictureFileBytes) return nullptr;

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        kernel::DWORD got = 0;
        const auto want = kernel::DWORD(bytes.size() - filled);
        if (!kernel::ReadFile(file.handle, bytes.data() + filled, want, &got) || got == 0) break;
        filled += got;
    }
    // A failed size reads as 4 GiB - 1, which is refused. The file may have shrunk since its size
    // was taken: the loader sees what was read.
    bytes.resize(filled);
    return LoadPicture(bytes);
}

}  // namespace zx::picture
