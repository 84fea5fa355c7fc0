/*
 * Answers questions about the machine and the running program by calling the kernel wrappers. Each
 * member runs inside Guarded, so its own numbered EnvironmentErrors pass through and any other
 * exception becomes the general failure. Osname is the one member that uses the object's state: it
 * fills version_ through GetOsVersion and then names the system with OsnameFor.
 */
#include "designer/environment/environment.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "platform/kernel/environment.h"

namespace zx::designer {

namespace {

const char* const kCannotExpand = "No se puede obtener variable de ambiente";

std::string ErrorSource() {
    return std::filesystem::path(kernel::GetModuleFileName()).stem().string() + ".CEnvironment";
}

// The source is rebuilt from the module path on every throw.
[[noreturn]] void Fail(std::uint32_t number, const char* description) {
    throw EnvironmentError(number, ErrorSource(), description);
}

[[noreturn]] void Failure() {
    Fail(kEnvironmentFailure, "Fallo en componente CEnvironment");
}

// Runs a member's body; anything but the member's own numbered errors becomes the general one.
template <typename Body>
auto Guarded(Body body) -> decltype(body()) {
    // The numbered errors are rethrown as they are; only other exceptions are replaced.
    try {
        return body();
    } catch (const EnvironmentError&) {
        throw;
    } catch (...) {
        Failure();
    }
}

std::string NameOrFail(const std::optional<std::string>& name) {
    if (!name) Failure();
    return *name;
}

}  // namespace

// For example, platform WINDOWS with major 4 and minor 10 gives the 98/Me name, while major 4 and
// minor 0 gives Windows 95.
std::optional<std::string> OsnameFor(const kernel::OSVERSIONINFOEX& v) {
    if (v.dwPlatformId == kernel::VER_PLATFORM_WIN32_WINDOWS)
        return (v.dwMajorVersion > 4 || (v.dwMajorVersion == 4 && v.dwMinorVersion > 0))
                   ? "Sistema 98 / WinMe System"
                   : "Windows 95";
    if (v.dwPlatformId == kernel::VER_PLATFORM_WIN32_NT) return "Sistema basado en XP / NT";
    return std::nullopt;
}

std::string CEnvironment::ComputerName() {
    return Guarded([] { return NameOrFail(kernel::GetComputerName()); });
}

std::string CEnvironment::UserName() {
    return Guarded([] { return NameOrFail(kernel::GetUserName()); });
}

bool CEnvironment::GetOsVersion() {
    version_ = kernel::OSVERSIONINFOEX{};
    version_.dwOSVersionInfoSize = sizeof(kernel::OSVERSIONINFOEX);
    // If the extended record is refused, the query is retried with the basic record's size, and
    // only the basic fields are then filled.
    if (kernel::GetVersionEx(&version_)) return true;
    version_.dwOSVersionInfoSize = sizeof(kernel::OSVERSIONINFO);
    return kernel::GetVersionEx(reinterpret_cast<kernel::OSVERSIONINFO*>(&version_));
}

std::string CEnvironment::Osname() {
    return Guarded([this] {
        if (!GetOsVersion())
            Fail(kEnvironmentVersionError, "No se puede obtener nombre del sistema operativo");
        const auto name = OsnameFor(version_);
        if (!name) Fail(kEnvironmentUnknownSystem, "Sistema operativo desconocido");
        return *name;
    });
}

// Every error is caught here, so even a numbered error from GetEnvironmentVariable leaves as the
// general failure.
std::string CEnvironment::Path() {
    try {
        // The name is wrapped in percent signs so that the expansion returns the variable's value.
        return GetEnvironmentVariable("%Path%");
    } catch (...) {
        Failure();
    }
}

std::string CEnvironment::SystemDirectory() {
    return Guarded([] { return kernel::GetSystemDirectory(); });
}

std::string CEnvironment::WindowsDirectory() {
    return Guarded([] { return kernel::GetWindowsDirectory(); });
}

std::string CEnvironment::TempDirectory() {
    return Guarded([] { return kernel::GetTempPath(); });
}

std::int32_t CEnvironment::VbAppRunMode(std::string_view exeName) {
    return Guarded([exeName] {
        std::string module = kernel::GetModuleFileName();
        // An empty module name gives 3.
        if (module.empty()) return std::int32_t(3);
        std::transform(module.begin(), module.end(), module.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        // Either separator ends the folder part on this platform.
        if (module.size() > exeName.size()) {
            // The size test keeps at at 1 or more, so at - 1 is a valid index. For example,
            // "C:\APP\TOOL.EXE" with "TOOL.EXE" gives at = 7, module[6] is '\', and the result is
            // 2.
            const std::size_t at = module.size() - exeName.size();
            const char separator = module[at - 1];
            if ((separator == '/' || separator == '\\') && module.substr(at) == exeName)
                return std::int32_t(2);
        }
        return std::int32_t(1);
    });
}

std::string CEnvironment::GetEnvironmentVariable(std::string_view name) {
    return Guarded([name] { return kernel::ExpandEnvironmentStrings(name); });
}

void CEnvironment::SetEnvironmentVariable(std::string_view name, std::string_view value) {
    Guarded([name, value] {
        // A false return from the kernel setter becomes the numbered set error.
        if (!kernel::SetEnvironmentVariable(name, value)) Fail(kEnvironmentSetError, kCannotExpand);
    });
}

}  // namespace zx::designer
