// The export panel's widgets, the busy banner's label and progress bar, and the gate that keeps
// the user's input away from the program's windows while the export loop yields.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "button/controls/nimbi_click.h"
#include "controls/progress_bar/nimbi_pro_bar.h"
#include "designer/window/form1.h"
#include "designer/window/panel_binding.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {

namespace {

QFont Arial(double points, bool bold = false) {
    QFont font("Arial");
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Swallows mouse, key, drop and close requests for every widget of the application while
// blocked, except on the busy banner, which stays live (it can still be dragged aside).
class Form1::ExportGate : public QObject, public InputGate {
  public:
    ExportGate(QObject* parent, QWidget* banner) : QObject(parent), banner_(banner) {}
    ~ExportGate() override {
        if (installed_) qApp->removeEventFilter(this);
    }

  protected:
    void BlockInput() override {
        qApp->installEventFilter(this);
        installed_ = true;
    }
    void UnblockInput() override {
        qApp->removeEventFilter(this);
        installed_ = false;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window closed from outside in the middle of the loop would take the buttons with it.
        if (event->type() == QEvent::Close) {
            auto* window = qobject_cast<QWidget*>(watched);
            const Qt::WindowType type = window ? window->windowType() : Qt::Widget;
            if (type != Qt::Window && type != Qt::Dialog) return false;
            event->ignore();
            return true;
        }
        if (!IsUserInput(event->type())) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && banner_ && (widget == banner_ || banner_->isAncestorOf(widget))) return false;
        return true;
    }

  private:
    QPointer<QWidget> banner_;
    bool installed_ = false;
};

// The format box takes no typed character: each key takes an undo snapshot and is dropped.
class Form1::FormatKeys : public QObject {
  public:
    FormatKeys(QObject* parent, Document& document) : QObject(parent), document_(document) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        std::int16_t ascii = 0;
        if (key->key() == Qt::Key_Backspace)
            ascii = 8;
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            ascii = 13;
        else if (key->key() == Qt::Key_Escape)
            ascii = 27;
        else if (!key->text().isEmpty() && key->text().at(0).unicode() < 256)
            ascii = std::int16_t(key->text().at(0).unicode());
        // Delete types no character but would still edit the text: dropped as well.
        if (ascii == 0) return key->key() == Qt::Key_Delete;
        document_.cboExportFormat_KeyPress(ascii);
        return ascii == 0;
    }

  private:
    Document& document_;
};

void Form1::buildExport() {
    Document& doc = *document_;
    QWidget* panel = Control("nfPanelExport");
    auto label = [&](const char* name, const char* text, QRect place) {
        auto* l = new QLabel(text, panel);
        l->setFont(Arial(9));
        qt::PlaceWidget(l, place);
        named_[name] = l;
    };
    label("lblExportFolder", "Export Folder", QRect(8, 22, 100, 16));
    label("lblImageFormat", "Image Format", QRect(8, 61, 100, 16));

    auto* folder = new QLineEdit(panel);
    qt::PlaceWidget(folder, QRect(8, 38, 264, 20));
    named_["txtExportFolder"] = folder;
    binding_->Bind(folder, panels_.txtExportFolder);

    qt::ControlWidget* chooser = addControl(panel, "cmdExportFolder", Kind::PushButton);
    qt::PlaceWidget(chooser, QRect(276, 37, 32, 22));
    auto& chooserButton = *static_cast<button::NimbiClick*>(chooser->GetControl());
    chooserButton.SetCaption("...");
    chooserButton.Extender().SetToolTipText("Click to Select Folder");
    chooserButton.Events().Subscribe(
        "Click", [this](const host::EventArgs&) { document_->cmdExportFolder_Click(); });

    auto* format = new QComboBox(panel);
    format->setEditable(true);
    format->setFont(Arial(9));
    format->setInsertPolicy(QComboBox::NoInsert);
    qt::PlaceWidget(format, QRect(8, 77, 118, 21));
    named_["cboExportFormat"] = format;
    binding_->Bind(format, panels_.cboExportFormat);
    formatKeys_ = new FormatKeys(this, doc);
    format->lineEdit()->installEventFilter(formatKeys_);
    // Nothing reaches the box but a choice from its list: no pasting from a context menu.
    format->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);

    struct Check {
        const char* name;
        const char* text;
        CheckBox& model;
        QRect place;
    };
    for (const Check& c :
         {Check{"chkTransparent", "Transparent", panels_.chkTransparent, QRect(136, 78, 96, 19)},
          Check{"chkNormal", "Normal", panels_.chkNormal, QRect(240, 58, 68, 14)},
          Check{"chkOver", "Over", panels_.chkOver, QRect(240, 72, 68, 14)},
          Check{"chkDown", "Down", panels_.chkDown, QRect(240, 86, 68, 14)}}) {
        auto* box = new QCheckBox(c.text, panel);
        box->setFont(Arial(9));
        qt::PlaceWidget(box, c.place);
        named_[c.name] = box;
        binding_->Bind(box, c.model);
    }

    // The busy banner: its label and bar, placed by their design bounds.
    auto* banner = static_cast<qt::ControlWidget*>(Control("nfBusy"));
    auto* busyLabel = new QLabel("Exporting Button 1 of 1", banner);
    busyLabel->setFont(Arial(9));
    busyLabel->setAttribute(Qt::WA_TranslucentBackground);
    qt::PlaceWidget(busyLabel, QRect(19, 36, 152, 17));
    named_["lblBusy"] = busyLabel;

    auto* barWidget = new qt::ControlWidget(banner, "npbBusy");
    auto& bar = barWidget->Create<controls::NimbiProBar>();
    barWidget->Start();
    named_["npbBusy"] = barWidget;
    qt::PlaceWidget(barWidget, QRect(19, 59, 213, 19));
    bar.SetBarStyle(3);
    bar.SetBlockColor(0xD2894D);
    bar.SetFeather(500);
    bar.SetDepth(2);
    bar.SetMidPoint(25);
    bar.SetShowValue(false);
    bar.SetForeColor(0);
    bar.SetBackColor(0xFEFEFE);
    host::StdFont barFont;
    barFont.Name = "Arial";
    barFont.Size = 9.75f;
    bar.SetFont(barFont);
    bar.SetValue(0);

    ExportParts& parts = doc.exportParts;
    parts.nfBusy = banner->GetControl();
    parts.npbBusy = &bar;
    parts.lblBusy.Shown = [busyLabel, &parts] {
        busyLabel->setText(QString::fromStdString(parts.lblBusy.Caption()));
        // The loop yields only once per button: show the new text now.
        if (busyLabel->isVisible()) busyLabel->repaint();
    };
    parts.owner = kernel::HWND(static_cast<qt::ControlWidget*>(Control("nfBack"))->Site().hWnd());
    exportGate_ = new ExportGate(this, banner);
    parts.gate = exportGate_;

    static_cast<qt::ControlWidget*>(Control("cmdExport"))
        ->GetControl()
        ->Events()
        .Subscribe("Click", [this](const host::EventArgs&) { document_->cmdExport_Click(); });
}

}  // namespace zx::designer
