// The navigation page and the preview: the Document's side of the HTML window and of the
// tool-bar's Preview.
#include <filesystem>
#include <set>
#include <span>
#include <system_error>

#include "designer/canvas/document.h"
#include "designer/export/export_names.h"
#include "designer/export/input_block.h"
#include "designer/services/common_dialog.h"
#include "controls/progress_bar/nimbi_pro_bar.h"
#include "platform/host/window_system.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/files.h"
#include "platform/kernel/message_box.h"

namespace zx::designer {

namespace fs = std::filesystem;

namespace {

// Clears the flag when the run ends, however it ends.
struct RunningFlag {
    // Holds a reference to the flag, so the flag must outlive the guard; it sets the flag on
    // construction and always clears it to false on destruction, not back to its earlier value.
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    bool& flag_;
};

// Uses the error_code overload, so a missing or unreadable path gives false instead of throwing.
bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

// Fills only what the panels decide; the caller still sets diskFolder and pageFolder.
html::PageJob Document::pageJob(int buttonCount) {
    html::PageJob job;
    job.buttonCount = buttonCount;
    job.formatCode = html::PageFormatCode(panels_.cboExportFormat.Text());
    job.digits = html::DigitsFor(panels_.chkNormal.Value(), panels_.chkOver.Value(),
                                 panels_.chkDown.Value());
    return job;
}

html::PageHooks Document::pageHooks() {
    html::PageHooks hooks;
    hooks.button = [this](int i) {
        const host::ControlExtender& first = WB(0).Extender();
        button::VurUzirur& b = WB(i);
        html::PageButton p;
        p.link = b.WebLink();
        p.target = b.WebTarget();
        p.hint = b.WebHint();
        // Positions are offsets from button 0 and are rounded half to even: a button at left 130
        // with button 0 at 10 gives 120.
        p.left = RoundHalfEven(double(b.Extender().Left()) - double(first.Left()));
        p.top = RoundHalfEven(double(b.Extender().Top()) - double(first.Top()));
        return p;
    };
    hooks.freeze = [this](int i, bool frozen) { WB(i).SetFreeze(frozen); };
    hooks.exportState = [this](int i, int state, std::string_view format,
                               const std::string& folder, const std::string& baseName) {
        return ExportButtonState(i, state, format, folder, baseName);
    };
    // Records the drawn base name in State before returning it, so the name used by the run stays
    // readable afterwards.
    hooks.drawName = [this](const fs::path& folder, std::set<std::string>& used) {
        State().ExportBaseName = DrawExportBaseName(folder, used);
        return State().ExportBaseName;
    };
    return hooks;
}

html::PageRun Document::HTMLExport(const std::string& ImgFolder) {
    html::PageRun run;
    // A run that is already going or blocked input returns an empty run with no refusal, so the
    // caller gets neither text nor a message.
    if (PageRunning || exportParts.Gate().Blocked()) return run;
    const std::string exportFolder = panels_.txtExportFolder.Text();
    if (exportFolder.empty()) {
        run.refusal = "Choose an export folder first.";
        return run;
    }
    // A folder that is not there is no reason to withhold the code: the run goes on, every
    // save fails, and the folder is named for the one message.
    const bool folderThere = IsFolder(exportFolder);
    std::string why;
    const auto folder = html::NormaliseImageFolder(ImgFolder, &why);
    if (!folder) {
        run.refusal = why;
        return run;
    }
    // Set only after both refusals, so a refused call never marks a run. The guards are destroyed
    // in reverse order: the input block is lifted before the flag clears.
    RunningFlag running(PageRunning);
    ProgramInputBlock block(exportParts.Gate());
    // Captured before pageJob, which reads State().ButtonCount.
    CaptureButtons();
    html::PageJob job = pageJob(State().ButtonCount);
    job.diskFolder = fs::path(exportFolder);
    // An empty disk part puts the images straight into the export folder.
    if (!folder->disk.empty()) job.diskFolder /= folder->disk;
    job.pageFolder = folder->page;
    // Only below an export folder that exists: a missing one is not made here.
    std::error_code ec;
    // Any error is ignored here; it shows up later as failed image saves.
    if (folderThere) fs::create_directories(job.diskFolder, ec);
    run = html::RunPageExport(job, pageHooks());
    if (!folderThere) run.missingFolder = exportFolder;
    State().HTMLText = run.text;
    return run;
}

void Document::cmdPreview_Click() {
    // Returns silently, unlike HTMLExport, which hands back an empty run.
    if (PageRunning || exportParts.Gate().Blocked()) return;
    const fs::path temp = kernel::ProgramFolder() / "Temp";
    const fs::path images = temp / "images";
    const fs::path page = temp / "Preview.html";
    auto say = [this](const std::string& text) {
        kernel::MessageBox(exportParts.owner, text, "Preview",
                           kernel::MB_OK | kernel::MB_ICONEXCLAMATION);
    };
    std::error_code ec;
    // The error is ignored because the IsFolder check that follows decides whether to go on.
    fs::create_directories(images, ec);
    if (!IsFolder(images)) {
        say("The preview cannot be shown: " + images.string() +
            " is not a folder that can be written (is there a file named Temp in " +
            kernel::ProgramFolder().string() + "?).");
        return;
    }
    // Only the pictures of this preview stay beside its page; folders inside are left alone.
    for (const fs::directory_entry& entry : fs::directory_iterator(images, ec)) {
        std::error_code ignored;
        // Each removal failure is ignored, so a locked file simply stays.
        if (!entry.is_directory(ignored)) fs::remove(entry.path(), ignored);
    }

    RunningFlag running(PageRunning);
    html::PageRun run;
    {
        ProgramInputBlock block(exportParts.Gate());
        CaptureButtons();
        ExportParts& p = exportParts;
        if (p.npbBusy) p.npbBusy->SetValue(0);
        p.lblBusy.SetCaption("Preparing...");
        if (p.nfBusy) p.nfBusy->Extender().SetVisible(true);
        html::PageJob job = pageJob(State().ButtonCount);
        job.diskFolder = images;
        job.pageFolder = "images/";
        html::PageHooks hooks = pageHooks();
        // DoEvents keeps the window painting between buttons. With i=1 and count=4 the bar shows
        // 25 and the label reads "Button 2 of 4".
        hooks.beforeButton = [&p](int i, int count) {
            host::DoEvents();
            if (p.npbBusy) p.npbBusy->SetValue(RoundHalfEven(double(i) / count * 100));
            p.lblBusy.SetCaption("Exporting Button " + std::to_string(i + 1) + " of " +
                                 std::to_string(count));
        };
        run = html::RunPageExport(job, hooks);
        if (p.nfBusy) p.nfBusy->Extender().SetVisible(false);
    }
    State().HTMLText = run.text;
    const std::string bytes = run.text + "\r\n";
    const bool written = kernel::ReplaceFileContents(
        page.string(),
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // An empty message means every image was saved and the page was written.
    const std::string message = html::FailureMessage(run.failures, !written, page.string());
    if (!message.empty()) say(message);
    // The page is opened only if it was written, even when some images failed.
    if (written) ShellOpen(page.string());
}

}  // namespace zx::designer
