// Files by handle, and the attributes of files and folders.
//
// Paths are UTF-8. A backslash is a separator as well as a slash, because the program builds
// its paths with backslashes; a file whose name holds a backslash cannot be reached.
//
// Attributes on this platform:
// - FILE_ATTRIBUTE_READONLY is the owner's write permission. It is reported when the owner may
//   not write; setting it clears every write bit, setting attributes without it gives the owner
//   write permission back. A read-only file cannot be opened for writing, replaced or deleted
//   (ERROR_ACCESS_DENIED), whoever runs the program.
// - FILE_ATTRIBUTE_HIDDEN, _SYSTEM and _ARCHIVE have no counterpart on disk. They are
//   remembered for this process, by the file's canonical path, and reported back; nothing else
//   reads them. A file that is replaced with CREATE_ALWAYS must be asked for with the hidden and
//   system bits it has (the platform refuses otherwise), so replacing keeps them.
// - FILE_ATTRIBUTE_DIRECTORY is reported for folders, with their remembered bits; the
//   read-only bit is neither reported nor applied for folders.
// - FILE_ATTRIBUTE_NORMAL is reported when no other bit applies. We do not set the archive bit
//   on our own when a file is written.
//
// Sharing is enforced among the handles of this process, as the platform does: an open that
// asks for access another handle does not share, or that does not share an access another
// handle holds, fails with ERROR_SHARING_VIOLATION, and so does deleting a file that is open
// without FILE_SHARE_DELETE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/kernel/types.h"

namespace zx::kernel {

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;

constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

// Opens or creates a file. INVALID_HANDLE_VALUE on failure, with the reason in GetLastError:
// ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND (missing file or folder), ERROR_FILE_EXISTS
// (CREATE_NEW), ERROR_ACCESS_DENIED (a folder, a read-only file opened for writing or
// replaced, a hidden or system file replaced without that bit, no permission),
// ERROR_SHARING_VIOLATION. On success the last error is ERROR_ALREADY_EXISTS when CREATE_ALWAYS
// or OPEN_ALWAYS found the file, else ERROR_SUCCESS. `attributes` apply to a file that is
// created or replaced; a new read-only file stays writable through the handle that made it.
HANDLE CreateFile(std::string_view path, DWORD access, DWORD share, DWORD disposition,
                  DWORD attributes);

// Reads up to `count` bytes at the file pointer; fewer at the end of the file, 0 there (and
// still success). Needs GENERIC_READ.
BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read);

// Writes `count` bytes at the file pointer. When the system takes only part of them (a full
// disk, a size limit), the call fails and `*written` reports how many went out.
BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written);

// Moves the file pointer and returns its new position's low 32 bits. With `distanceHigh` the
// distance is the 64-bit value (*distanceHigh, distance) and *distanceHigh receives the new
// position's high part; without it the new position must fit in 32 bits. A move before the
// start fails with ERROR_NEGATIVE_SEEK. INVALID_SET_FILE_POINTER on failure; because that is
// also a valid low part, success sets the last error to NO_ERROR.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);

// The file's size: the low 32 bits, the high ones in *high when given. INVALID_FILE_SIZE on
// failure (check the last error when *high is asked for).
DWORD GetFileSize(HANDLE file, DWORD* high);

// Closes a file handle; false (ERROR_INVALID_HANDLE) for a stale or unknown one.
BOOL CloseHandle(HANDLE handle);

// INVALID_FILE_ATTRIBUTES (ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND) for a missing path.
DWORD GetFileAttributes(std::string_view path);
BOOL SetFileAttributes(std::string_view path, DWORD attributes);

// Deletes a file (not a folder). Fails on a read-only file (ERROR_ACCESS_DENIED) and on one
// that is open without FILE_SHARE_DELETE (ERROR_SHARING_VIOLATION).
BOOL DeleteFile(std::string_view path);

// Writes `bytes` as the whole new content of `path` without ever leaving a half-written or
// missing file: the bytes go to a temporary file in the same folder, which then takes the old
// file's place in one step, keeping its permissions and remembered attributes. On failure the
// old file is untouched and the temporary file is gone. Refused, like CREATE_ALWAYS, for a
// read-only file (ERROR_ACCESS_DENIED) and for one held open by a handle that does not share
// deleting or that writes (ERROR_SHARING_VIOLATION).
BOOL ReplaceFileContents(std::string_view path, std::span<const std::uint8_t> bytes);

// The whole content of `path`: nothing when it cannot be opened or read, or when it holds more
// than `maxBytes` (checked before anything is allocated). A file that shrinks while it is read
// gives what it still held.
std::optional<std::vector<std::uint8_t>> ReadFileContents(std::string_view path,
                                                          std::uint64_t maxBytes);

// Open file handles of this process, for tests that check nothing is left open.
std::size_t OpenFileCount();

}  // namespace zx::kernel
