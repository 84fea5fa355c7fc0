// The HTML window without its widgets: the image folder and page name boxes (the project's HTML
// options), the code box, the two check boxes, and what "Export & Get Code", a click into the
// code box and the close button do. The window (window/html_window.h) binds real widgets to it;
// tests drive it headless.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "designer/panels/panel_controls.h"
#include "platform/kernel/types.h"

namespace zx::controls {
class NimbiFrame;
}

namespace zx::designer {

class Document;

// A press of the left button on the caption band of a borderless window's background frame
// moves the window with the pointer (the window system's move loop), with the pointer shape 99
// meanwhile; elsewhere it does nothing. The frame's pointer is 0 afterwards in either case.
void DragByCaption(controls::NimbiFrame& frame, kernel::HWND window, std::int16_t button,
                   float x, float y);

class HtmlWindowModel {
  public:
    explicit HtmlWindowModel(Document& document);

    TextBox txtImgFolder, txtHTMLFName, txtCode;
    CheckBox chkSaveHTML, chkView;

    // Shows the project's HTML options in the boxes (after a project was opened or New).
    void LoadOptions();
    // Exports the pictures, fills the code box, saves the page into the export folder when asked
    // and opens it when it was written and "View" is ticked. Failures show one message.
    void cmdGetCode_Click();
    // Selects the whole page text and puts it on the clipboard.
    void txtCode_Click();
    void cmdExit_Click();

    // The window hides itself.
    std::function<void()> Hide;
    // Owner of the messages.
    kernel::HWND hwnd = 0;

  private:
    Document& document_;
};

}  // namespace zx::designer
