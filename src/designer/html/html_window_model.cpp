/*
 * Backs the HTML window. The constructor ties the option boxes to the project's stored HTML
 * options, and LoadOptions fills the boxes from them. cmdGetCode_Click runs the export through the
 * document, then saves and opens the page. Each path through it shows at most one message box of
 * its own, owned by hwnd. txtCode_Click copies the page text to the clipboard.
 */
#include "designer/html/html_window_model.h"

#include <filesystem>
#include <span>

#include "controls/frame/nimbi_frame.h"
#include "designer/canvas/document.h"
#include "designer/html/html_page.h"
#include "designer/html/page_export.h"
#include "designer/services/common_dialog.h"
#include "platform/host/windows.h"
#include "platform/kernel/files.h"
#include "platform/kernel/message_box.h"
#include "platform/shell/clipboard.h"

namespace zx::designer {

// Coordinates are rounded half to even before the hit test. Releasing the capture and sending a
// non-client left press on the caption hands the move to the window system.
void DragByCaption(controls::NimbiFrame& frame, kernel::HWND window, std::int16_t button, float x,
                   float y) {
    constexpr std::int16_t kLeftButton = 1;
    constexpr std::int32_t kCaptionBand = 1;
    constexpr std::int32_t kMovePointer = 99;
    if (button == kLeftButton &&
        frame.GetMousePosition(RoundHalfEven(x), RoundHalfEven(y)) == kCaptionBand) {
        frame.SetMousePointer(kMovePointer);
        host::ReleaseCapture();
        host::SendMessageA(window, host::WM_NCLBUTTONDOWN, host::HTCAPTION, 0);
    }
    frame.SetMousePointer(0);
}

HtmlWindowModel::HtmlWindowModel(Document& document) : document_(document) {
    // The options are saved with the project: a change leaves it unsaved. Loading them (Show)
    // runs none of these.
    HtmlOptions& o = document_.State().htmlOptions;
    // The handlers hold a reference into the document's state, so they write to the options object
    // held at construction. Each edit marks the project edited.
    txtImgFolder.Change = [this, &o] {
        o.ImgFolder = txtImgFolder.Text();
        document_.ProjectEdited();
    };
    txtHTMLFName.Change = [this, &o] {
        o.HTMLFName = txtHTMLFName.Text();
        document_.ProjectEdited();
    };
    chkSaveHTML.Click = [this, &o] {
        o.SaveHTML = chkSaveHTML.Value();
        document_.ProjectEdited();
    };
    chkView.Click = [this, &o] {
        o.View = chkView.Value();
        document_.ProjectEdited();
    };
    LoadOptions();
}

void HtmlWindowModel::LoadOptions() {
    const HtmlOptions& o = document_.State().htmlOptions;
    txtImgFolder.Show(o.ImgFolder);
    txtHTMLFName.Show(o.HTMLFName);
    chkSaveHTML.Show(o.SaveHTML);
    chkView.Show(o.View);
}

void HtmlWindowModel::cmdGetCode_Click() {
    // Nothing while an export or a preview works through the buttons.
    if (document_.PageRunning || document_.exportParts.Gate().Blocked()) return;
    auto say = [this](const std::string& text) {
        kernel::MessageBox(hwnd, text, "HTML Code", kernel::MB_OK | kernel::MB_ICONEXCLAMATION);
    };
    // A bad page name is refused before any picture is written.
    std::string why;
    const bool save = chkSaveHTML.Value() == 1;
    // The name is checked only when the page will be saved; an unsaved run accepts any text in the
    // name box.
    if (save && !html::IsPlainFileName(txtHTMLFName.Text(), &why)) {
        say(why);
        return;
    }
    const html::PageRun run = document_.HTMLExport(txtImgFolder.Text());
    if (!run.refusal.empty()) {
        say(run.refusal);
        return;
    }
    // The code box is filled before the missing-folder check, so the page text can still be copied
    // when nothing was saved.
    txtCode.SetText(run.text);
    if (!run.missingFolder.empty()) {
        say(html::MissingFolderMessage(run.missingFolder, save));
        return;
    }
    if (!save) {
        if (run.failures) say(html::FailureMessage(run.failures, false, ""));
        return;
    }
    const std::string path =
        (std::filesystem::path(document_.ExportFolderText()) / txtHTMLFName.Text()).string();
    // The page text ends without a line break, so one CR LF is added to the file only.
    const std::string bytes = run.text + "\r\n";
    const bool written = kernel::ReplaceFileContents(
        path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // With 0 failures and the file written, the message is empty and nothing is shown. Otherwise
    // one box reports both problems.
    const std::string message = html::FailureMessage(run.failures, !written, path);
    if (!message.empty()) say(message);
    // The page opens only when its file was written, even if some pictures failed.
    if (written && chkView.Value() == 1) ShellOpen(path);
}

void HtmlWindowModel::txtCode_Click() {
    txtCode.SelectAll();
    shell::Clipboard::SetText(txtCode.Text());
}

void HtmlWindowModel::cmdExit_Click() {
    if (Hide) Hide();
}

}  // namespace zx::designer
