// The main window's document and its rules, without the window: the button set on the canvas,
// the selection and its dotted frame, add, remove, shift and layout, scrolling, the undo ring,
// and the editing rules of the size, gap and shape panels. The window (window/form1.h) gives it
// the controls; the tests give it controls on ScriptedHost.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "button/controls/nimbi_click.h"
#include "designer/canvas/button_slots.h"
#include "designer/environment/environment.h"
#include "designer/export/button_export.h"
#include "designer/html/page_export.h"
#include "designer/panels/panels.h"
#include "designer/project/project_file.h"
#include "designer/state/main_window_state.h"
#include "designer/undo/undo_gesture.h"
#include "designer/undo/undo_ring.h"
#include "platform/host/picture_box.h"
#include "platform/host/timer.h"
#include "platform/kernel/types.h"

namespace zx::controls {
class NimbiColorPicker;
}
#include "platform/shell/data_object.h"

namespace zx::designer {

// The eight shape samples of the "Styles" panel: what each hands on to the buttons.
struct ShapeSample {
    const char* tooltip;
    std::int32_t ButtonShape;
    bool RoundSizeAuto;
    float RoundWidth, RoundHeight;
};
extern const std::array<ShapeSample, 8> kShapeSamples;

// The controls of the main window that the document drives besides the panels.
struct CanvasControls {
    // The canvas picBack: its drawing surface (pixels) and inner size; the web buttons and the
    // scroll arrows sit on it.
    host::PictureBox* picBack = nullptr;
    button::NimbiClick* cmdLeft = nullptr;
    button::NimbiClick* cmdRight = nullptr;
    button::NimbiClick* cmdTop = nullptr;
    button::NimbiClick* cmdBottom = nullptr;
    button::NimbiClick* cmdShiftLeft = nullptr;
    button::NimbiClick* cmdShiftRight = nullptr;
    // The shape samples; a missing one hands on its table values.
    std::array<button::NimbiClick*, 8> cmdShape{};
};

class Document {
  public:
    Document(ButtonSlots& slots, CanvasControls controls, Panels& panels);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    MainWindowState& State() { return state_; }
    const MainWindowState& State() const { return state_; }
    const UndoRing& Ring() const { return ring_; }
    host::Timer& tmrSpan() { return tmrSpan_; }
    ButtonSlots& Slots() { return slots_; }
    button::VurUzirur& WB(int index) { return slots_.At(index); }

    // ---- button set, canvas and selection ------------------------------------------------
    void CaptureButtons();
    void ArrangeButtons();
    void UpdateScrollArrows();
    void DrawSelectionFrame();
    // Selects the button and shows its values in the panels, running none of their handlers.
    void WB_Click(int index);
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdShiftLeft_Click();
    void cmdShiftRight_Click();
    void cmdHorizontal_Click();
    void cmdVertical_Click();
    void picBack_Click();
    void tmrSpan_Timer();

    // ---- undo ring ---------------------------------------------------------------------------
    void PushUndo();
    void StepUndo(bool isUndo);
    void ClearUndo(int first, int last);
    void cmdUndo_Click() { StepUndo(true); }
    void cmdRedo_Click() { StepUndo(false); }

    // ---- editing rules -----------------------------------------------------------------------
    void cmdShape_Click(int index);
    // Writes to the target set: every loaded slot under "All", else the selected button.
    void ForEachTarget(const std::function<void(button::VurUzirur&)>& write);

    // ---- export ----
    // Writes one state of button Index (which is frozen, or is frozen for the call) in the
    // formats `Format` stands for into Folder, named BaseName_State.ext, the outside of the
    // button's outline in the canvas colour; with Transparent ticked the canvas around the
    // button is see-through: the outside and the canvas-coloured pixels joined to it or to the
    // picture's edge, not a pixel of the canvas colour that the button encloses. Returns how
    // many saves failed (all of them when the picture cannot be had or Folder is empty).
    int ExportButtonState(int Index, int State, std::string_view Format, const std::string& Folder,
                          const std::string& BaseName);
    // Paints the area outside the outline of button Index onto exportParts.ExportImage (all of
    // it for a shape the button does not know, which the canvas shows none of) and marks it in
    // exportParts.OutsideOutline.
    void ApplyShapeMask(int Index);
    void cmdExport_Click();
    void cmdExportFolder_Click();
    void cboExportFormat_KeyPress(std::int16_t& KeyAscii);
    // The canvas colour (picBack's back colour, translated).
    std::int32_t CanvasColor() const;
    ExportParts exportParts;

    // Called after the selection frame is drawn (the window repaints the canvas).
    std::function<void()> onCanvasDrawn;

    // ---- html ----
    // The navigation page of the visible buttons: their pictures go into ImgFolder below the
    // export folder and the page text comes back with the count of pictures not saved (and the
    // export folder named when it does not exist, so that nothing could be saved), or, for an
    // empty export folder or an image folder outside it, only a refusal to show. HTMLText keeps
    // the text.
    html::PageRun HTMLExport(const std::string& ImgFolder);
    // Empties Temp/images, builds the page there as Preview.html under the busy banner, with
    // input blocked, and opens it in the browser; reports failures in one message and opens only
    // a page that was written.
    void cmdPreview_Click();
    const std::string& ExportFolderText() const { return panels_.txtExportFolder.Text(); }
    // True while a page or a preview is built: neither starts again meanwhile (nor while an
    // export holds input blocked).
    bool PageRunning = false;

  private:
    html::PageJob pageJob(int buttonCount);
    html::PageHooks pageHooks();

  public:
    // ---- project ----
    // Project files, the project commands, drops, the window title, the autosave and the
    // document's share of start-up and shut-down (canvas/document_project.cpp). Reading a
    // project is all or nothing; a cancelled dialog changes nothing.
    static std::string AutosavePath();
    // The product, its version and the project's file name: "Ozvo Zentrix 1.0 - Untitled.zxp".
    const std::string& WindowTitle() const { return title_; }
    void SetProjectTitle(std::string_view path);
    // The project as a file would hold it now (the buttons captured first).
    ProjectFile CurrentProject();
    // Writes the project to `path` (".zxp" added as ProjectFileName says); true when the file
    // was written whole. Titles the window after it unless it is the autosave file. Shows
    // nothing; the old file stays when the write fails.
    bool SaveProject(std::string_view path);
    // Reads the file and, when it is a sound project, applies it in one step and takes its
    // path. Otherwise nothing changes and a message names the problem; false.
    bool OpenProject(std::string_view path);
    void ApplyProject(const ProjectFile& project);
    void cmdNew_Click();
    void cmdOpen_Click();
    void cmdSave_Click();
    void cmdSaveAs_Click();
    // A drop on the canvas: the first file, when it is a project.
    void OpenDroppedProject(const shell::DataObject& data);
    host::Timer& tmrTempProject() { return tmrTempProject_; }
    void tmrTempProject_Timer();
    // The exit button's question: true when the window may close (nothing unsaved, a save
    // that completed, or No); false for Cancel or a save that did not complete.
    bool cmdExit_Click();
    // Sets the initial values start-up gives the document: selection, gap, layout, the export
    // folder, the texture path and the designed first button as the default for New.
    void Initialise();
    // Every activation of the main window: the dialog folders; the first one also names the
    // window, opens the command-line project, offers the recovery, starts the autosave and
    // takes the first snapshot.
    void Activate(const std::optional<std::string>& commandLineProject = std::nullopt);
    // The window closes, however it is closed: a saved project leaves no autosave file, an
    // unsaved one leaves the autosave file written as the project stands now (once the autosave
    // runs), so that the next start offers every edit back.
    void Unload();
    // The user changed something the project holds through a control that takes no snapshot
    // (the caption, link, hint and number boxes, a number box through its slider too, the export
    // options, the HTML window's options): the project is unsaved, and the state shown is no
    // longer one the ring holds, so the next Undo stores it first (and Redo can bring it back).
    // Loading the panels and the program's own writes are no edits.
    void ProjectEdited() {
        state_.ProjectSaved = false;
        ring_.Edited();
    }
    std::function<void(const std::string& title)> onTitleChanged;

  private:
    enum class NumberRow { Width, Height, Gap, IconSize, TextureAlpha };
    void wireSlot(int index);
    void wireArrow(button::NimbiClick* arrow, const char* direction);
    void wireNumberBox(TextBox& box, NumberSlider& slider, NumberRow row);
    void wireExportPanel();
    void numberBoxChange(TextBox& box, NumberSlider& slider, NumberRow row);
    void showShiftButtons();
    void loadPanels(button::VurUzirur& button);
    UndoSnapshot takeSnapshot();
    void restore(const UndoSnapshot& snapshot);
    int innerWidth() const;
    int innerHeight() const;

    ButtonSlots& slots_;
    CanvasControls c_;
    Panels& panels_;
    MainWindowState state_;
    UndoRing ring_;
    host::Timer tmrSpan_;
    int wired_ = 0;

    // ---- text ----
    // The text panel's handlers and the three colour pickers (caption, shadow, canvas).
  public:
    struct TextControls {
        // The nine alignment samples; index = the caption alignment each hands on.
        std::array<button::NimbiClick*, 9> cmdAlign{};
        controls::NimbiColorPicker* ncpCaptionColor = nullptr;
        controls::NimbiColorPicker* ncpShadowColor = nullptr;
        controls::NimbiColorPicker* ncpBackColor = nullptr;
    };
    // Gives the alignment samples their tooltips and captions and subscribes to them and to
    // the pickers; missing ones are left out.
    void AttachTextControls(const TextControls& controls);
    void txtCaption_Change();
    void txtCaption_GotFocus();
    void cboFonts_Click();
    void cboFontSize_Click();
    void chkBold_Click();
    void chkItalic_Click();
    void cmdAlign_Click(int index);
    void chkAutoAlign_Click();
    void chkShadow_Click();
    // A picker reports a colour: caption, shadow or canvas colour.
    void ncpCaptionColor_ColorChange();
    void ncpShadowColor_ColorChange();
    void ncpBackColor_ColorChange();
    // The window saw the focus leave the picker: an open one folds up to its committed colour.
    void ncpLostFocus(controls::NimbiColorPicker& picker);

  private:
    void wireTextPanel();
    // New: the three pickers and the two swatches back to their first colours, raising nothing.
    void resetColours();
    void wirePicker(controls::NimbiColorPicker* picker, UndoGesture& gesture,
                    void (Document::*change)());
    bool pickerActs(controls::NimbiColorPicker* picker, UndoGesture& gesture);
    TextControls text_;
    UndoGesture fontGesture_{[this] { PushUndo(); }};
    UndoGesture fontSizeGesture_{[this] { PushUndo(); }};
    UndoGesture captionColorGesture_{[this] { PushUndo(); }};
    UndoGesture shadowColorGesture_{[this] { PushUndo(); }};
    UndoGesture backColorGesture_{[this] { PushUndo(); }};
    // ---- icon, texture, link ----
    // The icon, texture and link panels. A new icon picture, the icon switch, the link, the
    // hint and the target reach one selected button only; the rest also every slot under "All".
  public:
    struct IconTextureControls {
        // The icon preview: a web button showing the icon that is chosen next.
        button::VurUzirur* cmdIcon = nullptr;
        // The five position samples; index = the ButtonIconPos each hands on.
        std::array<button::NimbiClick*, 5> cmdIconPos{};
        // The main window: owner of the dialogs and messages.
        kernel::HWND owner = 0;
    };
    // Shapes the preview and the samples and subscribes to their clicks; missing ones are left
    // out (without a preview, chosen icons have nowhere to wait).
    void AttachIconTextureControls(const IconTextureControls& controls);
    // Each activation of the window: the icon and texture dialogs start in the program's own
    // folders again, and the preview is redrawn (its picture file may have changed meanwhile).
    void ActivateIconTexture();
    void cmdIcon_Click();
    void cmdIconPos_Click(int index);
    void chkApplyIcon_Click();
    void chkIconShadow_Click();
    void cboIconEffect_Click();
    // The effect list takes no typed key (Delete types none and still deletes).
    static void cboIconEffect_KeyPress(std::int16_t& keyAscii) { keyAscii = 0; }
    // Focus leaving a list, or Enter in it, ends its gesture: the next change snapshots again.
    void cboIconEffect_LostFocus() { iconEffectGesture_.End(); }
    void imgTexture_Click();
    void chkApplyTexture_Click();
    void chkTextureColor_Click();
    void txtLink_Change();
    void txtHint_Change();
    void cboTarget_Click();
    void cboTarget_LostFocus() { targetGesture_.End(); }

  private:
    void wireIconTextureLink();
    // Loading the panels from a button: the previews follow it and open gestures end.
    void loadIconTexturePanels(button::VurUzirur& button);
    button::VurUzirur* selectedButton();
    IconTextureControls icon_;
    UndoGesture iconEffectGesture_{[this] { PushUndo(); }};
    UndoGesture targetGesture_{[this] { PushUndo(); }};
    // ---- project ----
    enum class SaveAnswer { Saved, Discard, Stay };
    // The question whether to save, asked only while something is unsaved, under a title that
    // names what the user is about to do (leaving, a new project, opening another); Yes saves.
    SaveAnswer askToSave(std::string_view title);
    void openDroppedProject(const shell::DataObject& data);
    // Saves to a path a save dialog chose, asking first when the file to be written exists;
    // false when the user declined or the write failed (reported).
    bool saveToChosen(const std::string& path, std::string_view dialogTitle);
    void reportSaveFailure(std::string_view path);
    void firstActivation(const std::optional<std::string>& commandLineProject);
    CEnvironment& environment();
    std::optional<CEnvironment> environment_;
    std::string title_ = "Ozvo Zentrix 1.0 - Untitled.zxp";
    bool autosaveFailureShown_ = false;
    host::Timer tmrTempProject_{15000, false, [this] { tmrTempProject_Timer(); }};
};

// The leading number of a text, as the program reads numbers from text: optional blanks, a
// sign, digits with an optional decimal part; 0 when the text does not begin with a number.
double LeadingNumber(const std::string& text);
// To the nearest whole number, halves to the even neighbour.
std::int32_t RoundHalfEven(double value);

}  // namespace zx::designer
