// Opening, testing and deleting files and probing library exports, as the readers and writers
// use them.
#include <gtest/gtest.h>

#include <unistd.h>
#include "common/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "imaging/io/file_helpers.h"
#include "platform/kernel/files.h"
#include "platform/kernel/library.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
namespace k = zx::kernel;

// Fixture that fails any test leaving a file handle open, and gives each test a scratch folder
// that path(), put() and contents() resolve names in.
class FileHelpers : public testing::Test {
  protected:
    // The count taken before the body is the baseline, so handles opened outside the test do not
    // count against it.
    void SetUp() override { openBefore_ = k::OpenFileCount(); }
    void TearDown() override {
        EXPECT_EQ(k::OpenFileCount(), openBefore_) << "a file handle was left open";
    }

    std::string path(const std::string& name) const { return scratch_.path(name); }
    void put(const std::string& name, const std::string& bytes) const { scratch_.put(name, bytes); }
    std::string contents(const std::string& name) const { return scratch_.contents(name); }
    // Only the call's success is checked, not how many bytes `written` reports.
    static void write(k::HANDLE file, const std::string& bytes) {
        k::DWORD written = 0;
        EXPECT_TRUE(k::WriteFile(file, bytes.data(), k::DWORD(bytes.size()), &written));
    }

    ::zx::test::ScratchFolder scratch_{"zx_imaging_files"};
    // Binds to scratch_, so it must stay declared after scratch_: members are built in declaration
    // order, and reversed it would refer to an unbuilt folder.
    const fs::path& dir_ = scratch_.dir();
    std::size_t openBefore_ = 0;
};

// A reading open shares with other readers only. A second reader gets in and reads the data, while
// a writer is refused as long as a reader holds the file. Both handles are closed at the end, or
// TearDown's count check fails.
TEST_F(FileHelpers, OpenForReadingSharesWithReadersOnly) {
    EXPECT_EQ(OpenFileHandle(path("missing.png"), true), k::INVALID_HANDLE_VALUE);

    put("a.png", "abc");
    const k::HANDLE first = OpenFileHandle(path("a.png"), true);
    ASSERT_NE(first, k::INVALID_HANDLE_VALUE);
    const k::HANDLE second = OpenFileHandle(path("a.png"), true, true);
    ASSERT_NE(second, k::INVALID_HANDLE_VALUE) << "readers share";
    char buffer[8] = {};
    k::DWORD read = 0;
    EXPECT_TRUE(k::ReadFile(second, buffer, sizeof buffer, &read));
    EXPECT_EQ(std::string(buffer, read), "abc");
    // `read` is reused here as WriteFile's written-count output; only the failure matters.
    EXPECT_FALSE(k::WriteFile(first, "x", 1, &read)) << "opened for reading only";
    EXPECT_EQ(OpenFileHandle(path("a.png"), false), k::INVALID_HANDLE_VALUE)
        << "a writer is not let in while it is read";
    k::CloseHandle(first);
    k::CloseHandle(second);
}

// Writing opens create a new file or truncate an existing one, and share it with nobody while
// open.
TEST_F(FileHelpers, OpenForWritingCreatesOrReplaces) {
    // A new name: a normal file.
    k::HANDLE file = OpenFileHandle(path("new.bmp"), false);
    ASSERT_NE(file, k::INVALID_HANDLE_VALUE);
    write(file, "new");
    EXPECT_EQ(OpenFileHandle(path("new.bmp"), true), k::INVALID_HANDLE_VALUE)
        << "the writer shares nothing";
    k::CloseHandle(file);
    EXPECT_EQ(contents("new.bmp"), "new");
    // A newly made file carries exactly FILE_ATTRIBUTE_NORMAL, with no other bits set.
    EXPECT_EQ(k::GetFileAttributes(path("new.bmp")), k::FILE_ATTRIBUTE_NORMAL);

    // An existing hidden file is replaced and stays hidden.
    put("hidden.bmp", "old contents");
    ASSERT_TRUE(k::SetFileAttributes(path("hidden.bmp"), k::FILE_ATTRIBUTE_HIDDEN));
    file = OpenFileHandle(path("hidden.bmp"), false);
    ASSERT_NE(file, k::INVALID_HANDLE_VALUE);
    write(file, "new");
    k::CloseHandle(file);
    EXPECT_EQ(contents("hidden.bmp"), "new");
    // Replacing the contents keeps the hidden attribute rather than resetting it to normal.
    EXPECT_EQ(k::GetFileAttributes(path("hidden.bmp")), k::FILE_ATTRIBUTE_HIDDEN);

    // A read-only file is not replaced.
    put("locked.bmp", "keep");
    ASSERT_TRUE(k::SetFileAttributes(path("locked.bmp"), k::FILE_ATTRIBUTE_READONLY));
    // Refused outright, so the check after it proves the old contents were never truncated.
    EXPECT_EQ(OpenFileHandle(path("locked.bmp"), false), k::INVALID_HANDLE_VALUE);
    EXPECT_EQ(contents("locked.bmp"), "keep");

    // Nor is a folder, or a file in a missing folder made.
    EXPECT_EQ(OpenFileHandle(dir_.string(), false), k::INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenFileHandle(path("no/such/folder.bmp"), false), k::INVALID_HANDLE_VALUE);
}

// FileExists answers true for anything with attributes, folders included. RemoveFile clears
// read-only before deleting, and returns false for missing names and for folders, which it leaves
// in place.
TEST_F(FileHelpers, ExistsAndRemove) {
    put("plain.gif", "x");
    put("locked.gif", "x");
    ASSERT_TRUE(k::SetFileAttributes(path("locked.gif"), k::FILE_ATTRIBUTE_READONLY));
    fs::create_directories(dir_ / "folder");

    EXPECT_TRUE(FileExists(path("plain.gif")));
    EXPECT_TRUE(FileExists(path("folder"))) << "a folder has attributes too";
    EXPECT_FALSE(FileExists(path("missing.gif")));

    EXPECT_TRUE(RemoveFile(path("plain.gif")));
    EXPECT_TRUE(RemoveFile(path("locked.gif"))) << "read-only is cleared first";
    EXPECT_FALSE(FileExists(path("plain.gif")));
    EXPECT_FALSE(FileExists(path("locked.gif")));
    EXPECT_FALSE(RemoveFile(path("missing.gif")));
    EXPECT_FALSE(RemoveFile(path("folder"))) << "folders are not deleted";
    EXPECT_TRUE(FileExists(path("folder")));
}

// Registered below as the one export of a fake library; only its address is used.
void present() {}

// Each probe must unload what it loaded, so the module count stays as it was. A name without
// ".dll" still resolves, export names match case-sensitively, and a library given by path is
// refused even when that library exists.
TEST(LibraryProbe, FindsExportsAndUnloadsAgain) {
    k::RegisterLibrary("zxprobe.dll", {{"present", 1, &present}});
    // Taken after the fake library is registered, so registering it is not counted as a load.
    const std::size_t modules = k::LoadedModuleCount();
    struct Case {
        const char* library;
        const char* function;
        bool available;
    };
    const Case cases[] = {
        {"zlib1.dll", "crc32", true},
        {"zlib.dll", "uncompress", true},
        {"zlib1.dll", "no_such_function", false},
        {"zxprobe.dll", "present", true},
        {"zxprobe", "present", true},
        {"zxprobe.dll", "absent", false},  // loads, lacks the function
        {"zxprobe.dll", "PRESENT", false},
        {"no_such_library.dll", "present", false},
        {"./zlib1.dll", "crc32", false},  // never by path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + c.function);
        EXPECT_EQ(IsDllFunctionAvailable(c.library, c.function), c.available);
        EXPECT_EQ(k::LoadedModuleCount(), modules) << "unloaded again";
    }
    // A disabled library fails to load, so even its real export reports unavailable.
    k::SetLibraryEnabled("zxprobe.dll", false);
    EXPECT_FALSE(IsDllFunctionAvailable("zxprobe.dll", "present"));
    // Re-enabled before it is unregistered, so the library leaves in the state it came in.
    k::SetLibraryEnabled("zxprobe.dll", true);
    k::UnregisterLibrary("zxprobe.dll");
}

}  // namespace
}  // namespace zx::imaging
