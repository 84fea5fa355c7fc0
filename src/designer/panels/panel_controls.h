// The standard controls of the property panels as the panel handlers see them: text boxes,
// check boxes, combo boxes and the number boxes' sliders. Each holds its value and raises its
// handler as the program's windows do: a text box's Change and a check box's Click whenever the
// value changes, by the user or by an assignment (nested, before the assignment returns), and
// never when it is given the value it already holds; a slider's Change only for the user. Show
// writes a value without running any handler (loading the panels from a button). A text box
// also tells the user's own edits from the program's writes (Edited), so that an edit can count
// as a change of the project where an assignment does not.
//
// The window binds each to a real widget (window/panel_binding.h): the widget shows what the
// model holds (Shown), and the user's edits come back as the model's own changes. Headless
// tests type, click and move on the models directly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zx::designer {

class TextBox {
  public:
    const std::string& Text() const { return text_; }
    // An assignment; raises Change when the text differs.
    void SetText(std::string text);
    // Shows the text without running Change.
    void Show(std::string text);
    // The user's edit as a whole new text (the bound widget's edit, the move of the box's
    // slider): an assignment, then Edited.
    void Edit(std::string text);

    // At most this many characters may be typed (0: no limit); assignments are not cut.
    int MaxLength = 0;
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SetSelection(int start, int length);
    void SelectAll() { SetSelection(0, int(text_.size())); }
    bool HasFocus() const { return focused_; }
    // Takes the keyboard focus (the window moves its own focus there); GotFocus runs, even when
    // the focus was here already.
    void SetFocus();
    // The user put the focus here (a click, the Tab key): GotFocus.
    void FocusArrived();
    void LoseFocus() { focused_ = false; }
    // A locked box takes no typing and no Delete; assignments still change it.
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);

    // ---- the user ----------------------------------------------------------------------------
    // A key that types a character: KeyPress first, which may drop it (0); then the character
    // replaces the selection, unless that would pass MaxLength. Backspace (8) and the other
    // control characters reach KeyPress and, when passed, do their editing.
    void Type(std::int16_t keyAscii);
    // The Delete key, which types no character: deletes the selection, else the character
    // after the caret.
    void DeleteKey();
    // Whether a right click shows the box's context menu (the window asks the box's window
    // procedure); true unless something answers the request.
    std::function<bool()> AllowsContextMenu;

    std::function<void()> Change;
    // After the Change of the user's edit (typing, Delete, Edit), when the box's text then differs
    // from what it was before the edit: a text typed over itself, or one that Change puts back,
    // is no edit. Assignments and Show never run it.
    std::function<void()> Edited;
    std::function<void(std::int16_t& keyAscii)> KeyPress;
    // True while Change runs for the user's edit, also where Change writes the box again: a
    // handler tells what the user changed from what the program writes.
    bool UserEditing() const { return userEdits_ > 0; }
    // After every change of the text, by any route: the bound widget follows.
    std::function<void()> Shown;
    std::function<void()> FocusRequested;
    std::function<void()> GotFocus;
    // After the program selects text: the bound widget selects the same.
    std::function<void()> SelectionShown;

  private:
    void replace(std::string text, bool raise);
    void edited(const std::string& before);
    void userReplace(std::string text);
    std::string text_;
    int userEdits_ = 0;
    int selStart_ = 0, selLength_ = 0;
    bool focused_ = false;
    bool locked_ = false;
};

class CheckBox {
  public:
    std::int16_t Value() const { return value_; }
    // 0 unchecked, 1 checked; raises Click when the value changes.
    void SetValue(std::int16_t value);
    void Show(std::int16_t value);
    // The user's click: toggles.
    void UserClick() { SetValue(value_ ? 0 : 1); }

    std::function<void()> Click;
    std::function<void()> Shown;

  private:
    std::int16_t value_ = 0;
};

class ComboBox {
  public:
    const std::string& Text() const { return text_; }
    // Raises Change when the text differs.
    void SetText(std::string text);
    void Show(std::string text);
    std::vector<std::string> List;
    // The user picks list entry `index`: the text changes (Change) and Click follows.
    void Pick(int index);
    // The user leaves the box (the focus goes elsewhere) or presses Enter in it: what was
    // typed is done.
    void Leave();
    void PressEnter();

    std::function<void()> Change;
    std::function<void()> Click;
    std::function<void()> Shown;
    std::function<void()> LostFocus;
    std::function<void()> EnterKey;

  private:
    std::string text_;
};

// The vertical slider of a number box: ValueBottom at the bottom end, ValueTop at the top.
class NumberSlider {
  public:
    NumberSlider(int bottom, int top, int value) : bottom_(bottom), top_(top), value_(value) {}
    int Value() const { return value_; }
    // A program write: raises nothing.
    void SetValue(int value);
    int ValueBottom() const { return bottom_; }
    int ValueTop() const { return top_; }
    // The user moves it: the value, within the slider's range, then Change.
    void UserMove(int value);

    std::function<void()> Change;
    std::function<void()> Shown;

  private:
    int bottom_, top_, value_;
};

}  // namespace zx::designer
