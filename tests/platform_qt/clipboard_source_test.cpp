/*
 * Tests that the Qt clipboard source answers the platform's clipboard calls from whatever Qt's
 * clipboard holds at the moment of each call. The fixture installs the Qt source in SetUp and
 * keeps the one it replaced, which TearDown puts back. It clears Qt's clipboard at both ends, so
 * no test sees data left by another. Each test puts data on Qt's clipboard through QClipboard
 * setters or a QMimeData subclass, as another program would. It then reads the data back through
 * IsClipboardFormatAvailable, GetClipboardData and Clipboard::GetData/SetText, and compares the
 * result with pixels, bytes or names computed on their own.
 */
#include "platform/qt/clipboard_source.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/peak_memory_check.h"
#include "common/picture_claims.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/global_memory.h"
#include "platform/qt/mime_formats.h"
#include "platform/shell/drop_files.h"
#include "qt_pixels.h"

namespace zx::qt {
namespace {

using namespace shell;

// A local path with non-ASCII characters and a space, so the file-list test shows that names
// survive the UTF-8 and UTF-16 conversions byte for byte.
const char* const kGreeting = "/tmp/Gr\u00FC\u00DFe \u2713.png";

class QtClipboard : public testing::Test {
  protected:
    void SetUp() override {
        LimitOfferedPictures();  // as the program's start-up does
        // InstallQtClipboard hands back the source that was active before. TearDown restores it,
        // so later tests in the same binary do not keep using the Qt source.
        previous_ = InstallQtClipboard();
        // Starting empty means no format offered by an earlier test or by the environment can make
        // an availability check pass.
        clipboard()->clear();
    }
    void TearDown() override {
        // Cleared before the old source returns, so no picture or text outlives the test on Qt's
        // clipboard.
        clipboard()->clear();
        SetClipboardSource(previous_);
    }
    // Qt's application-wide clipboard. The tests write to it directly, in the place of another
    // program.
    static QClipboard* clipboard() { return QGuiApplication::clipboard(); }

    // The bytes GetClipboardData gives for `format`, read inside one Open/CloseClipboard.
    static std::vector<std::uint8_t> pasted(UINT format) {
        // Stays empty when the format is not offered, which callers test with empty().
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(OpenClipboard(0));
        // A null handle means the format is not offered. The block belongs to the clipboard, so
        // its bytes are copied while it is locked and before CloseClipboard.
        if (const HANDLE block = GetClipboardData(format)) {
            const kernel::LockedGlobal locked(block);
            bytes.assign(locked.bytes().begin(), locked.bytes().end());
        }
        EXPECT_TRUE(CloseClipboard());
        return bytes;
    }

  private:
    // The source that was active before SetUp, restored in TearDown.
    std::shared_ptr<ClipboardSource> previous_;
};

TEST_F(QtClipboard, ImagePastesWithItsStraightPixels) {
    const QImage image = test::straightAlphaImage();
    const std::vector<std::uint32_t> expected = test::pixelsOf(image);
    clipboard()->setImage(image);

    // A QImage is offered both as a packed DIB and as a bitmap handle.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));

    const std::unique_ptr<picture::Picture> picture = Clipboard::GetData();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Type(), picture::PICTYPE_BITMAP);
    // The picture holds straight, not premultiplied, colours: its pixels equal the image's own.
    EXPECT_EQ(test::pixelsOf(picture->Handle()), expected);

    // The raw bitmap handle is fetched inside an open clipboard, like any other GetClipboardData
    // call, and it carries the same pixels.
    ASSERT_TRUE(OpenClipboard(0));
    const HANDLE bitmap = GetClipboardData(CF_BITMAP);
    EXPECT_NE(bitmap, 0u);
    EXPECT_EQ(test::pixelsOf(bitmap), expected);
    EXPECT_TRUE(CloseClipboard());
}

// A picture another program copied, as Qt's clipboard shows it: its encoded bytes under their
// mime type, and an image that Qt decodes from them whole when asked for one. The decodes are
// counted.
class OfferedPicture : public QMimeData {
  public:
    explicit OfferedPicture(QByteArray png) : png_(std::move(png)) {}
    QStringList formats() const override {
        return {QStringLiteral("image/png"), QStringLiteral("application/x-qt-image")};
    }
    // Answers from formats(), so the two never disagree about what is offered.
    bool hasFormat(const QString& type) const override { return formats().contains(type); }
    int decodes() const { return decodes_; }

  protected:
    // The encoded bytes come back as they are. The image is decoded afresh on each request, and
    // the count lets a test prove that a refused picture was never decoded.
    QVariant retrieveData(const QString& type, QMetaType) const override {
        if (type == QLatin1String("image/png")) return png_;
        if (type == QLatin1String("application/x-qt-image")) {
            ++decodes_;
            return QImage::fromData(png_);
        }
        return {};
    }

  private:
    QByteArray png_;
    // Mutable because retrieveData is const.
    mutable int decodes_ = 0;
};

TEST_F(QtClipboard, APictureAnotherProgramOffersPastesWithItsPixels) {
    const QImage image = test::straightAlphaImage();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so the decoded pixels must equal the source image's exactly.
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    // The clipboard takes ownership of the mime data.
    clipboard()->setMimeData(new OfferedPicture(png));

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    const std::unique_ptr<picture::Picture> picture = Clipboard::GetData();
    ASSERT_TRUE(picture);
    EXPECT_EQ(test::pixelsOf(picture->Handle()), test::pixelsOf(image));
}

QByteArray bytesOf(const test::ClaimBytes& file) {
    // Copies the claim's bytes. The size is cast because QByteArray takes a qsizetype.
    return QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
}

// The platform's limit on pictures holds for pasted ones: one row over it is refused by the size
// in its header, before Qt decodes anything; one at the limit pastes, although Qt's own reader
// would refuse it by its default allocation limit in Qt 6.4.
TEST_F(QtClipboard, APictureAtTheLimitPastesAndOneRowMoreIsRefusedByItsHeader) {
    using test::kLimitSide;
    auto* over = new OfferedPicture(bytesOf(test::PngClaiming(kLimitSide, kLimitSide + 1, 8)));
    clipboard()->setMimeData(over);
    // The format is still offered: availability follows the mime type, and the size is checked
    // only when the data is fetched.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    {
        // A peak rise under 16 KiB shows that neither the picture call nor the raw CF_DIB fetch
        // allocated a buffer for the claimed size.
        const test::PeakMemory peak;
        EXPECT_FALSE(Clipboard::GetData());
        EXPECT_TRUE(pasted(CF_DIB).empty());
        EXPECT_TRUE(test::PeakRoseLessThan(peak, 16 * 1024));
    }
    // Zero decodes: the refusal came from the PNG header alone.
    EXPECT_EQ(over->decodes(), 0);

    clipboard()->setMimeData(
        new OfferedPicture(bytesOf(test::PngClaiming(kLimitSide, kLimitSide, 8))));
    const std::unique_ptr<picture::Picture> picture = Clipboard::GetData();
    ASSERT_TRUE(picture);
    gdi::BITMAP bitmap{};
    // GetObject returns the number of bytes it filled. A full BITMAP means the handle is a bitmap.
    ASSERT_EQ(gdi::GetObject(picture->Handle(), sizeof bitmap, &bitmap), int(sizeof bitmap));
    EXPECT_EQ(bitmap.bmWidth, kLimitSide);
    // The height is taken as a magnitude because a bitmap's stored height may be negative for a
    // top-down layout.
    EXPECT_EQ(std::abs(bitmap.bmHeight), kLimitSide);
}

TEST_F(QtClipboard, FileUrlsPasteAsExactlyTheLocalNames) {
    const std::vector<std::string> local = {kGreeting, "/home/ann/b c.gif"};
    auto* mime = new QMimeData;  // the clipboard takes it over
    // The web address in the middle must be dropped, and the two local names must keep their
    // order.
    mime->setUrls({QUrl::fromLocalFile(QString::fromUtf8(local[0])),
                   QUrl("https://example.com/logo.png"),
                   QUrl::fromLocalFile(QString::fromUtf8(local[1]))});
    clipboard()->setMimeData(mime);

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_HDROP));
    // Qt reads a bare URL list as text too; the platform's clipboard offers a file list only.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    // A URL list offers no picture either.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));

    ASSERT_TRUE(OpenClipboard(0));
    const HANDLE drop = GetClipboardData(CF_HDROP);
    ASSERT_NE(drop, 0u);
    // An index of 0xFFFFFFFF asks DragQueryFileW for the number of names rather than for a name.
    ASSERT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    for (UINT i = 0; i < 2; ++i) {
        char16_t name[64];
        // The returned length excludes the terminator. 64 units are enough for both names.
        const UINT length = DragQueryFileW(drop, i, name, 64);
        EXPECT_EQ(std::u16string(name, length), QString::fromUtf8(local[i]).toStdU16String());
    }
    // The same block read raw: wide means the names are stored as UTF-16, and they convert back to
    // the UTF-8 inputs.
    const kernel::LockedGlobal locked(drop);
    const std::optional<DropFileList> list = ReadDropFiles(locked.bytes());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->wide);
    EXPECT_EQ(list->names, local);
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(QtClipboard, WebAddressesAloneOfferNoFileList) {
    auto* mime = new QMimeData;
    mime->setUrls({QUrl("https://example.com/logo.png")});
    clipboard()->setMimeData(mime);

    EXPECT_FALSE(IsClipboardFormatAvailable(CF_HDROP));
    // Fetching the file list anyway yields no block.
    EXPECT_TRUE(pasted(CF_HDROP).empty());
}

TEST_F(QtClipboard, TextAloneOffersTextAndNoPicture) {
    const std::string text = "Gr\u00FC\u00DFe\n\u2713";
    clipboard()->setText(QString::fromUtf8(text));

    // For each format, whether plain text must make it available. A text offers both text formats
    // and nothing else.
    const struct {
        UINT format;
        bool offered;
    } formats[] = {{CF_DIB, false},
                   {CF_BITMAP, false},
                   {CF_HDROP, false},
                   {CF_UNICODETEXT, true},
                   {CF_TEXT, true}};
    for (const auto& f : formats)
        EXPECT_EQ(IsClipboardFormatAvailable(f.format) != 0, f.offered) << "format " << f.format;
    EXPECT_FALSE(Clipboard::GetData());

    // The expected CF_UNICODETEXT block: UTF-16 units little-endian, then a two-byte terminator.
    // For example ü (U+00FC) gives FC 00, and ✓ (U+2713) gives 13 27.
    std::vector<std::uint8_t> utf16;
    for (const char16_t c : QString::fromUtf8(text).toStdU16String())
        utf16.insert(utf16.end(), {std::uint8_t(c), std::uint8_t(c >> 8)});
    utf16.insert(utf16.end(), {0, 0});
    EXPECT_EQ(pasted(CF_UNICODETEXT), utf16);
    // CF_TEXT carries the text's UTF-8 bytes plus one zero.
    std::vector<std::uint8_t> utf8(text.begin(), text.end());
    utf8.push_back(0);
    EXPECT_EQ(pasted(CF_TEXT), utf8);

    ASSERT_TRUE(OpenClipboard(0));
    // Text alone gives no bitmap handle even when asked for one directly.
    EXPECT_EQ(GetClipboardData(CF_BITMAP), 0u);
    EXPECT_TRUE(CloseClipboard());
}

// The source asks Qt on every call: what another program copies later is what the next call sees.
TEST_F(QtClipboard, SetTextReplacesAPictureWithPlainText) {
    clipboard()->setImage(test::straightAlphaImage());
    const std::string text = "<a href='x'>Gr\u00FC\u00DFe</a>\r\nnext";
    // Markup and the CR LF pair must reach Qt verbatim, with no conversion of either.
    ASSERT_TRUE(Clipboard::SetText(text));
    EXPECT_EQ(clipboard()->text().toStdString(), text);
    // Setting text replaced the picture.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    // Our own paste sees it as any other program's text.
    const std::vector<std::uint8_t> units = pasted(CF_UNICODETEXT);
    // At least one UTF-16 unit plus the terminator. The first byte is the low byte of '<'.
    ASSERT_GE(units.size(), 2u);
    EXPECT_EQ(units[0], '<');
}

TEST_F(QtClipboard, ReadsWhatTheClipboardHoldsAtEachCall) {
    // An image first, then text, then nothing. Each check must reflect only the latest content.
    clipboard()->setImage(test::straightAlphaImage());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));

    clipboard()->setText(QStringLiteral("now text"));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));

    clipboard()->clear();
    // After clearing, none of the five formats is reported.
    for (const UINT format : {CF_DIB, CF_BITMAP, CF_HDROP, CF_UNICODETEXT, CF_TEXT})
        EXPECT_FALSE(IsClipboardFormatAvailable(format)) << "format " << format;
}

}  // namespace
}  // namespace zx::qt
