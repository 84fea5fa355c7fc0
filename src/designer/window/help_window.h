// The help window: a column of ten navigation buttons on a skinned frame, and a browser beside
// it that shows the help pages of the program folder's "Help" folder. It opens on the
// introduction; each button shows its page. Widening or heightening the window grows only the
// browser; the column stays 160 pixels wide. Modeless, without an owner: the main window stays
// usable beside it.
#pragma once

#include <QWidget>
#include <array>
#include <string>

class QTextBrowser;

namespace zx::qt {
class ControlWidget;
}

namespace zx::designer {

class HelpWindow : public QWidget {
  public:
    static constexpr int kColumnWidth = 160;
    static constexpr int kPages = 10;
    // The page files, in the order of the navigation buttons.
    static const std::array<const char*, kPages> kPageFiles;

    HelpWindow();
    ~HelpWindow() override;

    // Shows page `index` (0..9) of the Help folder and gives the browser the focus; other
    // indices do nothing.
    void Navigate(int index);
    // The file the browser shows (a full path), empty before the first page.
    const std::string& CurrentPage() const { return current_; }

    QTextBrowser& Browser() const { return *web_; }
    QWidget* NavigationButton(int index) const;
    QWidget* Column() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void showFile(const std::string& path);
    void layOut();

    qt::ControlWidget* back_ = nullptr;
    std::array<qt::ControlWidget*, kPages> buttons_{};
    QTextBrowser* web_ = nullptr;
    std::string current_;
};

}  // namespace zx::designer
