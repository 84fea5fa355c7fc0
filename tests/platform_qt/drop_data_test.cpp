/*
 * Tests DataObjectFromMimeData, which turns the QMimeData of a Qt drop into the platform's
 * DataObject. Local file URLs fill Files and a wide CF_HDROP list. Images become a CF_DIB, and
 * text fills the text formats. The fetched helper reads a format back through the object's
 * IDataObject, as a drop target would, copying the bytes and releasing the medium afterwards.
 */
#include "platform/qt/drop_data.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>
#include <cstring>

#include "platform/gdi/types.h"
#include "platform/kernel/global_memory.h"
#include "platform/shell/clipboard.h"
#include "platform/shell/drop_files.h"
#include "qt_pixels.h"

namespace zx::qt {
namespace {

using namespace shell;

// The bytes the data object hands out for `format` through IDataObject::GetData; the block is
// released again. Empty when it offers none.
std::vector<std::uint8_t> fetched(DataObject& object, UINT format) {
    FORMATETC request;
    request.cfFormat = format;
    STGMEDIUM medium;
    // Any result other than S_OK means the format is not offered, and the empty vector says so.
    if (object.Object()->GetData(&request, &medium) != S_OK) return {};
    EXPECT_EQ(medium.tymed, TYMED_HGLOBAL);
    std::vector<std::uint8_t> bytes;
    {
        const kernel::LockedGlobal locked(medium.hGlobal);
        bytes.assign(locked.bytes().begin(), locked.bytes().end());
    }
    ReleaseStgMedium(&medium);
    return bytes;
}

TEST(DataObjectFromMimeData, DroppedFilesFillFilesAndAWideFileList) {
    const std::vector<std::string> local = {"/tmp/Gr\u00FC\u00DFe \u2713.png", "/srv/a.zxp"};
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromUtf8(local[0])),
                  QUrl("https://example.com/logo.png"),
                  QUrl::fromLocalFile(QString::fromUtf8(local[1]))});
    DataObject object = DataObjectFromMimeData(mime);

    // Only the two local names count, in their order. Files is indexed from 1.
    ASSERT_EQ(object.Files.Count(), 2);
    EXPECT_EQ(object.Files.Item(1), local[0]);
    EXPECT_EQ(object.Files.Item(2), local[1]);

    EXPECT_TRUE(object.GetFormat(CF_HDROP));
    const std::vector<std::uint8_t> block = fetched(object, CF_HDROP);
    const std::optional<DropFileList> list = ReadDropFiles(block);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->wide);
    EXPECT_EQ(list->names, local);

    // A file drop offers no picture and no text.
    for (const UINT format : {CF_DIB, CF_UNICODETEXT, CF_TEXT})
        EXPECT_FALSE(object.GetFormat(format)) << "format " << format;
}

TEST(DataObjectFromMimeData, DroppedPictureAndTextAreOfferedWithoutFiles) {
    QMimeData mime;
    mime.setImageData(test::straightAlphaImage());
    mime.setText(QStringLiteral("caption"));
    DataObject object = DataObjectFromMimeData(mime);

    EXPECT_EQ(object.Files.Count(), 0);
    EXPECT_FALSE(object.GetFormat(CF_HDROP));
    const std::vector<std::uint8_t> dib = fetched(object, CF_DIB);
    // At least a full header before the fields are read.
    ASSERT_GE(dib.size(), sizeof(gdi::BITMAPINFOHEADER));
    gdi::BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    EXPECT_EQ(header.biWidth, 3);
    EXPECT_EQ(header.biHeight, 2);
    EXPECT_EQ(header.biBitCount, 32);
    // The ANSI text form ends with one zero byte.
    const std::uint8_t text[] = {'c', 'a', 'p', 't', 'i', 'o', 'n', 0};
    EXPECT_EQ(fetched(object, CF_TEXT),
              std::vector<std::uint8_t>(std::begin(text), std::end(text)));
    EXPECT_TRUE(object.GetFormat(CF_UNICODETEXT));
}

TEST(DataObjectFromMimeData, EmptyDropOffersNothing) {
    QMimeData mime;
    DataObject object = DataObjectFromMimeData(mime);
    EXPECT_EQ(object.Files.Count(), 0);
    // An empty drop offers no format at all.
    for (const UINT format : {CF_DIB, CF_HDROP, CF_UNICODETEXT, CF_TEXT})
        EXPECT_FALSE(object.GetFormat(format)) << "format " << format;
}

}  // namespace
}  // namespace zx::qt
