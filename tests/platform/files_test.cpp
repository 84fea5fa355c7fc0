/*
 * Tests the Win32-style file layer over POSIX files. It covers CreateFile dispositions and
 * sharing; reads, writes, seeks and sizes; rejection of invalid handles; how attributes map onto
 * permissions; UTF-8 and backslash paths; short writes; and ReplaceFileContents. The Files fixture
 * gives each test its own scratch folder. Its TearDown compares OpenFileCount with the value
 * recorded in SetUp, so every handle opened must be closed before the test ends. Error codes are
 * read with GetLastError right after the call under test, and several cases preset a sentinel
 * first to prove that success clears it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include "common/scratch_folder.h"

#include <filesystem>
#include <iterator>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"

namespace zx::kernel {
namespace {

namespace fs = std::filesystem;

// Every test works in a folder of its own and must close every handle it opens.
class Files : public testing::Test {
  protected:
    // A failed ASSERT returns from the test body before its CloseHandle calls, so TearDown then
    // adds a leaked-handle failure of its own.
    void SetUp() override { openBefore_ = OpenFileCount(); }
    void TearDown() override {
        EXPECT_EQ(OpenFileCount(), openBefore_) << "a file handle was left open";
    }

    std::string path(const std::string& name) const { return scratch_.path(name); }

    void put(const std::string& name, const std::string& bytes) const { scratch_.put(name, bytes); }
    std::string contents(const std::string& name) const { return scratch_.contents(name); }

    // The read-only share mode lets other readers open the file alongside this one but refuses
    // writers.
    HANDLE openForReading(const std::string& name) const {
        return CreateFile(path(name), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0xA7);
    }
    // Share mode 0 means no other handle can open the file while this one is open. CREATE_ALWAYS
    // creates or empties the file. The attributes are passed through so tests can check how they
    // interact with those already on the file.
    HANDLE createForWriting(const std::string& name, DWORD attributes) const {
        return CreateFile(path(name), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, attributes);
    }

    ::zx::test::ScratchFolder scratch_{"zx_files"};
    // This must be declared after scratch_, because members initialise in declaration order and
    // the reference binds to scratch_.dir().
    const fs::path& dir_ = scratch_.dir();
    std::size_t openBefore_ = 0;
};

// After writing 10 bytes, FILE_END -3 lands at 7. Reading 16 bytes from there returns 3 and still
// succeeds, and the next read returns 0 bytes with success, so end of file is not an error.
// FILE_CURRENT -1 from 10 gives 9.
TEST_F(Files, WriteSeekReadRoundTripWithShortReadAtTheEnd) {
    HANDLE h = createForWriting("data.bin", FILE_ATTRIBUTE_NORMAL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    const char bytes[] = "0123456789";
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(h, bytes, 10, &written));
    EXPECT_EQ(written, 10u);
    // high is preset to 99 so the test sees GetFileSize actually write the upper 32 bits.
    DWORD high = 99;
    EXPECT_EQ(GetFileSize(h, &high), 10u);
    EXPECT_EQ(high, 0u);

    char buffer[16] = {};
    DWORD read = 0;
    EXPECT_EQ(SetFilePointer(h, 2, nullptr, FILE_BEGIN), 2u);
    ASSERT_TRUE(ReadFile(h, buffer, 4, &read));
    EXPECT_EQ(std::string(buffer, read), "2345");
    EXPECT_EQ(SetFilePointer(h, -3, nullptr, FILE_END), 7u);
    ASSERT_TRUE(ReadFile(h, buffer, 16, &read)) << "a short read at the end still succeeds";
    EXPECT_EQ(std::string(buffer, read), "789");
    ASSERT_TRUE(ReadFile(h, buffer, 16, &read));
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_CURRENT), 9u);
    EXPECT_TRUE(CloseHandle(h));

    h = openForReading("data.bin");
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(ReadFile(h, buffer, 16, &read));
    EXPECT_EQ(std::string(buffer, read), "0123456789");
    // Writing through a handle opened with GENERIC_READ only is refused with ERROR_ACCESS_DENIED.
    EXPECT_FALSE(WriteFile(h, bytes, 1, &written)) << "opened for reading only";
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(CloseHandle(h));
}

// The cases run in order and share one handle, whose pointer starts at 8 after the write. Case 2
// adds 2 to 3, giving 5. Case 7 treats -1 as low bits 0xFFFFFFFF with high 0, which is a valid
// position equal to INVALID_SET_FILE_POINTER, so only the error code tells it apart. The
// FILE_CURRENT +5 case starts from 0xFFFFFFFE, and 2^32 + 3 does not fit without a high pointer,
// so it fails with ERROR_INVALID_PARAMETER. Method 7 is unknown and also fails.
TEST_F(Files, FilePointerMovesAndItsFailures) {
    const HANDLE h = createForWriting("seek.bin", FILE_ATTRIBUTE_NORMAL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(WriteFile(h, "abcdefgh", 8, nullptr));

    struct Case {
        LONG distance;
        bool withHigh;
        LONG high;
        DWORD method;
        DWORD result;
        LONG highAfter;
        DWORD error;
    };
    const Case cases[] = {
        {3, false, 0, FILE_BEGIN, 3, 0, NO_ERROR},
        {2, false, 0, FILE_CURRENT, 5, 0, NO_ERROR},
        {-9, false, 0, FILE_END, INVALID_SET_FILE_POINTER, 0, ERROR_NEGATIVE_SEEK},
        {-1, false, 0, FILE_BEGIN, INVALID_SET_FILE_POINTER, 0, ERROR_NEGATIVE_SEEK},
        {100, false, 0, FILE_END, 108, 0, NO_ERROR},         // past the end is allowed
        {5, true, 1, FILE_BEGIN, 5, 1, NO_ERROR},            // 2^32 + 5
        {-1, true, 0, FILE_BEGIN, 0xFFFFFFFF, 0, NO_ERROR},  // valid although it reads as failure
        {-1, true, -1, FILE_BEGIN, INVALID_SET_FILE_POINTER, -1, ERROR_NEGATIVE_SEEK},
        {-2, true, 0, FILE_BEGIN, 0xFFFFFFFE, 0, NO_ERROR},
        {5, false, 0, FILE_CURRENT, INVALID_SET_FILE_POINTER, 0, ERROR_INVALID_PARAMETER},
        {0, false, 0, 7, INVALID_SET_FILE_POINTER, 0, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.distance << " high " << c.high << " method " << c.method);
        // The sentinel makes a success that leaves the error code untouched fail the NO_ERROR
        // checks.
        SetLastError(1234);
        LONG high = c.high;
        EXPECT_EQ(SetFilePointer(h, c.distance, c.withHigh ? &high : nullptr, c.method), c.result);
        EXPECT_EQ(GetLastError(), c.error);
        // The high part is checked only on success; on failure its value is not examined.
        if (c.withHigh && c.error == NO_ERROR) {
            EXPECT_EQ(high, c.highAfter);
        }
    }
    EXPECT_TRUE(CloseHandle(h));
}

// Each case starts from a clean slate: the file is removed, then recreated with "old" if
// existsBefore is set. When CREATE_ALWAYS or OPEN_ALWAYS finds an existing file, it succeeds but
// reports ERROR_ALREADY_EXISTS. Otherwise a successful open sets ERROR_SUCCESS. A null
// contentsAfter means the file must not exist afterwards. An unknown disposition fails and leaves
// "old" in place.
TEST_F(Files, DispositionsCreateOpenOrRefuse) {
    struct Case {
        const char* name;
        DWORD disposition;
        bool existsBefore;
        bool opens;
        DWORD error;
        const char* contentsAfter;
    };
    const Case cases[] = {
        {"create-new on a new file", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        {"create-new on an existing file", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {"create-always on a new file", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {"create-always replaces", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {"open-always keeps", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {"open-always creates", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {"open-existing on a missing file", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND,
         nullptr},
        {"truncate-existing empties", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
        {"an unknown disposition", 9, true, false, ERROR_INVALID_PARAMETER, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // The error_code overload keeps a missing file from throwing in the first case.
        fs::remove(dir_ / "f.txt", ec);
        if (c.existsBefore) put("f.txt", "old");
        const HANDLE h = CreateFile(path("f.txt"), GENERIC_READ | GENERIC_WRITE, 0, c.disposition,
                                    FILE_ATTRIBUTE_NORMAL);
        // The error is captured before CloseHandle, so the value checked belongs to CreateFile.
        const DWORD error = GetLastError();
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
        EXPECT_EQ(error, c.error);
        if (h != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(h));
        }
        if (c.contentsAfter) {
            EXPECT_EQ(contents("f.txt"), c.contentsAfter);
        } else {
            EXPECT_FALSE(fs::exists(dir_ / "f.txt"));
        }
    }

    // A missing parent folder gives ERROR_PATH_NOT_FOUND whether opening or creating, and so does
    // an empty path, rather than ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(CreateFile(path("no such folder/f.txt"), GENERIC_READ, 0, OPEN_EXISTING, 0),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(CreateFile(path("no such folder/f.txt"), GENERIC_WRITE, 0, CREATE_ALWAYS, 0),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(CreateFile("", GENERIC_READ, 0, OPEN_EXISTING, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(Files, StaleAndForeignHandlesFailWithoutHarm) {
    const HANDLE closed = createForWriting("x.bin", FILE_ATTRIBUTE_NORMAL);
    ASSERT_NE(closed, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(CloseHandle(closed));
    const HANDLE live = createForWriting("y.bin", FILE_ATTRIBUTE_NORMAL);

    // The invalid handles are a closed handle, zero, INVALID_HANDLE_VALUE, an arbitrary number, a
    // GDI object handle of another kind, and the value next to a live handle. Every call on each
    // must fail.
    const HANDLE bad[] = {
        closed,  0, INVALID_HANDLE_VALUE, 0x12345, HANDLE(gdi::GetStockObject(gdi::WHITE_BRUSH)),
        live + 1};
    for (const HANDLE h : bad) {
        SCOPED_TRACE(testing::Message() << "handle " << h);
        char buffer[4];
        // count is preset to 77 so the test sees ReadFile zero it on failure.
        DWORD count = 77;
        SetLastError(0);
        EXPECT_FALSE(ReadFile(h, buffer, 4, &count));
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(WriteFile(h, "abcd", 4, &count));
        EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
        EXPECT_EQ(GetFileSize(h, nullptr), INVALID_FILE_SIZE);
        SetLastError(0);
        EXPECT_FALSE(CloseHandle(h));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    // The failed calls on live + 1 must not have touched the real handle next to it.
    EXPECT_TRUE(WriteFile(live, "ok", 2, nullptr)) << "the live handle is untouched";
    EXPECT_TRUE(CloseHandle(live));
}

TEST_F(Files, Utf8NamesAndBackslashSeparators) {
    fs::create_directories(dir_ / u8"Ordner ä");
    // Backslashes act as folder separators, and the non-ASCII names must survive as UTF-8 bytes.
    // GetFileAttributes and DeleteFile accept the same backslashed form.
    const std::string backslashed = dir_.string() + "\\Ordner ä\\Bild ü.png";
    const HANDLE h =
        CreateFile(backslashed, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(WriteFile(h, "png", 3, nullptr));
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(contents("Ordner ä/Bild ü.png"), "png");
    EXPECT_EQ(GetFileAttributes(backslashed), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(DeleteFile(backslashed));
    EXPECT_FALSE(fs::exists(dir_ / u8"Ordner ä" / u8"Bild ü.png"));
}

// Rewriting with CREATE_ALWAYS while passing the file's current attributes succeeds, empties the
// file and keeps HIDDEN|ARCHIVE. Passing FILE_ATTRIBUTE_NORMAL for a hidden file is refused with
// ERROR_ACCESS_DENIED and leaves the contents alone.
TEST_F(Files, HiddenFileStaysHiddenWhenRewrittenWithItsAttributes) {
    put("hidden.png", "old");
    ASSERT_TRUE(
        SetFileAttributes(path("hidden.png"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    const DWORD attributes = GetFileAttributes(path("hidden.png"));
    EXPECT_EQ(attributes, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);

    // As the program writes a file: with the attributes the file has now.
    HANDLE h = createForWriting("hidden.png", attributes);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(GetFileAttributes(path("hidden.png")), attributes);
    EXPECT_EQ(contents("hidden.png"), "");

    put("hidden.png", "keep");
    EXPECT_EQ(createForWriting("hidden.png", FILE_ATTRIBUTE_NORMAL), INVALID_HANDLE_VALUE)
        << "replacing a hidden file without the hidden bit is refused";
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(contents("hidden.png"), "keep");

    // Deleting forgets the bits: a new file of that name starts plain.
    ASSERT_TRUE(DeleteFile(path("hidden.png")));
    h = createForWriting("hidden.png", FILE_ATTRIBUTE_NORMAL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(GetFileAttributes(path("hidden.png")), FILE_ATTRIBUTE_NORMAL);
}

// FILE_ATTRIBUTE_READONLY clears the write bit for owner, group and others. While it is set,
// writing opens and DeleteFile fail with ERROR_ACCESS_DENIED, but reading still works. Setting
// FILE_ATTRIBUTE_NORMAL restores owner write.
TEST_F(Files, ReadOnlyIsTheOwnersWritePermission) {
    put("locked.bin", "data");
    const fs::path file = dir_ / "locked.bin";
    ASSERT_TRUE(SetFileAttributes(path("locked.bin"), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(fs::status(file).permissions() &
                  (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write),
              fs::perms::none);
    EXPECT_EQ(GetFileAttributes(path("locked.bin")), FILE_ATTRIBUTE_READONLY);

    // Refused even though the tests may run with every permission.
    const DWORD readOnly = GetFileAttributes(path("locked.bin"));
    EXPECT_EQ(createForWriting("locked.bin", readOnly), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(CreateFile(path("locked.bin"), GENERIC_WRITE, 0, OPEN_EXISTING, 0),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(DeleteFile(path("locked.bin")));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(contents("locked.bin"), "data");
    const HANDLE reader = openForReading("locked.bin");
    EXPECT_NE(reader, INVALID_HANDLE_VALUE) << "reading is still allowed";
    EXPECT_TRUE(CloseHandle(reader));

    // How the program removes a file: normal attributes first, then delete.
    ASSERT_TRUE(SetFileAttributes(path("locked.bin"), FILE_ATTRIBUTE_NORMAL));
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(GetFileAttributes(path("locked.bin")), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(DeleteFile(path("locked.bin")));

    // A file created read-only can still be written through the handle that made it.
    const HANDLE h = createForWriting("locked.bin", FILE_ATTRIBUTE_READONLY);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(WriteFile(h, "new", 3, nullptr));
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(GetFileAttributes(path("locked.bin")), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(contents("locked.bin"), "new");
}

// A folder reports FILE_ATTRIBUTE_DIRECTORY. After HIDDEN|READONLY is set, it reports
// DIRECTORY|HIDDEN, so READONLY is not kept on folders. Opening or deleting a folder as a file
// gives ERROR_ACCESS_DENIED.
TEST_F(Files, FoldersAndMissingPaths) {
    fs::create_directories(dir_ / "sub");
    EXPECT_EQ(GetFileAttributes(path("sub")), FILE_ATTRIBUTE_DIRECTORY);
    ASSERT_TRUE(SetFileAttributes(path("sub"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(path("sub")), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(CreateFile(path("sub"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(DeleteFile(path("sub")));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    struct Case {
        std::string path;
        DWORD error;
    };
    // A missing file in an existing folder gives ERROR_FILE_NOT_FOUND, while a missing folder or
    // an empty path gives ERROR_PATH_NOT_FOUND. All three calls agree for each path.
    const Case missing[] = {{path("nothing.png"), ERROR_FILE_NOT_FOUND},
                            {path("no folder/nothing.png"), ERROR_PATH_NOT_FOUND},
                            {"", ERROR_PATH_NOT_FOUND}};
    for (const Case& c : missing) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileAttributes(c.path), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_FALSE(SetFileAttributes(c.path, FILE_ATTRIBUTE_NORMAL));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_FALSE(DeleteFile(c.path));
        EXPECT_EQ(GetLastError(), c.error);
    }
}

// Two readers coexist. A share-nothing writer is refused with ERROR_SHARING_VIOLATION before
// CREATE_ALWAYS empties anything, which is why the contents stay "contents". DeleteFile is refused
// the same way while the file is open. Once the readers close, the writer opens and in turn
// refuses readers.
TEST_F(Files, SharingIsEnforcedBeforeAnythingIsTruncated) {
    put("shared.txt", "contents");
    const HANDLE reader = openForReading("shared.txt");
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    const HANDLE second = openForReading("shared.txt");
    EXPECT_NE(second, INVALID_HANDLE_VALUE) << "readers share with readers";

    EXPECT_EQ(createForWriting("shared.txt", FILE_ATTRIBUTE_NORMAL), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(contents("shared.txt"), "contents");
    EXPECT_FALSE(DeleteFile(path("shared.txt")));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);

    EXPECT_TRUE(CloseHandle(reader));
    EXPECT_TRUE(CloseHandle(second));
    const HANDLE writer = createForWriting("shared.txt", FILE_ATTRIBUTE_NORMAL);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(openForReading("shared.txt"), INVALID_HANDLE_VALUE) << "the writer shares nothing";
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_TRUE(CloseHandle(writer));
    EXPECT_TRUE(DeleteFile(path("shared.txt")));
}

TEST_F(Files, ShortWriteReportsWhatWentOutAndFails) {
    // A file size limit makes the system take only part of a write, as a full disk does.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

    const HANDLE h = createForWriting("full.bin", FILE_ATTRIBUTE_NORMAL);
    DWORD written = 0;
    const BOOL ok = WriteFile(h, std::string(100, 'x').data(), 100, &written);
    // The error is captured before setrlimit and signal restore the old state, so the value
    // checked comes from WriteFile. The old state is restored before any check runs, so no failed
    // assertion can leave the limit in place.
    const DWORD error = GetLastError();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(ok);
    // The call fails, yet written reports the 10 bytes that did reach the file, and the file holds
    // exactly those.
    EXPECT_EQ(written, 10u);
    EXPECT_EQ(error, ERROR_FILE_TOO_LARGE);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(fs::file_size(dir_ / "full.bin"), 10u);
}

}  // namespace
}  // namespace zx::kernel

namespace zx::kernel {
namespace {

// This fixture has no handle counting. entries() counts the items in the scratch folder so tests
// can spot stray files left beside the target.
class ReplaceContents : public testing::Test {
  protected:
    ::zx::test::ScratchFolder scratch_{"zx_replace"};
    const std::filesystem::path& dir_ = scratch_.dir();
    std::size_t entries() const {
        return std::size_t(std::distance(std::filesystem::directory_iterator(dir_), {}));
    }
};

// The first call creates the file. The second keeps the owner-rw, group-r permission bits and the
// HIDDEN attribute set between the calls, while replacing the bytes.
TEST_F(ReplaceContents, NewAndExistingFilesKeepPermissionsAndAttributes) {
    const auto file = dir_ / "pic.png";
    const std::uint8_t first[] = {1, 2, 3};
    ASSERT_TRUE(ReplaceFileContents(file.string(), first));
    EXPECT_EQ(scratch_.contents("pic.png"), std::string("\x01\x02\x03"));

    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    ASSERT_TRUE(SetFileAttributes(file.string(), FILE_ATTRIBUTE_HIDDEN));
    const std::uint8_t second[] = {9};
    ASSERT_TRUE(ReplaceFileContents(file.string(), second));
    EXPECT_EQ(scratch_.contents("pic.png"), std::string("\x09"));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_TRUE(GetFileAttributes(file.string()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(entries(), 1u) << "no temporary file is left";
}

// Each failure must leave the old two bytes and a folder holding only that file. A read-only
// target fails with ERROR_ACCESS_DENIED, a target open in another writer fails with
// ERROR_SHARING_VIOLATION, and a missing folder fails without creating anything.
TEST_F(ReplaceContents, FailuresLeaveTheOldFileAndNoTemporaryFile) {
    const auto file = dir_ / "keep.gif";
    const std::uint8_t old[] = {7, 7};
    ASSERT_TRUE(ReplaceFileContents(file.string(), old));
    const std::uint8_t fresh[] = {1};

    // Read-only: refused like CREATE_ALWAYS.
    ASSERT_TRUE(SetFileAttributes(file.string(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(ReplaceFileContents(file.string(), fresh));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    ASSERT_TRUE(SetFileAttributes(file.string(), FILE_ATTRIBUTE_NORMAL));

    // Held open by a writer.
    const HANDLE writer = CreateFile(file.string(), GENERIC_WRITE, 0, OPEN_EXISTING, 0);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(ReplaceFileContents(file.string(), fresh));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    // The writer is closed before the later checks, so the final contents read is not blocked by
    // it and TearDown has nothing left open.
    CloseHandle(writer);

    // A folder that does not exist.
    EXPECT_FALSE(ReplaceFileContents((dir_ / "none" / "x.bmp").string(), fresh));

    EXPECT_EQ(scratch_.contents("keep.gif"), std::string("\x07\x07"));
    EXPECT_EQ(entries(), 1u);
}

}  // namespace
}  // namespace zx::kernel
