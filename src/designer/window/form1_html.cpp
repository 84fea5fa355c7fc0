// The main window's side of the navigation page: "HTML" opens the HTML window, "Preview" builds
// the page in the program's Temp folder and opens it (under the export's busy banner).
#include "button/controls/nimbi_click.h"
#include "designer/window/form1.h"
#include "designer/window/html_window.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {

void Form1::buildHtml() {
    auto clickOf = [this](const char* name) -> button::NimbiClick* {
        auto* widget = dynamic_cast<qt::ControlWidget*>(Control(name));
        return widget ? static_cast<button::NimbiClick*>(widget->GetControl()) : nullptr;
    };
    if (button::NimbiClick* html = clickOf("cmdHTML"))
        html->Events().Subscribe("Click", [this](const host::EventArgs&) { cmdHTML_Click(); });
    if (button::NimbiClick* preview = clickOf("cmdPreview"))
        preview->Events().Subscribe(
            "Click", [this](const host::EventArgs&) { document_->cmdPreview_Click(); });
}

void Form1::cmdHTML_Click() {
    if (!htmlWindow_) {
        auto window = std::make_unique<HtmlWindow>(*document_);
        // Only the main window keeps the program running.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        watchOwnWindow(*window);
        htmlWindow_ = std::move(window);
    }
    static_cast<HtmlWindow*>(htmlWindow_.get())->ShowOver(this);
}

}  // namespace zx::designer
