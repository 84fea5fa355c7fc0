// The toolkit's text box on a custom control: a child window (child_picture_box.h) that holds
// one line of text, shows it in its font and colours, takes typed characters while it has the
// focus, and tells its handler of every change of its text through ChildChange.
//
// Rules of this stand-in, as the toolkit's text box behaves:
// - Change (ChildChange) follows every change of Text, whether typed or set by code, before the
//   call that changed it returns; setting the text it already holds raises nothing. A handler
//   may set the text again from inside its own Change, which raises Change again at once
//   (nested), and the outer handler then goes on.
// - Typing: KeyPress reaches the handler first (ChildKeyPress, which may change the key or
//   swallow it by setting it to 0); then a character of 32 or above replaces the selection, or
//   is inserted at the caret while the text is shorter than MaxLength (0: no limit); Backspace
//   (8) removes the selection, or the character before the caret. The caret starts at the end;
//   SelectAll selects the whole text, as a click into a box that selects on focus does. Text
//   set by code is not limited by MaxLength and puts the caret at its end.
// - Drawing: the back colour, the text in ForeColor placed by Alignment (0 left, 1 right,
//   2 centre) and vertically at the top, a one-pixel frame in the text colour when BorderStyle
//   is 1. The Qt host shows a real line edit instead and keeps it in step with Text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/host/child_picture_box.h"
#include "platform/host/label.h"

namespace zx::host {

// One line of text with its caret after a typed character.
struct TypedText {
    std::string text;
    int caret = 0;
};

// What one typed character does to `text` with the selection (selStart, selLength): Backspace
// (8) removes the selection, or the character before the caret; a character of 32 to 255
// replaces the selection while the text left is shorter than maxLength (0: no limit). Nothing
// for any other key and for a character past the limit.
std::optional<TypedText> TypeCharacter(std::string_view text, int selStart, int selLength,
                                       int keyAscii, int maxLength);

class TextBox : public ChildPictureBox {
  public:
    // A hidden, empty text box of `owner`, 1 x 1 at (0, 0), white with black text.
    TextBox(UserControl& owner, std::string name, ChildWindowHandler* handler = nullptr);
    ~TextBox() override;

    // The text box of `window`, or null.
    static TextBox* FromWindow(platform::HWND window);

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);  // below 0 counts as 0
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);  // vbLeftJustify, vbRightJustify or vbCenter
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);  // 0 none, 1 fixed single
    gdi::OLE_COLOR TextColor() const { return ForeColor(); }
    void SetTextColor(gdi::OLE_COLOR color);
    void SetTextFont(const StdFont& font);
    void SetBoxColor(gdi::OLE_COLOR color);

    // The caret and the selection, in characters (bytes of the UTF-8 text).
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SelectAll();

    // Draws the text onto the surface and presents it.
    void Paint();

    void KeyPress(std::int16_t keyAscii) override;
    // The host's line edit changed the text (the Qt host): as typed, without the key rules.
    void Edited(std::string_view text);

  private:
    void changeText(std::string text, int caret);

    std::string text_;
    int maxLength_ = 0;
    int alignment_ = vbLeftJustify;
    int borderStyle_ = 1;
    int selStart_ = 0, selLength_ = 0;
};

}  // namespace zx::host
