#include "designer/export/button_export.h"

#include <algorithm>
#include <filesystem>

#include "button/controls/vur_uzirur.h"
#include "button/layers/shape_outline.h"
#include "controls/progress_bar/nimbi_pro_bar.h"
#include "designer/canvas/document.h"
#include "designer/export/export_names.h"
#include "designer/services/common_dialog.h"
#include "drawing/color_helpers.h"
#include "imaging/formats/jpeg_encoder.h"
#include "platform/host/control.h"
#include "platform/host/window_system.h"
#include "platform/kernel/message_box.h"
#include "platform/picture/picture.h"

namespace zx::designer {

std::vector<ExportFormat> ExportFormatsOf(std::string_view code) {
    if (code == "All") return {kExportFormats.begin(), kExportFormats.end()};
    std::vector<ExportFormat> formats;
    for (const ExportFormat& f : kExportFormats)
        if (code == f.code) formats.push_back(f);
    return formats;
}

std::string ExportFormatCode(std::string_view formatText) {
    return std::string(formatText.substr(0, std::min<std::size_t>(3, formatText.size())));
}

std::string ExportFileName(const std::string& folder, const std::string& baseName, int state,
                           const ExportFormat& format) {
    const std::string file =
        baseName + "_" + std::to_string(state) + "." + std::string(format.extension);
    return (std::filesystem::path(folder) / file).string();
}

ExportParts::ExportParts() = default;
ExportParts::~ExportParts() = default;

std::int32_t Document::CanvasColor() const {
    return c_.picBack ? drawing::TranslateOleColor(std::int32_t(c_.picBack->BackColor())) : 0;
}

namespace {

bool Save(imaging::cImage32& image, const ExportFormat& format, const std::string& file,
          std::int32_t canvas) {
    const std::string_view code = format.code;
    if (code == "BMP") return image.SaveToFile_Bitmap(file, false, canvas, false);
    if (code == "GIF") return image.SaveToFile_GIF(file, true, 128, false);
    // JPEG with the program's own encoder: the system's halves the colour resolution, which
    // blurs a caption's thin coloured strokes even at quality 100, while ours keeps every
    // pixel's colour. It replaces the file in one step, as the save chain does.
    if (code == "JPG")
        return imaging::cJpegEncoder().SaveAsJPG(file, nullptr, &image, 100, gdi::COLORREF(canvas));
    if (code == "PNG") return image.SaveToFile_PNG(file, false);
    if (code == "TGA") return image.SaveToFile_TGA(file, false, false, false, false);
    return false;
}

// Turns the drawn cut (button/layers/shape_outline.h, in the canvas colour) into the mask laid
// over the picture: the inside fully transparent, the outside the opaque canvas colour, and
// each anti-aliased edge pixel the canvas colour at the share the outside has in it. So the
// corners of the picture blend from the button into the canvas colour, and exactly the pixels
// the outline does not reach, the ones the canvas does not show of the button, are the canvas
// colour.
bool CoverageMask(imaging::cImage32& mask, std::int32_t canvas) {
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            const std::int32_t covered = (mask.GetPixel(x, y) ^ canvas) & 255;
            if (!mask.SetPixel(x, y, canvas, 255 - covered)) return false;
        }
    }
    mask.Alpha(imaging::AlphaPartial);
    return true;
}

// Marks, in a byte a pixel of `image`, the pixels the mask laid wholly over it (those the
// outline does not reach at all).
void MarkOutside(const imaging::cImage32& mask, const imaging::cImage32& image,
                 std::vector<std::uint8_t>& outside) {
    const int w = image.Width(), h = image.Height();
    outside.assign(std::size_t(w) * std::size_t(h), 0);
    for (int y = 0; y < std::min(h, mask.Height()); ++y) {
        for (int x = 0; x < std::min(w, mask.Width()); ++x) {
            std::int32_t alpha = 0;
            mask.GetPixel(x, y, &alpha);
            outside[std::size_t(y) * std::size_t(w) + std::size_t(x)] = alpha == 255;
        }
    }
}

bool NothingOpaque(const imaging::cImage32& image) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            std::int32_t alpha = 0;
            image.GetPixel(x, y, &alpha);
            if (alpha != 0) return false;
        }
    }
    return true;
}

}  // namespace

int Document::ExportButtonState(int Index, int State, std::string_view Format,
                                const std::string& Folder, const std::string& BaseName) {
    const std::vector<ExportFormat> formats = ExportFormatsOf(Format);
    const int count = int(formats.size());
    if (count == 0) return 0;
    if (Index < 0 || Index >= slots_.Loaded() || State < 0 || State > 2) return count;
    // An empty folder would put the files at the root of the drive (or wherever the program
    // happens to run): refused.
    if (Folder.empty()) return count;

    button::VurUzirur& b = slots_.At(Index);
    // A caller that did not freeze the button gets its pictures made for this call.
    const bool freezeHere = !b.Freeze();
    if (freezeHere) b.SetFreeze(true);
    const host::PicturePtr& picture = State == 0   ? b.picNormal()
                                      : State == 1 ? b.picOver()
                                                   : b.picDown();
    exportParts.ExportImage = std::make_unique<imaging::cImage32>();
    imaging::cImage32& image = *exportParts.ExportImage;
    int failed = 0;
    if (!picture || !image.LoadPicture_ByHandle(picture->Handle())) {
        failed = count;
    } else {
        exportParts.OutsideOutline.clear();
        ApplyShapeMask(Index);
        const std::int32_t canvas = CanvasColor();
        // Only the canvas around the button goes: a pixel of the canvas colour that the button
        // encloses (a white caption's stroke on a white canvas) is the button's and stays, as
        // the canvas shows it.
        const bool transparent = panels_.chkTransparent.Value() != 0;
        if (transparent) image.MakeTransparentAround(canvas, exportParts.OutsideOutline);
        // Nothing left opaque (a shape the button does not know): the BMP, GIF and TGA writers
        // take alpha bytes that are all 0 for no alpha at all and would write the cleared
        // pixels black. Every format but PNG gets the canvas colour back: what BMP and JPEG
        // show of a transparent pixel anyway, while GIF and TGA cannot hold such a picture.
        const bool allClear = transparent && NothingOpaque(image);
        for (const ExportFormat& f : formats) {
            const bool opaqueAgain = allClear && std::string_view(f.code) != "PNG";
            if (opaqueAgain) image.MakeTransparent(canvas, true);
            if (!Save(image, f, ExportFileName(Folder, BaseName, State, f), canvas)) ++failed;
            if (opaqueAgain) image.MakeTransparent(canvas, false);
        }
    }
    image.DestroyDIB();
    if (freezeHere) b.SetFreeze(false);
    return failed;
}

void Document::ApplyShapeMask(int Index) {
    if (Index < 0 || Index >= slots_.Loaded() || !exportParts.ExportImage) return;
    const button::VurUzirur& b = slots_.At(Index);
    // The plain rectangle cuts nothing.
    if (b.ButtonShape() == 0) return;
    const int w = RoundHalfEven(b.Extender().Width());
    const int h = RoundHalfEven(b.Extender().Height());
    if (w < 1 || h < 1) return;

    const std::int32_t canvas = CanvasColor();
    host::PictureBox& temp = exportParts.picTemp;
    temp.Resize(w, h);
    temp.SetBackColor(gdi::OLE_COLOR(canvas));
    temp.Cls();
    // Cut as the button's own mask is, so that the picture loses what the canvas does not show.
    // Without an outline (a shape the button does not know, which only a settings string can
    // bring, or a round size that is not a number) the canvas shows none of the button, and the
    // picture keeps none of it either.
    if (const std::optional<button::ShapeOutline> outline =
            button::OutlineOfShape(b.Fields(), w, h))
        button::DrawShapeCut(temp, *outline, canvas);

    imaging::cImage32 mask;
    mask.isGDIplusEnabled(false);
    if (mask.LoadPicture_ByHandle(temp.Image().Handle) && CoverageMask(mask, canvas)) {
        mask.Render(exportParts.picRender.hDC(), 0, 0, 0, 0, 0, 0, 0, 0, 100, true, true,
                    exportParts.ExportImage.get(), -1, 0, 0, false);
        MarkOutside(mask, *exportParts.ExportImage, exportParts.OutsideOutline);
    }
    mask.DestroyDIB();
}

void Document::cmdExport_Click() {
    CaptureButtons();
    if (panels_.txtExportFolder.Text().empty()) {
        kernel::MessageBox(exportParts.owner, "Choose a folder for the exported images first.",
                           "Export", kernel::MB_OK | kernel::MB_ICONEXCLAMATION);
        return;
    }
    ExportParts& p = exportParts;
    int failed = 0, attempted = 0;
    {
        ProgramInputBlock block(p.Gate());
        if (p.npbBusy) p.npbBusy->SetValue(0);
        p.lblBusy.SetCaption("Preparing...");
        if (p.nfBusy) p.nfBusy->Extender().SetVisible(true);

        const int count = state_.ButtonCount;
        std::set<std::string> used;
        for (int i = 0; i < count && i < slots_.Loaded(); ++i) {
            host::DoEvents();
            if (p.npbBusy) p.npbBusy->SetValue(RoundHalfEven(double(i) / count * 100));
            p.lblBusy.SetCaption("Exporting Button " + std::to_string(i + 1) + " of " +
                                 std::to_string(count));
            button::VurUzirur& b = slots_.At(i);
            b.SetFreeze(true);
            state_.ExportBaseName = DrawExportBaseName(panels_.txtExportFolder.Text(), used);
            const CheckBox* boxes[3] = {&panels_.chkNormal, &panels_.chkOver, &panels_.chkDown};
            for (int s = 0; s < 3; ++s) {
                if (boxes[s]->Value() == 0) continue;
                const std::string code = ExportFormatCode(panels_.cboExportFormat.Text());
                attempted += int(ExportFormatsOf(code).size());
                failed += ExportButtonState(i, s, code, panels_.txtExportFolder.Text(),
                                            state_.ExportBaseName);
            }
            b.SetFreeze(false);
        }
        if (p.nfBusy) p.nfBusy->Extender().SetVisible(false);
    }
    // Said once input is free again: under the block nobody could close the message.
    if (failed > 0) {
        kernel::MessageBox(p.owner,
                           std::to_string(failed) + " of " + std::to_string(attempted) +
                               " images could not be saved in \"" + panels_.txtExportFolder.Text() +
                               "\".\nCheck that the folder exists and can be written to.",
                           "Export", kernel::MB_OK | kernel::MB_ICONEXCLAMATION);
    }
}

void Document::cmdExportFolder_Click() {
    PushUndo();
    const std::string folder =
        BrowseForFolder(exportParts.owner, "Select a Folder to Export the Button Images");
    if (!folder.empty()) panels_.txtExportFolder.SetText(folder);
}

void Document::cboExportFormat_KeyPress(std::int16_t& KeyAscii) {
    PushUndo();
    KeyAscii = 0;
}

}  // namespace zx::designer
