/*
 * Implements the text box's editing and drawing. TypeCharacter works out, from its arguments
 * alone, what one key does. KeyPress passes the key to the handler first and then to
 * TypeCharacter. changeText is where text and caret change, repainting and raising ChildChange. A
 * static map from window handle to box serves FromWindow; the constructor adds the box and the
 * destructor removes it. Paint redraws everything through a temporary Label.
 */
#include "platform/host/text_box.h"

#include <algorithm>
#include <map>

#include "platform/gdi/color.h"

namespace zx::host {

namespace {

std::map<platform::HWND, TextBox*>& boxes() {
    static std::map<platform::HWND, TextBox*> b;
    return b;
}

}  // namespace

// Example: "abc" with selStart 1, selLength 1, key 'x' and maxLength 3 erases to "ac" (size 2,
// below 3), then inserts to give "axc" with caret 2.
std::optional<TypedText> TypeCharacter(std::string_view text, int selStart, int selLength,
                                       int keyAscii, int maxLength) {
    TypedText typed{std::string(text), selStart};
    // Backspace at caret 0 with no selection returns the text unchanged rather than nullopt;
    // changeText then raises nothing.
    if (keyAscii == 8) {
        if (selLength > 0) {
            typed.text.erase(std::size_t(selStart), std::size_t(selLength));
        } else if (selStart > 0) {
            typed.text.erase(std::size_t(selStart - 1), 1);
            --typed.caret;
        }
    } else if (keyAscii >= 32 && keyAscii < 256) {
        typed.text.erase(std::size_t(selStart), std::size_t(selLength));
        // The limit is checked after the selection is removed, so typing over a selection still
        // works in a full box.
        if (maxLength > 0 && int(typed.text.size()) >= maxLength) return std::nullopt;
        typed.text.insert(std::size_t(selStart), 1, char(keyAscii));
        ++typed.caret;
    } else {
        return std::nullopt;
    }
    return typed;
}

TextBox::TextBox(UserControl& owner, std::string name, ChildWindowHandler* handler)
    : ChildPictureBox(owner, std::move(name), handler) {
    boxes()[hWnd()] = this;
    PictureBox::SetBackColor(0x80000005);  // window
    PictureBox::SetForeColor(0x80000008);  // window text
}

TextBox::~TextBox() {
    boxes().erase(hWnd());
}

TextBox* TextBox::FromWindow(platform::HWND window) {
    const auto it = boxes().find(window);
    return it == boxes().end() ? nullptr : it->second;
}

void TextBox::SetText(std::string_view text) {
    changeText(std::string(text), int(text.size()));
}

void TextBox::changeText(std::string text, int caret) {
    // The caret moves and the selection clears even when the text is unchanged.
    selStart_ = std::clamp(caret, 0, int(text.size()));
    selLength_ = 0;
    if (text == text_) return;
    // The text is stored before the handler runs, so a nested SetText from ChildChange stands and
    // the outer call adds nothing after it.
    text_ = std::move(text);
    Paint();
    if (ChildWindowHandler* handler = Handler()) {
        try {
            handler->ChildChange(*this);
        } catch (...) {
            // Whatever a handler lets out ends that handler; the box goes on.
        }
    }
}

void TextBox::SetMaxLength(int length) {
    maxLength_ = std::max(0, length);
}

void TextBox::SetAlignment(int alignment) {
    if (alignment < vbLeftJustify || alignment > vbCenter) return;
    alignment_ = alignment;
    Paint();
}

void TextBox::SetBorderStyle(int style) {
    if (style != 0 && style != 1) return;
    borderStyle_ = style;
    Paint();
}

void TextBox::SetTextColor(gdi::OLE_COLOR color) {
    PictureBox::SetForeColor(color);
    Paint();
}

void TextBox::SetTextFont(const StdFont& font) {
    PictureBox::SetFont(font);
    Paint();
}

void TextBox::SetBoxColor(gdi::OLE_COLOR color) {
    PictureBox::SetBackColor(color);
    Paint();
}

void TextBox::SelectAll() {
    selStart_ = 0;
    // No repaint follows, since Paint draws no selection.
    selLength_ = int(text_.size());
}

void TextBox::Paint() {
    Cls();
    Label text;
    text.SetBackStyle(vbTransparent);
    text.SetFont(Font());
    text.SetForeColor(ForeColor());
    text.SetAlignment(alignment_);
    text.SetUseMnemonic(false);
    text.SetCaption(text_);
    // The inset keeps the text clear of the frame; for example, a 100 x 20 box gives a 98 x 18
    // label at (1, 1).
    const int inset = borderStyle_ == 1 ? 1 : 0;
    text.Move(float(inset), float(inset), ScaleWidth() - 2.0f * inset,
              ScaleHeight() - 2.0f * inset);
    text.Draw(hDC());
    if (borderStyle_ == 1)
        Line(0, 0, ScaleWidth() - 1, ScaleHeight() - 1, ForeColor(), LineForm::Box);
    Refresh();
}

void TextBox::KeyPress(std::int16_t keyAscii) {
    if (!AcceptsInput()) return;
    if (ChildWindowHandler* handler = Handler()) {
        try {
            handler->ChildKeyPress(*this, keyAscii);
        } catch (...) {
        }
    }
    // A handler sets the key to 0 to swallow it; AcceptsInput is asked again because the handler
    // may have changed its answer.
    if (keyAscii == 0 || !AcceptsInput()) return;
    if (auto typed = TypeCharacter(text_, selStart_, selLength_, keyAscii, maxLength_))
        changeText(std::move(typed->text), typed->caret);
}

void TextBox::Edited(std::string_view text) {
    // TypeCharacter is skipped, so MaxLength does not apply and the caret goes to the end.
    changeText(std::string(text), int(text.size()));
}

}  // namespace zx::host
