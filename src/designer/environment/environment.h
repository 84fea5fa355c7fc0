// CEnvironment: questions about the machine and the running program (user, computer and
// system names, the system, Windows and temporary folders, environment variables, how the
// program runs). It keeps nothing between calls but the version record of its last query.
// Failures leave a member as an EnvironmentError with one of the numbers below.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/kernel/version.h"

namespace zx::designer {

// The object-error base 0x80040000 plus 17381 to 17385.
constexpr std::uint32_t kEnvironmentExpandError = 0x800443E5;
constexpr std::uint32_t kEnvironmentSetError = 0x800443E6;
constexpr std::uint32_t kEnvironmentVersionError = 0x800443E7;
constexpr std::uint32_t kEnvironmentUnknownSystem = 0x800443E8;
constexpr std::uint32_t kEnvironmentFailure = 0x800443E9;

class EnvironmentError : public std::runtime_error {
  public:
    EnvironmentError(std::uint32_t number, std::string source, const std::string& description)
        : std::runtime_error(description), number_(number), source_(std::move(source)) {}
    std::uint32_t Number() const { return number_; }
    // The program file's name without extension, then ".CEnvironment".
    const std::string& Source() const { return source_; }
    std::string Description() const { return what(); }

  private:
    std::uint32_t number_;
    std::string source_;
};

class CEnvironment {
  public:
    std::string ComputerName();
    std::string Osname();
    // The expanded search path.
    std::string Path();
    std::string SystemDirectory();
    // With its trailing separator.
    std::string TempDirectory();
    std::string UserName();
    // 3 when the program's own file name is unknown; 2 when it ends in a separator and
    // `exeName` (compared exactly, so `exeName` is given in capitals); else 1.
    std::int32_t VbAppRunMode(std::string_view exeName);
    std::string WindowsDirectory();
    // `name` with every %VARIABLE% replaced by its value; a text without percent signs comes
    // back unchanged.
    std::string GetEnvironmentVariable(std::string_view name);
    void SetEnvironmentVariable(std::string_view name, std::string_view value);

  private:
    bool GetOsVersion();
    kernel::OSVERSIONINFOEX version_;
};

// The system name for a version record: platform 1 gives the two old names by version,
// platform 2 the NT family's name; nothing for any other platform.
std::optional<std::string> OsnameFor(const kernel::OSVERSIONINFOEX& version);

}  // namespace zx::designer
