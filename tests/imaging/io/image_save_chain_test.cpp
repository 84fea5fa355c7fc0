// The image object's save chain: the rules of a file target (question, refusals, an old file that
// survives every failure), which writer PNG and JPEG take with GDI+ and zlib present or not, the
// PNG property front ends, GDI+ tokens for callers, and each format read back by a reader that
// is not its writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/corpus.h"
#include "common/png_chunks.h"
#include "imaging/formats/bmp_codec.h"
#include "imaging/formats/png_reader.h"
#include "imaging/formats/tga_reader.h"
#include "imaging/image/alpha_channel.h"
#include "imaging/image/image.h"
#include "imaging/image/pixel_view.h"
#include "imaging/image_support.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/kernel/files.h"
#include "platform/kernel/library.h"
#include "platform/kernel/message_box.h"
#include "platform/picture/picture.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
namespace k = zx::kernel;
using test::Bgra;
using test::pixelAt;
using test::putPixel;
using Bytes = std::vector<std::uint8_t>;
using ::zx::test::readFile;

// Truncates first, so a shorter write leaves no tail of the earlier content; the tests compare
// whole files against kOldFile byte for byte.
void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A picture whose top row differs from its bottom row, so that a flipped output shows. With
// alpha its lower left quarter fades out (premultiplied); with fewColours it has at most 64
// colours, so GIF keeps them exactly.
void makePicture(cImage32& image, bool withAlpha, bool fewColours = false, int width = 32,
                 int height = 16) {
    ASSERT_TRUE(image.InitializeDIB(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For the default 32 x 16, r runs 0..255 across (x = 31 gives 31 * 255 / 31 = 255) and
            // g runs 0..255 down (y = 15 gives 255). Blue is 255 on the top row and 40 below it,
            // so rows 0 and 15 differ in both g and b.
            int r = x * 255 / (width - 1), g = y * 255 / (height - 1), b = y == 0 ? 255 : 40;
            if (fewColours) {
                // Keeping the two high bits leaves four levels per channel (200 = 0xC8 becomes
                // 0xC0 = 192), so 4 x 4 x 4 = 64 colours at most.
                r &= 0xC0;
                g &= 0xC0;
                b &= 0xC0;
            }
            int a = 255;
            // Inside the quarter alpha ramps with x: at x = 0 it is 0, and at x = 15 it is 15 *
            // 255 / 16 = 239. The left column of the quarter is fully transparent and no pixel
            // there reaches 255.
            if (withAlpha && x < width / 2 && y >= height / 2) a = x * 255 / (width / 2);
            // Colours are premultiplied with integer division: r = 255 at a = 128 is stored as
            // 128.
            putPixel(image, x, y,
                     {std::uint8_t(b * a / 255), std::uint8_t(g * a / 255),
                      std::uint8_t(r * a / 255), std::uint8_t(a)});
        }
    }
    // The alpha kind is derived from the pixels written by the loop above, so it matches them
    // whether or not withAlpha was set.
    image.Alpha(AlphaKindOf(OverlayDIBBits(std::as_const(image))));
}

// The largest difference of any premultiplied channel between two pictures of the same size.
int maxDifference(const cImage32& a, const cImage32& b) {
    EXPECT_EQ(a.Width(), b.Width());
    EXPECT_EQ(a.Height(), b.Height());
    // 256 is one more than any channel difference can be, so a size mismatch fails every tolerance
    // check the callers make, including 0.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 256;
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Bgra p = pixelAt(a, x, y), q = pixelAt(b, x, y);
            worst = std::max({worst, std::abs(p.b - q.b), std::abs(p.g - q.g), std::abs(p.r - q.r),
                              std::abs(p.a - q.a)});
        }
    }
    return worst;
}

// Our own readers, each handed the whole array.
bool loadPng(const Bytes& bytes, cImage32& image) {
    // Each reader starts at offset 0 and takes the full length. The PNG reader takes its length as
    // 32 bits, the BMP and Targa readers as 64 bits.
    return cPngReader().LoadStream(bytes, image, 0, std::int32_t(bytes.size()));
}
bool loadBmp(const Bytes& bytes, cImage32& image) {
    return cBmpCodec().LoadStream(bytes, image, 0, std::int64_t(bytes.size()));
}
bool loadTga(const Bytes& bytes, cImage32& image) {
    return cTgaReader().LoadStream(bytes, image, 0, std::int64_t(bytes.size()));
}

// GIF and JPEG come back through the platform's picture loader, which knows neither writer.
bool loadThroughPictureService(const Bytes& bytes, cImage32& image) {
    const auto picture = picture::LoadPicture(bytes);
    // Fails if the loader returns no picture; otherwise the picture is converted into the 32-bit
    // image.
    return picture && cBmpCodec().ConvertstdPicTo32bpp(picture.get(), 0, image);
}

// ---- who wrote it ----------------------------------------------------------------------------

bool hasPngChunk(const Bytes& png, std::string_view type) {
    // Collects every chunk of the file, so a chunk counts wherever it stands.
    const auto chunks = ::zx::test::readPngChunks(png).chunks;
    return std::any_of(chunks.begin(), chunks.end(),
                       [type](const ::zx::test::PngChunk& c) { return c.type == type; });
}

// The GDI+ encoder states the screen's resolution (pHYs); the own writer never does.
bool pngFromGdiplus(const Bytes& png) {
    return hasPngChunk(png, "pHYs");
}

// The segment after the first marker `code`, without marker and length; empty if none.
Bytes jpegSegment(const Bytes& jpeg, std::uint8_t code) {
    // Starts past the two-byte start-of-image marker. Each segment is FF, a code and a big-endian
    // length that counts its own two bytes but not the marker.
    std::size_t at = 2;
    // The walk stops at the first byte that is not FF, which is where entropy-coded scan data
    // follows a start-of-scan segment, or when fewer than four bytes remain.
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const std::size_t length = std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        // A segment that would run past the end is not returned. For example, FF E0 00 10 at
        // offset 2 gives length 16, a payload of bytes 6..17, and the next marker at 20.
        if (jpeg[at + 1] == code && at + 2 + length <= jpeg.size())
            return Bytes(jpeg.begin() + std::ptrdiff_t(at + 4),
                         jpeg.begin() + std::ptrdiff_t(at + 2 + length));
        // A non-matching segment, or a matching one too long for the buffer, is skipped. In the
        // latter case the loop then ends because at is past the end.
        at += 2 + length;
    }
    return {};
}

// The GDI+ encoder subsamples colour (2 x 2 for the first component); the own one never does.
bool jpegFromGdiplus(const Bytes& jpeg) {
    // 0xC0 is the baseline start-of-frame segment: precision, height, width and component count
    // take bytes 0..5, and the first component's id is byte 6.
    const Bytes frame = jpegSegment(jpeg, 0xC0);
    // Byte 7 holds the first component's sampling factors, horizontal in the high nibble and
    // vertical in the low one, so 0x22 means 2 x 2.
    return frame.size() > 7 && frame[7] == 0x22;
}

// ---- fixture ---------------------------------------------------------------------------------

class SaveChain : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name make the folder unique, so parallel runs and successive tests
        // never see each other's files.
        dir_ = fs::temp_directory_path() /
               ("zx_save_chain_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // GDI+ availability and zlib are switched outside the image object, so they are restored
        // here. This also covers a test that left early on an ASSERT before restoring them itself.
        gdiplus::SetAvailable(true);
        setZlib(true);
        std::error_code ignored;
        // Restores owner rights on the folder so that remove_all can empty it. The error_code
        // overloads keep cleanup from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }
    static void setZlib(bool on) {
        // Both library names are switched together, so a lookup under either name sees the same
        // state.
        k::SetLibraryEnabled("zlib1.dll", on);
        k::SetLibraryEnabled("zlib.dll", on);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

struct Format {
    const char* name;
    // toFile takes the prompt flag; toArray has none, and an array save never asks anything.
    std::function<bool(cImage32&, const std::string&, bool prompt)> toFile;
    std::function<bool(cImage32&, ByteArray&)> toArray;
};

const std::vector<Format>& formats() {
    // Built once, on first use. Each entry fixes the format's remaining writer arguments, so all
    // five formats are driven through the same two calls.
    static const std::vector<Format> all = {
        {"bmp",
         [](cImage32& i, const std::string& f, bool p) {
             return i.SaveToFile_Bitmap(f, false, 0, p);
         },
         [](cImage32& i, ByteArray& a) { return i.SaveToStream_Bitmap(a); }},
        {"png", [](cImage32& i, const std::string& f, bool p) { return i.SaveToFile_PNG(f, p); },
         [](cImage32& i, ByteArray& a) { return i.SaveToStream_PNG(a); }},
        {"jpg",
         [](cImage32& i, const std::string& f, bool p) { return i.SaveToFile_JPG(f, 70, 0, p); },
         [](cImage32& i, ByteArray& a) { return i.SaveToStream_JPG(a); }},
        {"gif",
         [](cImage32& i, const std::string& f, bool p) {
             return i.SaveToFile_GIF(f, true, 128, p);
         },
         [](cImage32& i, ByteArray& a) { return i.SaveToStream_GIF(a, true, 128, true); }},
        {"tga",
         [](cImage32& i, const std::string& f, bool p) {
             return i.SaveToFile_TGA(f, false, false, false, p);
         },
         [](cImage32& i, ByteArray& a) {
             return i.SaveToStream_TGA(a, false, false, false, true);
         }},
    };
    return all;
}

// Eight bytes is fewer than the 16 checked for a written picture, and it is no picture at all. A
// file still equal to this after a call therefore shows the writer left it alone.
const Bytes kOldFile = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

// ---- the rules of a file target --------------------------------------------------------------

TEST_F(SaveChain, FileTargetRulesForEveryFormat) {
    struct Case {
        const char* what;
        bool oldFile;
        bool readOnly;
        bool prompt;
        // Replies given, in order, to the message boxes the save asks for; questions is how many
        // must have been asked.
        std::vector<int> answers;
        std::size_t questions;
        bool written;
    };
    // A question is expected only when a file exists and prompt is set. Without prompt, even a
    // read-only file is replaced.
    const Case cases[] = {
        {"new file: nobody is asked", false, false, true, {}, 0, true},
        {"existing file, answered Yes", true, false, true, {k::IDYES}, 1, true},
        {"existing file, answered No", true, false, true, {k::IDNO}, 1, false},
        {"existing file, no prompt", true, false, false, {}, 0, true},
        {"read-only file is replaced", true, true, false, {}, 0, true},
        {"read-only file, answered No", true, true, true, {k::IDNO}, 1, false},
    };
    cImage32 image;
    makePicture(image, true);
    // Five formats times six cases gives thirty saves of the same picture.
    for (const Format& format : formats()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(format.name) + ": " + c.what);
            const std::string file = path(std::string("target.") + format.name);
            // Clears whatever the previous case wrote, so only c.oldFile decides whether a file
            // exists.
            fs::remove(file);
            if (c.oldFile) writeBytes(file, kOldFile);
            // Read-only is made by taking away owner write; the checks below read it back as the
            // kernel layer's READONLY attribute.
            if (c.readOnly) fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);

            // Boxes asked for while this object lives are recorded and answered from c.answers.
            k::ScriptedMessageBoxes boxes(c.answers);
            EXPECT_EQ(format.toFile(image, file, c.prompt), c.written);

            const auto requests = boxes.requests();
            // Fatal here, because requests[0] is read just below.
            ASSERT_EQ(requests.size(), c.questions);
            if (c.questions) {
                EXPECT_EQ(requests[0].text, "Overwrite existing file?");
                EXPECT_EQ(requests[0].caption, "Overwrite Confirmation");
                // MB_DEFBUTTON2 makes No the default button.
                EXPECT_EQ(requests[0].type, k::MB_YESNO | k::MB_ICONQUESTION | k::MB_DEFBUTTON2);
            }
            if (c.written) {
                const Bytes now = readFile(file);
                EXPECT_GT(now.size(), 16u);
                EXPECT_NE(now, kOldFile);
                // A replaced file comes out writable even when the old one was read-only.
                EXPECT_EQ(k::GetFileAttributes(file) & k::FILE_ATTRIBUTE_READONLY, 0u);
            } else if (c.oldFile) {
                EXPECT_EQ(readFile(file), kOldFile);
                EXPECT_EQ((k::GetFileAttributes(file) & k::FILE_ATTRIBUTE_READONLY) != 0,
                          c.readOnly);
            }
        }
    }
}

TEST_F(SaveChain, RefusedTargetsWriteNothingAndAskNothing) {
    cImage32 loaded, empty;
    makePicture(loaded, false);
    const std::string folder = path("a_folder");
    fs::create_directories(folder);
    for (const Format& format : formats()) {
        SCOPED_TRACE(format.name);
        // Yes is scripted, so a question, had one been asked, would not itself stop the save. The
        // count checked below must still be zero.
        k::ScriptedMessageBoxes boxes({k::IDYES});
        const std::string file = path(std::string("old.") + format.name);
        writeBytes(file, kOldFile);

        EXPECT_FALSE(format.toFile(loaded, "", false)) << "empty name";
        // empty never had a DIB initialised, so there is nothing to write.
        EXPECT_FALSE(format.toFile(empty, file, false)) << "no image";
        EXPECT_EQ(readFile(file), kOldFile);
        // A folder in the way is refused and stays a folder.
        EXPECT_FALSE(format.toFile(loaded, folder, false)) << "a folder of that name";
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(boxes.requests().size(), 0u);

        ByteArray untouched;
        untouched.bytes = {1, 2, 3};
        EXPECT_FALSE(format.toArray(empty, untouched));
        // A refused array save leaves the caller's earlier contents untouched.
        EXPECT_EQ(untouched.bytes, (Bytes{1, 2, 3}));
    }
}

// Every writer fails on a file that another handle holds open without sharing its deletion:
// whatever the format, the old file and its attributes stay as they were.
TEST_F(SaveChain, FailingWritersKeepTheOldFile) {
    cImage32 image;
    makePicture(image, true);
    for (const Format& format : formats()) {
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(format.name) + (readOnly ? " read-only" : ""));
            const std::string file = path(std::string("held.") + format.name);
            fs::remove(file);
            writeBytes(file, kOldFile);
            if (readOnly) fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
            // Share mode 0 grants no sharing, so for as long as this handle is open no other open
            // of the file can succeed.
            const k::HANDLE held =
                k::CreateFile(file, k::GENERIC_READ, 0, k::OPEN_EXISTING, k::FILE_ATTRIBUTE_NORMAL);
            ASSERT_NE(held, k::INVALID_HANDLE_VALUE);

            EXPECT_FALSE(format.toFile(image, file, false));
            // Closed before reading back; with share mode 0 still in force, readFile itself could
            // not open the file.
            k::CloseHandle(held);
            EXPECT_EQ(readFile(file), kOldFile);
            EXPECT_EQ((k::GetFileAttributes(file) & k::FILE_ATTRIBUTE_READONLY) != 0, readOnly);
            // Writable again, so the next iteration can remove the file and TearDown can clean up.
            fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        }
    }
}

// ---- which writer --------------------------------------------------------------------------

TEST_F(SaveChain, PngWriterOrder) {
    struct Case {
        const char* what;
        bool gdiplus;
        bool zlib;
        bool properties;
        bool written;
        bool byGdiplus;  // else the own writer
    };
    // Rows as traced: without properties GDI+ goes first. With properties the own writer goes
    // first, and it needs zlib; without zlib GDI+ writes, dropping the properties. With neither,
    // the save fails.
    const Case cases[] = {
        {"GDI+ first", true, true, false, true, true},
        {"own writer without GDI+", false, true, false, true, false},
        {"properties: own writer first", true, true, true, true, false},
        {"properties, no zlib: GDI+ without them", true, false, true, true, true},
        {"GDI+ alone without zlib", true, false, false, true, true},
        {"neither zlib nor GDI+", false, false, false, false, false},
        {"neither, with properties", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 image;
        makePicture(image, true);
        if (c.properties) {
            // Setting a title gives the image a property store, which is what sends the PNG save
            // to the own writer first.
            ASSERT_TRUE(image.PngPropertySet(pngTitle, std::string("Knopf")));
        }
        gdiplus::SetAvailable(c.gdiplus);
        setZlib(c.zlib);

        ByteArray array;
        // A marker value: a failed save must leave it as it is.
        array.bytes = {9};
        const std::string file = path("order.png");
        writeBytes(file, kOldFile);
        // Both targets are saved under the same switches. They are restored below before the
        // checks; TearDown covers an early exit.
        ASSERT_EQ(image.SaveToStream_PNG(array), c.written);
        ASSERT_EQ(image.SaveToFile_PNG(file, false), c.written);
        setZlib(true);
        gdiplus::SetAvailable(true);

        if (!c.written) {
            EXPECT_EQ(array.bytes, Bytes{9});
            EXPECT_EQ(readFile(file), kOldFile);
            continue;
        }
        // On success the array is one-dimensional, with one column per byte.
        EXPECT_EQ(array.dimensions, 1);
        EXPECT_EQ(array.columns, array.size());
        EXPECT_EQ(readFile(file), array.bytes) << "file and array take the same writer";
        EXPECT_EQ(pngFromGdiplus(array.bytes), c.byGdiplus);
        // tEXt shows only when the own writer wrote the properties; GDI+ output carries none.
        EXPECT_EQ(hasPngChunk(array.bytes, "tEXt"), c.properties && !c.byGdiplus);
    }
}

TEST_F(SaveChain, JpegWriterOrderAndQuality) {
    cImage32 image;
    makePicture(image, false);
    const std::string file = path("order.jpg");

    // GDI+ present: both targets go through it, and it holds Quality to 30..100.
    ASSERT_TRUE(image.SaveToFile_JPG(file, 70, 0, false));
    EXPECT_TRUE(jpegFromGdiplus(readFile(file)));
    std::map<int, Bytes> tables;
    // Values below 30 and above 100 probe the clamp. 31 shows that 30 is its lower edge and not a
    // coarser step.
    for (const int quality : {-5, 1, 30, 31, 100, 250}) {
        ByteArray array;
        ASSERT_TRUE(image.SaveToStream_JPG(array, quality)) << quality;
        EXPECT_TRUE(jpegFromGdiplus(array.bytes));
        // 0xDB is the quantisation-table segment, which is what quality changes.
        tables[quality] = jpegSegment(array.bytes, 0xDB);
    }
    // -5 and 1 give the same tables as 30, 250 gives the same as 100, and 31 differs.
    EXPECT_EQ(tables[-5], tables[30]);
    EXPECT_EQ(tables[1], tables[30]);
    EXPECT_NE(tables[31], tables[30]);
    EXPECT_EQ(tables[250], tables[100]);

    // Without GDI+ a file still gets written by the own encoder, which is handed Quality
    // unchanged (its own range reaches down to 1); an array save has no fallback.
    gdiplus::SetAvailable(false);
    // Without GDI+ the file save falls back to the own encoder, which writes no 2 x 2 subsampling.
    ASSERT_TRUE(image.SaveToFile_JPG(file, 1, 0, false));
    const Bytes low = readFile(file);
    ASSERT_TRUE(image.SaveToFile_JPG(file, 30, 0, false));
    const Bytes thirty = readFile(file);
    EXPECT_FALSE(jpegFromGdiplus(low));
    // Quality 1 and 30 give different tables, so the own encoder is not clamped at 30.
    EXPECT_NE(jpegSegment(low, 0xDB), jpegSegment(thirty, 0xDB));
    ByteArray array;
    array.bytes = {7};
    EXPECT_FALSE(image.SaveToStream_JPG(array));
    // The failed array save leaves the marker byte in place.
    EXPECT_EQ(array.bytes, Bytes{7});
}

// What GDI+ writes for the chain is the picture as the user sees it: upright, alpha kept in
// PNG, transparency over the fill colour in JPEG.
TEST_F(SaveChain, GdiplusOutputIsUprightAndKeepsAlpha) {
    cImage32 image;
    makePicture(image, true);

    ByteArray png;
    ASSERT_TRUE(image.SaveToStream_PNG(png));
    ASSERT_TRUE(pngFromGdiplus(png.bytes));
    cImage32 back;
    ASSERT_TRUE(loadPng(png.bytes, back));
    // PNG stores straight alpha, so premultiplied pixels converted out and back may round by 1 per
    // channel.
    EXPECT_LE(maxDifference(image, back), 1);
    // The reloaded picture is again recognised as having partial alpha.
    EXPECT_EQ(back.Alpha(), AlphaPartial);

    // Fill colour red in the low byte: the faded quarter turns towards pure red.
    const std::string file = path("fill.jpg");
    // Quality 100 keeps the JPEG close enough for the colour thresholds below.
    ASSERT_TRUE(image.SaveToFile_JPG(file, 100, 0x0000FF, false));
    ASSERT_TRUE(jpegFromGdiplus(readFile(file)));
    cImage32 jpeg;
    ASSERT_TRUE(loadThroughPictureService(readFile(file), jpeg));
    // Column 0 of the bottom row has alpha 0, so only the fill colour can show there.
    const Bgra corner = pixelAt(jpeg, 0, image.Height() - 1);  // alpha 0 there
    EXPECT_GT(corner.r, 220);
    EXPECT_LT(corner.g, 40);
    EXPECT_LT(corner.b, 40);
    // Green grows from top to bottom over the opaque half: the upright picture is far closer
    // to the JPEG than its mirror image.
    long upright = 0, flipped = 0;
    for (int y = 0; y < image.Height(); ++y) {
        // Only the right half is compared; it is opaque, so the fill colour plays no part.
        for (int x = image.Width() / 2; x < image.Width(); ++x) {
            upright += std::abs(pixelAt(jpeg, x, y).g - pixelAt(image, x, y).g);
            flipped +=
                std::abs(pixelAt(jpeg, x, y).g - pixelAt(image, x, image.Height() - 1 - y).g);
        }
    }
    // For the first row the mirrored green is row 15's 255 against 0, so flipped grows by about
    // 255 per row pair while upright stays near JPEG noise.
    EXPECT_LT(upright * 10, flipped);
}

// ---- round trips -----------------------------------------------------------------------------

TEST_F(SaveChain, RoundTripsThroughReaders) {
    cImage32 alpha, opaque, few;
    makePicture(alpha, true);
    makePicture(opaque, false);
    makePicture(few, false, true);

    {
        SCOPED_TRACE("BMP 32-bit keeps the premultiplied pixels");
        ByteArray bytes;
        // The second argument asks for a 32-bit bitmap. The premultiplied bytes survive exactly,
        // hence a difference of 0.
        ASSERT_TRUE(alpha.SaveToStream_Bitmap(bytes, true));
        cImage32 back;
        ASSERT_TRUE(loadBmp(bytes.bytes, back));
        EXPECT_EQ(maxDifference(alpha, back), 0);
    }
    {
        SCOPED_TRACE("BMP 24-bit: transparency over the fill colour");
        const std::string file = path("fill.bmp");
        // Fill 0x00FF00 is green, in the middle byte.
        ASSERT_TRUE(alpha.SaveToFile_Bitmap(file, false, 0x00FF00, false));
        cImage32 back;
        ASSERT_TRUE(loadBmp(readFile(file), back));
        // The fully transparent corner becomes pure green. The top right pixel is opaque, so it
        // comes back exactly.
        EXPECT_EQ(pixelAt(back, 0, alpha.Height() - 1), (Bgra{0, 255, 0, 255}));
        EXPECT_EQ(pixelAt(back, alpha.Width() - 1, 0), pixelAt(alpha, alpha.Width() - 1, 0));
    }
    {
        SCOPED_TRACE("PNG, own writer");
        // Switched off only for this save, so the own writer is the one tested.
        gdiplus::SetAvailable(false);
        const std::string file = path("own.png");
        ASSERT_TRUE(alpha.SaveToFile_PNG(file, false));
        gdiplus::SetAvailable(true);
        cImage32 back;
        ASSERT_TRUE(loadPng(readFile(file), back));
        EXPECT_LE(maxDifference(alpha, back), 1);
    }
    {
        SCOPED_TRACE("Targa, premultiplied pixels allowed");
        ByteArray bytes;
        // Per the trace, premultiplied pixels are stored as they are, so they come back exactly.
        ASSERT_TRUE(alpha.SaveToStream_TGA(bytes, true, false, true));
        cImage32 back;
        ASSERT_TRUE(loadTga(bytes.bytes, back));
        EXPECT_EQ(maxDifference(alpha, back), 0);
    }
    {
        SCOPED_TRACE("Targa file, straight alpha, compressed");
        const std::string file = path("straight.tga");
        ASSERT_TRUE(alpha.SaveToFile_TGA(file, true, false, false, false));
        cImage32 back;
        ASSERT_TRUE(loadTga(readFile(file), back));
        // Straight alpha means converting out of and back into premultiplied form, so rounding may
        // cost 1.
        EXPECT_LE(maxDifference(alpha, back), 1);
    }
    {
        SCOPED_TRACE("GIF keeps a picture of few colours exactly");
        const std::string file = path("few.gif");
        ASSERT_TRUE(few.SaveToFile_GIF(file, true, 128, false));
        ByteArray bytes;
        ASSERT_TRUE(few.SaveToStream_GIF(bytes));
        // The array save with its defaults produces the same bytes as the file save with true and
        // 128.
        EXPECT_EQ(bytes.bytes, readFile(file));
        cImage32 back;
        ASSERT_TRUE(loadThroughPictureService(bytes.bytes, back));
        EXPECT_EQ(maxDifference(few, back), 0);
    }
    {
        SCOPED_TRACE("JPEG, own encoder at quality 100");
        gdiplus::SetAvailable(false);
        const std::string file = path("own.jpg");
        ASSERT_TRUE(opaque.SaveToFile_JPG(file, 100, 0, false));
        gdiplus::SetAvailable(true);
        cImage32 back;
        ASSERT_TRUE(loadThroughPictureService(readFile(file), back));
        // JPEG is lossy even at quality 100; the opaque picture is allowed up to 8 per channel.
        EXPECT_LE(maxDifference(opaque, back), 8);
    }
}

TEST_F(SaveChain, FailedArraySavesLeaveTheArray) {
    // A side beyond what GIF and Targa store fails those writers.
    cImage32 wide;
    // 70000 exceeds 65535, the largest side a 16-bit field holds.
    ASSERT_TRUE(wide.InitializeDIB(70000, 1));
    ByteArray gif, tga;
    gif.bytes = tga.bytes = {5, 5};
    EXPECT_FALSE(wide.SaveToStream_GIF(gif));
    EXPECT_FALSE(wide.SaveToStream_TGA(tga));
    EXPECT_EQ(gif.bytes, (Bytes{5, 5}));
    EXPECT_EQ(tga.bytes, (Bytes{5, 5}));
}

// ---- PNG properties --------------------------------------------------------------------------

TEST_F(SaveChain, PngPropertyFrontEnds) {
    cImage32 image;
    // Without a store: the answers of an empty one, and nothing to remove.
    EXPECT_EQ(image.PngPropertyGet(pngBackground), PngValue(std::int32_t(-1)));
    EXPECT_EQ(image.PngPropertyGet(pngTime), PngValue(PngDate{}));
    EXPECT_EQ(image.PngPropertyGet(pngTitle), PngValue(std::string()));
    EXPECT_EQ(image.PngPropertyGet(12345), PngValue(std::string()));
    // Removing from an absent store reports false.
    EXPECT_FALSE(image.PngPropertySet(pngTitle));

    ASSERT_TRUE(image.PngPropertySet(pngTitle, std::string("Start")));
    // Custom properties are addressed by their key, here "Farbe", on both set and get.
    ASSERT_TRUE(image.PngPropertySet(pngCustom, std::string("blau"), "Farbe"));
    ASSERT_TRUE(image.PngPropertySet(pngBackground, std::int32_t(0x123456)));
    // The refused null leaves the earlier title in place, as the next check shows.
    EXPECT_FALSE(image.PngPropertySet(pngTitle, PngNull{})) << "the store refuses null";
    EXPECT_EQ(image.PngPropertyGet(pngTitle), PngValue(std::string("Start")));
    EXPECT_EQ(image.PngPropertyGet(pngCustom, "Farbe"), PngValue(std::string("blau")));
    EXPECT_EQ(image.PngPropertyGet(pngBackground), PngValue(std::int32_t(0x123456)));

    // Loads and DestroyDIB keep them; a save writes them.
    makePicture(image, false);
    // Destroying the DIB and initialising a new one keeps the store.
    image.DestroyDIB();
    makePicture(image, false);
    EXPECT_EQ(image.PngPropertyGet(pngTitle), PngValue(std::string("Start")));
    ByteArray png;
    ASSERT_TRUE(image.SaveToStream_PNG(png));
    // With a store the own writer is used, so the text and background chunks appear.
    EXPECT_TRUE(hasPngChunk(png.bytes, "tEXt"));
    EXPECT_TRUE(hasPngChunk(png.bytes, "bKGD"));

    // Removing one by leaving out the value; -1 drops the store.
    EXPECT_TRUE(image.PngPropertySet(pngTitle));
    EXPECT_FALSE(image.PngPropertySet(pngTitle)) << "already gone";
    EXPECT_EQ(image.PngPropertyGet(pngTitle), PngValue(std::string()));
    // -1 as the id drops the whole store, so every read returns the empty answer again.
    EXPECT_TRUE(image.PngPropertySet(-1));
    EXPECT_EQ(image.PngPropertyGet(pngBackground), PngValue(std::int32_t(-1)));
    EXPECT_EQ(image.PngPropertyGet(pngCustom, "Farbe"), PngValue(std::string()));
    ASSERT_TRUE(image.SaveToStream_PNG(png));
    EXPECT_TRUE(pngFromGdiplus(png.bytes)) << "without a store GDI+ writes again";
}

// ---- GDI+ tokens for callers -----------------------------------------------------------------

TEST_F(SaveChain, GdiplusTokensForCallers) {
    cImage32 image;
    makePicture(image, false);
    // Token 0 is refused.
    EXPECT_FALSE(image.DestroyGDIplusToken(0));

    const std::uintptr_t token = image.CreateGDIplusToken();
    ASSERT_NE(token, 0u);
    // Lends the token to the image; its JPEG saves then use that session.
    image.gdiToken(token);
    ByteArray jpeg;
    EXPECT_TRUE(image.SaveToStream_JPG(jpeg)) << "the lent session serves the encoder";

    EXPECT_FALSE(image.DestroyGDIplusToken(token)) << "false in every case";
    // Destroying the token ends the session while the image still holds it, so the next save
    // fails.
    EXPECT_FALSE(image.SaveToStream_JPG(jpeg)) << "the lent session has ended";
    image.gdiToken(0);
    // After the token is cleared, the save succeeds again without one.
    EXPECT_TRUE(image.SaveToStream_JPG(jpeg)) << "without a token the binding starts its own";

    gdiplus::SetAvailable(false);
    // No token can be created while GDI+ is unavailable; TearDown makes it available again.
    EXPECT_EQ(image.CreateGDIplusToken(), 0u);
}

}  // namespace
}  // namespace zx::imaging
