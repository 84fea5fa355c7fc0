// Projects on the document: the file written from and applied to the button set and the
// options, the four project commands, drops, the window title, the autosave, and the
// document's share of start-up and shut-down.
#include <cstdio>
#include <filesystem>

#include "designer/canvas/document.h"
#include "designer/services/common_dialog.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/files.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/modal_windows.h"

namespace zx::designer {

namespace {

constexpr const char* kProductTitle = "Ozvo Zentrix 1.0";

// The titles of the question whether to save, by what comes after it.
constexpr const char* kBeforeExit = "Save Your Project Before Exit !";
constexpr const char* kBeforeNew = "Save Your Project Before Starting a New One !";
constexpr const char* kBeforeOpen = "Save Your Project Before Opening Another !";

std::string InProgramFolder(const char* relative) {
    return (kernel::ProgramFolder() / relative).string();
}

bool FileExists(std::string_view path) {
    return kernel::GetFileAttributes(path) != kernel::INVALID_FILE_ATTRIBUTES;
}

std::string Quoted(std::string_view path) {
    return "\"" + FileNamePart(path) + "\"";
}

std::string LocalTimeText() {
    kernel::SYSTEMTIME t;
    kernel::GetLocalTime(&t);
    char text[48];  // room for any 16-bit field, though a clock gives far less
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay,
                  t.wHour, t.wMinute, t.wSecond);
    return text;
}

// A name the environment cannot give is written as an empty line, not a failed save.
template <typename Ask>
std::string NameOrEmpty(Ask ask) {
    try {
        return ask();
    } catch (const EnvironmentError&) {
        return {};
    }
}

}  // namespace

std::string Document::AutosavePath() {
    return InProgramFolder("Temp/Tempproject.zxp");
}

CEnvironment& Document::environment() {
    if (!environment_) environment_.emplace();
    return *environment_;
}

void Document::SetProjectTitle(std::string_view path) {
    title_ = std::string(kProductTitle) + " - " +
             (path.empty() ? std::string("Untitled.zxp") : FileNamePart(path));
    if (onTitleChanged) onTitleChanged(title_);
}

ProjectFile Document::CurrentProject() {
    CaptureButtons();
    ProjectFile p;
    p.selection = state_.selection;
    p.Gap = state_.Gap;
    p.Layout = state_.Layout;
    p.exportOptions.Transparent = panels_.chkTransparent.Value();
    p.exportOptions.Normal = panels_.chkNormal.Value();
    p.exportOptions.Over = panels_.chkOver.Value();
    p.exportOptions.Down = panels_.chkDown.Value();
    p.exportOptions.Folder = panels_.txtExportFolder.Text();
    p.exportOptions.Format = panels_.cboExportFormat.Text();
    p.htmlOptions = state_.htmlOptions;
    for (int i = 0; i < state_.ButtonCount; ++i)
        p.Buttons.push_back(state_.ButtonSettings[std::size_t(i)]);
    return p;
}

bool Document::SaveProject(std::string_view path) {
    if (path.empty()) return false;
    const std::string file = ProjectFileName(path);
    CEnvironment& env = environment();
    ProjectStamp stamp;
    stamp.UserName = NameOrEmpty([&] { return env.UserName(); });
    stamp.ComputerName = NameOrEmpty([&] { return env.ComputerName(); });
    stamp.SystemName = NameOrEmpty([&] { return env.Osname(); });
    stamp.Written = LocalTimeText();
    if (!WriteProjectFile(file, ProjectFileLines(CurrentProject(), stamp))) return false;
    if (file != AutosavePath()) SetProjectTitle(file);
    return true;
}

bool Document::OpenProject(std::string_view path) {
    if (path.empty()) return false;
    const ProjectReadResult read = ReadProjectFile(path);
    if (!read.project) {
        kernel::MessageBox(0,
                           "The project " + Quoted(path) + " could not be opened.\n\n" +
                               read.problem + "\n\nThe current project is unchanged.",
                           "Open Project", kernel::MB_OK | kernel::MB_ICONEXCLAMATION);
        return false;
    }
    ApplyProject(*read.project);
    SetProjectTitle(path);
    state_.ProjectPath = std::string(path);
    state_.ProjectFolder = state_.ProjectPath;
    return true;
}

void Document::ApplyProject(const ProjectFile& p) {
    state_.Layout = p.Layout;
    showShiftButtons();
    panels_.chkTransparent.Show(p.exportOptions.Transparent);
    panels_.chkNormal.Show(p.exportOptions.Normal);
    panels_.chkOver.Show(p.exportOptions.Over);
    panels_.chkDown.Show(p.exportOptions.Down);
    panels_.txtExportFolder.Show(p.exportOptions.Folder);
    panels_.cboExportFormat.Show(p.exportOptions.Format);
    state_.htmlOptions = p.htmlOptions;

    for (int i = 0; i < slots_.Loaded(); ++i)
        slots_.At(i).Extender().SetVisible(false);
    for (std::size_t i = 0; i < p.Buttons.size(); ++i) {
        if (int(i) >= slots_.Loaded()) {
            slots_.CreateNext();
            wireSlot(slots_.Loaded() - 1);
        }
        button::VurUzirur& b = slots_.At(int(i));
        state_.ButtonSettings[i] = p.Buttons[i];
        // Checked when the file was read, so the strict load takes it whole.
        b.LoadButtonSettings("", p.Buttons[i]);
        b.Extender().SetVisible(true);
    }
    state_.ButtonCount = std::int16_t(p.Buttons.size());

    // The gap box clamps the gap and re-arranges; a text it already shows runs nothing.
    state_.Gap = p.Gap;
    panels_.txtGap.SetText(std::to_string(p.Gap));
    WB_Click(p.selection.Value());
    ArrangeButtons();
    UpdateScrollArrows();
    DrawSelectionFrame();
}

Document::SaveAnswer Document::askToSave(std::string_view title) {
    if (state_.ProjectSaved) return SaveAnswer::Saved;
    const int answer = kernel::MessageBox(0, "Do you want to Save the Current Project?", title,
                                          kernel::MB_YESNOCANCEL | kernel::MB_ICONQUESTION);
    if (answer == kernel::IDYES) {
        cmdSave_Click();
        return state_.ProjectSaved ? SaveAnswer::Saved : SaveAnswer::Stay;
    }
    if (answer == kernel::IDNO) return SaveAnswer::Discard;
    return SaveAnswer::Stay;
}

void Document::reportSaveFailure(std::string_view path) {
    kernel::MessageBox(0,
                       "The project could not be saved as " + Quoted(ProjectFileName(path)) +
                           ".\n\nThe folder may be missing or the file read-only. The project "
                           "is still unsaved.",
                       "Save Project", kernel::MB_OK | kernel::MB_ICONEXCLAMATION);
}

bool Document::saveToChosen(const std::string& path, std::string_view dialogTitle) {
    const std::string file = ProjectFileName(path);
    if (FileExists(file) &&
        kernel::MessageBox(
            0, Quoted(file) + " already exists.\nDo you want to replace it?", dialogTitle,
            kernel::MB_YESNO | kernel::MB_ICONEXCLAMATION | kernel::MB_DEFBUTTON2) != kernel::IDYES)
        return false;
    if (!SaveProject(path)) {
        state_.ProjectSaved = false;
        reportSaveFailure(path);
        return false;
    }
    // The path as it was typed: the next Save writes the same file again.
    state_.ProjectPath = path;
    state_.ProjectFolder = path;
    state_.ProjectSaved = true;
    return true;
}

void Document::cmdNew_Click() {
    if (askToSave(kBeforeNew) == SaveAnswer::Stay) return;
    state_.ProjectPath.clear();
    SetProjectTitle("");
    ClearUndo(0, 100);
    state_.Gap = 1;
    panels_.txtGap.Show("1");
    panels_.nsvGap.SetValue(1);
    if (c_.picBack) c_.picBack->SetBackColor(0xFFFFFF);
    resetColours();
    // Takes the snapshot of the project as it still is: New leaves the project unsaved.
    cmdHorizontal_Click();
    for (int i = 0; i < slots_.Loaded(); ++i) {
        button::VurUzirur& b = slots_.At(i);
        if (!state_.DefaultSettings.empty()) b.LoadButtonSettings("", state_.DefaultSettings);
        b.SetTextureImage(nullptr);
        b.Extender().SetVisible(false);
    }
    slots_.At(0).Extender().SetVisible(true);
    WB_Click(0);
    ArrangeButtons();
    UpdateScrollArrows();
    DrawSelectionFrame();
}

void Document::cmdOpen_Click() {
    const SaveAnswer answer = askToSave(kBeforeOpen);
    if (answer == SaveAnswer::Stay) return;
    const std::string path =
        OpenFileDialog("Select a File to Open", kProjectFilter, state_.ProjectFolder, 0);
    if (path.empty() || !OpenProject(path)) return;
    ClearUndo(0, 100);
    // What is shown now is the file as it stands.
    state_.ProjectSaved = true;
}

void Document::cmdSave_Click() {
    if (!state_.ProjectPath.empty()) {
        state_.ProjectSaved = SaveProject(state_.ProjectPath);
        if (!state_.ProjectSaved) reportSaveFailure(state_.ProjectPath);
        return;
    }
    const std::string path =
        SaveFileDialog("Select a File to Save", kProjectFilter, state_.ProjectFolder, 0);
    if (path.empty()) return;
    saveToChosen(path, "Select a File to Save");
}

void Document::cmdSaveAs_Click() {
    const std::string path =
        SaveFileDialog("Save Projects As..", kProjectFilter, state_.ProjectFolder, 0);
    if (path.empty()) return;
    saveToChosen(path, "Save Projects As..");
}

void Document::OpenDroppedProject(const shell::DataObject& data) {
    // A drop handed on through the message loop may come in the pause of an export or a
    // preview, or while a message waits for its answer: its question waits until input is free.
    exportParts.Gate().WhenFree([this, data] { openDroppedProject(data); });
}

void Document::openDroppedProject(const shell::DataObject& data) {
    if (data.Files.Count() == 0) return;
    const std::string first = data.Files.Item(1);
    if (!HasProjectExtension(first)) return;
    if (askToSave(kBeforeOpen) == SaveAnswer::Stay) return;
    if (!OpenProject(first)) return;
    // Undo must not bring back the buttons of the project that was there before.
    ClearUndo(0, 100);
    state_.ProjectSaved = true;
}

void Document::tmrTempProject_Timer() {
    // A tick that comes while an export or a preview holds input (from its pause between two
    // buttons) is left out: the buttons are half way through their pictures, and a failure could
    // not be told. So is one that comes while a message or dialog waits for the user, whose
    // failure would open over it. The next tick saves.
    if (exportParts.Gate().Blocked() || kernel::OpenModalWindows() > 0) return;
    if (SaveProject(AutosavePath())) {
        autosaveFailureShown_ = false;
        return;
    }
    // Once for a run of failures, not every 15 seconds.
    if (autosaveFailureShown_) return;
    autosaveFailureShown_ = true;
    kernel::MessageBox(0,
                       "The automatic copy of your project could not be written to\n" +
                           AutosavePath() +
                           "\n\nSave your project to keep your changes. You will be told again "
                           "once the copy has been written.",
                       "Autosave", kernel::MB_OK | kernel::MB_ICONEXCLAMATION);
}

bool Document::cmdExit_Click() {
    switch (askToSave(kBeforeExit)) {
        case SaveAnswer::Saved:
            return true;
        case SaveAnswer::Discard:
            state_.ProjectSaved = true;
            return true;
        case SaveAnswer::Stay:
            return false;
    }
    return false;
}

void Document::Initialise() {
    state_.selection = Selection::Index(0);
    state_.Gap = 1;
    state_.Layout = "H";
    panels_.txtExportFolder.Show(InProgramFolder("Exports"));
    state_.TexturePath = InProgramFolder("Textures/35i740.gif");
    state_.DefaultSettings = slots_.At(0).SaveButtonSettings();
}

void Document::Activate(const std::optional<std::string>& commandLineProject) {
    state_.IconFolder = InProgramFolder("Icons");
    state_.TextureFolder = InProgramFolder("Textures");
    state_.ProjectFolder = InProgramFolder("Projects");
    UpdateScrollArrows();
    DrawSelectionFrame();
    if (state_.ActivationCount == 0) firstActivation(commandLineProject);
    ++state_.ActivationCount;
}

void Document::firstActivation(const std::optional<std::string>& commandLineProject) {
    environment_.emplace();
    SetProjectTitle("");
    if (commandLineProject && !commandLineProject->empty()) OpenProject(*commandLineProject);
    bool recovered = false;
    const std::string autosave = AutosavePath();
    if (FileExists(autosave) &&
        kernel::MessageBox(0, "Do you want to Open the last UnSaved Project ?",
                           "Your Last Project Was Not Saved Properly !",
                           kernel::MB_YESNO | kernel::MB_ICONQUESTION) == kernel::IDYES &&
        OpenProject(autosave)) {
        // The recovered project is untitled: Save asks for a name instead of writing into the
        // autosave file, which a clean exit would then delete.
        recovered = true;
        state_.ProjectPath.clear();
        state_.ProjectFolder = InProgramFolder("Projects");
        SetProjectTitle("");
    }
    tmrTempProject_.SetEnabled(true);
    ClearUndo(0, 100);
    PushUndo();
    state_.ProjectSaved = !recovered;
}

void Document::Unload() {
    // The timer's copy may be up to 15 seconds old. The window is going: a failed write shows
    // nothing and leaves the last copy.
    if (!state_.ProjectSaved && tmrTempProject_.Enabled()) SaveProject(AutosavePath());
    tmrTempProject_.SetEnabled(false);
    if (state_.ProjectSaved) kernel::DeleteFile(AutosavePath());
}

}  // namespace zx::designer
