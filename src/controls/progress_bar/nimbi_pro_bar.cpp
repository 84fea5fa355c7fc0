/*
 * The progress bar's life cycle, property store, setters and input forwarding; the drawing itself
 * is done by buildBlockImage and paintBar. Setters store a field and mark the property changed.
 * The paths that must show a change (Show, Resize, SetValue, SetBarStyle and the Value getter) go
 * through SetBlockColor(blockColor_), which rebuilds the block image from the current shaping
 * values and paints with value_. ReadProperties only assigns, so nothing repaints until one of
 * those paths runs.
 */
#include "controls/progress_bar/nimbi_pro_bar.h"

#include "platform/gdi/color.h"
#include "platform/host/user_control.h"

namespace zx::controls {

namespace {

// Store defaults, where they differ from a new instance's values.
constexpr std::int32_t kStoredForeColor = 0x46555B;
// The high bit marks an OLE system colour rather than an RGB value.
constexpr std::int32_t kStoredBackColor = std::int32_t(0x80000005u);
// Initialize makes this the surface's ForeColor, the pen that paintBar's RoundRect outlines with.
constexpr gdi::COLORREF kOutlineColor = gdi::RGB(104, 104, 104);

}  // namespace

NimbiProBar::NimbiProBar(host::UserControl& surface) : host::Control(surface), lblPBar_(&surface) {}

NimbiProBar::~NimbiProBar() = default;

// ---- life cycle --------------------------------------------------------------------------------

void NimbiProBar::resetSurface() {
    Surface().Cls();
    scaleMax_ = 100;
    cornerSize_ = 5;
}

void NimbiProBar::Initialize() {
    host::UserControl& surface = Surface();
    // The surface and the label as the control was designed: black on black until a look or
    // the store says otherwise.
    surface.SetBackColor(0);
    lblPBar_.SetBackStyle(host::vbTransparent);
    lblPBar_.SetAlignment(host::vbCenter);
    lblPBar_.SetAutoSize(true);
    lblPBar_.SetForeColor(0);
    lblPBar_.SetCaption("50%");
    // This clears the surface and restores cornerSize_ to 5 before the outline colour is set and
    // the surface is sized.
    resetSurface();
    surface.SetForeColor(kOutlineColor);
    // These defaults repeat those given to the store in ReadProperties and WriteProperties and in
    // the member initialisers; change them together.
    blockColor_ = 2871848;
    feather_ = 100;
    depth_ = 25;
    gapSize_ = 2;
    blockSize_ = 6;
    midPoint_ = 20;
    value_ = 50;
    // measure() has to follow Resize so that width_ and height_, which placeLabel and paintBar
    // read, hold 200 x 20.
    surface.Resize(200, 20);
    measure();
    placeLabel();
    paintBar(value_);
}

void NimbiProBar::InitProperties() {
    // Only the surface takes the ambient font; in this file the label gets a font only through
    // SetFont.
    Surface().SetFont(Surface().Ambient().Font);
}

void NimbiProBar::ReadProperties(host::PropertyBag& PropBag) {
    host::UserControl& surface = Surface();
    // These are plain assignments with no repaint and no PropertyChanged, in the order
    // WriteProperties writes them. ShowValue and ForeColor go to the label, and BackColor, Enabled
    // and Font go to the surface.
    value_ = PropBag.ReadLong("Value", 50);
    blockColor_ = PropBag.ReadLong("BlockColor", 2871848);
    feather_ = PropBag.ReadLong("Feather", 100);
    depth_ = PropBag.ReadLong("Depth", 25);
    lblPBar_.SetVisible(PropBag.ReadBoolean("ShowValue", true));
    lblPBar_.SetForeColor(gdi::OLE_COLOR(PropBag.ReadLong("ForeColor", kStoredForeColor)));
    gapSize_ = PropBag.ReadLong("GapSize", 2);
    barStyle_ = PropBag.ReadLong("BarStyle", 0);
    surface.SetBackColor(gdi::OLE_COLOR(PropBag.ReadLong("BackColor", kStoredBackColor)));
    backStyle_ = PropBag.ReadInteger("BackStyle", 0);
    blockSize_ = PropBag.ReadLong("BlockSize", 6);
    midPoint_ = PropBag.ReadLong("MidPoint", 20);
    surface.SetEnabled(PropBag.ReadBoolean("Enabled", true));
    surface.SetFont(PropBag.ReadFont("Font", surface.Ambient().Font));
    borderStyle_ = PropBag.ReadInteger("BorderStyle", 0);
    caption_ = PropBag.ReadString("Caption", "");
    transparent_ = PropBag.ReadBoolean("Transparent", false);
}

void NimbiProBar::WriteProperties(host::PropertyBag& PropBag) {
    const host::UserControl& surface = Surface();
    PropBag.WriteLong("Value", value_, 50);
    PropBag.WriteLong("BlockColor", blockColor_, 2871848);
    PropBag.WriteLong("Feather", feather_, 100);
    PropBag.WriteLong("Depth", depth_, 25);
    // ShowValue, ForeColor and BackColor are read back from the label and the surface, where
    // ReadProperties put them.
    PropBag.WriteBoolean("ShowValue", ShowValue(), true);
    PropBag.WriteLong("ForeColor", ForeColor(), kStoredForeColor);
    PropBag.WriteLong("GapSize", gapSize_, 2);
    PropBag.WriteLong("BarStyle", barStyle_, 0);
    PropBag.WriteLong("BackColor", BackColor(), kStoredBackColor);
    PropBag.WriteInteger("BackStyle", backStyle_, 0);
    PropBag.WriteLong("BlockSize", blockSize_, 6);
    PropBag.WriteLong("MidPoint", midPoint_, 20);
    PropBag.WriteBoolean("Enabled", surface.Enabled(), true);
    PropBag.WriteFont("Font", surface.Font(), surface.Ambient().Font);
    PropBag.WriteInteger("BorderStyle", borderStyle_, 0);
    PropBag.WriteString("Caption", caption_, "");
    PropBag.WriteBoolean("Transparent", transparent_, false);
}

void NimbiProBar::Show() {
    // Rebuilding first makes the block image match the shaping values read from the store before
    // the bar is shown.
    SetBlockColor(blockColor_);
    paintBar(value_);
}

void NimbiProBar::Resize() {
    RaiseEvent("Resize");
    // The surface is cleared and remeasured before the rebuild because the block image takes its
    // height (height_ - 1) from height_.
    resetSurface();
    measure();
    SetBlockColor(blockColor_);
    placeLabel();
    paintBar(value_);
}

// ---- properties --------------------------------------------------------------------------------

std::int32_t NimbiProBar::Value() {
    // Reading takes lastValue_ as Value, replacing a value_ that was assigned but not yet painted.
    // SetBlockColor then marks BlockColor changed, rebuilds the image and repaints.
    value_ = lastValue_;
    SetBlockColor(blockColor_);
    return value_;
}

void NimbiProBar::SetValue(std::int32_t value) {
    // With no range check, 150 on a 200-wide bar gives reach min(300, 196), which fills the bar
    // and is labelled 150%.
    value_ = value;
    SetBlockColor(blockColor_);
    paintBar(value_);
    PropertyChanged("Value");
}

void NimbiProBar::SetBlockColor(std::int32_t color) {
    // The change is marked before the colour is stored; buildBlockImage then reads blockColor_ and
    // paints with value_.
    PropertyChanged("BlockColor");
    blockColor_ = color;
    buildBlockImage();
}

void NimbiProBar::SetFeather(std::int32_t value) {
    feather_ = value;
    PropertyChanged("Feather");
}

void NimbiProBar::SetDepth(std::int32_t value) {
    // Depth is only stored; buildBlockImage replaces a stored 0 Depth or MidPoint with 1 at the
    // next build.
    depth_ = value;
    PropertyChanged("Depth");
}

bool NimbiProBar::ShowValue() const {
    return lblPBar_.Visible();
}

void NimbiProBar::SetShowValue(bool show) {
    lblPBar_.SetVisible(show);
    PropertyChanged("ShowValue");
}

std::int32_t NimbiProBar::ForeColor() const {
    return std::int32_t(lblPBar_.ForeColor());
}

void NimbiProBar::SetForeColor(std::int32_t color) {
    lblPBar_.SetForeColor(gdi::OLE_COLOR(color));
    PropertyChanged("ForeColor");
}

void NimbiProBar::SetGapSize(std::int32_t value) {
    gapSize_ = value;
    PropertyChanged("GapSize");
}

void NimbiProBar::SetBarStyle(std::int32_t style) {
    // All shaping values are stored before SetBlockColor because buildBlockImage reads them.
    // SetBackColor paints once with the old block image, and SetBlockColor then rebuilds the image
    // and paints again.
    barStyle_ = style;
    const BarPreset& look = BarPresetFor(style);
    blockColor_ = std::int32_t(look.BlockColor);
    depth_ = look.Depth;
    feather_ = look.Feather;
    gapSize_ = look.GapSize;
    blockSize_ = look.BlockSize;
    midPoint_ = look.MidPoint;
    SetBackColor(std::int32_t(look.BackColor));
    SetForeColor(std::int32_t(look.ForeColor));
    SetBlockColor(blockColor_);
    paintBar(value_);
    PropertyChanged("BarStyle");
}

std::int32_t NimbiProBar::BackColor() const {
    return std::int32_t(Surface().BackColor());
}

void NimbiProBar::SetBackColor(std::int32_t color) {
    Surface().SetBackColor(gdi::OLE_COLOR(color));
    // This paints lastValue_, the value on screen now, rather than value_.
    paintBar(lastValue_);
    PropertyChanged("BackColor");
}

void NimbiProBar::SetBackStyle(std::int16_t value) {
    backStyle_ = value;
    PropertyChanged("BackStyle");
}

void NimbiProBar::SetBlockSize(std::int32_t value) {
    blockSize_ = value;
    PropertyChanged("BlockSize");
}

void NimbiProBar::SetMidPoint(std::int32_t value) {
    midPoint_ = value;
    PropertyChanged("MidPoint");
}

bool NimbiProBar::Enabled() const {
    return Surface().Enabled();
}

void NimbiProBar::SetEnabled(bool enabled) {
    Surface().SetEnabled(enabled);
    PropertyChanged("Enabled");
}

const host::StdFont& NimbiProBar::Font() const {
    return Surface().Font();
}

void NimbiProBar::SetFont(const host::StdFont& font) {
    Surface().SetFont(font);
    lblPBar_.SetFont(font);
    PropertyChanged("Font");
}

void NimbiProBar::SetBorderStyle(std::int16_t value) {
    borderStyle_ = value;
    PropertyChanged("BorderStyle");
}

void NimbiProBar::SetCaption(std::string_view caption) {
    caption_ = caption;
    paintBar(value_);
    PropertyChanged("Caption");
}

void NimbiProBar::SetTransparent(bool value) {
    transparent_ = value;
    PropertyChanged("Transparent");
}

void NimbiProBar::Refresh() {
    Surface().Refresh();
}

// ---- input: passed on as it came ---------------------------------------------------------------

void NimbiProBar::Click() {
    RaiseEvent("Click");
}

void NimbiProBar::DblClick() {
    RaiseEvent("DblClick");
}

void NimbiProBar::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
    // The key and mouse events pass the addresses of the caller's arguments, not copies.
    RaiseEvent("KeyDown", {&KeyCode, &Shift});
}

void NimbiProBar::KeyPress(std::int16_t& KeyAscii) {
    RaiseEvent("KeyPress", {&KeyAscii});
}

void NimbiProBar::KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {
    RaiseEvent("KeyUp", {&KeyCode, &Shift});
}

void NimbiProBar::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    RaiseEvent("MouseDown", {&Button, &Shift, &X, &Y});
}

void NimbiProBar::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    RaiseEvent("MouseMove", {&Button, &Shift, &X, &Y});
}

void NimbiProBar::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    RaiseEvent("MouseUp", {&Button, &Shift, &X, &Y});
}

}  // namespace zx::controls
