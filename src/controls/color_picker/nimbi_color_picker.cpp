/*
 * Builds the colour picker's parts on its own surface and runs their behaviour. The constructor
 * makes the panel frame and the four picture boxes. buildParts then adds the labels, number boxes,
 * sliders, "Ok" button and toggle, and wires each part's events to a handler here. A colour from
 * the palette, a box or a slider goes into the Current and Selected swatches and colorValue_; "Ok"
 * copies Selected into Old, and the toggle sets colorValue_ back to Old. silent_ stops box change
 * handling while loading, and animating_ with contractPending_ keeps toggle, "Ok" and Contract
 * from overlapping a running size animation.
 */
#include "controls/color_picker/nimbi_color_picker.h"

#include <string>

#include "button/controls/nimbi_click.h"
#include "controls/color_picker/palette.h"
#include "controls/color_picker/picker_math.h"
#include "controls/picker_frame/nimbi_frame_ncp.h"
#include "controls/slider/nimbi_scroller_v.h"
#include "platform/host/mouse_pointer.h"
#include "platform/host/rounding.h"
#include "platform/host/window_system.h"
#include "platform/host/windows.h"
#include "platform/kernel/sleep.h"
#include "platform/picture/picture.h"

namespace zx::controls {

namespace {

constexpr gdi::OLE_COLOR kPartBackColor = 14215660;
constexpr gdi::OLE_COLOR kPartForeColor = 10070188;
constexpr gdi::OLE_COLOR kGrowingBackColor = 0x404040;

host::StdFont arial() {
    host::StdFont font;
    font.Name = "Arial";
    font.Size = 8.25f;
    return font;
}

host::StdFont sansSerif() {
    host::StdFont font;
    font.Name = "MS Sans Serif";
    font.Size = 8.25f;
    return font;
}

std::unique_ptr<host::ControlSite> newSite(host::ControlContainer& container, std::string name,
                                           const host::AmbientProperties& ambient) {
    return std::make_unique<host::ControlSite>(container, std::move(name), std::nullopt, ambient);
}

// The panel's site holds a NimbiFrameNCP made on the picker's surface; that site's Surface() then
// hosts every other part.
std::unique_ptr<host::ControlSite> newPanel(host::UserControl& surface) {
    auto site = newSite(surface, "picContainer", surface.Ambient());
    site->Create<NimbiFrameNCP>();
    return site;
}

// The labels' places, captions and alignments, in the order of CaptionLabel.
struct LabelPlace {
    const char* caption;
    int left, top, width, height;
    int alignment;
};
// Indexed like labels_ and CaptionLabel: 0..2 caption the channel boxes, 3..5 sit just left of
// their swatches (Old's caption ends at 12 + 22 = 34, its swatch starts at 38).
constexpr LabelPlace kLabels[NimbiColorPicker::kLabelCount] = {
    {"Red", 194, 30, 25, 17, host::vbLeftJustify},
    {"Green", 245, 30, 33, 17, host::vbCenter},
    {"Blue", 303, 30, 25, 17, host::vbCenter},
    {"Old", 12, 104, 22, 13, host::vbLeftJustify},
    {"Current", 81, 104, 40, 13, host::vbLeftJustify},
    {"Selected", 178, 104, 46, 13, host::vbLeftJustify},
};
// Index 0, 1, 2 means red, green, blue in all four tables; green's box spans 249..271 and its
// slider starts at 280.
constexpr int kBoxLeft[3] = {194, 249, 305};
constexpr int kSliderLeft[3] = {222, 280, 332};
constexpr const char* kBoxNames[3] = {"txtR", "txtG", "txtB"};
constexpr const char* kSliderNames[3] = {"HSR", "HSG", "HSB"};

// The sliders' bar colour style by theme 0..7.
constexpr std::int32_t kThemeBarStyle[8] = {1, 2, 1, 6, 2, 5, 1, 2};

}  // namespace

// picContainerSite_ must be initialised before the picture boxes, which are created on its
// Surface(), and picContainer_ is read from that site. The timer's callback captures this.
NimbiColorPicker::NimbiColorPicker(host::UserControl& surface)
    : host::Control(surface),
      picContainerSite_(newPanel(surface)),
      picContainer_(static_cast<NimbiFrameNCP*>(picContainerSite_->GetControl())),
      picPalette_(picContainerSite_->Surface(), "picPalette", this),
      picColOld_(picContainerSite_->Surface(), "picColOld", this),
      picColCur_(picContainerSite_->Surface(), "picColCur", this),
      picColSel_(picContainerSite_->Surface(), "picColSel", this),
      hoverTimer_(kHoverInterval, true, [this] { HoverTimerTick(); }) {
    buildParts();
}

NimbiColorPicker::~NimbiColorPicker() {
    // Turned off first so no tick reaches HoverTimerTick while the parts are being destroyed.
    hoverTimer_.SetEnabled(false);
}

void NimbiColorPicker::buildParts() {
    host::UserControl& self = Surface();
    // This colour shows wherever the panel does not cover the picker's surface.
    self.SetBackColor(kGrowingBackColor);

    // The panel.
    host::ControlSite& panelSite = *picContainerSite_;
    panelSite.InitNew();
    NimbiFrameNCP& panel = *picContainer_;
    panel.SetBackColor(kPartBackColor);
    panel.SetForeColor(kPartForeColor);
    panel.SetFont(arial());
    // Only a placeholder; InitProperties or ReadProperties sets the stored caption later.
    panel.SetCaption(Fields{}.Caption);
    panelSite.SetBoundsPixels(0, 0, kPanelWidth, kPanelHeight);
    host::UserControl& inside = panelSite.Surface();
    const host::AmbientProperties& ambient = self.Ambient();

    // The palette: our own picture at its own size on black.
    // Sized first: a resize keeps only what the smaller box held.
    picPalette_.Move(13, 22, 170, 76);
    picPalette_.SetBackColor(0);
    picPalette_.SetPicture(MakePalettePicture());
    picPalette_.SetMouseIcon(picture::LoadResPicture(kPaletteCursor, picture::RES_CURSOR));
    picPalette_.SetMousePointer(host::vbCustom);
    picPalette_.SetVisible(true);

    // The swatches.
    picColOld_.Move(38, 104, 33, 13);
    picColCur_.Move(129, 104, 33, 13);
    picColSel_.Move(227, 104, 33, 13);
    // All three swatches hold kDesignColor until takeColorSilently gives them ColorValue.
    for (host::ChildPictureBox* swatch : {&picColOld_, &picColCur_, &picColSel_}) {
        setSwatch(*swatch, kDesignColor);
        swatch->SetVisible(true);
    }

    // The captions.
    for (int i = 0; i < kLabelCount; ++i) {
        auto label = std::make_unique<host::Label>(&inside);
        label->SetBackStyle(host::vbTransparent);
        label->SetForeColor(0xFFFFFF);
        label->SetFont(arial());
        label->SetAlignment(kLabels[i].alignment);
        label->SetCaption(kLabels[i].caption);
        label->Move(float(kLabels[i].left), float(kLabels[i].top), float(kLabels[i].width),
                    float(kLabels[i].height));
        labels_[std::size_t(i)] = std::move(label);
    }

    // The number boxes, then their sliders.
    for (int i = 0; i < 3; ++i) {
        auto box = std::make_unique<host::TextBox>(inside, kBoxNames[i],
                                                   static_cast<host::ChildWindowHandler*>(this));
        box->SetTextFont(arial());
        box->SetBorderStyle(0);
        box->SetAlignment(host::vbCenter);
        // Three characters fit "255"; larger numbers such as "999" are clamped in txtChange.
        box->SetMaxLength(3);
        box->Move(kBoxLeft[i], 46, 22, 13);
        // The write must not run txtChange: the sliders are made in the next loop, so sliders_
        // still holds null pointers that txtChange would dereference.
        silent_ = true;
        box->SetText("255");
        silent_ = false;
        box->SetVisible(true);
        boxes_[std::size_t(i)] = std::move(box);
    }
    for (int i = 0; i < 3; ++i) {
        auto site = newSite(inside, kSliderNames[i], ambient);
        NimbiScrollerV& slider = site->Create<NimbiScrollerV>();
        site->InitNew();
        slider.SetValueTop(255);
        slider.SetValueBottom(0);
        slider.SetValueLargeChange(20);
        slider.SetBarColor1(0xC0C0C0);
        slider.SetBarColor2(0xFFFFFF);
        slider.SetBarStyle(4);
        slider.SetBarColorStyle(1);
        slider.SetValue(255);
        site->SetBoundsPixels(kSliderLeft[i], 32, 11, 29);
        // i is captured by value so each slider reports its own channel to HSChange.
        slider.Events().Subscribe("Change", [this, i](const host::EventArgs&) { HSChange(i); });
        site->Show();
        // The raw pointer stays usable as long as sliderSites_ keeps the site that created the
        // slider; imgOk_ and imgDown_ rely on their sites the same way.
        sliders_[std::size_t(i)] = &slider;
        sliderSites_[std::size_t(i)] = std::move(site);
    }

    // The "Ok" button.
    imgOkSite_ = newSite(inside, "imgOk", ambient);
    imgOk_ = &imgOkSite_->Create<button::NimbiClick>();
    imgOkSite_->InitNew();
    button::NimbiClick& ok = *imgOk_;
    ok.SetFont(sansSerif());
    ok.SetCaptionColor(16777215);
    ok.SetRoundSizeAuto(false);
    ok.SetCaptionAutoAlign(false);
    ok.SetCaptionAlignment(2);
    ok.SetBorderStyle(3);
    ok.SetBorderColor2(16777215);
    ok.SetButtonColorNormal1(8737841);
    ok.SetButtonColorNormal2(14536131);
    ok.SetButtonColorOver1(11707543);
    ok.SetButtonColorOver2(14536131);
    ok.SetButtonColorDown2(8421504);
    ok.SetButtonColorExtra1(16777215);
    ok.SetButtonColorExtra2(8737841);
    ok.SetButtonStyleNormal(11);
    ok.SetButtonStyleOver(11);
    ok.SetButtonStyleDown(11);
    ok.SetButtonColorSplitSize(25);
    ok.SetCaption("Ok");
    imgOkSite_->SetBoundsPixels(280, 95, 59, 29);
    ok.Events().Subscribe("Click", [this](const host::EventArgs&) { imgOkClick(); });
    imgOkSite_->Show();

    // The toggle, last so that it lies over the panel's caption.
    imgDownSite_ = newSite(inside, "imgDown", ambient);
    imgDown_ = &imgDownSite_->Create<NimbiFrameNCP>();
    imgDownSite_->InitNew();
    NimbiFrameNCP& down = *imgDown_;
    down.SetBackColor(kPartBackColor);
    down.SetForeColor(kPartForeColor);
    down.SetFont(sansSerif());
    down.SetBorderStyle(1);
    down.SetAlignment(2);
    down.SetCaption("+");
    down.SetMouseIcon(picture::LoadResPicture(kToggleCursor, picture::RES_CURSOR));
    down.SetMousePointer(host::vbCustom);
    imgDownSite_->Extender().SetToolTipText("Change Color");
    imgDownSite_->SetBoundsPixels(0, 0, 22, 21);
    down.Events().Subscribe("Click", [this](const host::EventArgs&) { imgDownClick(); });
    down.Events().Subscribe("DblClick", [this](const host::EventArgs&) { imgDownDblClick(); });
    imgDownSite_->Show();

    // The panel is shown only once every part has been placed on it.
    panelSite.Show();
}

// ---- properties ----------------------------------------------------------------------------------

void NimbiColorPicker::SetColorValue(std::int32_t colour) {
    colorValue_ = colour;
    ApplyTheme();
    PropertyChanged("ColorValue");
}

const std::string& NimbiColorPicker::Caption() const {
    return picContainer_->Caption();
}

void NimbiColorPicker::SetCaption(std::string_view text) {
    picContainer_->SetCaption(text);
    PropertyChanged("Caption");
}

void NimbiColorPicker::SetCPTheme(std::int32_t theme) {
    cpTheme_ = theme;
    ApplyTheme();
    PropertyChanged("CPTheme");
}

void NimbiColorPicker::SetExpand(bool expand) {
    expand_ = expand;
    ApplySizeRule();
    PropertyChanged("Expand");
}

void NimbiColorPicker::SetExpandLock(bool lock) {
    expandLock_ = lock;
    ApplySizeRule();
    PropertyChanged("ExpandLock");
}

void NimbiColorPicker::Contract() {
    if (animating_) {
        // Runs once the panel has finished growing or shrinking.
        contractPending_ = true;
        return;
    }
    // expanded_ is forced to true so toggle() always flips it to false. Contract therefore also
    // closes a panel that is already closed: it reruns the shrink animation and raises ColorChange
    // and ExpandClick.
    expanded_ = true;
    toggle();
}

void NimbiColorPicker::Refresh() {
    // Size first, so the toggle caption is settled before the theme restyles the toggle.
    ApplySizeRule();
    ApplyTheme();
}

// ---- life cycle ----------------------------------------------------------------------------------

void NimbiColorPicker::InitProperties() {
    // A default Fields supplies the new picker's values: ColorValue 0xFFFFFF and theme 7.
    const Fields d;
    colorValue_ = d.ColorValue;
    cpTheme_ = d.CPTheme;
    expand_ = d.Expand;
    expandLock_ = d.ExpandLock;
    picContainer_->SetCaption(d.Caption);
    // The parts take the colour before the size rule, which with both defaults false shrinks the
    // picker to the 21 x 20 toggle.
    takeColorSilently();
    // A new picker starts collapsed, at the toggle's size.
    ApplySizeRule();
}

void NimbiColorPicker::ReadProperties(host::PropertyBag& PropBag) {
    const Fields d;
    // Each Read call falls back to the Fields default given with it.
    colorValue_ = PropBag.ReadLong("ColorValue", d.ColorValue);
    picContainer_->SetCaption(PropBag.ReadString("Caption", d.Caption));
    cpTheme_ = PropBag.ReadLong("CPTheme", d.CPTheme);
    expand_ = PropBag.ReadBoolean("Expand", d.Expand);
    expandLock_ = PropBag.ReadBoolean("ExpandLock", d.ExpandLock);
    takeColorSilently();
}

void NimbiColorPicker::WriteProperties(host::PropertyBag& PropBag) {
    const Fields d;
    PropBag.WriteLong("ColorValue", colorValue_, d.ColorValue);
    PropBag.WriteString("Caption", picContainer_->Caption(), d.Caption);
    PropBag.WriteLong("CPTheme", cpTheme_, d.CPTheme);
    PropBag.WriteBoolean("Expand", expand_, d.Expand);
    PropBag.WriteBoolean("ExpandLock", expandLock_, d.ExpandLock);
}

void NimbiColorPicker::Resize() {
    // Any host resize outside an animation snaps the control back to the panel or toggle size,
    // except with Expand off and ExpandLock on.
    ApplySizeRule();
}

void NimbiColorPicker::Show() {
    ApplyTheme();
}

// The swatches, boxes and sliders take ColorValue without running the boxes' change handling,
// so that nothing is reported before the user does something.
void NimbiColorPicker::takeColorSilently() {
    for (host::ChildPictureBox* swatch : {&picColOld_, &picColCur_, &picColSel_})
        setSwatch(*swatch, colorValue_);
    silent_ = true;
    setBoxesAndSliders(colorValue_);
    silent_ = false;
    // Reset so the first palette move after loading counts as a new colour and updates the boxes.
    lastHovered_ = -1;
}

// ---- the steps -----------------------------------------------------------------------------------

void NimbiColorPicker::ApplyTheme() {
    // Old and Selected take colorValue_ on every theme application, so Show, Refresh, SetCPTheme
    // and SetColorValue all reset both swatches.
    setSwatch(picColOld_, colorValue_);
    setSwatch(picColSel_, colorValue_);
    NimbiFrameNCP& panel = *picContainer_;
    NimbiFrameNCP& down = *imgDown_;
    panel.SetFrameStyle(cpTheme_);
    down.SetFrameStyle(cpTheme_);
    down.SetAlignment(0);
    // Frame styles and toggle alignment apply to any theme. A theme outside 0..7 stops here before
    // kThemeBarStyle is indexed, so its sliders, labels and toggle border keep their previous
    // look.
    if (cpTheme_ < 0 || cpTheme_ > 7) return;
    for (NimbiScrollerV* slider : sliders_)
        slider->SetBarColorStyle(kThemeBarStyle[cpTheme_]);
    // Theme 5 colours the labels with the panel's border colour and every other theme with its
    // caption colour; for example, theme 3 gives bar style 6 and caption-coloured labels.
    const auto labelColour = gdi::OLE_COLOR(cpTheme_ == 5 ? panel.BorderColor()
                                                          : panel.CaptionColor());
    for (auto& label : labels_) label->SetForeColor(labelColour);
    // Themes 0, 2, 3 and 7 leave the toggle's caption and border styles as they were.
    switch (cpTheme_) {
        case 1:
            down.SetCaptionStyle(0);
            down.SetBorderStyle(4);
            break;
        case 4:
            down.SetBorderSides(0);
            down.SetBorderSize(1);
            down.SetBorderStyle(3);
            break;
        case 5:
            down.SetBorderSides(0);
            down.SetBorderStyle(4);
            break;
        case 6:
            down.SetBorderStyle(5);
            break;
        default:
            break;
    }
    // The labels lie on the panel: show them in their new colour.
    picContainer_->Refresh();
}

void NimbiColorPicker::setBoxesAndSliders(std::int32_t colour) {
    const ColorChannels c = SplitColor(colour);
    boxes_[0]->SetText(std::to_string(c.Red));
    boxes_[1]->SetText(std::to_string(c.Green));
    boxes_[2]->SetText(std::to_string(c.Blue));
    // Each slider reads its number back from its box rather than from c, so it takes whatever text
    // the box ended up holding.
    for (int i = 0; i < 3; ++i)
        sliders_[std::size_t(i)]->SetValue(
            host::RoundToInt32(LeadingNumber(boxes_[std::size_t(i)]->Text())));
}

void NimbiColorPicker::ShowSelectedColor(std::int32_t colour) {
    setSwatch(picColSel_, colour);
    setBoxesAndSliders(colour);
    // Yields to the message loop so the swatch and boxes repaint at once; pending input, such as
    // further palette moves, can be handled inside this call.
    host::DoEvents();
}

void NimbiColorPicker::ShowCurrentColor() {
    // colorValue_ follows Current here without ColorChange being raised.
    setBoxesAndSliders(std::int32_t(picColCur_.BackColor()));
    colorValue_ = std::int32_t(picColCur_.BackColor());
}

std::int32_t NimbiColorPicker::boxesColor() const {
    return MakeColor(LeadingNumber(boxes_[0]->Text()), LeadingNumber(boxes_[1]->Text()),
                     LeadingNumber(boxes_[2]->Text()));
}

void NimbiColorPicker::setSwatch(host::ChildPictureBox& swatch, std::int32_t colour) {
    // Refreshed at once so the swatch repaints at once, even inside a loop that has not yet
    // yielded.
    swatch.SetBackColor(gdi::OLE_COLOR(colour));
    swatch.Refresh();
}

void NimbiColorPicker::txtChange(int channel) {
    // Set only while loading writes the boxes, as in takeColorSilently and buildParts.
    if (silent_) return;
    host::TextBox& box = *boxes_[std::size_t(channel)];
    double number = LeadingNumber(box.Text());
    // "300" is rewritten as "255" and read again as 255. "-7" or "0" fails number > 0 and the box
    // becomes "0"; writing the test as !(number > 0) also sends a NaN there.
    if (number > 255) {
        box.SetText("255");
        // The write ran the handling again; go on with what the box holds now.
        number = LeadingNumber(box.Text());
    }
    if (!(number > 0)) {
        box.SetText("0");
        number = LeadingNumber(box.Text());
    }
    sliders_[std::size_t(channel)]->SetValue(host::RoundToInt32(number));
    const std::int32_t colour = boxesColor();
    setSwatch(picColCur_, colour);
    // While the pointer previews the palette, typing changes only Current; otherwise Selected
    // follows as well.
    if (!preview_) setSwatch(picColSel_, colour);
    colorValue_ = colour;
    RaiseEvent("ColorChange");
}

void NimbiColorPicker::HSChange(int channel) {
    // A slider value is already within the slider's 255..0 range, so no clamping is needed. Unlike
    // txtChange, Selected follows whatever preview_ says.
    boxes_[std::size_t(channel)]->SetText(std::to_string(sliders_[std::size_t(channel)]->Value()));
    const std::int32_t colour = boxesColor();
    setSwatch(picColCur_, colour);
    setSwatch(picColSel_, colour);
    colorValue_ = colour;
    RaiseEvent("ColorChange");
}

// ---- the palette ---------------------------------------------------------------------------------

void NimbiColorPicker::picPaletteMouseDown(std::int16_t&, std::int16_t&, float& X, float& Y) {
    // Set before the colour test, so a press on a point without colour still makes later moves
    // drag Selected along.
    held_ = true;
    const std::int32_t colour = picPalette_.Point(X, Y);
    if (colour == -1) return;
    setSwatch(picColCur_, colour);
    // Current and Selected both take the pressed colour, and the boxes and sliders follow through
    // ShowSelectedColor; colorValue_ is left for ShowCurrentColor on the next move.
    ShowSelectedColor(colour);
}

void NimbiColorPicker::picPaletteMouseMove(std::int16_t&, std::int16_t&, float& X, float& Y) {
    // Every move rearms the timer and enters preview; HoverTimerTick ends the preview once the
    // pointer has left the palette's window.
    hoverTimer_.SetEnabled(true);
    preview_ = true;
    hovered_ = true;
    const std::int32_t colour = picPalette_.Point(X, Y);
    if (colour != -1) {
        setSwatch(picColCur_, colour);
        if (held_) setSwatch(picColSel_, colour);
    }
    // ShowCurrentColor runs only when Current differs from the last colour seen, so moving within
    // one colour does not rewrite the boxes and sliders.
    const auto current = std::int32_t(picColCur_.BackColor());
    if (current != lastHovered_) ShowCurrentColor();
    lastHovered_ = current;
}

void NimbiColorPicker::picPaletteMouseUp(std::int16_t&, std::int16_t&, float&, float&) {
    held_ = false;
}

void NimbiColorPicker::HoverTimerTick() {
    host::POINT pointer;
    host::GetCursorPos(&pointer);
    // While the window under the cursor is still the palette, the timer keeps running and nothing
    // changes.
    if (host::WindowFromPoint(pointer) == picPalette_.hWnd()) return;
    hoverTimer_.SetEnabled(false);
    // Before any pointer has been over the palette there is no preview to end: the boxes show
    // the colour they were loaded with.
    if (hovered_) ShowSelectedColor(std::int32_t(picColSel_.BackColor()));
    hovered_ = false;
    preview_ = false;
}

// ---- toggle, "Ok" and the animation --------------------------------------------------------------

void NimbiColorPicker::imgDownClick() {
    // Ignored while animating: AnimateExpand yields to the message loop, and a toggle started
    // inside it would run nested in the first.
    if (animating_) return;
    toggle();
}

void NimbiColorPicker::imgDownDblClick() {
    if (animating_) return;
    toggle();
}

void NimbiColorPicker::toggle() {
    expanded_ = !expanded_;
    imgDown_->SetCaption(expanded_ ? "-" : "+");
    // ColorValue drops any colour not committed with "Ok". ColorChange is raised before the
    // animation and ExpandClick after it.
    colorValue_ = std::int32_t(picColOld_.BackColor());
    RaiseEvent("ColorChange");
    AnimateExpand();
    RaiseEvent("ExpandClick");
}

void NimbiColorPicker::imgOkClick() {
    if (animating_) return;
    // With ExpandLock on the panel stays open and only the commit happens.
    if (!expandLock_) {
        expanded_ = false;
        AnimateExpand();
    }
    // Old takes Selected only after any closing animation has run.
    setSwatch(picColOld_, std::int32_t(picColSel_.BackColor()));
    colorValue_ = std::int32_t(picColOld_.BackColor());
    RaiseEvent("ColorChange");
    RaiseEvent("ColorChangeOk");
}

void NimbiColorPicker::sizeTo(double widthPixels, double heightPixels) {
    host::UserControl& self = Surface();
    // Callers give pixels; the surface's width and height are set in twips.
    self.SetWidth(float(widthPixels * host::PictureBox::kTwipsPerPixel));
    self.SetHeight(float(heightPixels * host::PictureBox::kTwipsPerPixel));
}

void NimbiColorPicker::AnimateExpand() {
    // A call made while another is running, reached through DoEvents, runs its steps but leaves
    // the final size, the clean-up and the pending Contract to the outer call.
    const bool outermost = !animating_;
    if (expanded_) {
        // Growing: step i sizes the picker to i/20 of the panel, e.g. 176 x 66 pixels at step 10.
        // The sleep RoundHalfEven(1/i) is 1 ms at step 1 and 0 from step 2, where 0.5 rounds to 0.
        for (int i = 1; i <= kAnimationSteps; ++i) {
            animating_ = true;
            sizeTo(kPanelWidth * double(i) / kAnimationSteps,
                   kPanelHeight * double(i) / kAnimationSteps);
            host::DoEvents();
            kernel::Sleep(kernel::DWORD(host::RoundHalfEven(1.0 / i)));
        }
    } else {
        for (int i = kAnimationSteps; i >= 1; --i) {
            animating_ = true;
            // i runs 20 down to 1 and grown = (21 - i)/20, so the size goes from a twentieth of
            // the toggle (about 1 x 1 pixel) up to the full 21 x 20. Sleeps of 4/i round to 0 down
            // to i = 8, to 1 ms for i = 7..3, 2 at i = 2 and 4 at i = 1.
            const double grown = double(kAnimationSteps + 1 - i) / kAnimationSteps;
            sizeTo(kToggleWidth * grown, kToggleHeight * grown);
            host::DoEvents();
            kernel::Sleep(kernel::DWORD(host::RoundHalfEven(4.0 / i)));
        }
    }
    if (!outermost) return;
    // The state reached decides the size, whatever ran during the steps.
    if (expanded_)
        sizeTo(kPanelWidth, kPanelHeight);
    else
        sizeTo(kToggleWidth, kToggleHeight);
    animating_ = false;
    imgDown_->SetCaption(expanded_ ? "-" : "+");
    // The pending Contract runs after animating_ is cleared, so it is not deferred again and
    // starts a fresh closing animation.
    if (contractPending_) {
        contractPending_ = false;
        Contract();
    }
}

void NimbiColorPicker::ApplySizeRule() {
    // Expand on opens the panel at full size and hides the toggle if ExpandLock is on. Expand off
    // with ExpandLock off collapses to the toggle. Expand off with ExpandLock on keeps the current
    // size and state. During an animation only the caption is synced.
    if (!animating_) {
        if (expand_) {
            sizeTo(kPanelWidth, kPanelHeight);
            expanded_ = true;
            imgDownSite_->Extender().SetVisible(!expandLock_);
        } else if (!expandLock_) {
            sizeTo(kToggleWidth, kToggleHeight);
            expanded_ = false;
            imgDownSite_->Extender().SetVisible(true);
        }
    }
    imgDown_->SetCaption(expanded_ ? "-" : "+");
}

// ---- the parts' input ----------------------------------------------------------------------------

void NimbiColorPicker::ChildMouseDown(host::ChildPictureBox& child, std::int16_t& Button,
                                      std::int16_t& Shift, float& X, float& Y) {
    // Events from the swatches reach these handlers too and are ignored.
    if (&child == &picPalette_) picPaletteMouseDown(Button, Shift, X, Y);
}

void NimbiColorPicker::ChildMouseMove(host::ChildPictureBox& child, std::int16_t& Button,
                                      std::int16_t& Shift, float& X, float& Y) {
    if (&child == &picPalette_) picPaletteMouseMove(Button, Shift, X, Y);
}

void NimbiColorPicker::ChildMouseUp(host::ChildPictureBox& child, std::int16_t& Button,
                                    std::int16_t& Shift, float& X, float& Y) {
    if (&child == &picPalette_) picPaletteMouseUp(Button, Shift, X, Y);
}

void NimbiColorPicker::ChildChange(host::ChildPictureBox& child) {
    // A changed text box is matched by address to its channel; other children cause nothing.
    for (int i = 0; i < 3; ++i)
        if (&child == boxes_[std::size_t(i)].get()) txtChange(i);
}

}  // namespace zx::controls
