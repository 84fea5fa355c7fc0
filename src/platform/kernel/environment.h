// The process environment, the temporary folder, the program's folder and the names of this
// machine and its user.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kernel/types.h"

namespace zx::kernel {

// A variable's value; nullopt (ERROR_ENVVAR_NOT_FOUND) when it is not set. Names are matched
// exactly first and then ignoring case, as the platform's names have no case. TMP and TEMP,
// which the platform always defines, read as the temporary folder (GetTempPath without its
// trailing separator) while the process has not set them.
std::optional<std::string> GetEnvironmentVariable(std::string_view name);

// Sets a variable for this process, or removes it when `value` is nullopt. Fails
// (ERROR_INVALID_PARAMETER) for an empty name or one holding "=".
BOOL SetEnvironmentVariable(std::string_view name, std::optional<std::string_view> value);

// Replaces every %NAME% whose variable is set by its value; a reference to an unset variable
// and a lone "%" stay as they are.
std::string ExpandEnvironmentStrings(std::string_view text);

// TMPDIR when it is set and not empty, else /tmp; always with a trailing separator.
std::string GetTempPath();

// The full path of the running program's executable.
std::string GetModuleFileName();

// This machine's host name and the user's login name; nullopt when the system cannot say.
// A name given to SetMachineNames is answered instead.
std::optional<std::string> GetComputerName();
std::optional<std::string> GetUserName();

// What GetComputerName and GetUserName answer, for tests that need known names: a value
// replaces the system's answer, an empty string reads as "the system cannot say" and nullopt
// lets the system answer again.
void SetMachineNames(std::optional<std::string> computerName, std::optional<std::string> userName);

// The folders the platform calls its system and Windows folders: here the system's shared
// library folder and the system's own prefix, so that questions about them have an answer.
std::string GetSystemDirectory();
std::string GetWindowsDirectory();

// The folder the program's data lives in (Themes, Help, Icons, Textures...): the one given to
// SetProgramFolder (by main, from --home DIR), else ZENTRIX_HOME when set, else the folder of
// the executable.
std::filesystem::path ProgramFolder();
// An empty path forgets what was set.
void SetProgramFolder(const std::filesystem::path& folder);

}  // namespace zx::kernel
