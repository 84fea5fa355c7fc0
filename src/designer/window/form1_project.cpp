// The window's share of projects, start-up and shut-down: the four project commands and the
// exit button, the title, drops of project files on the canvas, the activations and the close.
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include "button/controls/nimbi_click.h"
#include "designer/about/frm_about.h"
#include "designer/themes/theme_strip.h"
#include "designer/window/canvas_widget.h"
#include "designer/window/form1.h"
#include "designer/window/help_window.h"
#include "designer/window/splash.h"
#include "platform/qt/control_widget.h"
#include "platform/qt/drop_data.h"

namespace zx::designer {

namespace {

button::NimbiClick& Click(QWidget* widget) {
    return *static_cast<button::NimbiClick*>(static_cast<qt::ControlWidget*>(widget)->GetControl());
}

}  // namespace

// Activation, closing and drops, seen from outside so that the window's own event handlers
// stay free for its other parts.
//
// The activation steps run at the first activation and whenever the main window takes the
// activation back from another window of the program (About, Help, HTML). Under a window
// manager the main window is also activated again each time one of its message boxes or file
// dialogs closes, and after a return from another program; neither is such a return, and
// running the steps then would reset the dialogs' folders and scroll the theme strip back.
class Form1::ProjectEvents final : public QObject {
  public:
    ProjectEvents(Form1& form, QWidget& canvas, std::function<void()> activate)
        : QObject(&form), form_(form), canvas_(canvas), activate_(std::move(activate)) {
        form_.installEventFilter(this);
        canvas_.setAcceptDrops(true);
        canvas_.installEventFilter(this);
    }
    // Another window of the program: the main window's next activation after this one's is a
    // return from it.
    void watchOwnWindow(QWidget& window) { window.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &form_ && watched != &canvas_) {
            if (event->type() == QEvent::WindowActivate) returning_ = true;
            return false;
        }
        if (watched == &form_) {
            switch (event->type()) {
                case QEvent::Show:
                    // The first activation runs once the window is up, even when no window
                    // manager ever activates it.
                    if (!shown_) {
                        shown_ = true;
                        QTimer::singleShot(0, this, [this] {
                            if (form_.document().State().ActivationCount == 0) activate();
                        });
                    }
                    break;
                case QEvent::WindowActivate:
                    if (shown_ && (returning_ || form_.document().State().ActivationCount == 0)) {
                        returning_ = false;
                        activate();
                    }
                    break;
                case QEvent::Close:
                    form_.document().Unload();
                    if (form_.onClosed) QTimer::singleShot(0, form_.onClosed);
                    break;
                default:
                    break;
            }
            return false;
        }
        if (watched == &canvas_) {
            if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
                auto* drag = static_cast<QDropEvent*>(event);
                if (drag->mimeData() && drag->mimeData()->hasUrls()) {
                    drag->acceptProposedAction();
                    return true;
                }
            } else if (event->type() == QEvent::Drop) {
                auto* drop = static_cast<QDropEvent*>(event);
                if (drop->mimeData()) {
                    drop->acceptProposedAction();
                    const shell::DataObject data = qt::DataObjectFromMimeData(*drop->mimeData());
                    // The drop event must end before the question or a message can show.
                    QTimer::singleShot(0, this,
                                       [this, data] { form_.document().OpenDroppedProject(data); });
                    return true;
                }
            }
        }
        return false;
    }

  private:
    // The steps may wait for an answer (the recovery question), and a window manager activates
    // the window again when the question closes: that activation belongs to the one running.
    void activate() {
        if (activating_) return;
        activating_ = true;
        activate_();
        activating_ = false;
    }

    Form1& form_;
    QWidget& canvas_;
    std::function<void()> activate_;
    bool shown_ = false;
    bool returning_ = false;
    bool activating_ = false;
};

void Form1::buildProject() {
    document_->onTitleChanged = [this](const std::string& title) {
        setWindowTitle(QString::fromStdString(title));
        Click(Control("ncTopBar")).SetCaption(title);
    };
    struct Handler {
        const char* name;
        void (Document::*run)();
    };
    for (const Handler& h :
         {Handler{"cmdNew", &Document::cmdNew_Click}, Handler{"cmdOpen", &Document::cmdOpen_Click},
          Handler{"cmdSave", &Document::cmdSave_Click},
          Handler{"cmdSaveAs", &Document::cmdSaveAs_Click}})
        Click(Control(h.name))
            .Events()
            .Subscribe("Click",
                       [this, run = h.run](const host::EventArgs&) { (document_.get()->*run)(); });
    projectEvents_ = new ProjectEvents(*this, *canvas_, [this] { activate(); });
}

void Form1::watchOwnWindow(QWidget& window) {
    static_cast<ProjectEvents*>(projectEvents_)->watchOwnWindow(window);
}

void Form1::StartUp() {
    // Load: the splash first, while the window is still hidden.
    ShowSplash();
    QCoreApplication::processEvents();
    SetWindowIcons();
    restoreBounds_ = geometry();
    // The rest of the initialisation.
    document_->Initialise();
    LoadThemeFiles();
}

void Form1::activate() {
    RefreshIconPreview();
    ReloadThemeFile();
    document_->Activate(commandLineProject_);
}

void Form1::cmdExit_Click() {
    if (!document_->cmdExit_Click()) return;
    CloseOtherWindows();
    close();
}

// ---- the steps other parts of the window own ----------------------------------------------

// The splash window, shown modally until it closes itself.
void Form1::ShowSplash() {
    designer::ShowSplash(this);
}
// The theme strip lists the theme files and loads the first when the window builds it
// (buildThemes); start-up has nothing more to do.
void Form1::LoadThemeFiles() {}
// The current theme file read again into the theme strip, on every activation: the files may
// have changed while the program was in the background.
void Form1::ReloadThemeFile() {
    if (themeStrip_) themeStrip_->LoadThemeFile();
}
// The icon preview redrawn and the dialogs' folders put back, on every activation.
void Form1::RefreshIconPreview() {
    document_->ActivateIconTexture();
}
// The help, About and HTML windows go before the main window.
void Form1::CloseOtherWindows() {
    if (help_) help_->close();
    if (about_) about_->hide();
    if (htmlWindow_) htmlWindow_->hide();
}

}  // namespace zx::designer
