// The image export: every visible button's chosen states written as picture files, cut to the
// button's outline, optionally with the canvas around the button made transparent. The routines
// are Document members (canvas/document.h, block "export", defined in export/button_export.cpp);
// this header holds what they work with besides the document: the five formats, the busy
// banner's parts, the input gate and the work pictures.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "designer/export/input_block.h"
#include "imaging/image/image.h"
#include "platform/host/picture_box.h"
#include "platform/kernel/types.h"

namespace zx::host {
class Control;
}
namespace zx::controls {
class NimbiProBar;
}

namespace zx::designer {

// One picture format of the export, in the order files are written.
struct ExportFormat {
    const char* code;       // the first three characters of the format box's text
    const char* extension;  // of the file name, lower case
};
inline constexpr std::array<ExportFormat, 5> kExportFormats{{
    {"BMP", "bmp"},
    {"GIF", "gif"},
    {"JPG", "jpg"},
    {"PNG", "png"},
    {"TGA", "tga"},
}};

// The formats a code stands for: the one whose code equals it exactly (case included), all five
// for "All", none for anything else.
std::vector<ExportFormat> ExportFormatsOf(std::string_view code);

// The format code of the format box's text: its first three characters.
std::string ExportFormatCode(std::string_view formatText);

// The file of one state in one format: folder / BaseName_State.extension.
std::string ExportFileName(const std::string& folder, const std::string& baseName, int state,
                           const ExportFormat& format);

// The label of the busy banner as the document sees it; the window shows it.
class BusyLabel {
  public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        caption_ = std::move(caption);
        if (Shown) Shown();
    }
    std::function<void()> Shown;

  private:
    std::string caption_ = "Exporting Button 1 of 1";
};

// What the export works with besides the panels and the buttons. The window fills the banner's
// controls, the owner of messages and dialogs and its own input gate; headless, the banner may
// stay empty and the plain gate only counts.
struct ExportParts {
    ExportParts();
    ~ExportParts();

    // The busy banner: its frame (shown for the loop), the progress bar and the label.
    host::Control* nfBusy = nullptr;
    controls::NimbiProBar* npbBusy = nullptr;
    BusyLabel lblBusy;
    // Owner window of the export's messages and of the folder chooser.
    kernel::HWND owner = 0;
    // Where input is blocked while a loop over the buttons yields; null: the plain gate.
    InputGate* gate = nullptr;
    InputGate& Gate() { return gate ? *gate : plainGate; }
    InputGate plainGate;

    // Hidden work pictures: picTemp takes the outline, picRender is the destination context
    // when the mask is drawn over the picture.
    host::PictureBox picTemp{1, 1};
    host::PictureBox picRender{1, 1};
    // The picture being written; a field so that ApplyShapeMask can draw onto it.
    std::unique_ptr<imaging::cImage32> ExportImage;
    // The pixels of ExportImage that ApplyShapeMask painted wholly in the canvas colour, one
    // byte a pixel, rows from the top; empty when it cut nothing. Where Transparent starts.
    std::vector<std::uint8_t> OutsideOutline;
};

}  // namespace zx::designer
