// Global memory, file lists, the clipboard and drag-and-drop data objects.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/kernel/global_memory.h"
#include "platform/shell/clipboard.h"
#include "platform/shell/data_object.h"
#include "platform/shell/drop_files.h"

namespace zx::shell {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Packs a DROPFILES header with the given name offset and width flag into raw bytes. The cases
// below use 20 as the offset for names that start right after the header, and a header with 19
// bytes is too short to read.
Bytes header(std::uint32_t pFiles, bool wide) {
    DROPFILES h{pFiles, 0, 0, 0, wide};
    Bytes b(sizeof h);
    std::memcpy(b.data(), &h, sizeof h);
    return b;
}

// Taking a string_view keeps embedded zeros whenever the length is given explicitly, as the cases
// do with std::string_view(..., n).
Bytes operator+(Bytes a, std::string_view tail) {
    a.insert(a.end(), tail.begin(), tail.end());
    return a;
}

TEST(GlobalMemory, BlocksHaveTheirSizeAndDieOnce) {
    // GHND asks for zeroed memory, which the loop over the locked bytes checks.
    const kernel::HGLOBAL block = kernel::GlobalAlloc(kernel::GHND, 10);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(kernel::GlobalSize(block), 10u);
    {
        // The inner scope ends this lock before the block is freed.
        const kernel::LockedGlobal locked(block);
        ASSERT_EQ(locked.bytes().size(), 10u);
        for (const std::uint8_t b : locked.bytes())
            EXPECT_EQ(b, 0);
    }
    // The first free succeeds and returns 0. Freeing the same handle again fails and returns the
    // handle itself, and the dead handle then reports size 0 and cannot be locked.
    EXPECT_EQ(kernel::GlobalFree(block), 0u);
    EXPECT_EQ(kernel::GlobalFree(block), block);  // stale
    EXPECT_EQ(kernel::GlobalSize(block), 0u);
    EXPECT_EQ(kernel::GlobalLock(block), nullptr);
    // A request one byte over kMaxGlobalBlock fails with the null handle.
    EXPECT_EQ(kernel::GlobalAlloc(0, kernel::kMaxGlobalBlock + 1), 0u);
}

TEST(DropFiles, ReadsOnlyInsideTheBlock) {
    // Non-ASCII names check the round trip from UTF-8 through UTF-16 and back.
    const Bytes wideAB = MakeDropFiles(std::vector<std::string>{"/a", "/tmp/Grüße ✓"}, true);
    const Bytes narrow = MakeDropFiles(std::vector<std::string>{"/x/y.png"}, false);
    struct Case {
        const char* what;
        Bytes block;
        bool parses;
        std::vector<std::string> names;
    };
    // The header must be whole, and the name offset must lie between the header's end and the
    // block's end. An offset exactly at the end gives an empty list. A missing final zero or
    // closing empty name is tolerated, a trailing odd byte in a wide list is dropped, and an
    // unpaired high surrogate (0xD800) becomes U+FFFD, UTF-8 EF BF BD.
    const Case cases[] = {
        {"wide list", wideAB, true, {"/a", "/tmp/Grüße ✓"}},
        {"8-bit list", narrow, true, {"/x/y.png"}},
        {"header cut short", Bytes(19, 0), false, {}},
        {"names start inside the header",
         header(8, false) + std::string_view("abc\0", 4),
         false,
         {}},
        {"names start past the end", header(40, false), false, {}},
        {"names start at the end", header(20, false), true, {}},
        {"last name without its zero", header(20, false) + "ab", true, {"ab"}},
        {"list without its closing empty name",
         header(20, false) + std::string_view("ab\0cd\0", 6),
         true,
         {"ab", "cd"}},
        {"wide name cut at an odd byte",
         header(20, true) + std::string_view("a\0b", 3),
         true,
         {"a"}},
        {"unpaired surrogate",
         header(20, true) + std::string_view("\x00\xD8z\0\0\0", 6),
         true,
         {"\xEF\xBF\xBDz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<DropFileList> list = ReadDropFiles(c.block);
        // ASSERT leaves the whole test at the first case whose parse result differs.
        ASSERT_EQ(list.has_value(), c.parses);
        if (list) {
            EXPECT_EQ(list->names, c.names);
        }
    }
}

TEST(DropFiles, MakesTheHeaderAndWideNamesOfTheFormat) {
    const Bytes block = MakeDropFiles(std::vector<std::string>{"é"}, true);
    // é is E9 00 in UTF-16LE, followed by its two-byte terminator and the two-byte empty name
    // closing the list: six bytes after the 20-byte header.
    const Bytes expected = header(20, true) + std::string_view("\xE9\0\0\0\0\0", 6);
    EXPECT_EQ(block, expected);
}

TEST(DropFiles, DragQueryFileCountsAndCopiesWithinTheBuffer) {
    const std::vector<std::string> names{"/one", "/tmp/zwei-ü"};
    const HDROP drop = MakeDropFilesBlock(names, true);
    ASSERT_NE(drop, 0u);
    // Index 0xFFFFFFFF asks for the number of names rather than a name.
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 2u);
    // With no buffer, the narrow call returns the name's length in UTF-8 bytes without the zero:
    // 12 here, because ü takes two bytes.
    EXPECT_EQ(DragQueryFileA(drop, 1, nullptr, 0), names[1].size());
    char narrow[64];
    EXPECT_EQ(DragQueryFileA(drop, 1, narrow, sizeof narrow), names[1].size());
    EXPECT_EQ(std::string(narrow), names[1]);
    // A 3-byte buffer holds two characters plus the zero, and the count returned is the characters
    // copied.
    EXPECT_EQ(DragQueryFileA(drop, 0, narrow, 3), 2u);  // cut to fit, still zero-ended
    EXPECT_EQ(std::string(narrow), "/o");
    char16_t wide[64];
    // The wide call counts UTF-16 units, so the same name is 11 long.
    EXPECT_EQ(DragQueryFileW(drop, 1, wide, 64), 11u);
    EXPECT_EQ(std::u16string(wide), u"/tmp/zwei-ü");
    // An index past the last name returns 0.
    EXPECT_EQ(DragQueryFileA(drop, 2, narrow, sizeof narrow), 0u);
    kernel::GlobalFree(drop);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 0u);  // a freed block
}

// A 2 x 1 packed DIB, 32 bits, bottom-up: a half-transparent red and an opaque blue.
Bytes twoPixelDib() {
    gdi::BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = 2;
    h.biHeight = 1;
    h.biPlanes = 1;
    h.biBitCount = 32;
    Bytes dib(sizeof h);
    std::memcpy(dib.data(), &h, sizeof h);
    // Each pixel's bytes are in B, G, R, A order: 0,0,255,128 is red at alpha 128 and 255,0,0,255
    // is opaque blue.
    const std::uint8_t pixels[] = {0, 0, 255, 128, 255, 0, 0, 255};
    dib.insert(dib.end(), std::begin(pixels), std::end(pixels));
    return dib;
}

// Each test installs a fresh MemoryClipboard and TearDown puts back whatever source was there
// before, so clipboard contents never carry over between tests.
class ClipboardTest : public testing::Test {
  protected:
    void SetUp() override { previous_ = SetClipboardSource(clipboard_); }
    void TearDown() override { SetClipboardSource(previous_); }
    std::shared_ptr<MemoryClipboard> clipboard_ = std::make_shared<MemoryClipboard>();
    std::shared_ptr<ClipboardSource> previous_;
};

TEST_F(ClipboardTest, SetTextReplacesEverythingAndWaitsForTheClipboardToClose) {
    clipboard_->Set(CF_DIB, twoPixelDib());
    ASSERT_TRUE(OpenClipboard(0));
    // SetText fails while this caller holds the clipboard open.
    EXPECT_FALSE(Clipboard::SetText("too early"));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(Clipboard::SetText("a\u00E9"));
    // Once written, the text is the only content: the DIB stored before is gone.
    EXPECT_FALSE(Clipboard::GetFormat(CF_DIB));
    // CF_TEXT holds UTF-8 with one zero byte; CF_UNICODETEXT holds UTF-16LE with a two-byte zero.
    EXPECT_EQ(clipboard_->Data(CF_TEXT), (Bytes{'a', 0xC3, 0xA9, 0}));
    EXPECT_EQ(clipboard_->Data(CF_UNICODETEXT), (Bytes{'a', 0, 0xE9, 0, 0, 0}));
    // Nothing installed: nothing to write to.
    SetClipboardSource(nullptr);
    EXPECT_FALSE(Clipboard::SetText("x"));
    // Reinstalled so the rest of the fixture sees its own clipboard again.
    SetClipboardSource(clipboard_);
}

TEST_F(ClipboardTest, OffersABitmapWhereverADibIs) {
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(Clipboard::GetData(), nullptr);
    clipboard_->Set(CF_DIB, twoPixelDib());
    // Only CF_DIB is stored, yet CF_BITMAP is reported as available.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(Clipboard::GetFormat(CF_DIB));
    EXPECT_FALSE(Clipboard::GetFormat(CF_HDROP));

    const auto picture = Clipboard::GetData();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Type(), picture::PICTYPE_BITMAP);
    gdi::BITMAP info{};
    ASSERT_TRUE(gdi::GetObject(picture->Handle(), sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmBitsPixel, 32);
    const auto* bits = static_cast<const std::uint32_t*>(info.bmBits);
    // Read as 32-bit words, 0x80FF0000 is alpha 0x80 with full red. With a single row, bottom-up
    // order leaves the left-to-right order unchanged.
    EXPECT_EQ(bits[0], 0x80FF0000u);
    EXPECT_EQ(bits[1], 0xFF0000FFu);
}

TEST_F(ClipboardTest, HandlesLiveWhileTheClipboardIsOpen) {
    clipboard_->Set(CF_DIB, twoPixelDib());
    clipboard_->Set(CF_HDROP, MakeDropFiles(std::vector<std::string>{"/f"}, true));
    // GetClipboardData gives nothing until the clipboard is open.
    EXPECT_EQ(GetClipboardData(CF_BITMAP), 0u);  // not open
    ASSERT_TRUE(OpenClipboard(0));
    // A second open while already open fails.
    EXPECT_FALSE(OpenClipboard(0));
    const HANDLE bitmap = GetClipboardData(CF_BITMAP);
    const HANDLE drop = GetClipboardData(CF_HDROP);
    EXPECT_EQ(gdi::GetObjectType(bitmap), gdi::OBJ_BITMAP);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 1u);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), 0u);
    EXPECT_TRUE(CloseClipboard());
    // Closing the clipboard destroys the handles handed out while it was open: the bitmap no
    // longer has an object type and the drop block has size 0.
    EXPECT_EQ(gdi::GetObjectType(bitmap), 0u);
    EXPECT_EQ(kernel::GlobalSize(drop), 0u);
    // Closing when not open fails.
    EXPECT_FALSE(CloseClipboard());
}

TEST_F(ClipboardTest, ABrokenDibGivesNoPicture) {
    // Twelve bytes are fewer than a BITMAPINFOHEADER, so the format is still reported but converts
    // to no picture and no handle.
    clipboard_->Set(CF_DIB, Bytes(12, 0xFF));
    EXPECT_TRUE(Clipboard::GetFormat(CF_BITMAP));
    EXPECT_EQ(Clipboard::GetData(), nullptr);
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_EQ(GetClipboardData(CF_BITMAP), 0u);
    CloseClipboard();
}

TEST(DataObject, ServesContentAsANewBlockPerRequest) {
    DataObject drop;
    drop.SetData(CF_HDROP, MakeDropFiles(std::vector<std::string>{"/a"}, true));
    struct Case {
        const char* what;
        FORMATETC format;
        HRESULT result;
    };
    // Each FORMATETC field is checked with its own error. The format must be offered, the aspect
    // must be DVASPECT_CONTENT, lindex must be -1, and the medium must allow TYMED_HGLOBAL (4 is a
    // stream).
    const Case cases[] = {
        {"file list", {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, S_OK},
        {"format not offered",
         {CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
         DV_E_FORMATETC},
        {"other aspect", {CF_HDROP, nullptr, 4, -1, TYMED_HGLOBAL}, DV_E_DVASPECT},
        {"one piece", {CF_HDROP, nullptr, DVASPECT_CONTENT, 0, TYMED_HGLOBAL}, DV_E_LINDEX},
        {"as a stream", {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, 4}, DV_E_TYMED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        STGMEDIUM medium;
        EXPECT_EQ(drop.Object()->GetData(&c.format, &medium), c.result);
        // GetData is expected to fill the medium on failure too, leaving hGlobal zero.
        EXPECT_EQ(medium.hGlobal != 0, c.result == S_OK);
        if (medium.hGlobal) {
            // Every successful request yields its own block holding the one-name list.
            EXPECT_EQ(DragQueryFileA(medium.hGlobal, 0xFFFFFFFFu, nullptr, 0), 1u);
        }
        ReleaseStgMedium(&medium);
        // ReleaseStgMedium frees the block and zeroes the handle, so the next case starts clean.
        EXPECT_EQ(medium.hGlobal, 0u);
    }
}

TEST(DataObject, FilesCountFromOne) {
    DataObjectFiles files;
    files.Add("b");
    // An index inserts at that 1-based position, so "a" goes before "b".
    files.Add("a", 1);
    files.Add("c", 7);  // beyond the end: appended
    ASSERT_EQ(files.Count(), 3);
    EXPECT_EQ(files.Item(1), "a");
    EXPECT_EQ(files.Item(2), "b");
    EXPECT_EQ(files.Item(3), "c");
    // Item is 1-based: 0 and positions past the count give an empty string.
    EXPECT_EQ(files.Item(0), "");
    EXPECT_EQ(files.Item(4), "");
    files.Clear();
    EXPECT_EQ(files.Count(), 0);
}

}  // namespace
}  // namespace zx::shell
