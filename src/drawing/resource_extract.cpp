/*
 * Copies a CUSTOM resource's bytes into a file, replacing any file already there.
 */
#include "drawing/resource_extract.h"

#include "platform/kernel/files.h"
#include "platform/kernel/resources.h"

namespace zx::drawing {

bool ExtractResource(std::int16_t id, std::string_view path) {
    const auto bytes = kernel::FindResourceBytes("CUSTOM", id);
    // A missing resource returns before the file is opened, so no file is created or replaced.
    if (!bytes) return false;
    const kernel::HANDLE file = kernel::CreateFile(
        path, kernel::GENERIC_WRITE, 0, kernel::CREATE_ALWAYS, kernel::FILE_ATTRIBUTE_NORMAL);
    if (file == kernel::INVALID_HANDLE_VALUE) return false;
    kernel::DWORD written = 0;
    const bool ok = kernel::WriteFile(file, bytes->data(), kernel::DWORD(bytes->size()), &written);
    // Closed whatever the write's outcome.
    kernel::CloseHandle(file);
    return ok;
}

}  // namespace zx::drawing
