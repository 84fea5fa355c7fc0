// The widget that stands for a text box inside a hosted control (host::TextBox): a real line
// edit in the box's place. What the user types goes to the box as an edit (which raises its
// Change); what the program sets in the box is shown here at the box's next presentation, without
// counting as an edit. The Qt window system makes one for every text box whose control has a
// widget, as it does for the other child windows; the widget reaches the box only through its
// window handle, so a widget outliving its box does nothing.
#pragma once

#include <QLineEdit>

#include "platform/base_types.h"

namespace zx::host {
class TextBox;
}

namespace zx::qt {

class LineEditWidget final : public QLineEdit {
  public:
    LineEditWidget(QWidget* parent, platform::HWND window);
    platform::HWND Window() const { return window_; }
    // Takes the box's text, alignment, length limit, frame, font and colours.
    void Sync();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    host::TextBox* box() const;

    platform::HWND window_;
};

}  // namespace zx::qt
