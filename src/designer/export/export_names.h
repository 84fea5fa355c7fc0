// The base names of exported pictures: "wb" and five characters of [0-9a-z], one per button and
// run. A name is drawn again while this run already gave it to another button or while a file
// of the folder already carries it, so an export never overwrites an earlier one.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace zx::designer {

// Draws from host::Rnd until the name is neither in `usedThisRun` nor the start (followed by
// "_") of a file name in `folder` (compared without regard to case, as the files may come from
// a system that ignores it); adds the name to `usedThisRun`. A folder that does not exist or
// cannot be listed holds no names.
std::string DrawExportBaseName(const std::filesystem::path& folder,
                               std::set<std::string>& usedThisRun);

}  // namespace zx::designer
