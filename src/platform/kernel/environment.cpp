/*
 * Answers environment, folder and machine-name questions from POSIX, with overrides that tests and
 * main can set. Variable reads and writes share one mutex, because getenv and setenv race with
 * each other. A second mutex guards the program-folder and machine-name overrides. Name lookups
 * try an exact match and then a match that ignores ASCII case. ExpandEnvironmentStrings resolves
 * each %NAME% through GetEnvironmentVariable, so it sees the same TMP/TEMP fallback. Failures
 * leave a platform error code for GetLastError.
 */
#include "platform/kernel/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/kernel/errors.h"

extern char** environ;

namespace zx::kernel {
namespace {

namespace fs = std::filesystem;

// setenv and getenv are not safe against each other; every access of ours goes through here.
std::mutex& environmentMutex() {
    // Heap-allocated and never destroyed, so it stays usable during static destruction.
    static std::mutex* m = new std::mutex;
    return *m;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Lowers only ASCII letters; any other byte must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::optional<std::string> lookupLocked(std::string_view name) {
    const std::string key(name);
    // Exact match first; the scan below then finds, for example, "Path" when only "PATH" is set.
    if (const char* value = std::getenv(key.c_str())) return std::string(value);
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view line(*entry);
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos && equalsIgnoringCase(line.substr(0, eq), name))
            return std::string(line.substr(eq + 1));
    }
    return std::nullopt;
}

std::mutex& folderMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

fs::path& programFolderOverride() {
    static fs::path* folder = new fs::path;
    return *folder;
}

struct MachineNames {
    std::optional<std::string> computer, user;
};

MachineNames& machineNamesOverride() {
    static MachineNames* names = new MachineNames;
    return *names;
}

// The overriding name, if one is set: empty stands for a name the system cannot give.
std::optional<std::optional<std::string>> overridingName(
    std::optional<std::string> MachineNames::*which) {
    std::lock_guard lock(folderMutex());
    // Reads the member named by the pointer, so one function serves both the computer and the user
    // name.
    const std::optional<std::string>& name = machineNamesOverride().*which;
    if (!name) return std::nullopt;
    if (name->empty()) {
        SetLastError(ERROR_GEN_FAILURE);
        // An engaged outer optional holding an empty inner one means "overridden to fail". The
        // caller returns that nullopt with ERROR_GEN_FAILURE set.
        return std::optional<std::string>();
    }
    return name;
}

}  // namespace

void SetMachineNames(std::optional<std::string> computerName, std::optional<std::string> userName) {
    std::lock_guard lock(folderMutex());
    machineNamesOverride() = MachineNames{std::move(computerName), std::move(userName)};
}

std::optional<std::string> GetEnvironmentVariable(std::string_view name) {
    std::optional<std::string> value;
    {
        // The lock is released before the TMP fallback, because GetTempPath takes the same
        // non-recursive mutex.
        std::lock_guard lock(environmentMutex());
        value = lookupLocked(name);
    }
    if (!value && (equalsIgnoringCase(name, "TMP") || equalsIgnoringCase(name, "TEMP"))) {
        std::string temp = GetTempPath();
        // Strips the trailing "/" ("/tmp/" becomes "/tmp") but keeps a lone "/".
        if (temp.size() > 1) temp.pop_back();
        value = temp;
    }
    if (!value) SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return value;
}

BOOL SetEnvironmentVariable(std::string_view name, std::optional<std::string_view> value) {
    // Names with "=" or NUL cannot be stored in the POSIX environment.
    if (name.empty() || name.find('=') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string key(name);
    std::lock_guard lock(environmentMutex());
    // overwrite 1 replaces an existing value. A nullopt value removes the variable instead of
    // setting it empty.
    const int result =
        value ? ::setenv(key.c_str(), std::string(*value).c_str(), 1) : ::unsetenv(key.c_str());
    if (result != 0) {
        SetLastError(detail::errorFromErrno(errno));
        return 0;
    }
    return 1;
}

std::string ExpandEnvironmentStrings(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // Example: "%A%B%" with only B set. A is unset, so "%A" is copied and i stops on the
        // second "%". That "%" then opens "%B%", which expands to B's value.
        const std::size_t open = text.find('%', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('%', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const std::optional<std::string> value =
            name.empty() ? std::nullopt : GetEnvironmentVariable(name);
        if (value) {
            out.append(*value);
            i = close + 1;
        } else {
            // The closing "%" may open the next reference, as the platform reads it.
            out.append(text.substr(open, close - open));
            i = close;
        }
    }
    // Appends the text after the last reference, including an unpaired "%".
    out.append(text.substr(i));
    return out;
}

std::string GetTempPath() {
    std::string folder;
    {
        std::lock_guard lock(environmentMutex());
        // Read under the environment lock because setenv may run on another thread.
        if (const char* dir = std::getenv("TMPDIR")) folder = dir;
    }
    if (folder.empty()) folder = "/tmp";
    // The trailing slash lets callers append a file name directly.
    if (folder.back() != '/') folder.push_back('/');
    return folder;
}

std::string GetModuleFileName() {
    std::error_code ec;
    // Resolves the executable through Linux's /proc link. Any error gives an empty string.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

std::optional<std::string> GetComputerName() {
    if (auto name = overridingName(&MachineNames::computer)) return *name;
    char name[256] = {};
    // The buffer is zero-filled and one byte is left spare, so a truncated host name still ends in
    // NUL.
    if (::gethostname(name, sizeof name - 1) != 0) {
        SetLastError(detail::errorFromErrno(errno));
        return std::nullopt;
    }
    return std::string(name);
}

std::optional<std::string> GetUserName() {
    if (auto name = overridingName(&MachineNames::user)) return *name;
    // A fixed buffer for the password entry's strings. An entry that does not fit fails and falls
    // through to the variables below.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return std::string(found->pw_name);
    // USER, then LOGNAME, for systems where the passwd lookup gives no name.
    for (const char* name : {"USER", "LOGNAME"})
        if (auto value = GetEnvironmentVariable(name); value && !value->empty()) return value;
    SetLastError(ERROR_GEN_FAILURE);
    return std::nullopt;
}

std::string GetSystemDirectory() {
    return "/usr/lib";
}

std::string GetWindowsDirectory() {
    return "/usr";
}

fs::path ProgramFolder() {
    {
        std::lock_guard lock(folderMutex());
        // Copied out under the folder lock, which is released before the environment lookup below.
        if (!programFolderOverride().empty()) return programFolderOverride();
    }
    // An empty ZENTRIX_HOME counts as unset.
    if (auto home = GetEnvironmentVariable("ZENTRIX_HOME"); home && !home->empty())
        return fs::path(*home);
    return fs::path(GetModuleFileName()).parent_path();
}

void SetProgramFolder(const fs::path& folder) {
    std::lock_guard lock(folderMutex());
    programFolderOverride() = folder;
}

}  // namespace zx::kernel
