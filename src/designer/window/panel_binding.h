// Real Qt widgets for the panel models (panels/panel_controls.h): the widget shows what the
// model holds, and the user's edits reach the model as its own changes, so the model's event
// rule (handlers run on every change, nested, also for the program's writes) holds in the
// window. The widget is written under a QSignalBlocker, so showing a value never comes back as
// an edit; what a line edit reports is the user's (TextBox::Edit), each keystroke as it comes.
//
// A bound line edit is also a window of the platform's table, so that a window procedure put in
// front of it (the number boxes' NoContextMenuProc) decides whether its context menu shows, and
// its typed characters go through the model's KeyPress first (Backspace as 8; Delete types
// nothing and reaches no key filter).
#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "designer/panels/panel_controls.h"
#include "platform/base_types.h"

class QLineEdit;
class QCheckBox;
class QComboBox;

namespace zx::controls {
class NimbiScrollerV;
}

namespace zx::designer {

class PanelBinding : public QObject {
  public:
    PanelBinding();
    ~PanelBinding() override;

    // Returns the platform window that stands for the line edit.
    platform::HWND Bind(QLineEdit* edit, TextBox& box);
    void Bind(QCheckBox* check, CheckBox& box);
    void Bind(QComboBox* combo, ComboBox& box);
    void Bind(controls::NimbiScrollerV& slider, NumberSlider& model);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Edit {
        QLineEdit* edit;
        TextBox* box;
        platform::HWND window;
    };
    struct Combo {
        QComboBox* combo;
        ComboBox* box;
    };
    Edit* find(QObject* watched);
    // Focus leaving an editable combo box and Enter in it: true when `watched` is one.
    bool comboEvent(QObject* watched, QEvent* event);
    std::vector<std::unique_ptr<Edit>> edits_;
    std::vector<Combo> combos_;
};

}  // namespace zx::designer
