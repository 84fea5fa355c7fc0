// The main window: borderless, with its own title bar, tool bar and window buttons (push
// buttons), the background frame nfBack, the canvas picBack with the web buttons, the strip of
// commands and number boxes above the canvas, and the seven property panels. The rules live in
// the document (canvas/document.h); this class builds the widgets, binds the panel models to
// real Qt widgets, stacks everything in the window's order and places it with the layout
// handler on every size change.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "designer/canvas/document.h"
#include "designer/layout/work_area.h"
#include "designer/panels/panels.h"

class QLineEdit;

namespace zx::host {
class PropertyBag;
}
namespace zx::qt {
class ControlWidget;
}

namespace zx::designer {

class CanvasWidget;
class HelpWindow;
class FrmAbout;
class PanelBinding;
class ThemeStrip;
struct MainLayout;

class Form1 : public QWidget {
    Q_OBJECT

  public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    Document& document() { return *document_; }
    Panels& panels() { return panels_; }
    CanvasWidget& canvas() { return *canvas_; }
    // A control of the window by its name ("picBack", "nfPanelText", "cmdShape(3)", "WB(0)",
    // "txtWidth"...); null when there is none.
    QWidget* Control(const std::string& name) const;

    // The layout handler: places the chrome and the panels for the current client size and
    // IsMaximised, then re-arranges the buttons and redraws the frame. Nothing while minimised.
    void LayOut();

    // chrome: the title bar, the window buttons, the window icons and the help window
    // (form1_chrome.cpp).
    // Sizes and places the window for IsMaximised: the work area, or the size it had at
    // start-up centred on the screen.
    void ApplyWindowState();
    // The area a maximised window fills: the screen's available geometry, unless a test gave
    // its own source.
    WorkArea GetWorkArea() const;
    void SetWorkAreaSource(std::function<WorkArea()> source);
    // The program's icon on this window and its owner.
    void SetWindowIcons();
    // The open help window, or null.
    HelpWindow* Help() const;
    // about
    // Shows the About window modally over this window; it is made on first use and kept, so its
    // texts last until the program ends.
    void cmdAbout_Click();
    // The About window once it has been shown; null before.
    FrmAbout* About() const { return about_; }

  private:
    void buildAbout();
    FrmAbout* about_ = nullptr;
    // end about

  public:
    // themes
    ThemeStrip& themes() { return *themeStrip_; }
    // project
    // Start-up before the window is shown: the load steps (splash, window icons, bounds) and
    // the rest of the initialisation. The first-activation steps run once the window has been
    // shown, whether or not a window manager activates it (window/form1_project.cpp).
    void StartUp();
    // The project named on the command line, opened at the first activation.
    void SetCommandLineProject(std::optional<std::string> path) {
        commandLineProject_ = std::move(path);
    }
    // The exit button: asks to save unsaved changes; closes the window unless the user stays.
    void cmdExit_Click();
    // Run once the window has closed, however it was closed (main ends the program there).
    std::function<void()> onClosed;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Slots;
    // The kinds of our own controls the window hosts.
    enum class Kind { Frame, PushButton, WebButton, Slider };
    qt::ControlWidget* addControl(QWidget* parent, const std::string& name, Kind kind,
                                  std::optional<int> index = std::nullopt,
                                  host::PropertyBag* store = nullptr);
    void buildStrip();
    void buildPanels();
    // A number box: its line edit and our slider bound to their models, without a context menu.
    void bindNumberBox(const std::string& box, const std::string& slider, TextBox& model,
                       NumberSlider& sliderModel);
    // chrome
    void buildChrome();
    void cmdMax_Click();
    void ncTopBar_MouseDown();
    void cmdHelp_Click();
    QSize restoreSize_;
    std::function<WorkArea()> workAreaSource_;
    QPointer<HelpWindow> help_;

    // text
    // The text panel's widgets (inside nfPanelText, bound to the panel models), a colour picker
    // of the window by name with its stored looks, the document's side of both, and a picker's
    // place from the layout (it keeps its own size, open or closed).
    void buildText();
    qt::ControlWidget* addPicker(const char* name);
    void attachText();
    void placePicker(const char* name, double left, double top);
    std::unique_ptr<QObject> textFocus_;
    // export
    class ExportGate;
    class FormatKeys;
    void buildExport();
    // Both are children of the window.
    ExportGate* exportGate_ = nullptr;
    FormatKeys* formatKeys_ = nullptr;

    // html
    // The HTML window (made on first use, hidden by its close glyph, gone with this window),
    // the tool bar's "HTML" and "Preview", and the busy banner during a preview.
  public:
    QWidget* HtmlCodeWindow() const { return htmlWindow_.get(); }
    void cmdHTML_Click();

  private:
    void buildHtml();
    std::unique_ptr<QWidget> htmlWindow_;

    // themes
    void buildThemes();
    void layOutThemes(const MainLayout& layout);
    void loadDesignedButton();
    QWidget* picThemes_ = nullptr;
    std::unique_ptr<ThemeStrip> themeStrip_;

    // project
    void buildProject();
    // Every activation; the first one runs the document's first-activation steps.
    void activate();
    // Hooks of start-up and shut-down that other parts of the window fill; empty until then.
    void ShowSplash();
    void LoadThemeFiles();
    void ReloadThemeFile();
    void RefreshIconPreview();
    void CloseOtherWindows();
    // Filters the window's and the canvas's events for activation, closing and drops.
    class ProjectEvents;
    QObject* projectEvents_ = nullptr;
    // The About, Help and HTML windows: the main window's activation after one of theirs runs
    // the activation steps again.
    void watchOwnWindow(QWidget& window);
    std::optional<std::string> commandLineProject_;
    QRect restoreBounds_;

    Panels panels_;
    std::unique_ptr<PanelBinding> binding_;
    std::map<std::string, QWidget*> named_;
    CanvasWidget* canvas_ = nullptr;
    QWidget* picStyles_ = nullptr;
    std::unique_ptr<Slots> slots_;
    std::unique_ptr<Document> document_;

    // icon, texture, link
    // The panels' widgets at their places, after the panel frames; then, once the document
    // exists, their bindings and the events the models do not carry.
    void buildIconTextureLink();
    void wireIconTextureLink();
    // Lives as long as the window's members: the panels' Qt event hooks check it, since the
    // widgets outlive the document while the window is torn down.
    std::shared_ptr<int> iconTextureLinkAlive_ = std::make_shared<int>(0);
};

}  // namespace zx::designer
