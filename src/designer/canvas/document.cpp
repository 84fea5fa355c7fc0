/*
 * Implements the canvas document: it wires click, mouse and change handlers onto the button slots,
 * scroll arrows, shape samples and number boxes, and turns those events into edits of the slots
 * and of state_. Most commands run in one order: PushUndo snapshots the current state,
 * CaptureButtons copies each slot's settings and counts the visible slots, the slots are
 * rewritten, ArrangeButtons lays them out again and DrawSelectionFrame redraws the dotted frame.
 * The visible buttons are treated as slots 0 to ButtonCount-1, so add, remove and shift move
 * settings between slots instead of moving the slots themselves. Undo snapshots come from
 * takeSnapshot, and restore writes them back through the same layout and frame path.
 */
#include "designer/canvas/document.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "drawing/color_helpers.h"

namespace zx::designer {

// Each row is copied into its sample button by the constructor, and straight into the targets by
// cmdShape_Click when that sample control is absent.
const std::array<ShapeSample, 8> kShapeSamples{{
    {"Box", 0, false, 5, 5},
    {"Simple Tab", 3, false, 5, 5},
    {"Tab", 3, false, 16, 16},
    {"Heavy Tab", 3, false, 32, 31},
    {"Rounded Box", 1, false, 5, 5},
    {"Camfer Box", 1, false, 17, 16},
    {"Oval", 5, false, 5, 5},
    {"Circle", 2, false, 5, 5},
}};

// Only the accepted prefix is passed to strtod, so trailing text is ignored: "  -12.5px" gives
// -12.5, ".5" gives 0.5, "5." gives 5, "1e3" gives 1 because exponents are not scanned, and "-",
// "." or "abc" give 0.
double LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::size_t end = i;
    // A sign is consumed before the digits; a sign with no digits after it still leaves `any`
    // false and yields 0.
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    const std::size_t digitsFrom = end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    bool any = end > digitsFrom;
    if (end < text.size() && text[end] == '.') {
        std::size_t fraction = end + 1;
        while (fraction < text.size() && std::isdigit(static_cast<unsigned char>(text[fraction])))
            ++fraction;
        // A number needs at least one digit on either side of the point; a lone point does not
        // count.
        any = any || fraction > end + 1;
        end = fraction;
    }
    if (!any) return 0;
    return std::strtod(text.substr(i, end - i).c_str(), nullptr);
}

std::int32_t RoundHalfEven(double value) {
    // A number box holds at most four digits, so the value always fits; larger ones saturate.
    const double rounded = std::nearbyint(value);
    // The negated comparisons also send NaN to INT32_MIN, because every comparison with NaN is
    // false.
    if (!(rounded > -2147483648.0)) return INT32_MIN;
    if (!(rounded < 2147483647.0)) return INT32_MAX;
    return std::int32_t(rounded);
}

namespace {

// Whole values go through int64 so they show as "12" rather than "12.000000"; other values lose
// their trailing zeros: 12.5f becomes "12.500000" and then "12.5".
std::string NumberText(float value) {
    // A whole number shows without decimals, as the toolkit writes a number as text.
    if (std::floor(value) == value) return std::to_string(std::int64_t(value));
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The far edges of a button, used both for chaining the next button after a gap and for the
// overflow tests of the scroll arrows.
float Right(const button::VurUzirur& b) {
    return b.Extender().Left() + b.Extender().Width();
}
float Bottom(const button::VurUzirur& b) {
    return b.Extender().Top() + b.Extender().Height();
}

}  // namespace

// tmrSpan_ starts disabled at 50 ms. Gap and Layout are set before showShiftButtons runs at the
// end, because it reads Layout. Every slot already loaded is wired here; slots created later are
// wired by cmdAdd_Click.
Document::Document(ButtonSlots& slots, CanvasControls controls, Panels& panels)
    : slots_(slots),
      c_(controls),
      panels_(panels),
      tmrSpan_(50, false, [this] { tmrSpan_Timer(); }) {
    state_.selection = Selection::Index(0);
    state_.Gap = 1;
    state_.Layout = "H";
    for (int i = 0; i < slots_.Loaded(); ++i)
        wireSlot(i);
    wireArrow(c_.cmdLeft, "L");
    wireArrow(c_.cmdRight, "R");
    wireArrow(c_.cmdTop, "T");
    wireArrow(c_.cmdBottom, "B");
    if (c_.cmdRight)
        c_.cmdRight->Events().Subscribe(
            "MouseOut", [this](const host::EventArgs&) { tmrSpan_.SetEnabled(false); });
    // A present sample gets its table shape and tooltip. The index is captured by value, so each
    // click handler knows which sample fired.
    for (int i = 0; i < 8; ++i) {
        if (!c_.cmdShape[std::size_t(i)]) continue;
        button::NimbiClick& sample = *c_.cmdShape[std::size_t(i)];
        const ShapeSample& s = kShapeSamples[std::size_t(i)];
        sample.SetButtonShape(s.ButtonShape);
        sample.SetRoundSizeAuto(s.RoundSizeAuto);
        sample.SetRoundWidth(s.RoundWidth);
        sample.SetRoundHeight(s.RoundHeight);
        sample.Extender().SetToolTipText(s.tooltip);
        sample.Events().Subscribe("Click",
                                  [this, i](const host::EventArgs&) { cmdShape_Click(i); });
    }
    wireNumberBox(panels_.txtWidth, panels_.nsvWidth, NumberRow::Width);
    wireNumberBox(panels_.txtHeight, panels_.nsvHeight, NumberRow::Height);
    wireNumberBox(panels_.txtGap, panels_.nsvGap, NumberRow::Gap);
    wireNumberBox(panels_.txtIconSize, panels_.nsvIconSize, NumberRow::IconSize);
    wireNumberBox(panels_.txtTextureAlpha, panels_.nsvTextureAlpha, NumberRow::TextureAlpha);
    wireTextPanel();
    wireIconTextureLink();
    wireExportPanel();
    showShiftButtons();
}

Document::~Document() = default;

void Document::wireSlot(int index) {
    slots_.At(index).Events().Subscribe("Click",
                                        [this, index](const host::EventArgs&) { WB_Click(index); });
    // wired_ records one past the highest slot index that has a click handler.
    wired_ = std::max(wired_, index + 1);
}

// Hovering an arrow sets the direction and starts the scroll timer at speed 10 (a 45 ms tick in
// tmrSpan_Timer); a press raises the speed to 50 (a 5 ms tick) until release. The direction
// strings are literals from the constructor, so they outlive the handlers.
void Document::wireArrow(button::NimbiClick* arrow, const char* direction) {
    if (!arrow) return;
    auto& events = arrow->Events();
    events.Subscribe("MouseIn", [this, direction](const host::EventArgs&) {
        state_.ScrollDirection = direction;
        state_.ScrollSpeed = 10;
        tmrSpan_.SetEnabled(true);
    });
    events.Subscribe("MouseDown", [this](const host::EventArgs&) { state_.ScrollSpeed = 50; });
    events.Subscribe("MouseUp", [this](const host::EventArgs&) { state_.ScrollSpeed = 10; });
}

// Without a canvas the inner size is 0, so the overflow tests compare against -10.
int Document::innerWidth() const {
    return c_.picBack ? int(c_.picBack->ScaleWidth()) : 0;
}
int Document::innerHeight() const {
    return c_.picBack ? int(c_.picBack->ScaleHeight()) : 0;
}

// ---- button set, canvas and selection ------------------------------------------------------

void Document::CaptureButtons() {
    // Settings are saved for hidden slots too, so restore and remove can reload them. ButtonCount
    // counts visible slots wherever they sit and is capped by the kMaxButtons loop bound.
    state_.ButtonCount = 0;
    for (int i = 0; i < slots_.Loaded() && i < kMaxButtons; ++i) {
        button::VurUzirur& b = slots_.At(i);
        state_.ButtonSettings[std::size_t(i)] = b.SaveButtonSettings();
        if (b.Extender().Visible()) ++state_.ButtonCount;
    }
}

// Each slot is placed after the one before it. In "H" its left is the previous right edge plus the
// gap and its top equals slot 0's top: slot 0 at left 10 and width 80 with gap 1 puts slot 1 at
// 91. Hidden slots are chained as well, slot 0 never moves here, and any other layout text leaves
// every slot where it is.
void Document::ArrangeButtons() {
    const float gap = float(state_.Gap);
    button::VurUzirur& first = slots_.At(0);
    for (int i = 1; i < slots_.Loaded(); ++i) {
        button::VurUzirur& previous = slots_.At(i - 1);
        host::ControlExtender& e = slots_.At(i).Extender();
        if (state_.Layout == "H") {
            e.Move(Right(previous) + gap, first.Extender().Top());
        } else if (state_.Layout == "V") {
            e.Move(first.Extender().Left(), Bottom(previous) + gap);
        }
    }
    UpdateScrollArrows();
}

// An arrow shows when content overflows on its side: left or top when slot 0 starts before 0,
// right or bottom when the last visible button ends within 10 px of the far edge (w=400 and a
// right edge of 395 > 390 shows the right arrow). With no visible button the arrows keep their
// last state.
void Document::UpdateScrollArrows() {
    CaptureButtons();
    if (state_.ButtonCount == 0) return;
    const button::VurUzirur& first = slots_.At(0);
    const button::VurUzirur& last = slots_.At(state_.ButtonCount - 1);
    const float w = float(innerWidth()), h = float(innerHeight());
    auto place = [](button::NimbiClick* arrow, bool visible, float left, float top) {
        if (!arrow) return;
        arrow->Extender().SetVisible(visible);
        arrow->Extender().Move(left, top);
    };
    auto width = [](button::NimbiClick* a) { return a ? a->Extender().Width() : 0.0f; };
    auto height = [](button::NimbiClick* a) { return a ? a->Extender().Height() : 0.0f; };
    // Positions of the arrows are whole pixels: a half goes down, as integer division does.
    place(c_.cmdLeft, first.Extender().Left() < 0, 0, std::trunc((h - height(c_.cmdLeft)) / 2));
    place(c_.cmdRight, Right(last) > w - 10, w - width(c_.cmdRight),
          std::trunc((h - height(c_.cmdRight)) / 2));
    place(c_.cmdTop, first.Extender().Top() < 0, std::trunc((w - width(c_.cmdTop)) / 2), 0);
    place(c_.cmdBottom, Bottom(last) > h - 10, std::trunc((w - width(c_.cmdBottom)) / 2),
          h - height(c_.cmdBottom));
}

// Cls wipes the previous frame before anything is drawn. The frame colour is the inverted canvas
// colour, so it contrasts with the background. done() refreshes the canvas and calls onCanvasDrawn
// on every path, including the early returns.
void Document::DrawSelectionFrame() {
    if (!c_.picBack) return;
    host::PictureBox& canvas = *c_.picBack;
    canvas.Cls();
    canvas.SetDrawStyle(host::vbDot);
    canvas.SetDrawWidth(1);
    CaptureButtons();
    auto done = [&] {
        canvas.Refresh();
        if (onCanvasDrawn) onCanvasDrawn();
    };
    if (state_.ButtonCount == 0) return done();
    float x1, y1, x2, y2;
    // Under "All" the frame runs from one pixel above and left of slot 0 to the bottom-right
    // corner of the last visible button.
    if (state_.selection.IsAll()) {
        const button::VurUzirur& first = slots_.At(0);
        const button::VurUzirur& last = slots_.At(state_.ButtonCount - 1);
        x1 = first.Extender().Left() - 1;
        y1 = first.Extender().Top() - 1;
        x2 = Right(last);
        y2 = Bottom(last);
    } else {
        // A single selection left beyond the visible buttons, for example after a remove, is
        // pulled back to the last visible one; a negative value leaves the canvas cleared.
        if (state_.selection.Value() > state_.ButtonCount - 1)
            state_.selection = Selection::Index(state_.ButtonCount - 1);
        if (state_.selection.Value() < 0) return done();
        const button::VurUzirur& s = slots_.At(state_.selection.Value());
        x1 = s.Extender().Left() - 1;
        y1 = s.Extender().Top() - 1;
        x2 = Right(s);
        y2 = Bottom(s);
    }
    const auto color = drawing::InvertColor(drawing::TranslateOleColor(canvas.BackColor()), 0);
    canvas.Line(x1, y1, x2, y2, color, host::LineForm::Box);
    done();
}

void Document::WB_Click(int index) {
    // Indices outside the loaded slots change nothing, not even the selection.
    if (index < 0 || index >= slots_.Loaded()) return;
    state_.selection = Selection::Index(index);
    TextBox& caption = panels_.txtCaption;
    caption.SetFocus();
    // The caption text is selected before loadPanels replaces it.
    caption.SetSelection(0, int(caption.Text().size()));
    loadPanels(slots_.At(index));
    // The new caption stays selected, so that typing replaces it.
    caption.SelectAll();
    DrawSelectionFrame();
}

// Each number row gets its exact value as text and a rounded value on its slider; an icon effect
// outside the list leaves that box as it was, and texture type 0 ticks the texture-colour box.
void Document::loadPanels(button::VurUzirur& b) {
    Panels& p = panels_;
    p.txtCaption.Show(b.Caption());
    p.cboFonts.Show(b.Font().Name);
    p.cboFontSize.Show(std::to_string(std::int64_t(b.Font().Size)));
    p.chkBold.Show(drawing::BoolToCheck(b.Font().Bold));
    p.chkItalic.Show(drawing::BoolToCheck(b.Font().Italic));
    p.chkAutoAlign.Show(drawing::BoolToCheck(b.CaptionAutoAlign()));
    p.txtLink.Show(b.WebLink());
    p.txtHint.Show(b.WebHint());
    p.cboTarget.Show(b.WebTarget());
    p.txtWidth.Show(NumberText(b.Extender().Width()));
    p.txtHeight.Show(NumberText(b.Extender().Height()));
    p.txtIconSize.Show(NumberText(b.ButtonIconSize()));
    p.txtTextureAlpha.Show(NumberText(b.TextureAlpha()));
    p.nsvWidth.SetValue(RoundHalfEven(b.Extender().Width()));
    p.nsvHeight.SetValue(RoundHalfEven(b.Extender().Height()));
    p.nsvIconSize.SetValue(RoundHalfEven(b.ButtonIconSize()));
    p.nsvTextureAlpha.SetValue(RoundHalfEven(b.TextureAlpha()));
    p.chkApplyIcon.Show(drawing::BoolToCheck(b.ButtonIconShow()));
    const int effect = b.IconEffect();
    if (effect >= 0 && effect < int(p.cboIconEffect.List.size()))
        p.cboIconEffect.Show(p.cboIconEffect.List[std::size_t(effect)]);
    p.chkIconShadow.Show(drawing::BoolToCheck(b.ButtonIconShadow()));
    p.chkApplyTexture.Show(drawing::BoolToCheck(b.Texture()));
    p.chkShadow.Show(drawing::BoolToCheck(b.CaptionShadow()));
    p.chkTextureColor.Show(b.TextureType() == 0 ? 1 : 0);
    loadIconTexturePanels(b);
}

// The first check returns before a snapshot is taken when every slot up to kMaxButtons exists and
// is visible.
void Document::cmdAdd_Click() {
    int visible = 0;
    for (int i = 0; i < slots_.Loaded(); ++i)
        if (slots_.At(i).Extender().Visible()) ++visible;
    if (slots_.Loaded() >= kMaxButtons && visible >= kMaxButtons) return;
    PushUndo();
    CaptureButtons();
    const int n = state_.ButtonCount;
    if (n >= kMaxButtons) return;
    // When every loaded slot is visible, a new slot is created and wired so that it reports
    // clicks.
    if (n >= slots_.Loaded()) {
        slots_.CreateNext();
        wireSlot(slots_.Loaded() - 1);
    }
    // The new button copies the selected one, with the index clamped into the loaded range: with 3
    // visible and button 1 selected, slot 3 gets slot 1's settings, is shown, and becomes the
    // selection.
    const int from = std::clamp(state_.selection.Value(), 0, slots_.Loaded() - 1);
    const std::string copy = slots_.At(from).SaveButtonSettings();
    button::VurUzirur& added = slots_.At(n);
    added.LoadButtonSettings("", copy);
    added.Extender().SetVisible(true);
    state_.selection = Selection::Index(n);
    ArrangeButtons();
    DrawSelectionFrame();
}

// Removal shifts the captured settings down one place from the selection and hides the last
// visible slot. With 4 visible and button 1 selected, slots 1 and 2 take the settings of slots 2
// and 3 and slot 3 is hidden. The copies read state_.ButtonSettings, captured beforehand, so each
// one gets the value from before the removal.
void Document::cmdRemove_Click() {
    PushUndo();
    CaptureButtons();
    const int count = state_.ButtonCount;
    if (count < 1) return;
    // Under "All" nothing is removed, but the layout and frame are still redrawn.
    if (!state_.selection.IsAll()) {
        for (int i = std::max(state_.selection.Value(), 0); i <= count - 2; ++i)
            slots_.At(i).LoadButtonSettings("", state_.ButtonSettings[std::size_t(i + 1)]);
        slots_.At(count - 1).Extender().SetVisible(false);
    }
    ArrangeButtons();
    DrawSelectionFrame();
}

// The selected button's settings are swapped with those of the one before it, so the button moves
// one place and the selection follows it; the first button, or a selection beyond the visible
// ones, stays put.
void Document::cmdShiftLeft_Click() {
    PushUndo();
    if (!state_.selection.IsAll()) {
        CaptureButtons();
        const int s = state_.selection.Value();
        if (s <= 0 || s >= state_.ButtonCount) return;
        const std::string a = slots_.At(s).SaveButtonSettings();
        const std::string b = slots_.At(s - 1).SaveButtonSettings();
        slots_.At(s).LoadButtonSettings("", b);
        slots_.At(s - 1).LoadButtonSettings("", a);
        state_.selection = Selection::Index(s - 1);
    }
    ArrangeButtons();
    DrawSelectionFrame();
}

// The mirror of cmdShiftLeft_Click: the swap is with the next button, and the last visible button
// cannot move.
void Document::cmdShiftRight_Click() {
    PushUndo();
    if (!state_.selection.IsAll()) {
        CaptureButtons();
        const int s = state_.selection.Value();
        if (s < 0 || s >= state_.ButtonCount - 1) return;
        const std::string a = slots_.At(s).SaveButtonSettings();
        const std::string b = slots_.At(s + 1).SaveButtonSettings();
        slots_.At(s).LoadButtonSettings("", b);
        slots_.At(s + 1).LoadButtonSettings("", a);
        state_.selection = Selection::Index(s + 1);
    }
    ArrangeButtons();
    DrawSelectionFrame();
}

// The same two buttons act as left and right in "H" and as up and down in "V"; their arrows and
// tooltips follow the layout.
void Document::showShiftButtons() {
    auto set = [](button::NimbiClick* b, int arrow, const char* tip) {
        if (!b) return;
        b->SetArrowDirection(arrow);
        b->Extender().SetToolTipText(tip);
    };
    if (state_.Layout == "H") {
        set(c_.cmdShiftLeft, 3, "Shift Left");
        set(c_.cmdShiftRight, 2, "Shift Right");
    } else if (state_.Layout == "V") {
        set(c_.cmdShiftLeft, 1, "Shift Up");
        set(c_.cmdShiftRight, 0, "Shift Down");
    }
}

void Document::cmdHorizontal_Click() {
    // The snapshot is taken before Layout changes, so Undo brings back the old layout.
    PushUndo();
    state_.Layout = "H";
    showShiftButtons();
    ArrangeButtons();
    DrawSelectionFrame();
}

void Document::cmdVertical_Click() {
    PushUndo();
    state_.Layout = "V";
    showShiftButtons();
    ArrangeButtons();
    DrawSelectionFrame();
}

void Document::picBack_Click() {
    CaptureButtons();
    // A click on the empty canvas selects all buttons, except when exactly one is visible, which
    // is then selected by itself; with none visible it selects "All".
    state_.selection = state_.ButtonCount == 1 ? Selection::Index(0) : Selection::All();
    DrawSelectionFrame();
}

void Document::tmrSpan_Timer() {
    // The interval follows the speed: 55-10 gives 45 ms while hovering, 55-50 gives 5 ms while
    // pressed, and it never drops below 1.
    tmrSpan_.SetInterval(std::uint32_t(std::max(55 - state_.ScrollSpeed, 1)));
    CaptureButtons();
    const int count = state_.ButtonCount;
    const std::string& d = state_.ScrollDirection;
    auto moveAll = [&](float dx, float dy) {
        for (int i = 0; i < slots_.Loaded(); ++i) {
            host::ControlExtender& e = slots_.At(i).Extender();
            e.Move(e.Left() + dx, e.Top() + dy);
        }
    };
    const button::VurUzirur& first = slots_.At(0);
    if (count > 0) {
        const button::VurUzirur& last = slots_.At(count - 1);
        // Every loaded slot moves 10 px against the arrow's direction, and only while overflow
        // remains on that side, so scrolling stops once the end comes into view.
        if (d == "R" && Right(last) > float(innerWidth() - 10)) moveAll(-10, 0);
        if (d == "B" && Bottom(last) > float(innerHeight() - 10)) moveAll(0, -10);
    }
    if (d == "L" && first.Extender().Left() < 0) moveAll(10, 0);
    if (d == "T" && first.Extender().Top() < 0) moveAll(0, 10);
    UpdateScrollArrows();
    DrawSelectionFrame();
}

// ---- undo ring -----------------------------------------------------------------------------

UndoSnapshot Document::takeSnapshot() {
    // CaptureButtons runs first so that Count and Settings match the canvas. Gap is clamped into
    // the int16 range the snapshot stores, and the selection is stored as text.
    CaptureButtons();
    UndoSnapshot s;
    s.Count = state_.ButtonCount;
    s.Settings = state_.ButtonSettings;
    s.Down = panels_.chkDown.Value();
    s.Normal = panels_.chkNormal.Value();
    s.Over = panels_.chkOver.Value();
    s.Transparent = panels_.chkTransparent.Value();
    s.ExportFolder = panels_.txtExportFolder.Text();
    s.ExportFormat = panels_.cboExportFormat.Text();
    s.Gap = std::int16_t(std::clamp(state_.Gap, -32768, 32767));
    s.Layout = state_.Layout;
    s.Selection = state_.selection.ToText();
    return s;
}

void Document::PushUndo() {
    // Every command that snapshots is an edit, so the project becomes unsaved.
    state_.ProjectSaved = false;
    ring_.Push(takeSnapshot());
}

void Document::StepUndo(bool isUndo) {
    // The ring calls back when it needs a snapshot of the state shown now, and taking one marks
    // the project unsaved. An empty result means there is no step to take, and nothing changes.
    const auto snapshot = ring_.Step(isUndo, [this] {
        state_.ProjectSaved = false;
        return takeSnapshot();
    });
    if (snapshot) restore(*snapshot);
}

void Document::ClearUndo(int first, int last) {
    ring_.Clear(first, last);
}

void Document::restore(const UndoSnapshot& s) {
    state_.ButtonCount = s.Count;
    state_.ButtonSettings = s.Settings;
    panels_.chkDown.Show(s.Down);
    panels_.chkNormal.Show(s.Normal);
    panels_.chkOver.Show(s.Over);
    panels_.chkTransparent.Show(s.Transparent);
    panels_.txtExportFolder.Show(s.ExportFolder);
    panels_.cboExportFormat.Show(s.ExportFormat);
    state_.Gap = s.Gap;
    state_.Layout = s.Layout;
    showShiftButtons();
    state_.selection = Selection::FromText(s.Selection);
    // A slot with empty stored settings keeps its current ones, but every slot is shown or hidden
    // by Count, which keeps the first-Count-slots-visible rule.
    for (int i = 0; i < slots_.Loaded(); ++i) {
        button::VurUzirur& b = slots_.At(i);
        if (!s.Settings[std::size_t(i)].empty())
            b.LoadButtonSettings("", s.Settings[std::size_t(i)]);
        b.Extender().SetVisible(i < s.Count);
    }
    panels_.txtGap.Show(std::to_string(s.Gap));
    panels_.nsvGap.SetValue(s.Gap);
    // WB_Click reloads the panels for the restored selection before the layout and the frame are
    // redrawn.
    WB_Click(state_.selection.Value());
    ArrangeButtons();
    UpdateScrollArrows();
    DrawSelectionFrame();
}

// ---- editing rules -------------------------------------------------------------------------

void Document::ForEachTarget(const std::function<void(button::VurUzirur&)>& write) {
    // "All" writes every loaded slot, hidden ones included; an out-of-range single index writes
    // nothing.
    if (state_.selection.IsAll()) {
        for (int i = 0; i < slots_.Loaded(); ++i)
            write(slots_.At(i));
    } else if (state_.selection.Value() >= 0 && state_.selection.Value() < slots_.Loaded()) {
        write(slots_.At(state_.selection.Value()));
    }
}

void Document::wireNumberBox(TextBox& box, NumberSlider& slider, NumberRow row) {
    // Each typed key is filtered through DigitsOnly before it reaches the box.
    box.KeyPress = [](std::int16_t& key) { key = drawing::DigitsOnly(key); };
    box.Change = [this, &box, &slider, row] { numberBoxChange(box, slider, row); };
    // The slider is the user's other hand on the box: a move is an edit of the box's text.
    slider.Change = [&box, &slider] { box.Edit(std::to_string(slider.Value())); };
    // What counts as an edit is a value the project holds changing (numberBoxChange), not the
    // box's text: under "All" a number the limits put back still reaches every button.
}

void Document::wireExportPanel() {
    // The export options are saved with the project but take no snapshot of their own (a key in
    // the format box does, and the folder chooser): a change still leaves the project unsaved.
    panels_.txtExportFolder.Edited = [this] { ProjectEdited(); };
    panels_.cboExportFormat.Change = [this] { ProjectEdited(); };
    for (CheckBox* box :
         {&panels_.chkTransparent, &panels_.chkNormal, &panels_.chkOver, &panels_.chkDown})
        box->Click = [this] { ProjectEdited(); };
}

void Document::numberBoxChange(TextBox& box, NumberSlider& slider, NumberRow row) {
    // Width, height and icon size use 1 to kMaxButtonSide, gap 0 to 200 and texture alpha 0 to
    // 255. Typing "250.5" in the gap box rounds to 250 (halves go to even), clamps to 200 and
    // rewrites the box as "200"; text with no number reads as 0 and clamps to the low limit.
    int low = 1, high = kMaxButtonSide;
    if (row == NumberRow::Gap) low = 0, high = 200;
    if (row == NumberRow::TextureAlpha) low = 0, high = 255;
    const std::int32_t v = drawing::Clamp(RoundHalfEven(LeadingNumber(box.Text())), low, high);
    // Writing the clamped text runs this rule again, nested, on the new text.
    box.SetText(std::to_string(v));
    // The value is read back from the box after SetText, so it matches the clamped text the nested
    // run has settled.
    const std::int32_t value = RoundHalfEven(LeadingNumber(box.Text()));
    bool changed = false;
    // A target counts as changed only when its value differs after the write, so writing a value a
    // button already has is no edit.
    const auto write = [&](auto read, auto put) {
        ForEachTarget([&](button::VurUzirur& b) {
            const auto before = read(b);
            put(b);
            changed = changed || read(b) != before;
        });
    };
    switch (row) {
        case NumberRow::Width:
            write([](button::VurUzirur& b) { return b.Extender().Width(); },
                  [&](button::VurUzirur& b) { b.Extender().SetWidth(float(value)); });
            break;
        case NumberRow::Height:
            write([](button::VurUzirur& b) { return b.Extender().Height(); },
                  [&](button::VurUzirur& b) { b.Extender().SetHeight(float(value)); });
            break;
        case NumberRow::Gap:
            changed = state_.Gap != value;
            state_.Gap = value;
            break;
        case NumberRow::IconSize:
            write([](button::VurUzirur& b) { return b.ButtonIconSize(); },
                  [&](button::VurUzirur& b) { b.SetButtonIconSize(value); });
            break;
        case NumberRow::TextureAlpha:
            write([](button::VurUzirur& b) { return b.TextureAlpha(); },
                  [&](button::VurUzirur& b) { b.SetTextureAlpha(value); });
            break;
    }
    slider.SetValue(value);
    // Only size and gap affect positions, so only these rows lay out the buttons again.
    if (row == NumberRow::Width || row == NumberRow::Height || row == NumberRow::Gap) {
        ArrangeButtons();
        DrawSelectionFrame();
    }
    if (changed && box.UserEditing()) ProjectEdited();
}

void Document::cmdShape_Click(int index) {
    PushUndo();
    if (index < 0 || index >= 8) return;
    std::int32_t shape;
    bool autoSize;
    float width, height;
    // A present sample hands on its current properties, so changes made to the sample at run time
    // carry over; otherwise the table row is used. Neither the layout nor the frame is redrawn
    // here.
    if (button::NimbiClick* sample = c_.cmdShape[std::size_t(index)]) {
        shape = sample->ButtonShape();
        autoSize = sample->RoundSizeAuto();
        width = sample->RoundWidth();
        height = sample->RoundHeight();
    } else {
        const ShapeSample& s = kShapeSamples[std::size_t(index)];
        shape = s.ButtonShape, autoSize = s.RoundSizeAuto, width = s.RoundWidth,
        height = s.RoundHeight;
    }
    ForEachTarget([&](button::VurUzirur& b) {
        b.SetButtonShape(shape);
        b.SetRoundSizeAuto(autoSize);
        b.SetRoundWidth(width);
        b.SetRoundHeight(height);
    });
}

}  // namespace zx::designer
