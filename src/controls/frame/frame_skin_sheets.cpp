// The texture and bar sheets: JPEG pictures compiled into the program (drawn by
// tools/make_skin_sheets.py) and read with the platform's picture service from their bytes.
// Each hidden picture takes its sheet's size; the painters copy fixed rectangles out of them
// and clip what lies outside.
#include <cmath>
#include <memory>

#include "controls/frame/nimbi_frame.h"
#include "controls/frame/skin_sheets.h"
#include "platform/kernel/resources.h"
#include "platform/picture/picture.h"

namespace zx::controls {

namespace {

// HIMETRIC (hundredths of a millimetre) to pixels at 96 dots per inch.
int pixelsOf(std::int32_t himetric) {
    return int(std::lround(double(himetric) * 96.0 / 2540.0));
}

// The sheet into `box`, sized to it; a missing or unreadable resource leaves the box blank.
void putSheet(host::PictureBox& box, int id) {
    const auto bytes = kernel::FindResourceBytes(kSkinSheetKind, id);
    if (!bytes) return;
    std::shared_ptr<const picture::Picture> sheet = picture::LoadPicture(*bytes);
    if (!sheet) return;
    box.Resize(pixelsOf(sheet->Width()), pixelsOf(sheet->Height()));
    box.SetPicture(std::move(sheet));
}

}  // namespace

void NimbiFrame::LoadSkinSheets() {
    putSheet(picTexture_, kTextureSheetId);
    putSheet(picBars_, kBarSheetId);
}

}  // namespace zx::controls
