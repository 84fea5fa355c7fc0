/*
 * Holds the controls' values and raises their handlers in a fixed order: a write stores the value,
 * Shown lets the bound widget follow, then Change or Click runs, while the Show variants stop
 * after Shown. Every text box write goes through replace. The user's routes (Type, DeleteKey,
 * Edit) wrap it in a depth counter, so UserEditing holds while Change runs. They then compare the
 * text with its value from before the edit to decide whether Edited runs.
 */
#include "designer/panels/panel_controls.h"

#include <algorithm>
#include <utility>

#include "platform/host/text_box.h"

namespace zx::designer {

namespace {
// Handlers are optional; calling an empty std::function would throw bad_function_call.
void notify(const std::function<void()>& f) {
    if (f) f();
}
}  // namespace

void TextBox::replace(std::string text, bool raise) {
    if (text == text_) return;
    text_ = std::move(text);
    const int size = int(text_.size());
    // The selection shrinks to fit the new text: with selStart 4 and selLength 2, a new text "ab"
    // gives selStart 2 and selLength 0.
    selStart_ = std::min(selStart_, size);
    selLength_ = std::min(selLength_, size - selStart_);
    // Shown runs before Change, so the widget already shows the new text when a handler reads or
    // rewrites the box.
    notify(Shown);
    if (raise) notify(Change);
}

void TextBox::SetText(std::string text) {
    replace(std::move(text), true);
}

void TextBox::Show(std::string text) {
    replace(std::move(text), false);
}

void TextBox::Edit(std::string text) {
    const std::string before = text_;
    userReplace(std::move(text));
    edited(before);
}

void TextBox::userReplace(std::string text) {
    // The guard raises the depth on entry and lowers it on leaving, even when Change throws, and
    // nests when Change edits the box again.
    struct Editing {
        int& depth;
        explicit Editing(int& d) : depth(++d) {}
        ~Editing() { --depth; }
    } editing(userEdits_);
    replace(std::move(text), true);
}

// The comparison is with the text from before the whole edit, not the last write, so a Change that
// puts the old text back yields no Edited.
void TextBox::edited(const std::string& before) {
    if (text_ != before) notify(Edited);
}

void TextBox::SetSelection(int start, int length) {
    const int size = int(text_.size());
    selStart_ = std::clamp(start, 0, size);
    selLength_ = std::clamp(length, 0, size - selStart_);
    notify(SelectionShown);
}

void TextBox::SetFocus() {
    focused_ = true;
    notify(FocusRequested);
    // Also when it was here already: the program moves the focus here to start afresh (a new
    // selection), and the box settles its state for it.
    notify(GotFocus);
}

void TextBox::FocusArrived() {
    if (focused_) return;
    focused_ = true;
    notify(GotFocus);
}

void TextBox::SetLocked(bool locked) {
    if (locked == locked_) return;
    locked_ = locked;
    notify(Shown);
}

void TextBox::Type(std::int16_t keyAscii) {
    if (KeyPress) KeyPress(keyAscii);
    // KeyPress runs even on a locked box, and it may set keyAscii to 0 to drop the key.
    if (locked_) return;
    if (keyAscii == 0) return;
    auto typed = host::TypeCharacter(text_, selStart_, selLength_, keyAscii, MaxLength);
    if (!typed) return;
    const std::string before = text_;
    const int caret = typed->caret;
    // The caret moves before the write, so Change sees it after the typed character; it is clamped
    // again afterwards in case Change shortened the text.
    selStart_ = caret;
    selLength_ = 0;
    userReplace(std::move(typed->text));
    selStart_ = std::min(caret, int(text_.size()));
    edited(before);
}

void TextBox::DeleteKey() {
    if (locked_) return;
    std::string text = text_;
    // With "abc", the caret at 1 and no selection, Delete removes "b" and leaves the caret at 1;
    // at the end of the text nothing happens and no handler runs.
    if (selLength_ > 0) {
        text.erase(std::size_t(selStart_), std::size_t(selLength_));
    } else if (selStart_ < int(text.size())) {
        text.erase(std::size_t(selStart_), 1);
    } else {
        return;
    }
    const std::string before = text_;
    const int caret = selStart_;
    selLength_ = 0;
    userReplace(std::move(text));
    selStart_ = std::min(caret, int(text_.size()));
    edited(before);
}

void CheckBox::SetValue(std::int16_t value) {
    if (value == value_) return;
    value_ = value;
    notify(Shown);
    notify(Click);
}

void CheckBox::Show(std::int16_t value) {
    if (value == value_) return;
    value_ = value;
    notify(Shown);
}

void ComboBox::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    notify(Shown);
    notify(Change);
}

void ComboBox::Show(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    notify(Shown);
}

void ComboBox::Pick(int index) {
    // An index outside the list is ignored. Click follows even when the picked entry equals the
    // current text, in which case SetText raises no Change.
    if (index < 0 || index >= int(List.size())) return;
    SetText(List[std::size_t(index)]);
    notify(Click);
}

void ComboBox::Leave() {
    notify(LostFocus);
}

void ComboBox::PressEnter() {
    notify(EnterKey);
}

void NumberSlider::SetValue(int value) {
    if (value == value_) return;
    value_ = value;
    notify(Shown);
}

void NumberSlider::UserMove(int value) {
    // The ends are ordered first, so a slider with bottom 1000 and top 0 clamps a move to 1200
    // down to 1000. Change runs even when the value stays the same.
    const int low = std::min(bottom_, top_), high = std::max(bottom_, top_);
    SetValue(std::clamp(value, low, high));
    notify(Change);
}

}  // namespace zx::designer
