// CEnvironment on this platform: the names, folders and variables it answers, its system name
// for each version record, and the numbered errors of its members.
#include "designer/environment/environment.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/kernel/environment.h"

namespace zx::designer {
namespace {

// Each test gets a fresh CEnvironment; the destructor below clears any faked names even when a
// test stops early.
class EnvironmentTest : public ::testing::Test {
  protected:
    ~EnvironmentTest() override { kernel::SetMachineNames(std::nullopt, std::nullopt); }
    CEnvironment env;
};

TEST_F(EnvironmentTest, AnswersTheNamesTheSystemGivesOrTheTestSets) {
    kernel::SetMachineNames("desk", "ann");
    EXPECT_EQ(env.ComputerName(), "desk");
    EXPECT_EQ(env.UserName(), "ann");
    // A name the system cannot give fails with the general error, naming the program.
    kernel::SetMachineNames("", "");
    // Member pointers let both name getters run through the same error checks, called with `.*`.
    for (auto ask : {&CEnvironment::ComputerName, &CEnvironment::UserName}) {
        try {
            (env.*ask)();
            // ADD_FAILURE records the miss without leaving the loop, so the second getter is still
            // checked.
            ADD_FAILURE() << "no error";
        } catch (const EnvironmentError& e) {
            EXPECT_EQ(e.Number(), kEnvironmentFailure);
            EXPECT_EQ(e.Description(), "Fallo en componente CEnvironment");
            const std::string program =
                std::filesystem::path(kernel::GetModuleFileName()).stem().string();
            // The source is the program's file stem plus ".CEnvironment", e.g. a module
            // "/bin/tests" gives "tests.CEnvironment".
            EXPECT_EQ(e.Source(), program + ".CEnvironment");
        }
    }
    // Passing nullopt drops the test's names, so the getters answer with what the system reports.
    kernel::SetMachineNames(std::nullopt, std::nullopt);
    EXPECT_EQ(env.ComputerName(), kernel::GetComputerName().value());
}

TEST_F(EnvironmentTest, NamesTheSystemFromItsVersion) {
    EXPECT_EQ(env.Osname(), "Sistema basado en XP / NT");
    struct Case {
        kernel::DWORD platform, major, minor;
        const char* name;
    };
    // Platform 1 at 4.0 is Windows 95, while 4.10 and 5.0 get the 98 / Me name; platform 2 gets
    // the XP / NT name even at version 4.0.
    for (const Case& c :
         {Case{1, 4, 10, "Sistema 98 / WinMe System"}, Case{1, 4, 0, "Windows 95"},
          Case{1, 5, 0, "Sistema 98 / WinMe System"}, Case{2, 4, 0, "Sistema basado en XP / NT"}}) {
        kernel::OSVERSIONINFOEX v;
        v.dwPlatformId = c.platform;
        v.dwMajorVersion = c.major;
        v.dwMinorVersion = c.minor;
        // value_or("?") turns a missing name into a failed comparison; the streamed fields,
        // written without separators (e.g. "1410"), tell which case failed.
        EXPECT_EQ(OsnameFor(v).value_or("?"), c.name) << c.platform << c.major << c.minor;
    }
    kernel::OSVERSIONINFOEX unknown;
    unknown.dwPlatformId = 3;
    // Platform 3 has no name, so the optional is empty.
    EXPECT_FALSE(OsnameFor(unknown));
}

TEST_F(EnvironmentTest, FoldersAndVariables) {
    // The temp folder keeps its trailing slash, while the system folder has none.
    EXPECT_EQ(env.TempDirectory().back(), '/');
    EXPECT_EQ(env.TempDirectory(), kernel::GetTempPath());
    EXPECT_EQ(env.SystemDirectory(), kernel::GetSystemDirectory());
    EXPECT_EQ(env.WindowsDirectory(), kernel::GetWindowsDirectory());
    EXPECT_NE(env.SystemDirectory().back(), '/');

    env.SetEnvironmentVariable("ZX_ENV_TEST", "blue");
    // Each %NAME% in the text is replaced by the variable's value; text without percent signs
    // comes back as it is.
    EXPECT_EQ(env.GetEnvironmentVariable("%ZX_ENV_TEST%"), "blue");
    EXPECT_EQ(env.GetEnvironmentVariable("sky %ZX_ENV_TEST% sea"), "sky blue sea");
    EXPECT_EQ(env.GetEnvironmentVariable("no percent signs"), "no percent signs");
    EXPECT_EQ(env.Path(), env.GetEnvironmentVariable("%Path%"));
    EXPECT_EQ(env.Path(), kernel::GetEnvironmentVariable("PATH").value_or(""));
    try {
        // A name holding '=' is refused with the set error.
        env.SetEnvironmentVariable("A=B", "x");
        ADD_FAILURE() << "no error";
    } catch (const EnvironmentError& e) {
        EXPECT_EQ(e.Number(), kEnvironmentSetError);
        EXPECT_EQ(e.Description(), "No se puede obtener variable de ambiente");
    }
    kernel::SetEnvironmentVariable("ZX_ENV_TEST", std::nullopt);
}

TEST_F(EnvironmentTest, RunModeComparesTheProgramsOwnNameExactly) {
    std::string exe = std::filesystem::path(kernel::GetModuleFileName()).filename().string();
    std::string capitals = exe;
    for (char& c : capitals)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // The all-capitals form of the program's own file name gives run mode 2.
    EXPECT_EQ(env.VbAppRunMode(capitals), 2);
    // If the file name is already all capitals, it equals the capitalized form and would also give
    // 2, so that check is skipped.
    if (capitals != exe) {
        EXPECT_EQ(env.VbAppRunMode(exe), 1);
    }
    EXPECT_EQ(env.VbAppRunMode("OTHER.EXE"), 1);
}

}  // namespace
}  // namespace zx::designer
