/*
 * Tests the kernel layer's LoadLibrary, GetProcAddress, GetProcAddressOrdinal and FreeLibrary:
 * which names open a built-in library, how lookups fail and which error code they leave, how
 * handles are reference counted, and how tables added with RegisterLibrary behave. The Libraries
 * fixture records LoadedModuleCount before each test and checks it afterwards, so every successful
 * load in a fixture test needs a matching FreeLibrary. Registrations and enable switches are
 * process-wide, so the tests that change them set them back at their end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gdiplus/gdiplus.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/library.h"

namespace zx::kernel {
namespace {

using Crc32 = unsigned long (*)(unsigned long, const unsigned char*, unsigned int);

// Looks up the crc32 export and runs it over the text's bytes with a starting value of 0. A
// missing export gives 0, which none of the checked values equal.
unsigned long crcOf(HMODULE zlib, const std::string& text) {
    const auto crc32 = reinterpret_cast<Crc32>(GetProcAddress(zlib, "crc32"));
    if (!crc32) return 0;
    return crc32(0, reinterpret_cast<const unsigned char*>(text.data()), unsigned(text.size()));
}

class Libraries : public testing::Test {
  protected:
    // Counting modules before each test lets TearDown catch a load that was never freed.
    void SetUp() override { before_ = LoadedModuleCount(); }
    void TearDown() override {
        EXPECT_EQ(LoadedModuleCount(), before_) << "a library was left loaded";
    }
    std::size_t before_ = 0;
};

TEST_F(Libraries, TheProgramsZlibNamesOpenTheSystemZlib) {
    // The names differ in case, extension and trailing digit, and every one of them must resolve.
    // 0xCBF43926 is the standard CRC-32 check value of "123456789", so a match shows that the real
    // zlib routine sits behind the handle.
    for (const char* name : {"zlib1.dll", "ZLIB.DLL", "zlib.dll", "Zlib1"}) {
        SCOPED_TRACE(name);
        const HMODULE zlib = LoadLibrary(name);
        ASSERT_NE(zlib, 0u);
        EXPECT_EQ(crcOf(zlib, "123456789"), 0xCBF43926ul);
        EXPECT_NE(GetProcAddress(zlib, "compress2"), nullptr);
        EXPECT_TRUE(FreeLibrary(zlib));
    }
}

TEST_F(Libraries, PathsAndUnknownNamesAreRefused) {
    for (const char* name : {"./zlib1.dll", "/tmp/x.so", "lib\\zlib1.dll", "libz.so.1",
                             "unknown.dll", "msvbvm60.dll", ""}) {
        SCOPED_TRACE(name);
        // Clearing the error first proves that the failing call itself set ERROR_MOD_NOT_FOUND.
        SetLastError(0);
        EXPECT_EQ(LoadLibrary(name), 0u);
        EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    }
}

TEST_F(Libraries, MissingExportsAndOrdinalsOnSystemLibraries) {
    const HMODULE zlib = LoadLibrary("zlib1.dll");
    ASSERT_NE(zlib, 0u);
    // Export names match case-sensitively, so CRC32 misses crc32. A function outside the library's
    // table, such as malloc, is not found either.
    for (const char* name : {"no_such_function", "CRC32", "malloc", ""}) {
        SCOPED_TRACE(name);
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(zlib, name), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    }
    SetLastError(0);
    EXPECT_EQ(GetProcAddressOrdinal(zlib, 1), nullptr) << "system libraries export by name";
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_TRUE(FreeLibrary(zlib));
}

TEST_F(Libraries, LoadingAgainCountsReferencesUntilTheLastFree) {
    const HMODULE first = LoadLibrary("zlib1.dll");
    // A second load under another case returns the same handle and adds a reference. After one
    // free the library still answers through the other handle.
    const HMODULE second = LoadLibrary("ZLIB1.dll");
    ASSERT_NE(first, 0u);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(crcOf(second, "a"), 0xE8B7BE43ul) << "one reference is still held";
    EXPECT_TRUE(FreeLibrary(second));

    // Once the last reference is freed, the old handle must fail like a null or made-up one. Both
    // lookup and free then report ERROR_INVALID_HANDLE.
    for (const HMODULE stale : {first, HMODULE(0), HMODULE(0x777)}) {
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(stale, "crc32"), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(GetProcAddressOrdinal(stale, 1), nullptr);
        EXPECT_FALSE(FreeLibrary(stale));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
}

// Plain functions placed in a registered table, so that calls through the returned pointers can be
// checked.
int add(int a, int b) {
    return a + b;
}
int multiply(int a, int b) {
    return a * b;
}
using BinaryOp = int (*)(int, int);

TEST_F(Libraries, RegisteredLibraryByNameAndOrdinalAndSwitchedOff) {
    // Three exports: two with a name and an ordinal, and one with an empty name that only ordinal
    // 7 reaches.
    RegisterLibrary("fake.dll", {{"Add", 1, reinterpret_cast<FARPROC>(&add)},
                                 {"Multiply", 2, reinterpret_cast<FARPROC>(&multiply)},
                                 {"", 7, reinterpret_cast<FARPROC>(&add)}});
    // "FAKE" finds the table registered as "fake.dll", so the lookup ignores case and a missing
    // .dll extension.
    const HMODULE fake = LoadLibrary("FAKE");
    ASSERT_NE(fake, 0u);
    EXPECT_EQ(reinterpret_cast<BinaryOp>(GetProcAddress(fake, "Add"))(2, 3), 5);
    EXPECT_EQ(reinterpret_cast<BinaryOp>(GetProcAddressOrdinal(fake, 2))(2, 3), 6);
    EXPECT_EQ(GetProcAddressOrdinal(fake, 7), reinterpret_cast<FARPROC>(&add))
        << "an export without a name is reached by its ordinal";
    for (const char* name : {"add", "Divide", ""}) {
        SCOPED_TRACE(name);
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(fake, name), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    }
    // Ordinal 0 and the unused ordinal 3 both miss.
    for (const WORD ordinal : {WORD(0), WORD(3)}) {
        SetLastError(0);
        EXPECT_EQ(GetProcAddressOrdinal(fake, ordinal), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    }

    // The switch is matched without regard to case. After re-enabling, the load returns the same
    // handle with its count raised, which is why two frees follow.
    SetLibraryEnabled("Fake.dll", false);
    SetLastError(0);
    EXPECT_EQ(LoadLibrary("fake.dll"), 0u) << "switched off, as if it were missing";
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_NE(GetProcAddress(fake, "Add"), nullptr) << "a handle already held keeps working";
    SetLibraryEnabled("fake.dll", true);
    const HMODULE again = LoadLibrary("fake.dll");
    EXPECT_EQ(again, fake);
    EXPECT_TRUE(FreeLibrary(again));
    EXPECT_TRUE(FreeLibrary(fake));

    // Once unregistered the name no longer loads, and the failed load leaves nothing to free.
    UnregisterLibrary("fake.dll");
    EXPECT_EQ(LoadLibrary("fake.dll"), 0u);
}

TEST_F(Libraries, SwitchingOffOneZlibNameLeavesTheOther) {
    // Each file name has its own switch. It is turned back on at the end so that later tests find
    // zlib1.dll available.
    SetLibraryEnabled("zlib1.dll", false);
    EXPECT_EQ(LoadLibrary("zlib1.dll"), 0u);
    const HMODULE fallback = LoadLibrary("zlib.dll");
    EXPECT_NE(fallback, 0u);
    EXPECT_TRUE(FreeLibrary(fallback));
    SetLibraryEnabled("zlib1.dll", true);
}

TEST_F(Libraries, ARegisteredNameWinsOverTheSystemTable) {
    // A registration under a system name shadows the built-in zlib until it is unregistered.
    RegisterLibrary("zlib1.dll", {{"crc32", 1, reinterpret_cast<FARPROC>(&add)}});
    const HMODULE own = LoadLibrary("zlib1.dll");
    ASSERT_NE(own, 0u);
    EXPECT_EQ(GetProcAddress(own, "crc32"), reinterpret_cast<FARPROC>(&add));
    EXPECT_TRUE(FreeLibrary(own));
    UnregisterLibrary("zlib1.dll");
}

}  // namespace
}  // namespace zx::kernel

namespace zx::kernel {
namespace {

TEST(BuiltinLibraries, OurStandInsAreFoundByNameAndShareOneSwitch) {
    // Both built-in libraries load by name and export ordinal 1.
    for (const char* name : {"gdiplus.dll", "OzvoEngine.dll"}) {
        SCOPED_TRACE(name);
        const HMODULE module = LoadLibrary(name);
        ASSERT_NE(module, 0u);
        EXPECT_NE(GetProcAddressOrdinal(module, 1), nullptr);
        EXPECT_TRUE(FreeLibrary(module));
    }
    const HMODULE gdiplus = LoadLibrary("gdiplus.dll");
    EXPECT_NE(GetProcAddress(gdiplus, "GdiplusStartup"), nullptr);
    FreeLibrary(gdiplus);

    // Switching GDI+ off through the library registry is the same switch the library reads.
    SetLibraryEnabled("GDIPLUS.DLL", false);
    EXPECT_FALSE(gdiplus::IsAvailable());
    EXPECT_EQ(LoadLibrary("gdiplus.dll"), 0u);
    // Restoring through gdiplus::SetAvailable shows up in IsLibraryEnabled, so both sides share
    // one state.
    gdiplus::SetAvailable(true);
    EXPECT_TRUE(IsLibraryEnabled("gdiplus.dll"));
}

}  // namespace
}  // namespace zx::kernel
