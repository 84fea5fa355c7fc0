/*
 * Emulates the platform's file handles on top of POSIX descriptors, kept in a handle table under
 * its own kind. Share modes are enforced by comparing each new open, delete or replace with the
 * handles already open on the same device and inode. The read-only attribute is the owner's write
 * bit. Hidden, system and archive bits live only in a map keyed by canonical path. All table and
 * map access happens under one mutex. Reads and writes copy the descriptor's shared pointer under
 * that lock and then do the I/O without it. Every failure sets the thread's last error.
 */
#include "platform/kernel/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/handle_table.h"
#include "platform/kernel/errors.h"

namespace zx::kernel {
namespace {

namespace fs = std::filesystem;

// Kernel handles carry kinds of their own, apart from the drawing objects' kinds, so that a
// handle of one family handed to the other fails instead of naming some other object.
constexpr std::uint8_t kFileKind = 14;

// These attributes have no POSIX counterpart, so they are kept in memory only and are lost when
// the process ends.
constexpr DWORD kRememberedBits =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
constexpr mode_t kAllWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// The descriptor is shared so that a read or write in progress on one thread keeps it open
// while another thread closes the handle.
struct Descriptor {
    // Owns the descriptor and closes it when the last shared owner goes away. That owner is either
    // the table entry or a Lookup still in use.
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() { ::close(fd); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

// Device and inode identify the file whatever path opened it, so two spellings or hard links of
// one file clash in the share checks.
struct OpenFile {
    std::shared_ptr<Descriptor> descriptor;
    DWORD access = 0;
    DWORD share = 0;
    dev_t device = 0;
    ino_t inode = 0;
};

struct State {
    std::mutex mutex;
    HandleTable<OpenFile> handles;
    std::map<std::string, DWORD> remembered;  // canonical path -> hidden, system, archive bits
};

// Never destroyed: handles may still be closed from other static destructors at exit.
State& state() {
    static State* s = new State;
    return *s;
}

std::string nativePath(std::string_view path) {
    std::string native(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

// weakly_canonical resolves the part of the path that exists, so "a/../b.txt" and "./b.txt" give
// the same key. If it fails, the absolute, lexically normalized path is used.
std::string canonicalKey(const std::string& path) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(fs::path(path), ec);
    if (ec) key = fs::absolute(fs::path(path), ec).lexically_normal();
    return key.string();
}

DWORD rememberedBits(const State& s, const std::string& path) {
    const auto it = s.remembered.find(canonicalKey(path));
    return it == s.remembered.end() ? 0 : it->second;
}

// Zero bits erase the entry, so the map holds only files that carry one of these bits.
void remember(State& s, const std::string& path, DWORD attributes) {
    const DWORD bits = attributes & kRememberedBits;
    if (bits)
        s.remembered[canonicalKey(path)] = bits;
    else
        s.remembered.erase(canonicalKey(path));
}

// Why a path could not be found: its file alone (the folder is there) or its folder.
DWORD missingError(const std::string& path) {
    // For example, "dir/x.txt" with dir present gives ERROR_FILE_NOT_FOUND, and with dir missing
    // gives ERROR_PATH_NOT_FOUND. A bare name has no folder to check and gives
    // ERROR_FILE_NOT_FOUND.
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return ERROR_FILE_NOT_FOUND;
    struct stat st;
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND
                                                                   : ERROR_PATH_NOT_FOUND;
}

DWORD errorForPath(int error, const std::string& path) {
    return error == ENOENT ? missingError(path) : detail::errorFromErrno(error);
}

// The permission bits a new file gets; reading the mask means setting it, and the program has
// one thread.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool ownerMayWrite(const struct stat& st) {
    return (st.st_mode & S_IWUSR) != 0;
}

// Whether opening with (access, share) clashes with a handle already open on the file.
bool clashes(const OpenFile& held, DWORD access, DWORD share) {
    // Checked in both directions. Suppose a handle reads with share FILE_SHARE_READ. A new write
    // clashes on the second test. A new read with share 0 clashes on the third, because it would
    // deny the held handle's reading.
    if ((access & GENERIC_READ) && !(held.share & FILE_SHARE_READ)) return true;
    if ((access & GENERIC_WRITE) && !(held.share & FILE_SHARE_WRITE)) return true;
    if ((held.access & GENERIC_READ) && !(share & FILE_SHARE_READ)) return true;
    if ((held.access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE)) return true;
    return false;
}

template <typename Predicate>
bool anyOpenOn(const State& s, dev_t device, ino_t inode, Predicate&& predicate) {
    bool found = false;
    // Scans every handle in the table. The caller holds the mutex.
    s.handles.forEach([&](HandleTable<OpenFile>::Handle, std::uint8_t, const OpenFile& file) {
        if (file.device == device && file.inode == inode && predicate(file)) found = true;
    });
    return found;
}

struct Lookup {
    std::shared_ptr<Descriptor> descriptor;
    DWORD access = 0;
};

// Copies the descriptor and access under the lock, so the caller's I/O keeps the descriptor open
// even if the handle is closed meanwhile.
std::optional<Lookup> lookup(HANDLE handle) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    const OpenFile* file = s.handles.find(handle, kFileKind);
    if (!file) {
        SetLastError(ERROR_INVALID_HANDLE);
        return std::nullopt;
    }
    return Lookup{file->descriptor, file->access};
}

HANDLE fail(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

}  // namespace

HANDLE CreateFile(std::string_view path, DWORD access, DWORD share, DWORD disposition,
                  DWORD attributes) {
    // Any other disposition value fails before the file system is touched.
    if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING)
        return fail(ERROR_INVALID_PARAMETER);
    const std::string native = nativePath(path);
    if (native.empty()) return fail(ERROR_PATH_NOT_FOUND);

    State& s = state();
    std::lock_guard lock(s.mutex);

    struct stat st;
    // Checked before opening so the disposition can be decided. A stat error other than "missing"
    // fails the call.
    const bool exists = ::stat(native.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return fail(errorForPath(errno, native));
    if (!exists && (disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING))
        return fail(missingError(native));
    // CREATE_ALWAYS and TRUNCATE_EXISTING empty an existing file; OPEN_ALWAYS and OPEN_EXISTING
    // keep its contents.
    const bool replaces =
        exists && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING);
    if (exists) {
        if (disposition == CREATE_NEW) return fail(ERROR_FILE_EXISTS);
        if (S_ISDIR(st.st_mode)) return fail(ERROR_ACCESS_DENIED);
        // Checked here rather than left to the system: whoever runs the program, even an
        // administrator, a read-only file is not written.
        if (!ownerMayWrite(st) && ((access & GENERIC_WRITE) || replaces))
            return fail(ERROR_ACCESS_DENIED);
        // For example, a file remembered as HIDDEN and recreated with FILE_ATTRIBUTE_NORMAL gives
        // kept & ~attributes nonzero, and the call fails. Passing HIDDEN again lets the file be
        // replaced.
        const DWORD kept =
            rememberedBits(s, native) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        if (disposition == CREATE_ALWAYS && (kept & ~attributes) != 0)
            return fail(ERROR_ACCESS_DENIED);
    }

    int flags = O_CLOEXEC;
    if ((access & GENERIC_READ) && (access & GENERIC_WRITE))
        flags |= O_RDWR;
    else if (access & GENERIC_WRITE)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    // O_EXCL means a file that appears between the stat and the open is not taken over. The open
    // then fails with EEXIST, which maps to ERROR_FILE_EXISTS.
    if (!exists) flags |= O_CREAT | O_EXCL;
    const int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0) return fail(errorForPath(errno, native));
    // Wrapped at once, so each failure return below closes the descriptor.
    auto descriptor = std::make_shared<Descriptor>(fd);

    struct stat opened;
    if (::fstat(fd, &opened) != 0) return fail(detail::errorFromErrno(errno));
    // Compared against the inode actually opened. A new file needs no check because no handle can
    // be open on it.
    if (exists && anyOpenOn(s, opened.st_dev, opened.st_ino,
                            [&](const OpenFile& held) { return clashes(held, access, share); }))
        return fail(ERROR_SHARING_VIOLATION);
    // Truncated only after the sharing check, so a clashing open leaves the contents intact.
    if (replaces && ::ftruncate(fd, 0) != 0) return fail(detail::errorFromErrno(errno));

    if (!exists || disposition == CREATE_ALWAYS) {
        remember(s, native, attributes);
        // The read-only bit is set through the descriptor after opening, so this handle keeps any
        // write access it asked for.
        if ((attributes & FILE_ATTRIBUTE_READONLY) && S_ISREG(opened.st_mode))
            ::fchmod(fd, opened.st_mode & 07777 & ~kAllWriteBits);
    }

    auto file = std::make_unique<OpenFile>();
    file->descriptor = std::move(descriptor);
    file->access = access;
    file->share = share;
    file->device = opened.st_dev;
    file->inode = opened.st_ino;
    const HANDLE handle = s.handles.add(std::move(file), kFileKind);
    if (handle == 0) return fail(ERROR_TOO_MANY_OPEN_FILES);
    // ERROR_ALREADY_EXISTS only where CREATE_ALWAYS or OPEN_ALWAYS found the file; every other
    // success clears the code.
    const bool found = exists && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
    SetLastError(found ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read) {
    if (read) *read = 0;
    const std::optional<Lookup> f = lookup(file);
    if (!f) return 0;
    if (!(f->access & GENERIC_READ)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    if (count > 0 && buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto* out = static_cast<char*>(buffer);
    DWORD done = 0;
    // Loops until count bytes arrive or end of file. A short count at end of file still succeeds,
    // and an interrupted read is retried.
    while (done < count) {
        const ssize_t n = ::read(f->descriptor->fd, out + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // On error, the bytes already read are still reported.
            if (read) *read = done;
            SetLastError(detail::errorFromErrno(errno));
            return 0;
        }
        if (n == 0) break;
        done += DWORD(n);
    }
    if (read) *read = done;
    return 1;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* written) {
    if (written) *written = 0;
    const std::optional<Lookup> f = lookup(file);
    if (!f) return 0;
    if (!(f->access & GENERIC_WRITE)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    if (count > 0 && buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto* in = static_cast<const char*>(buffer);
    DWORD done = 0;
    while (done < count) {
        const ssize_t n = ::write(f->descriptor->fd, in + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that makes no progress is reported as a full disk.
        if (n <= 0) {
            if (written) *written = done;
            SetLastError(n == 0 ? ERROR_DISK_FULL : detail::errorFromErrno(errno));
            return 0;
        }
        done += DWORD(n);
    }
    if (written) *written = done;
    return 1;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method) {
    const std::optional<Lookup> f = lookup(file);
    if (!f) return INVALID_SET_FILE_POINTER;
    const int fd = f->descriptor->fd;
    std::int64_t base;
    if (method == FILE_BEGIN) {
        base = 0;
    } else if (method == FILE_CURRENT) {
        base = ::lseek(fd, 0, SEEK_CUR);
    } else if (method == FILE_END) {
        struct stat st;
        base = ::fstat(fd, &st) == 0 ? std::int64_t(st.st_size) : -1;
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (base < 0) {
        SetLastError(detail::errorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    // Joins the halves into one signed 64-bit move. For example, distance 0x10 with *distanceHigh
    // 1 moves 0x1_0000_0010. With high -1 and distance -5, the move is -5. Without a high half,
    // distance is sign-extended as a LONG.
    const std::int64_t move =
        distanceHigh ? std::int64_t((std::uint64_t(std::uint32_t(*distanceHigh)) << 32) |
                                    std::uint32_t(distance))
                     : std::int64_t(distance);
    // Both terms stay far inside 64 bits: a file's size and position below 2^63, the move a
    // 64-bit value, so the sum is checked for overflow before it is used.
    std::int64_t target;
    if (__builtin_add_overflow(base, move, &target) || target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high half, the result must fit the returned DWORD alone, so a target past
    // 0xFFFFFFFF fails.
    if (!distanceHigh && target > std::int64_t(0xFFFFFFFF)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (::lseek(fd, off_t(target), SEEK_SET) < 0) {
        SetLastError(detail::errorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh) *distanceHigh = LONG(std::uint32_t(std::uint64_t(target) >> 32));
    // Cleared on success so that a low half of 0xFFFFFFFF can be told apart from failure.
    SetLastError(NO_ERROR);
    return DWORD(std::uint64_t(target));
}

DWORD GetFileSize(HANDLE file, DWORD* high) {
    const std::optional<Lookup> f = lookup(file);
    if (!f) return INVALID_FILE_SIZE;
    struct stat st;
    if (::fstat(f->descriptor->fd, &st) != 0) {
        SetLastError(detail::errorFromErrno(errno));
        return INVALID_FILE_SIZE;
    }
    // Splits the size into halves. When high is null, only the low 32 bits come back.
    const auto size = std::uint64_t(st.st_size);
    if (high) *high = DWORD(size >> 32);
    return DWORD(size);
}

BOOL CloseHandle(HANDLE handle) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Looked up by kind first, so a handle of another kind is refused and left in the table.
    // Removing the entry drops the table's share of the descriptor.
    if (!s.handles.find(handle, kFileKind) || !s.handles.remove(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return 1;
}

DWORD GetFileAttributes(std::string_view path) {
    const std::string native = nativePath(path);
    if (native.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) {
        SetLastError(errorForPath(errno, native));
        return INVALID_FILE_ATTRIBUTES;
    }
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Starts from the remembered bits. A directory adds DIRECTORY; a file the owner cannot write
    // adds READONLY.
    DWORD attributes = rememberedBits(s, native);
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (!ownerMayWrite(st))
        attributes |= FILE_ATTRIBUTE_READONLY;
    // A writable file with no remembered bits gives 0, reported as FILE_ATTRIBUTE_NORMAL.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL SetFileAttributes(std::string_view path, DWORD attributes) {
    const std::string native = nativePath(path);
    struct stat st;
    if (native.empty() || ::stat(native.c_str(), &st) != 0) {
        SetLastError(native.empty() ? ERROR_PATH_NOT_FOUND : errorForPath(errno, native));
        return 0;
    }
    if (!S_ISDIR(st.st_mode)) {
        const mode_t mode = st.st_mode & 07777;
        mode_t wanted = mode;
        // Setting READONLY clears all three write bits; clearing it restores only the owner's. For
        // example, 0644 becomes 0444, and then 0644 again (0444 | 0200).
        if (attributes & FILE_ATTRIBUTE_READONLY)
            wanted &= ~kAllWriteBits;
        else
            wanted |= S_IWUSR;
        // chmod runs only when the mode changes. A directory's mode is never touched, but its bits
        // are still remembered.
        if (wanted != mode && ::chmod(native.c_str(), wanted) != 0) {
            SetLastError(detail::errorFromErrno(errno));
            return 0;
        }
    }
    State& s = state();
    std::lock_guard lock(s.mutex);
    remember(s, native, attributes);
    return 1;
}

BOOL DeleteFile(std::string_view path) {
    const std::string native = nativePath(path);
    struct stat st;
    // lstat, so a symlink is judged and removed as itself, not as its target.
    if (native.empty() || ::lstat(native.c_str(), &st) != 0) {
        SetLastError(native.empty() ? ERROR_PATH_NOT_FOUND : errorForPath(errno, native));
        return 0;
    }
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !ownerMayWrite(st))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Any open handle without FILE_SHARE_DELETE blocks the delete.
    if (anyOpenOn(s, st.st_dev, st.st_ino,
                  [](const OpenFile& held) { return !(held.share & FILE_SHARE_DELETE); })) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return 0;
    }
    // The key is computed while the name still exists, so it resolves the same way as when the
    // bits were remembered.
    const std::string key = canonicalKey(native);
    if (::unlink(native.c_str()) != 0) {
        SetLastError(detail::errorFromErrno(errno));
        return 0;
    }
    s.remembered.erase(key);
    return 1;
}

std::optional<std::vector<std::uint8_t>> ReadFileContents(std::string_view path,
                                                          std::uint64_t maxBytes) {
    const HANDLE file =
        CreateFile(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    // Closes the handle on every return path below.
    struct Closer {
        HANDLE handle;
        ~Closer() { CloseHandle(handle); }
    } const closer{file};
    DWORD high = 0;
    SetLastError(ERROR_SUCCESS);
    const DWORD low = GetFileSize(file, &high);
    // INVALID_FILE_SIZE is also a valid low half; only the error code tells them apart.
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return std::nullopt;
    const std::uint64_t size = (std::uint64_t(high) << 32) | low;
    // Checked before allocating, so an oversized file fails without a large allocation.
    if (size > maxBytes) return std::nullopt;

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        DWORD got = 0;
        // One call reads at most 2^30 bytes, well inside the 32-bit count.
        const auto want = DWORD(std::min<std::size_t>(bytes.size() - filled, std::size_t(1) << 30));
        if (!ReadFile(file, bytes.data() + filled, want, &got)) return std::nullopt;
        // Stops early if the file shrinks while being read. The resize below then drops the
        // unfilled tail.
        if (got == 0) break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

BOOL ReplaceFileContents(std::string_view path, std::span<const std::uint8_t> bytes) {
    const std::string native = nativePath(path);
    if (native.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    struct stat old;
    const bool exists = ::stat(native.c_str(), &old) == 0;
    if (exists && (S_ISDIR(old.st_mode) || !ownerMayWrite(old))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    fs::path folder = fs::path(native).parent_path();
    if (folder.empty()) folder = ".";
    // The temporary file sits in the target's own folder, so the rename below stays on one file
    // system.
    std::string temp = (folder / (fs::path(native).filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        SetLastError(errorForPath(errno, native));
        return 0;
    }
    // Everything goes into the temporary file first: a failure leaves the old file as it was.
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        SetLastError(detail::errorFromErrno(error));
        return 0;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
        done += std::size_t(n);
    }
    // An existing file keeps its permission bits. A new one gets what the umask allows, instead of
    // mkstemp's 0600.
    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    // Synced before the rename, so the new name never points at data that has not reached the
    // disk.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        SetLastError(detail::errorFromErrno(errno));
        return 0;
    }
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Checked only after the new contents are written. A handle that writes, or that lacks
    // FILE_SHARE_DELETE, blocks the swap and the temporary file is removed.
    if (exists && anyOpenOn(s, old.st_dev, old.st_ino, [](const OpenFile& held) {
            return !(held.share & FILE_SHARE_DELETE) || (held.access & GENERIC_WRITE);
        })) {
        ::unlink(temp.c_str());
        SetLastError(ERROR_SHARING_VIOLATION);
        return 0;
    }
    // rename swaps the name in one step. Handles already open keep the old inode.
    if (::rename(temp.c_str(), native.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        SetLastError(detail::errorFromErrno(error));
        return 0;
    }
    // The remembered hidden, system and archive bits stay with the name.
    SetLastError(exists ? ERROR_ALREADY_EXISTS : NO_ERROR);
    return 1;
}

std::size_t OpenFileCount() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Counts every live handle in the table.
    return s.handles.live();
}

}  // namespace zx::kernel
