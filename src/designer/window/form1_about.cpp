// The main window's About button and the About window it shows.
#include "button/controls/nimbi_click.h"
#include "designer/about/frm_about.h"
#include "designer/window/form1.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {

void Form1::buildAbout() {
    auto* widget = static_cast<qt::ControlWidget*>(Control("cmdAbout"));
    static_cast<button::NimbiClick*>(widget->GetControl())
        ->Events()
        .Subscribe("Click", [this](const host::EventArgs&) { cmdAbout_Click(); });
}

// Created on the first click only; later clicks show the same About window again.
void Form1::cmdAbout_Click() {
    if (!about_) {
        about_ = new FrmAbout(this);
        about_->SetInputGate(&document_->exportParts.Gate());
        // Its activation marks the main window's next activation as a return from it, so the
        // activation steps run again then.
        watchOwnWindow(*about_);
    }
    about_->ShowOver(this);
}

}  // namespace zx::designer
