/*
 * Walks the arguments once, in order: a later --home or --site replaces an earlier one, and only
 * the first plain argument becomes the project.
 */
#include "designer/program/command_line.h"

namespace zx::designer {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--home") {
            // A missing or empty value stops parsing with a problem and keeps whatever was read
            // before it. "--home=" with nothing after it instead sets an empty home.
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
        } else if (!line.project && !argument.empty() && argument.front() != '-') {
            // The shell hands the arguments over already split and unquoted: a path is taken
            // as it stands, quotes included.
            line.project = argument;
        }
    }
    return line;
}

}  // namespace zx::designer
