// What the program's command line says: where the program folder is (--home DIR, which wins
// over ZENTRIX_HOME), the maker's web site (--site URL, which wins over ZENTRIX_SITE) and the
// project to open at start (the first argument that is not an option, that is, does not start
// with "-").
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zx::designer {

struct CommandLine {
    std::optional<std::string> home;
    std::optional<std::string> project;
    std::optional<std::string> site;
    // A problem with the arguments (e.g. --home without a folder); empty when none.
    std::string problem;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace zx::designer
