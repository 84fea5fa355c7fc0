/*
 * Keeps a per-thread last error code and maps errno values from the C library to the platform's
 * error codes. The kernel calls use errorFromErrno for the codes they store with SetLastError.
 */
#include "platform/kernel/errors.h"

#include <cerrno>

namespace zx::kernel {

namespace {
// thread_local, so a failure on one thread never overwrites another thread's code.
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD GetLastError() {
    return lastError;
}

void SetLastError(DWORD error) {
    lastError = error;
}

namespace detail {

DWORD errorFromErrno(int error) {
    switch (error) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        // A directory or a busy executable reads as access denied, because the platform has no
        // closer code.
        case EISDIR:
        case ETXTBSY:
            return ERROR_ACCESS_DENIED;
        case EROFS:
            return ERROR_WRITE_PROTECT;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case EFBIG:
            return ERROR_FILE_TOO_LARGE;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case EINVAL:
            return ERROR_INVALID_PARAMETER;
        case EILSEQ:
            return ERROR_INVALID_NAME;
        case ENOTSUP:
            return ERROR_NOT_SUPPORTED;
        // An errno with no entry here, such as EIO, reads as ERROR_GEN_FAILURE.
        default:
            return ERROR_GEN_FAILURE;
    }
}

}  // namespace detail
}  // namespace zx::kernel
