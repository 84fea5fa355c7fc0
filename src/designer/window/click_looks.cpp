/*
 * Builds the property bags that give the designer's own buttons their look: top bar, tool bar and
 * commands, window buttons, strip commands, arrows and samples. ClickStore picks a bag by control
 * name: first by the sample prefixes, then from the Looks table, and otherwise the small strip
 * face. ClickToolTip reads the same table. Small helpers each write one group of keys, and the
 * builders write a key again to change what a helper set, so the order of calls inside a builder
 * decides the result.
 */
#include "designer/window/click_looks.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>

#include "button/controls/nimbi_click.h"
#include "designer/window/frame_looks.h"
#include "platform/picture/picture.h"

namespace zx::designer {

namespace {

using host::PropertyBag;

// A short alias for PutStored, used by every builder below.
const auto Put = &PutStored;

// Colours go into the bag as 32-bit signed integers; the conversion keeps the bits, so 0xFFFFFF
// stays 16777215.
void Colour(PropertyBag& bag, std::string_view key, std::uint32_t ole) {
    Put(bag, key, std::int32_t(ole));
}

host::StdFont Arial(float size, bool bold) {
    return StoredFont("Arial", size, bold);
}

// One style number for all three states, so the style does not change on hover or press.
void Styles(PropertyBag& bag, std::int32_t style) {
    for (const char* key : {"ButtonStyleNormal", "ButtonStyleOver", "ButtonStyleDown"})
        Put(bag, key, style);
}

// The face's two colours in each state.
struct StateColours {
    std::uint32_t normal1, normal2, over1, over2, down1, down2;
};

// Writes each state's two colours in the struct's field order.
void Face(PropertyBag& bag, const StateColours& c) {
    Colour(bag, "ButtonColorNormal1", c.normal1);
    Colour(bag, "ButtonColorNormal2", c.normal2);
    Colour(bag, "ButtonColorOver1", c.over1);
    Colour(bag, "ButtonColorOver2", c.over2);
    Colour(bag, "ButtonColorDown1", c.down1);
    Colour(bag, "ButtonColorDown2", c.down2);
}

// The tool bar's face: deep blue to blue-grey, lighter under the pointer, orange when pressed.
void ToolBarFace(PropertyBag& bag) {
    Styles(bag, 11);
    Face(bag, {0x855431, 0xA48D7E, 0xA48D7E, 0xDDCDC3, 0x2B7AD1, 0x1CBCF9});
    Colour(bag, "ButtonColorExtra1", 0xFFFFFF);
    Colour(bag, "ButtonColorExtra2", 0x808080);
    Colour(bag, "BorderColor1", 0xA48D7E);
    Colour(bag, "BorderColor2", 0xFFFFFF);
    Put(bag, "ButtonColorSplitSize", std::int32_t(25));
}

// White bold captions with a blue-grey shadow, no fade and no hover effect.
void ToolBarText(PropertyBag& bag, std::string caption) {
    Put(bag, "Font", Arial(9.0f, true));
    Put(bag, "Caption", std::move(caption));
    Colour(bag, "CaptionColor", 0xFFFFFF);
    Put(bag, "CaptionShadow", true);
    Colour(bag, "CaptionShadowColor", 0xA48D7E);
    Put(bag, "Fade", false);
    Put(bag, "EnableEffects", false);
}

// Turns a button into a picture: the caption is emptied and the resource picture is shown without
// a shadow, at the size the caller gives.
void Glyph(PropertyBag& bag, int resource, float size) {
    Put(bag, "Caption", std::string());
    Put(bag, "ButtonIcon", ChromePictureResource(resource));
    Put(bag, "ButtonIconShow", true);
    Put(bag, "ButtonIconPos", std::int16_t(4));
    Put(bag, "ButtonIconSize", size);
    Put(bag, "ButtonIconShadow", false);
}

// The top bar starts captioned "Untitled.zxp" and answers double clicks. All three of its states
// get the same colour pair, so hovering or pressing leaves its face unchanged.
PropertyBag TopBar() {
    PropertyBag bag;
    Put(bag, "Font", Arial(9.75f, true));
    Put(bag, "Caption", std::string("Untitled.zxp"));
    Colour(bag, "CaptionColor", 0xFFFFFF);
    Put(bag, "CaptionShadow", true);
    Put(bag, "CaptionAlignment", std::int32_t(5));
    Put(bag, "CaptionAutoAlign", false);
    Put(bag, "DoubleClickEnable", true);
    Put(bag, "BorderStyle", std::int32_t(1));
    Colour(bag, "BorderColor1", 0xA48D7E);
    Put(bag, "Fade", false);
    Put(bag, "EnableEffects", false);
    Styles(bag, 7);
    for (const char* key : {"ButtonColorNormal1", "ButtonColorOver1", "ButtonColorDown1"})
        Colour(bag, key, 0xD7D1CA);
    for (const char* key : {"ButtonColorNormal2", "ButtonColorOver2", "ButtonColorDown2"})
        Colour(bag, key, 0xA48D7E);
    Colour(bag, "ButtonColorExtra1", 0xFFFFFF);
    Colour(bag, "ButtonColorExtra2", 0xFFFFFF);
    Put(bag, "ButtonColorSplitSize", std::int32_t(25));
    return bag;
}

// The tool bar itself takes the commands' face but is disabled and has no caption, and its font is
// not bold, unlike ToolBarText's.
PropertyBag ToolBar() {
    PropertyBag bag;
    ToolBarFace(bag);
    Put(bag, "Enabled", false);
    Put(bag, "Font", Arial(9.75f, false));
    Put(bag, "Caption", std::string());
    return bag;
}

// Every tool bar command gets the same face and text settings and differs only in its caption.
PropertyBag ToolBarCommand(std::string caption) {
    PropertyBag bag;
    ToolBarFace(bag);
    ToolBarText(bag, std::move(caption));
    return bag;
}

// Minimise, maximise and close: a centred glyph on a rounded button in the tool bar's blue.
PropertyBag WindowButton(int glyph) {
    PropertyBag bag;
    // The close glyph is drawn at 50, the other two at 60.
    Glyph(bag, glyph, glyph == kGlyphClose ? 50.0f : 60.0f);
    Put(bag, "ButtonShape", std::int32_t(1));
    Put(bag, "BorderStyle", std::int32_t(1));
    Colour(bag, "BorderColor1", 0x404040);
    Colour(bag, "BorderColor2", 0xFFFFFF);
    Styles(bag, 11);
    Colour(bag, "ButtonColorNormal1", 0x855431);
    Colour(bag, "ButtonColorNormal2", 0xA48D7E);
    Colour(bag, "ButtonColorOver1", 0x400000);
    Colour(bag, "ButtonColorOver2", 0xDDCDC3);
    Colour(bag, "ButtonColorDown2", 0x808080);
    Colour(bag, "ButtonColorExtra1", 0xFFFFFF);
    Colour(bag, "ButtonColorExtra2", 0x855431);
    Put(bag, "ButtonColorSplitSize", std::int32_t(25));
    // The close button writes over the normal and over colours and BorderColor1 set above. Its
    // down colour, its extra colours and its second border colour stay the same as minimise and
    // maximise.
    if (glyph == kGlyphClose) {
        // Red, brightening to white under the pointer; the dark border goes back to black.
        Colour(bag, "ButtonColorNormal1", 0x1C1C88);
        Colour(bag, "ButtonColorNormal2", 0x8080FF);
        Colour(bag, "ButtonColorOver1", 0x80);
        Colour(bag, "ButtonColorOver2", 0xFFFFFF);
        Colour(bag, "BorderColor1", 0);
    }
    return bag;
}

// The small buttons of the strip above the canvas, the canvas's scroll arrows and the shape
// samples: the tool bar's face with slightly rounded corners and a dark rim, fading between
// states.
void SmallFace(PropertyBag& bag, bool border) {
    // Starts from the tool bar face, then clears the caption, fixes the corner size and replaces
    // the face's border colours.
    ToolBarFace(bag);
    Put(bag, "Caption", std::string());
    Put(bag, "EnableEffects", false);
    Put(bag, "FadeDelay", 60.0f);
    Put(bag, "ButtonShape", std::int32_t(1));
    Put(bag, "RoundSizeAuto", false);
    Put(bag, "RoundWidth", 7.0f);
    Put(bag, "RoundHeight", 7.0f);
    // Style 0 is used only where the table passes false (cmdLeft, cmdRight, cmdTop, cmdBottom);
    // shift arrows, strip commands, shape samples and the fallback keep style 1.
    Put(bag, "BorderStyle", std::int32_t(border ? 1 : 0));
    Colour(bag, "BorderColor1", 0x5A3A20);
    Colour(bag, "BorderColor2", 0xFFFFFF);
}

PropertyBag StripCommand(int glyph) {
    PropertyBag bag;
    SmallFace(bag, true);
    Glyph(bag, glyph, 72.0f);
    return bag;
}

PropertyBag ArrowButton(std::int32_t direction, bool border) {
    PropertyBag bag;
    SmallFace(bag, border);
    Put(bag, "ArrowShow", true);
    // Directions as the table passes them: 3 for the left ones, 2 right, 1 top, 0 bottom.
    Put(bag, "ArrowDirection", direction);
    Put(bag, "ArrowPosition", std::int32_t(4));
    Put(bag, "ArrowSplit", false);
    Put(bag, "ArrowSize", 4.0f);
    Colour(bag, "ArrowColor", 0xFFFFFF);
    return bag;
}

// The position samples (caption alignment, icon position): a light face with a thin brown rim,
// and a small dark star that the document puts at each sample's own place. The star's font is
// small so that its place shows in a button only 21 pixels high.
PropertyBag PositionSample() {
    // Unlike the other looks this one does not start from ToolBarFace, so none of the tool bar's
    // colours or its split size reach it.
    PropertyBag bag;
    Styles(bag, 0);
    Face(bag, {0xFFFFFF, 0xF2E4D8, 0xFFFFFF, 0xFAF2EA, 0xE6D2C0, 0xFFFFFF});
    Put(bag, "BorderStyle", std::int32_t(1));
    Put(bag, "BorderSize", 1.0f);
    Colour(bag, "BorderColor1", 0x9C7A5E);
    Colour(bag, "CaptionColor", 0x404040);
    Put(bag, "Font", Arial(7.0f, true));
    Put(bag, "Caption", std::string());
    Put(bag, "EnableEffects", false);
    return bag;
}

PropertyBag ShapeSample() {
    PropertyBag bag;
    SmallFace(bag, true);
    return bag;
}

// A table entry: a builder, which is given the control's name, and the tool tip; an empty tip
// means ClickToolTip gives none.
struct Look {
    PropertyBag (*make)(std::string_view name);
    const char* toolTip;
};

const std::map<std::string_view, Look>& Looks() {
    // Built on the first call and shared afterwards. Its keys view string literals, which last for
    // the whole program, so the keys never dangle.
    static const std::map<std::string_view, Look> looks = [] {
        std::map<std::string_view, Look> m;
        m["ncTopBar"] = {[](std::string_view) { return TopBar(); }, ""};
        m["ncToolBar"] = {[](std::string_view) { return ToolBar(); }, ""};
        m["cmdNew"] = {[](std::string_view) { return ToolBarCommand("New"); }, "New Project"};
        m["cmdOpen"] = {[](std::string_view) { return ToolBarCommand("Open"); }, "Open Project"};
        m["cmdSave"] = {[](std::string_view) { return ToolBarCommand("Save"); }, "Save Project"};
        m["cmdSaveAs"] = {[](std::string_view) { return ToolBarCommand("Save As.."); },
                          "Save Project As"};
        m["cmdPreview"] = {[](std::string_view) { return ToolBarCommand("Preview"); },
                           "Preview in the Browser"};
        m["cmdExport"] = {[](std::string_view) { return ToolBarCommand("Export"); },
                          "Export Button Images"};
        m["cmdHTML"] = {[](std::string_view) { return ToolBarCommand("HTML Code"); }, "HTML Code"};
        m["cmdHelp"] = {[](std::string_view) { return ToolBarCommand("Help"); }, "Help"};
        m["cmdAbout"] = {[](std::string_view) { return ToolBarCommand("About"); }, "About"};
        m["cmdMin"] = {[](std::string_view) { return WindowButton(kGlyphMinimise); }, "Minimize"};
        m["cmdMax"] = {[](std::string_view) { return WindowButton(kGlyphMaximise); }, "Maximize"};
        m["cmdExit"] = {[](std::string_view) { return WindowButton(kGlyphClose); }, "Close"};
        m["cmdAdd"] = {[](std::string_view) { return StripCommand(kGlyphAdd); }, "Add Button"};
        m["cmdRemove"] = {[](std::string_view) { return StripCommand(kGlyphRemove); },
                          "Remove Button"};
        m["cmdUndo"] = {[](std::string_view) { return StripCommand(kGlyphUndo); }, "Undo"};
        m["cmdRedo"] = {[](std::string_view) { return StripCommand(kGlyphRedo); }, "Redo"};
        m["cmdHorizontal"] = {[](std::string_view) { return StripCommand(kGlyphRow); },
                              "Arrange in a Row"};
        m["cmdVertical"] = {[](std::string_view) { return StripCommand(kGlyphColumn); },
                            "Arrange in a Column"};
        // The document turns the shift buttons with the layout and gives their tool tips.
        m["cmdShiftLeft"] = {[](std::string_view) { return ArrowButton(3, true); }, ""};
        m["cmdShiftRight"] = {[](std::string_view) { return ArrowButton(2, true); }, ""};
        m["cmdLeft"] = {[](std::string_view) { return ArrowButton(3, false); }, ""};
        m["cmdRight"] = {[](std::string_view) { return ArrowButton(2, false); }, ""};
        m["cmdTop"] = {[](std::string_view) { return ArrowButton(1, false); }, ""};
        m["cmdBottom"] = {[](std::string_view) { return ArrowButton(0, false); }, ""};
        return m;
    }();
    return looks;
}

// Indexed samples are matched by prefix, so every "cmdShape(n)" shares one look without a table
// entry per index.
bool IsShapeSample(std::string_view name) {
    return name.starts_with("cmdShape(");
}

bool IsPositionSample(std::string_view name) {
    return name.starts_with("cmdAlign(") || name.starts_with("cmdIconPos(");
}

}  // namespace

host::PicturePtr ChromePictureResource(int id) {
    // Ownership of the loaded picture moves from the unique pointer into the shared picture
    // pointer.
    std::unique_ptr<picture::Picture> loaded = picture::LoadResPicture(id, picture::RES_BITMAP);
    return host::PicturePtr(std::move(loaded));
}

host::PropertyBag ClickStore(std::string_view name) {
    // The prefix tests come before the table, because the table matches exact names and holds no
    // indexed ones.
    if (IsShapeSample(name)) return ShapeSample();
    if (IsPositionSample(name)) return PositionSample();
    const auto& looks = Looks();
    const auto it = looks.find(name);
    if (it != looks.end()) return it->second.make(name);
    // A small command of a panel (the folder chooser): the strip's face, its caption given by
    // whoever makes it.
    PropertyBag bag;
    SmallFace(bag, true);
    return bag;
}

// Sets on an existing button the face and caption colours that ToolBarFace and ToolBarText write
// into bags. It adds border style 3 and turns off automatic rounding, caption alignment and the
// icon shadow. It sets no caption, fade or effects.
void ApplyToolBarLook(button::NimbiClick& b) {
    b.SetFont(Arial(9.0f, true));
    b.SetCaptionColor(0xFFFFFF);
    b.SetCaptionShadow(true);
    b.SetCaptionShadowColor(0xA48D7E);
    b.SetBorderStyle(3);
    b.SetBorderColor1(0xA48D7E);
    b.SetBorderColor2(0xFFFFFF);
    b.SetButtonColorNormal1(0x855431);
    b.SetButtonColorNormal2(0xA48D7E);
    b.SetButtonColorOver1(0xA48D7E);
    b.SetButtonColorOver2(0xDDCDC3);
    b.SetButtonColorDown1(0x2B7AD1);
    b.SetButtonColorDown2(0x1CBCF9);
    b.SetButtonColorExtra1(0xFFFFFF);
    b.SetButtonColorExtra2(0x808080);
    b.SetButtonStyleNormal(11);
    b.SetButtonStyleOver(11);
    b.SetButtonStyleDown(11);
    b.SetButtonColorSplitSize(25);
    b.SetRoundSizeAuto(false);
    b.SetCaptionAutoAlign(false);
    b.SetButtonIconShadow(false);
}

// Samples and fallback small commands are not in the table, so they get an empty tip.
std::string ClickToolTip(std::string_view name) {
    const auto& looks = Looks();
    const auto it = looks.find(name);
    return it == looks.end() ? std::string() : std::string(it->second.toolTip);
}

host::PropertyBag HelpButtonStore(int index) {
    PropertyBag bag;
    ToolBarFace(bag);
    Put(bag, "CustomPic", true);
    // Each help button owns a block of ten resource numbers from kHelpButtons, the first three
    // being its normal, over and down pictures; index 2 uses kHelpButtons + 20, 21 and 22.
    const int first = kHelpButtons + 10 * index;
    Put(bag, "PicNormal", ChromePictureResource(first));
    Put(bag, "PicOver", ChromePictureResource(first + 1));
    Put(bag, "PicDown", ChromePictureResource(first + 2));
    Put(bag, "Caption", std::string());
    Put(bag, "FadeDelay", 90.0f);
    Put(bag, "Effects", std::int32_t(5));
    Put(bag, "BorderStyle", std::int32_t(3));
    Colour(bag, "MaskColor", 0x8920FD);
    Put(bag, "Font", Arial(9.0f, true));
    Colour(bag, "CaptionColor", 0xFFFFFF);
    Put(bag, "CaptionShadow", true);
    Colour(bag, "CaptionShadowColor", 0xA48D7E);
    Put(bag, "ButtonIconPos", std::int16_t(4));
    Put(bag, "RoundSizeAuto", false);
    Put(bag, "CaptionAutoAlign", false);
    Put(bag, "ButtonIconShadow", false);
    return bag;
}

}  // namespace zx::designer
