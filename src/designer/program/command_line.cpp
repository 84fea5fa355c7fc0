#include "designer/program/command_line.h"

namespace zx::designer {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--home") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                line.problem = "--home needs a folder";
                return line;
            }
            line.home = arguments[++i];
        } else if (argument.rfind("--home=", 0) == 0) {
            line.home = argument.substr(7);
        } else if (argument == "--site") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                line.problem = "--site needs an address";
                return line;
            }
            line.site = arguments[++i];
        } else if (argument.rfind("--site=", 0) == 0) {
            line.site = argument.substr(7);
        } else if (!line.project && !argument.empty()) {
            // The shell of the platform hands the path over in double quotes.
            std::string path = argument;
            if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
                path = path.substr(1, path.size() - 2);
            line.project = path;
        }
    }
    return line;
}

}  // namespace zx::designer
