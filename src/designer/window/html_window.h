// The HTML window: a second borderless top-level window over the HTML window's model
// (html/html_window_model.h). Its background frame carries the caption band that drags it, the
// two option boxes and check boxes are bound to the project's HTML options, the code box shows
// the page and copies it on a click, and "Export & Get Code" and the close glyph are push buttons.
#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "designer/html/html_window_model.h"

class QPlainTextEdit;

namespace zx::qt {
class ControlWidget;
}

namespace zx::designer {

class Document;
class PanelBinding;

class HtmlWindow : public QWidget {
  public:
    explicit HtmlWindow(Document& document);
    ~HtmlWindow() override;

    HtmlWindowModel& model() { return model_; }
    // A control by its name ("nfBack", "txtCode", "cmdGetCode", "cmdExit", "chkView"...).
    QWidget* Control(const std::string& name) const;
    // Shows the window with the project's current options, centred over `owner` the first time.
    void ShowOver(const QWidget* owner);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    HtmlWindowModel model_;
    std::unique_ptr<PanelBinding> binding_;
    std::map<std::string, QWidget*> named_;
    QPlainTextEdit* code_ = nullptr;
    bool placed_ = false;
};

}  // namespace zx::designer
