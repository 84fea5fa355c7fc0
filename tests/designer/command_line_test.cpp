// The program's command line: the program folder option and the project, which is the first
// argument that is not an option, taken as it stands.
#include "designer/program/command_line.h"

#include <gtest/gtest.h>

namespace zx::designer {
namespace {

TEST(CommandLine, TheFirstArgumentThatIsNotAnOptionIsTheProjectAsItStands) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> home, project;
    };
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{"/w/menu.zxp"}, std::nullopt, "/w/menu.zxp"},
        {{"--home", "/opt/z", "/w/a b.zxp", "/w/second.zxp"}, "/opt/z", "/w/a b.zxp"},
        {{"--home=/opt/z", "-x", "menu.zxp"}, "/opt/z", "menu.zxp"},
        // No quotes to strip: the shell hands the path over already split.
        {{"\"/w/menu.zxp\""}, std::nullopt, "\"/w/menu.zxp\""},
        {{"", "menu.zxp"}, std::nullopt, "menu.zxp"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.home, c.home);
        EXPECT_EQ(line.project, c.project) << (c.arguments.empty() ? "" : c.arguments.back());
        EXPECT_TRUE(line.problem.empty());
    }
    EXPECT_FALSE(ParseCommandLine({"--home"}).problem.empty());
}

}  // namespace
}  // namespace zx::designer
