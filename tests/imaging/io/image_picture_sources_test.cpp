// Loading from resources, picture objects, handles, the clipboard and dropped or pasted files.
#include <gtest/gtest.h>

#include <cstring>

#include "common/corpus.h"
#include "common/scratch_folder.h"
#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "platform/gdi/icon.h"
#include "platform/kernel/resources.h"
#include "platform/picture/picture.h"
#include "platform/shell/clipboard.h"
#include "platform/shell/data_object.h"
#include "platform/shell/drop_files.h"

namespace zx::imaging {
namespace {

using test::Bgra;
using test::pixelAt;
using Bytes = std::vector<std::uint8_t>;

// A 32-bit DIB section of w x h pixels, all of `color` (0xAARRGGBB, straight).
gdi::HBITMAP makeDib(int w, int h, std::uint32_t color) {
    // Positive height gives a bottom-up DIB, and the value-initialised biCompression is 0, which
    // is uncompressed RGB. The caller owns the returned bitmap and must DeleteObject it.
    gdi::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const gdi::HBITMAP bitmap = gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0);
    // Each 32-bit word is stored little-endian, so 0x80FF0000 lies in memory as B=0, G=0, R=0xFF,
    // A=0x80.
    auto* p = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < w * h; ++i)
        p[i] = color;
    return bitmap;
}

// An image of w x h in one opaque colour, for files to load back.
Bytes pngOf(int w, int h, Bgra color) {
    cImage32 image;
    EXPECT_TRUE(image.InitializeDIB(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            test::putPixel(image, x, y, color);
    // Declares the picture opaque before encoding, so the PNG carries no transparency.
    image.Alpha(AlphaNone);
    ByteArray png;
    EXPECT_TRUE(image.SaveToStream_PNG(png));
    return png.bytes;
}

// The image holds a w x h picture, which tells an old picture from a new one.
void expectSize(const cImage32& image, int w, int h) {
    EXPECT_EQ(image.Width(), w);
    EXPECT_EQ(image.Height(), h);
}

// Bitmaps and icons load and are left to the caller. Any other handle fails, and it does so only
// after the current picture has been dropped.
TEST(LoadPictureByHandle, ConvertsBitmapsAndIconsOnly) {
    // Red at alpha 128 with straight colour. After premultiplying, red becomes 255 * 128 / 255 =
    // 128, hence {0,0,128,128} below.
    const gdi::HBITMAP bitmap = makeDib(3, 2, 0x80FF0000);
    // An all-zero AND mask marks every pixel of the icon opaque, so the colour bitmap shows
    // through unchanged.
    const gdi::HBITMAP mask = makeDib(4, 4, 0);  // black: every pixel opaque
    const gdi::HBITMAP color = makeDib(4, 4, 0xFF00FF00);
    gdi::ICONINFO iconInfo{true, 0, 0, mask, color};
    const gdi::HICON icon = gdi::CreateIconIndirect(&iconInfo);
    const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, 0);

    cImage32 image;
    ASSERT_TRUE(image.LoadPicture_ByHandle(bitmap));
    expectSize(image, 3, 2);
    EXPECT_EQ(pixelAt(image, 0, 0), (Bgra{0, 0, 128, 128})) << "straight alpha premultiplied";
    // A nonzero object type means the handle still names a live object, so the load did not delete
    // the caller's bitmap.
    EXPECT_NE(gdi::GetObjectType(bitmap), 0u) << "the caller keeps the bitmap";

    ASSERT_TRUE(image.LoadPicture_ByHandle(icon));
    expectSize(image, 4, 4);
    EXPECT_EQ(pixelAt(image, 1, 1), (Bgra{0, 255, 0, 255}));

    // A pen, a null handle and a number that names no object. The bitmap is reloaded before each,
    // so every failure is seen dropping a real picture.
    for (const gdi::HANDLE other : {gdi::HANDLE(pen), gdi::HANDLE(0), gdi::HANDLE(0x12345)}) {
        ASSERT_TRUE(image.LoadPicture_ByHandle(bitmap));
        EXPECT_FALSE(image.LoadPicture_ByHandle(other));
        EXPECT_EQ(image.Handle(), 0u) << "the old picture is dropped first";
    }
    // After the failures, the empty state must still satisfy every invariant of an image with no
    // picture.
    test::expectConsistent(image);
    gdi::DestroyIcon(icon);
    for (const gdi::HGDIOBJ o :
         {gdi::HGDIOBJ(bitmap), gdi::HGDIOBJ(mask), gdi::HGDIOBJ(color), gdi::HGDIOBJ(pen)})
        gdi::DeleteObject(o);
}

TEST(LoadPictureStdPicture, ConvertsByKindAndEmptyGivesNothing) {
    cImage32 image;
    const auto bitmapPicture =
        picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, makeDib(5, 1, 0xFF102030), true);
    ASSERT_TRUE(image.LoadPicture_StdPicture(bitmapPicture.get()));
    expectSize(image, 5, 1);
    // 0xFF102030 is A=FF, R=10, G=20, B=30, which read back in memory order gives
    // {0x30,0x20,0x10,255}.
    EXPECT_EQ(pixelAt(image, 4, 0), (Bgra{0x30, 0x20, 0x10, 255}));

    // A picture of kind NONE yields no picture; the image is left empty and the call fails.
    const auto empty = picture::CreatePictureIndirect(picture::PICTYPE_NONE, 0, false);
    EXPECT_FALSE(image.LoadPicture_StdPicture(empty.get()));
    EXPECT_EQ(image.Handle(), 0u);
    EXPECT_FALSE(image.LoadPicture_StdPicture(nullptr));
}

// Unregisters every kind and id the tests register, even when a test stops early, so no
// registration leaks into later tests.
class ResourceTest : public testing::Test {
  protected:
    void TearDown() override {
        kernel::UnregisterResource("TESTPNG", "7");
        kernel::UnregisterResource("BITMAP", "7");
        kernel::UnregisterResource("ICON", "9");
    }
};

TEST_F(ResourceTest, LoadsCustomAndPictureResources) {
    static const Bytes png = pngOf(6, 3, {1, 2, 3, 255});
    kernel::RegisterResource("TESTPNG", "7", png);
    // A bitmap resource holds a BMP file.
    cImage32 source;
    ASSERT_TRUE(source.InitializeDIB(2, 2));
    static ByteArray bmp;
    ASSERT_TRUE(source.SaveToStream_Bitmap(bmp));
    kernel::RegisterResource("BITMAP", "7", bmp.bytes);

    cImage32 image;
    // The id can be a number or "#" plus its digits, and the kind name matches whatever its case
    // ("testpng" finds "TESTPNG"). Kind 0 selects the BITMAP resource.
    EXPECT_TRUE(image.LoadPicture_Resource(7, std::string("TESTPNG")));
    expectSize(image, 6, 3);
    EXPECT_TRUE(image.LoadPicture_Resource(std::string("#7"), std::string("testpng")));
    expectSize(image, 6, 3);
    EXPECT_TRUE(image.LoadPicture_Resource(7, 0));
    expectSize(image, 2, 2);
    EXPECT_TRUE(image.LoadPicture_Resource(std::string("#7"), 0));
    expectSize(image, 2, 2);
    EXPECT_FALSE(image.LoadPicture_Resource(std::string("seven"), 0));

    EXPECT_FALSE(image.LoadPicture_Resource(8, std::string("TESTPNG")));
    // Kind 1 is the icon kind, as the icon test below loads with it. 65536 is refused rather than
    // cut to 16 bits, since 0 would find bitmap 7 and succeed.
    EXPECT_FALSE(image.LoadPicture_Resource(7, 1)) << "no icon 7";
    EXPECT_FALSE(image.LoadPicture_Resource(7, 65536)) << "a kind beyond 16 bits";
}

// With six entries, the loader must choose a 32 x 32 one. The transparent corner and the red pixel
// show that the first of the two 32 x 32 entries is the one chosen.
TEST_F(ResourceTest, IconResourcesLoadTheEntryForTheSystemSize) {
    // Six entries; the first of the two 32 x 32 ones is red with a transparent 4 x 4 corner.
    static const Bytes icon =
        ::zx::test::readFile(::zx::test::sourceDir() / "tests/platform/data/icon/choice.ico");
    ASSERT_FALSE(icon.empty());
    kernel::RegisterResource("ICON", "9", icon);
    cImage32 image;
    ASSERT_TRUE(image.LoadPicture_Resource(9, 1));
    expectSize(image, 32, 32);
    EXPECT_EQ(pixelAt(image, 0, 0).a, 0);
    EXPECT_EQ(pixelAt(image, 10, 10), (Bgra{0, 0, 255, 255}));
}

// A host supplies another component's resources: here only kind "PIC" with id 1, as custom bytes.
// Asked without the host, the same lookup fails.
TEST_F(ResourceTest, AnotherComponentsResourcesComeFromItsHost) {
    class Host final : public ResourceHost {
      public:
        std::optional<std::span<const std::uint8_t>> CustomResource(
            std::string_view kind, const ResourceKey& id) const override {
            if (kind != "PIC" || id != ResourceKey(1)) return std::nullopt;
            return std::span<const std::uint8_t>(png_);
        }
        std::unique_ptr<picture::Picture> PictureResource(const ResourceKey&, int) const override {
            return nullptr;
        }
        Bytes png_ = pngOf(1, 4, {9, 9, 9, 255});
    } host;
    cImage32 image;
    EXPECT_TRUE(image.LoadPicture_Resource(1, std::string("PIC"), &host));
    expectSize(image, 1, 4);
    EXPECT_FALSE(image.LoadPicture_Resource(1, std::string("PIC"))) << "not a program resource";
}

// The clipboard for one test; the previous one comes back afterwards.
class ClipboardFixture : public testing::Test {
  protected:
    // SetClipboardSource hands back the source it replaces. TearDown restores it, so the memory
    // clipboard never outlives its test.
    void SetUp() override { previous_ = shell::SetClipboardSource(clipboard_); }
    void TearDown() override { shell::SetClipboardSource(previous_); }
    std::shared_ptr<shell::MemoryClipboard> clipboard_ = std::make_shared<shell::MemoryClipboard>();
    std::shared_ptr<shell::ClipboardSource> previous_;
};

// A packed DIB: a 40-byte BITMAPINFOHEADER followed straight by 32-bit pixels with no palette.
// Colours are copied in host byte order, so 0xFFFF8000 reads back as {0,0x80,0xFF,255}.
Bytes packedDib(int w, int h, std::uint32_t color) {
    gdi::BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 32;
    Bytes dib(sizeof header + std::size_t(w) * std::size_t(h) * 4);
    std::memcpy(dib.data(), &header, sizeof header);
    for (std::size_t i = sizeof header; i < dib.size(); i += 4)
        std::memcpy(&dib[i], &color, 4);
    return dib;
}

using LoadPictureClipBoard = ClipboardFixture;

// With only text on the clipboard the load fails and the 9 x 9 picture stays. A valid DIB replaces
// it. A DIB too short for its own header fails and leaves no picture at all.
TEST_F(LoadPictureClipBoard, LoadsThePictureAndKeepsTheImageWithoutOne) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(9, 9));
    clipboard_->Set(shell::CF_UNICODETEXT, {'h', 0, 0, 0});
    EXPECT_FALSE(image.LoadPicture_ClipBoard());
    expectSize(image, 9, 9);

    clipboard_->Set(shell::CF_DIB, packedDib(4, 2, 0xFFFF8000));
    ASSERT_TRUE(image.LoadPicture_ClipBoard());
    expectSize(image, 4, 2);
    EXPECT_EQ(pixelAt(image, 3, 1), (Bgra{0, 0x80, 0xFF, 255}));

    clipboard_->Set(shell::CF_DIB, Bytes(30, 0xEE));  // offered, but not a picture
    EXPECT_FALSE(image.LoadPicture_ClipBoard());
    EXPECT_EQ(image.Handle(), 0u);
}

// Two picture files with names the 8-bit toolkit list could not hold exactly.
class FileListTest : public ClipboardFixture {
  protected:
    // The base SetUp runs first so the memory clipboard is in place. The two files differ in size
    // (2 x 2 and 3 x 5), so the size tells which one loaded.
    void SetUp() override {
        ClipboardFixture::SetUp();
        dir_.put(names_[0], toString(pngOf(2, 2, {0, 0, 255, 255})));
        dir_.put(names_[1], toString(pngOf(3, 5, {255, 0, 0, 255})));
        paths_ = {dir_.path(names_[0]), dir_.path(names_[1])};
    }
    static std::string toString(const Bytes& b) { return {b.begin(), b.end()}; }

    zx::test::ScratchFolder dir_{"file_list"};
    std::vector<std::string> names_{"Grüße.png", "日本.png"};
    std::vector<std::string> paths_;
};

using DroppedFiles = FileListTest;

// The toolkit list holds names whose characters were lost as '?'. The CF_HDROP block holds the
// wide names, and loading swaps them in. Indexes are 1-based: 2 loads the 3 x 5 file, no index
// loads the first, and 0, -1 and 3 fail.
TEST_F(DroppedFiles, WideNamesReplaceTheToolkitsAndLoad) {
    shell::DataObject drop;
    drop.Files.Add(dir_.path("Gr??e.png"));
    drop.Files.Add(dir_.path("??.png"));
    drop.SetData(shell::CF_HDROP, shell::MakeDropFiles(paths_, true));

    cImage32 image;
    ASSERT_TRUE(image.LoadPicture_DropedFiles(&drop, 2));
    expectSize(image, 3, 5);
    EXPECT_EQ(drop.Files.Item(1), paths_[0]);
    EXPECT_EQ(drop.Files.Item(2), paths_[1]);
    ASSERT_TRUE(image.LoadPicture_DropedFiles(&drop));
    expectSize(image, 2, 2);
    for (const int index : {0, -1, 3})
        EXPECT_FALSE(image.LoadPicture_DropedFiles(&drop, index));
    EXPECT_FALSE(image.LoadPicture_DropedFiles(nullptr));
}

// Whenever the block cannot supply a wide name for every file, the toolkit names stay as they
// were, yet the call still succeeds. Only a drop with no CF_HDROP data at all makes it fail.
TEST_F(DroppedFiles, ListsThatCannotReplaceTheNamesLeaveThem) {
    const std::vector<std::string> toolkit{"/a?", "/b?"};
    struct Case {
        const char* what;
        Bytes block;
    };
    const Case cases[] = {
        {"8-bit names", shell::MakeDropFiles(paths_, false)},
        {"fewer wide names than files", shell::MakeDropFiles(std::vector{paths_[0]}, true)},
        {"a header cut short", Bytes(12, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell::DataObject drop;
        for (const std::string& name : toolkit)
            drop.Files.Add(name);
        drop.SetData(shell::CF_HDROP, c.block);
        EXPECT_TRUE(cImage32::GetDroppedFileNames(&drop));
        EXPECT_EQ(drop.Files.Item(1), toolkit[0]);
        EXPECT_EQ(drop.Files.Item(2), toolkit[1]);
    }
    shell::DataObject withoutList;
    withoutList.Files.Add("/a");
    EXPECT_FALSE(cImage32::GetDroppedFileNames(&withoutList));
}

using PastedFiles = FileListTest;

TEST_F(PastedFiles, CountsNamesAndLoadsByIndex) {
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide" : "8-bit");
        clipboard_->Set(shell::CF_HDROP, shell::MakeDropFiles(paths_, wide));
        std::vector<std::string> names;
        EXPECT_EQ(cImage32::GetPastedFileNames(names), 2);
        EXPECT_EQ(names, paths_);

        cImage32 image;
        std::int32_t count = -1;
        // Index 0 only reports how many names are listed, through `count`, and loads nothing.
        EXPECT_TRUE(image.LoadPicture_PastedFiles(0, 32, 32, false, 32, &count));
        EXPECT_EQ(count, 2);
        EXPECT_EQ(image.Handle(), 0u) << "counting loads nothing";
        ASSERT_TRUE(image.LoadPicture_PastedFiles(2));
        expectSize(image, 3, 5);
        EXPECT_FALSE(image.LoadPicture_PastedFiles(3));
        EXPECT_FALSE(image.LoadPicture_PastedFiles(-1));
    }
}

// No list, a clipboard held open elsewhere, or an empty list each give a count of 0. The first two
// leave the caller's vector untouched.
TEST_F(PastedFiles, NoListOrABusyClipboardGivesNone) {
    std::vector<std::string> names{"kept"};
    EXPECT_EQ(cImage32::GetPastedFileNames(names), 0);
    clipboard_->Set(shell::CF_HDROP, shell::MakeDropFiles(paths_, true));
    // The test keeps the clipboard open itself, so the name reader cannot open it and finds
    // nothing.
    ASSERT_TRUE(shell::OpenClipboard(0));
    EXPECT_EQ(cImage32::GetPastedFileNames(names), 0);
    shell::CloseClipboard();
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
    clipboard_->Set(shell::CF_HDROP, shell::MakeDropFiles({}, true));
    EXPECT_EQ(cImage32::GetPastedFileNames(names), 0);
}

}  // namespace
}  // namespace zx::imaging
