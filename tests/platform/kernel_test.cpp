/*
 * Exercises the kernel layer's process-wide services: the last error per thread, environment
 * variables and the temporary folder, %NAME% expansion, the program folder, version records,
 * resources found by type and name, message boxes, and a fixed or running clock. The Environment
 * fixture records each variable a test is about to change and puts it back in TearDown, so tests
 * can share one process. Several tests set the last error to 0 before a call, so the code checked
 * afterwards can only come from that call. ScriptedMessageBoxes and ScopedClock install their
 * state for the length of a block.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "platform/kernel/kernel.h"

namespace zx::kernel {
namespace {

namespace fs = std::filesystem;

// ---- errors ----------------------------------------------------------------------------------

TEST(LastError, BelongsToTheCallingThread) {
    SetLastError(ERROR_ACCESS_DENIED);
    // 99 is never a last error, so the check below shows the new thread really read its own value,
    // which starts at ERROR_SUCCESS and not at the caller's ERROR_ACCESS_DENIED.
    DWORD seenByOther = 99;
    std::thread([&] {
        seenByOther = GetLastError();
        SetLastError(ERROR_FILE_NOT_FOUND);
    }).join();
    EXPECT_EQ(seenByOther, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// ---- environment -----------------------------------------------------------------------------

// Puts back the variables a test changes.
class Environment : public testing::Test {
  protected:
    // Must run before the test changes the variable: a later call with the same name overwrites
    // the saved value with whatever is set by then.
    void keep(const char* name) {
        const char* value = std::getenv(name);
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    // Saved values are set again and saved absences unset. Clearing the program folder override
    // lets the next test see the home variable and the executable again.
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        SetProgramFolder({});
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(Environment, VariablesSetReadAndRemoved) {
    keep("ZX_TEST_VAR");
    ASSERT_TRUE(SetEnvironmentVariable("ZX_TEST_VAR", "Wert ü"));
    EXPECT_EQ(GetEnvironmentVariable("ZX_TEST_VAR"), "Wert ü");
    EXPECT_EQ(GetEnvironmentVariable("zx_test_var"), "Wert ü") << "names have no case";
    ASSERT_TRUE(SetEnvironmentVariable("ZX_TEST_VAR", std::nullopt));
    // Cleared so that ERROR_ENVVAR_NOT_FOUND below can only come from the failed lookup.
    SetLastError(0);
    EXPECT_EQ(GetEnvironmentVariable("ZX_TEST_VAR"), std::nullopt);
    EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);

    // An empty name and a name holding '=' are both refused, each with ERROR_INVALID_PARAMETER.
    for (const char* bad : {"", "A=B"}) {
        SetLastError(0);
        EXPECT_FALSE(SetEnvironmentVariable(bad, "x"));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}

TEST_F(Environment, TemporaryFolderAndTheTmpVariables) {
    // The lower-case spellings are kept and removed separately because the process environment is
    // case-sensitive, even though GetEnvironmentVariable is not. This leaves TMPDIR as the only
    // input.
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "tmp", "temp"}) {
        keep(name);
        ::unsetenv(name);
    }
    struct Case {
        const char* tmpdir;
        const char* path;
    };
    // An unset or empty TMPDIR falls back to /tmp/, and a trailing slash is added only when
    // missing: "/var/zx" and "/var/zx/" both give "/var/zx/".
    const Case cases[] = {
        {nullptr, "/tmp/"}, {"", "/tmp/"}, {"/var/zx", "/var/zx/"}, {"/var/zx/", "/var/zx/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpdir ? c.tmpdir : "(unset)");
        c.tmpdir ? ::setenv("TMPDIR", c.tmpdir, 1) : ::unsetenv("TMPDIR");
        EXPECT_EQ(GetTempPath(), c.path);
    }
    // The sound folder of the buttons comes from "tmp", then "temp": both always answer.
    EXPECT_EQ(GetEnvironmentVariable("tmp"), "/var/zx");
    // TMPDIR still holds "/var/zx/" from the last case, yet "tmp" and "TEMP", though unset in the
    // process, answer with it and without the trailing slash.
    EXPECT_EQ(GetEnvironmentVariable("TEMP"), "/var/zx");
    ::setenv("TMP", "/own", 1);
    EXPECT_EQ(GetEnvironmentVariable("tmp"), "/own") << "a value of the process comes first";
}

TEST_F(Environment, ExpandingReferences) {
    keep("ZX_A");
    keep("ZX_UNSET");
    ::setenv("ZX_A", "alpha", 1);
    ::unsetenv("ZX_UNSET");
    // A reference to an unset variable stays as written, percent signs included, and does not stop
    // the one after it from expanding. A lone % and an empty %% pass through, and names match in
    // any case.
    const std::pair<const char*, const char*> cases[] = {
        {"%ZX_A%", "alpha"},
        {"x%ZX_A%y%ZX_A%", "xalphayalpha"},
        {"%zx_a%", "alpha"},
        {"no references", "no references"},
        {"%ZX_UNSET%", "%ZX_UNSET%"},
        {"%ZX_UNSET%%ZX_A%", "%ZX_UNSET%alpha"},
        {"100%", "100%"},
        {"%%", "%%"},
        {"", ""},
    };
    for (const auto& [text, expanded] : cases)
        EXPECT_EQ(ExpandEnvironmentStrings(text), expanded);
}

TEST_F(Environment, ProgramFolderFromMainThenHomeVariableThenExecutable) {
    keep("ZENTRIX_HOME");
    ::unsetenv("ZENTRIX_HOME");
    // The order checked below: an override from SetProgramFolder wins, then ZENTRIX_HOME, then the
    // folder of the running executable. Clearing the override with {} falls back one step.
    const fs::path executable = GetModuleFileName();
    EXPECT_EQ(executable.filename(), "platform_tests");
    EXPECT_EQ(ProgramFolder(), executable.parent_path());
    ::setenv("ZENTRIX_HOME", "/opt/zentrix-data", 1);
    EXPECT_EQ(ProgramFolder(), fs::path("/opt/zentrix-data"));
    SetProgramFolder("/home/me/zx");
    EXPECT_EQ(ProgramFolder(), fs::path("/home/me/zx"));
    SetProgramFolder({});
    EXPECT_EQ(ProgramFolder(), fs::path("/opt/zentrix-data"));
}

TEST_F(Environment, MachineAndUserNames) {
    const std::optional<std::string> computer = GetComputerName();
    ASSERT_TRUE(computer);
    EXPECT_FALSE(computer->empty());
    const std::optional<std::string> user = GetUserName();
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->empty());
}

// ---- version ---------------------------------------------------------------------------------

TEST(Version, AnNtFamilySystemInEitherRecord) {
    // 156 is accepted as the extended record and fills the product type as well as the version.
    OSVERSIONINFOEX ex;
    ex.dwOSVersionInfoSize = 156;
    ASSERT_TRUE(GetVersionEx(&ex));
    EXPECT_EQ(ex.dwMajorVersion, 5u);
    EXPECT_EQ(ex.dwMinorVersion, 1u);
    EXPECT_EQ(ex.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);

    OSVERSIONINFOEX plain;  // a short record in a long one: the tail is left alone
    plain.dwOSVersionInfoSize = 148;
    plain.wServicePackMajor = 0xABCD;
    ASSERT_TRUE(GetVersionEx(&plain));
    EXPECT_EQ(plain.dwMajorVersion, 5u);
    EXPECT_EQ(plain.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(plain.wServicePackMajor, 0xABCD);

    // Any size other than the two record sizes fails with ERROR_INSUFFICIENT_BUFFER, and the major
    // version is expected to read 0.
    for (const DWORD size : {0u, 100u, 157u}) {
        OSVERSIONINFO bad;
        bad.dwOSVersionInfoSize = size;
        SetLastError(0);
        EXPECT_FALSE(GetVersionEx(&bad));
        EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
        EXPECT_EQ(bad.dwMajorVersion, 0u);
    }
}

// ---- resources -------------------------------------------------------------------------------

TEST(Resources, EmbeddedFilesRoundTrip) {
    // tests/platform/data/all_bytes.bin, embedded by the build as CUSTOM 900: each byte value.
    for (const auto& found : {FindResourceBytes("CUSTOM", 900), FindResourceBytes("custom", "900"),
                              FindResourceBytes("Custom", "#900")}) {
        // All three spellings reach the same resource: the numeric ID, the ID as text, the ID as
        // "#900", and the type name in any case.
        ASSERT_TRUE(found);
        ASSERT_EQ(found->size(), 256u);
        for (std::size_t i = 0; i < found->size(); ++i)
            ASSERT_EQ((*found)[i], i);
    }
    // A resource of zero bytes is still found; an empty result means present, not absent.
    const auto empty = FindResourceBytes("PICTURE", "empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    SetLastError(0);
    EXPECT_FALSE(FindResourceBytes("CUSTOM", 901));
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    // A negative ID finds nothing. An unknown type reports ERROR_RESOURCE_TYPE_NOT_FOUND rather
    // than a name error.
    EXPECT_FALSE(FindResourceBytes("CUSTOM", -900));
    EXPECT_FALSE(FindResourceBytes("SOUND", 900));
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
}

TEST(Resources, RegisteredAtRunTimeReplacedAndForgotten) {
    // The arrays are static because the lookup hands back a pointer into them (data() equals
    // first), so they must outlive the registration.
    static const std::uint8_t first[] = {1, 2, 3};
    static const std::uint8_t second[] = {4};
    RegisterResource("ICON", "AAA", first);
    ASSERT_TRUE(FindResourceBytes("icon", "aaa"));
    EXPECT_EQ(FindResourceBytes("icon", "aaa")->data(), first);
    // Registering again under the same names in another case replaces the bytes rather than adding
    // an entry. Unregistering at the end keeps other tests from seeing it.
    RegisterResource("Icon", "aaa", second);
    EXPECT_EQ(FindResourceBytes("ICON", "AAA")->data(), second);
    EXPECT_FALSE(FindResourceBytes("ICON", "AAB"));
    UnregisterResource("ICON", "AAA");
    EXPECT_FALSE(FindResourceBytes("ICON", "AAA"));
}

// ---- message boxes ---------------------------------------------------------------------------

TEST(MessageBoxes, WithoutAHandlerTheDefaultButtonAnswers) {
    // MB_DEFBUTTON2 picks the second button of the set: IDCANCEL for OK/Cancel, IDNO for Yes/No,
    // IDRETRY for Abort/Retry/Ignore.
    const std::pair<UINT, int> cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},  // beyond the last button: the first
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
    };
    for (const auto& [type, answer] : cases) {
        SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << type);
        EXPECT_EQ(MessageBox(0, "text", "caption", type), answer);
    }
    SetLastError(0);
    EXPECT_EQ(MessageBox(0, "text", "caption", 7), 0) << "no such button set";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MSGBOX_STYLE);
}

TEST(MessageBoxes, ScriptedAnswersAreQueuedRecordedAndNested) {
    {
        ScriptedMessageBoxes outer({IDNO});
        {
            // The inner script hides the outer one while it lives. Its single IDCANCEL answers the
            // first box, and every box is recorded with its owner, text, caption and type.
            ScriptedMessageBoxes inner({IDCANCEL});
            EXPECT_EQ(MessageBox(5, "Save changes?", "Zentrix", MB_YESNOCANCEL), IDCANCEL);
            EXPECT_EQ(MessageBox(5, "Again?", "Zentrix", MB_YESNO | MB_DEFBUTTON2), IDNO)
                << "an empty queue answers with the default button";
            ASSERT_EQ(inner.requests().size(), 2u);
            EXPECT_EQ(inner.requests()[0].owner, 5u);
            EXPECT_EQ(inner.requests()[0].text, "Save changes?");
            EXPECT_EQ(inner.requests()[0].caption, "Zentrix");
            EXPECT_EQ(inner.requests()[1].type, MB_YESNO | MB_DEFBUTTON2);
        }
        // With the inner script gone, the outer queue's IDNO answers here. The queue is then
        // empty, so the OK/Cancel box after it gets its default, IDOK.
        EXPECT_EQ(MessageBox(0, "Overwrite existing file?", "Overwrite Confirmation",
                             MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION),
                  IDNO);
        EXPECT_EQ(outer.requests().size(), 1u) << "the outer script is back after the inner";
        EXPECT_EQ(outer.unanswered(), 0u);
        EXPECT_EQ(MessageBox(0, "t", "c", MB_OKCANCEL), IDOK);
    }
    int calls = 0;
    // SetMessageBoxHandler returns the handler it replaces.
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest&) {
        ++calls;
        return IDRETRY;
    });
    EXPECT_FALSE(previous) << "the scripts removed themselves";
    EXPECT_EQ(MessageBox(0, "t", "c", MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(calls, 1);
    // A null handler brings back the default-button answers, so calls stays at 1.
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(MessageBox(0, "t", "c", MB_RETRYCANCEL), IDRETRY) << "default button again";
    EXPECT_EQ(calls, 1);
}

// ---- clock -----------------------------------------------------------------------------------

SYSTEMTIME at(int y, int mo, int d, int h, int mi, int s, int ms, int dayOfWeek = 0) {
    // wDayOfWeek defaults to 0 for the inputs. The expected values give the true weekday because
    // the clock works it out from the date.
    SYSTEMTIME t;
    t.wYear = WORD(y);
    t.wMonth = WORD(mo);
    t.wDay = WORD(d);
    t.wHour = WORD(h);
    t.wMinute = WORD(mi);
    t.wSecond = WORD(s);
    t.wMilliseconds = WORD(ms);
    t.wDayOfWeek = WORD(dayOfWeek);
    return t;
}

TEST(Clock, FixedClockGivesUtcAndLocalTimeWithTheOffset) {
    struct Case {
        SYSTEMTIME utc;
        int offset;
        SYSTEMTIME utcSeen;
        SYSTEMTIME local;
    };
    // Worked numbers: 23:30 plus 90 minutes is 01:00, and 2024 is a leap year, so 29 February
    // becomes Friday 1 March. 00:10 minus 60 minutes is 23:10 on Tuesday 31 December 2024.
    const Case cases[] = {
        // A leap day, east of Greenwich: the local date is the next day, in March.
        {at(2024, 2, 29, 23, 30, 15, 250), 90, at(2024, 2, 29, 23, 30, 15, 250, 4),
         at(2024, 3, 1, 1, 0, 15, 250, 5)},
        // West of Greenwich across the new year.
        {at(2025, 1, 1, 0, 10, 0, 0), -60, at(2025, 1, 1, 0, 10, 0, 0, 3),
         at(2024, 12, 31, 23, 10, 0, 0, 2)},
        {at(1999, 12, 31, 12, 0, 0, 999), 0, at(1999, 12, 31, 12, 0, 0, 999, 5),
         at(1999, 12, 31, 12, 0, 0, 999, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.utc.wYear << "-" << c.utc.wMonth << " offset " << c.offset);
        // The fields are the UTC time, the local offset in minutes, and the tick count, which
        // stays at 1000 while the clock is fixed.
        ScopedClock clock({c.utc, c.offset, 1000});
        ASSERT_TRUE(clock.ok());
        SYSTEMTIME utc, local;
        GetSystemTime(&utc);
        GetLocalTime(&local);
        EXPECT_EQ(utc, c.utcSeen);
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(GetTickCount(), 1000u);
    }
    EXPECT_FALSE(GetClock()) << "the scope let the clock run again";
}

TEST(Clock, AdvancingCarriesAndImpossibleClocksAreRefused) {
    // 23:59:59.500 plus 700 ms carries through seconds, minutes, hours, day, month and year to
    // 00:00:00.200 on Monday 1 January 2024.
    ScopedClock clock({at(2023, 12, 31, 23, 59, 59, 500), 0, 0xFFFFFF00});
    clock.advance(700);
    SYSTEMTIME t;
    GetSystemTime(&t);
    EXPECT_EQ(t, at(2024, 1, 1, 0, 0, 0, 200, 1));
    // 0xFFFFFF00 plus 700 passes 2^32 and comes out as 444.
    EXPECT_EQ(GetTickCount(), 0xFFFFFF00u + 700u) << "the tick count wraps as a DWORD";

    // Refused in turn: 29 February in a non-leap year, month 13, day 0, hour 24, second 60,
    // millisecond 1000, year 1600, and an offset of 25 hours.
    const FixedClock impossible[] = {
        {at(2023, 2, 29, 0, 0, 0, 0), 0, 0}, {at(2023, 13, 1, 0, 0, 0, 0), 0, 0},
        {at(2023, 1, 0, 0, 0, 0, 0), 0, 0},  {at(2023, 1, 1, 24, 0, 0, 0), 0, 0},
        {at(2023, 1, 1, 0, 0, 60, 0), 0, 0}, {at(2023, 1, 1, 0, 0, 0, 1000), 0, 0},
        {at(1600, 1, 1, 0, 0, 0, 0), 0, 0},  {at(2023, 1, 1, 0, 0, 0, 0), 25 * 60, 0},
    };
    for (const FixedClock& c : impossible) {
        // The ScopedClock from above is still installed, so each refusal must leave its advanced
        // time in place.
        EXPECT_FALSE(SetClock(c));
        GetSystemTime(&t);
        EXPECT_EQ(t, at(2024, 1, 1, 0, 0, 0, 200, 1)) << "a refused clock changes nothing";
    }
}

TEST(Clock, RunningClockFollowsTheSystemAndItsTimeZone) {
    // TZ is saved and put back right after the reads. tzset makes the C library take each change.
    const char* oldTz = std::getenv("TZ");
    const std::optional<std::string> savedTz =
        oldTz ? std::optional<std::string>(oldTz) : std::nullopt;
    ::setenv("TZ", "ZXT-2", 1);  // two hours east of Greenwich, no daylight saving
    ::tzset();

    // Taken before the reads, so the clock's seconds can only be equal or a little later.
    const time_t before = ::time(nullptr);
    SYSTEMTIME utc, local;
    GetSystemTime(&utc);
    GetLocalTime(&local);
    savedTz ? ::setenv("TZ", savedTz->c_str(), 1) : ::unsetenv("TZ");
    ::tzset();

    tm expected{};
    ::gmtime_r(&before, &expected);
    EXPECT_EQ(utc.wYear, expected.tm_year + 1900);
    EXPECT_EQ(utc.wMonth, expected.tm_mon + 1);
    EXPECT_EQ(utc.wDayOfWeek, expected.tm_wday);
    // Read a moment apart: the seconds of the day may differ by one, or wrap at midnight.
    const int utcSeconds = (utc.wHour * 60 + utc.wMinute) * 60 + utc.wSecond;
    const int expectedSeconds = (expected.tm_hour * 60 + expected.tm_min) * 60 + expected.tm_sec;
    // The modulo turns a wrap at midnight into a small gap: expected 86399 and read 0 give (0 -
    // 86399 + 86400) % 86400 = 1.
    EXPECT_LE((utcSeconds - expectedSeconds + 86400) % 86400, 2);
    const int localSeconds = (local.wHour * 60 + local.wMinute) * 60 + local.wSecond;
    // Adding two days keeps the sum from going negative when local time has passed midnight: UTC
    // 23:00:00 (82800) and local 01:00:00 (3600) give (3600 - 82800 - 7200 + 172800) % 86400 = 0.
    EXPECT_LE((localSeconds - utcSeconds - 7200 + 2 * 86400) % 86400, 2);
}

}  // namespace
}  // namespace zx::kernel
