// The text panel's rules: caption, font, size, bold, italic, alignment, shadow and the caption
// and shadow colours, and the canvas colour picker.
//
// Snapshots follow the user's gestures rather than the controls' events: a colour picker reports
// a colour for every step of the pointer over its palette and an editable list one per key, so
// each of them takes one snapshot from its first change until the gesture ends (the picker
// closes, the list loses the focus or Enter is pressed). Check boxes and the alignment samples
// are gestures of their own and take one per click.
#include <string>

#include "controls/color_picker/nimbi_color_picker.h"
#include "designer/canvas/document.h"
#include "drawing/color_helpers.h"

namespace zx::designer {

namespace {

// By the caption alignment each sample hands on.
constexpr std::array<const char*, 9> kAlignTooltips{"Center", "Top",       "Bottom",
                                                    "Left",   "Top Left",  "Bottom Left",
                                                    "Right",  "Top Right", "Bottom Right"};

// The caption font lives in the button's font object; a new font shows after Refresh.
template <typename Edit>
void EditFont(button::VurUzirur& b, Edit edit) {
    host::StdFont font = b.Font();
    edit(font);
    b.SetFont(font);
    b.Refresh();
}

}  // namespace

void Document::wireTextPanel() {
    Panels& p = panels_;
    p.txtCaption.Change = [this] { txtCaption_Change(); };
    p.txtCaption.Edited = [this] {
        if (selectedButton()) ProjectEdited();
    };
    p.txtCaption.GotFocus = [this] { txtCaption_GotFocus(); };
    // A change runs the list's Click rule; a pick from the list runs it again.
    p.cboFonts.Change = [this] { cboFonts_Click(); };
    p.cboFonts.Click = [this] {
        cboFonts_Click();
        fontGesture_.End();  // a pick from the list is a gesture of its own
    };
    p.cboFonts.LostFocus = [this] { fontGesture_.End(); };
    p.cboFonts.EnterKey = [this] { fontGesture_.End(); };
    p.cboFontSize.Change = [this] { cboFontSize_Click(); };
    p.cboFontSize.Click = [this] {
        cboFontSize_Click();
        fontSizeGesture_.End();
    };
    p.cboFontSize.LostFocus = [this] { fontSizeGesture_.End(); };
    p.cboFontSize.EnterKey = [this] { fontSizeGesture_.End(); };
    p.chkBold.Click = [this] { chkBold_Click(); };
    p.chkItalic.Click = [this] { chkItalic_Click(); };
    p.chkAutoAlign.Click = [this] { chkAutoAlign_Click(); };
    p.chkShadow.Click = [this] { chkShadow_Click(); };
}

void Document::AttachTextControls(const TextControls& controls) {
    text_ = controls;
    for (int i = 0; i < 9; ++i) {
        button::NimbiClick* sample = text_.cmdAlign[std::size_t(i)];
        if (!sample) continue;
        sample->SetCaption("*");
        sample->SetCaptionAutoAlign(false);
        sample->SetCaptionAlignment(i);
        sample->Extender().SetToolTipText(kAlignTooltips[std::size_t(i)]);
        sample->Events().Subscribe("Click",
                                   [this, i](const host::EventArgs&) { cmdAlign_Click(i); });
    }
    wirePicker(text_.ncpCaptionColor, captionColorGesture_, &Document::ncpCaptionColor_ColorChange);
    wirePicker(text_.ncpShadowColor, shadowColorGesture_, &Document::ncpShadowColor_ColorChange);
    wirePicker(text_.ncpBackColor, backColorGesture_, &Document::ncpBackColor_ColorChange);
}

void Document::wirePicker(controls::NimbiColorPicker* picker, UndoGesture& gesture,
                          void (Document::*change)()) {
    if (!picker) return;
    auto& events = picker->Events();
    events.Subscribe("ColorChange", [this, change](const host::EventArgs&) { (this->*change)(); });
    // Ok commits and ends the gesture; so does every closing (the "-" toggle, Contract).
    events.Subscribe("ColorChangeOk", [&gesture](const host::EventArgs&) { gesture.End(); });
    events.Subscribe("ExpandClick", [picker, &gesture](const host::EventArgs&) {
        if (!picker->Expanded()) gesture.End();
    });
}

// A picker's colour counts only while the user works it: from its opening (the opening itself
// reports the committed colour) until it has closed. Anything it reports otherwise (a timer
// tick before anyone touched it, a fold-up of a picker already closed) reaches no button and
// takes no snapshot.
bool Document::pickerActs(controls::NimbiColorPicker* picker, UndoGesture& gesture) {
    if (!picker) return false;
    if (!picker->Expanded() && !gesture.Open()) return false;
    gesture.Change();
    return true;
}

void Document::txtCaption_Change() {
    if (state_.selection.IsAll()) return;
    const int n = state_.selection.Value();
    if (n < 0 || n >= slots_.Loaded()) return;
    slots_.At(n).SetCaption(panels_.txtCaption.Text());
}

void Document::txtCaption_GotFocus() {
    panels_.txtCaption.SetLocked(state_.selection.IsAll());
}

void Document::cboFonts_Click() {
    fontGesture_.Change();
    const std::string name = panels_.cboFonts.Text();
    if (name.empty()) return;
    ForEachTarget(
        [&](button::VurUzirur& b) { EditFont(b, [&](host::StdFont& font) { font.Name = name; }); });
}

void Document::cboFontSize_Click() {
    // The nested run below joins the gesture, so the whole edit is one snapshot.
    fontSizeGesture_.Change();
    ComboBox& box = panels_.cboFontSize;
    const std::int32_t v = drawing::Clamp(RoundHalfEven(LeadingNumber(box.Text())), 1, 250);
    // Writing the clamped size runs this rule again, nested, on the new text.
    box.SetText(std::to_string(v));
    const float size = float(RoundHalfEven(LeadingNumber(box.Text())));
    ForEachTarget(
        [&](button::VurUzirur& b) { EditFont(b, [&](host::StdFont& font) { font.Size = size; }); });
}

void Document::chkBold_Click() {
    PushUndo();
    const bool on = panels_.chkBold.Value() != 0;
    ForEachTarget(
        [&](button::VurUzirur& b) { EditFont(b, [&](host::StdFont& font) { font.Bold = on; }); });
}

void Document::chkItalic_Click() {
    PushUndo();
    const bool on = panels_.chkItalic.Value() != 0;
    ForEachTarget(
        [&](button::VurUzirur& b) { EditFont(b, [&](host::StdFont& font) { font.Italic = on; }); });
}

void Document::cmdAlign_Click(int index) {
    PushUndo();
    ForEachTarget([&](button::VurUzirur& b) { b.SetCaptionAlignment(index); });
}

void Document::chkAutoAlign_Click() {
    PushUndo();
    const bool on = panels_.chkAutoAlign.Value() != 0;
    ForEachTarget([&](button::VurUzirur& b) { b.SetCaptionAutoAlign(on); });
}

void Document::chkShadow_Click() {
    PushUndo();
    const bool on = panels_.chkShadow.Value() != 0;
    ForEachTarget([&](button::VurUzirur& b) { b.SetCaptionShadow(on); });
}

void Document::ncpCaptionColor_ColorChange() {
    if (!pickerActs(text_.ncpCaptionColor, captionColorGesture_)) return;
    const std::int32_t colour = text_.ncpCaptionColor->ColorValue();
    panels_.picCaptionColor.SetBackColor(colour);
    ForEachTarget([&](button::VurUzirur& b) { b.SetCaptionColor(colour); });
}

void Document::ncpShadowColor_ColorChange() {
    if (!pickerActs(text_.ncpShadowColor, shadowColorGesture_)) return;
    const std::int32_t colour = text_.ncpShadowColor->ColorValue();
    panels_.picShadowColor.SetBackColor(colour);
    ForEachTarget([&](button::VurUzirur& b) { b.SetCaptionShadowColor(colour); });
}

void Document::ncpBackColor_ColorChange() {
    if (!pickerActs(text_.ncpBackColor, backColorGesture_)) return;
    if (!c_.picBack) return;
    c_.picBack->SetBackColor(gdi::OLE_COLOR(text_.ncpBackColor->ColorValue()));
    // A new back colour clears the canvas: the selection frame comes back in the colour that
    // stands out from the new one. The buttons are not redrawn.
    DrawSelectionFrame();
}

void Document::ncpLostFocus(controls::NimbiColorPicker& picker) {
    // A closed picker already shows its committed colour: folding it up again would only
    // report that colour once more.
    if (picker.Expanded() || picker.Animating()) picker.Contract();
}

void Document::resetColours() {
    for (controls::NimbiColorPicker* picker : {text_.ncpBackColor, text_.ncpCaptionColor})
        if (picker) picker->SetColorValue(0xFFFFFF);
    if (text_.ncpShadowColor) text_.ncpShadowColor->SetColorValue(0x808080);
    panels_.picCaptionColor.SetBackColor(0xFFFFFF);
    panels_.picShadowColor.SetBackColor(0x808080);
}

}  // namespace zx::designer
