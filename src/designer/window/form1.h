// The main window: borderless, with its own title bar, tool bar and window buttons (push
// buttons), the background frame nfBack, the canvas picBack with the web buttons, the strip of
// commands and number boxes above the canvas, and the seven property panels. The rules live in
// the document (canvas/document.h); this class builds the widgets, binds the panel models to
// real Qt widgets, stacks everything in the window's order and places it with the layout
// handler on every size change.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "designer/canvas/document.h"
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
class PanelBinding;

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
    qt::ControlWidget* addControl(QWidget* parent, const std::string& name, int kind,
                                  std::optional<int> index = std::nullopt,
                                  host::PropertyBag* store = nullptr);
    void buildStrip();
    void buildPanels();

    // project
    void buildProject();
    // Every activation; the first one runs the document's first-activation steps.
    void activate();
    // Hooks of start-up and shut-down that other parts of the window fill; empty until then.
    void ShowSplash();
    void SetWindowIcons();
    void LoadThemeFiles();
    void ReloadThemeFile();
    void RefreshIconPreview();
    void CloseOtherWindows();
    // Filters the window's and the canvas's events for activation, closing and drops.
    QObject* projectEvents_ = nullptr;
    std::optional<std::string> commandLineProject_;
    QRect restoreBounds_;

    Panels panels_;
    std::unique_ptr<PanelBinding> binding_;
    std::map<std::string, QWidget*> named_;
    CanvasWidget* canvas_ = nullptr;
    QWidget* picStyles_ = nullptr;
    std::unique_ptr<Slots> slots_;
    std::unique_ptr<Document> document_;
};

}  // namespace zx::designer
