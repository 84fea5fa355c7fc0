// The icon, texture and link panels of the main window: their widgets at their design places
// inside the panel frames, bound to the panel models, and the events the models do not carry
// (the effect list's dropped keys, focus leaving a list, clicks on the previews) handed to the
// document.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <functional>

#include "button/controls/nimbi_click.h"
#include "button/controls/vur_uzirur.h"
#include "controls/slider/nimbi_scroller_v.h"
#include "designer/window/form1.h"
#include "designer/window/panel_binding.h"
#include "drawing/no_context_menu.h"
#include "platform/host/mouse_pointer.h"
#include "platform/host/picture_box.h"
#include "platform/picture/picture.h"
#include "platform/qt/control_widget.h"
#include "platform/qt/dib_conversion.h"
#include "platform/qt/window_looks.h"

namespace zx::designer {

namespace {

// Design places inside the panel frames, in pixels (the form keeps them in twips, 15 to the
// pixel).
struct Place {
    const char* name;
    int left, top, width, height;
};

constexpr Place kIconPanel[] = {
    {"cmdIcon", 8, 26, 91, 79},         {"cmdIconPos(1)", 134, 28, 24, 24},  // Top
    {"cmdIconPos(0)", 108, 54, 24, 24},                                      // Left
    {"cmdIconPos(4)", 134, 54, 24, 24},                                      // Center
    {"cmdIconPos(2)", 160, 54, 24, 24},                                      // Right
    {"cmdIconPos(3)", 134, 80, 24, 24},                                      // Bottom
    {"chkApplyIcon", 8, 110, 98, 19},   {"chkIconShadow", 108, 110, 98, 19},
    {"lblIconEffect", 8, 137, 66, 17},  {"cboIconEffect", 76, 134, 127, 22},
    {"lblIconSize", 8, 163, 60, 17},    {"txtIconSize", 76, 161, 35, 19},
    {"nsvIconSize", 114, 158, 15, 25},
};

constexpr Place kTexturePanel[] = {
    {"imgTexture", 6, 24, 71, 53},       {"lblTextureAlpha", 84, 24, 40, 17},
    {"txtTextureAlpha", 84, 42, 35, 19}, {"nsvTextureAlpha", 122, 39, 15, 25},
    {"chkTextureColor", 84, 64, 62, 17}, {"chkApplyTexture", 6, 82, 120, 19},
};

constexpr Place kLinkPanel[] = {
    {"lblLink", 8, 29, 38, 17},   {"txtLink", 48, 27, 245, 21},   {"lblHint", 8, 56, 38, 17},
    {"txtHint", 48, 54, 118, 21}, {"lblTarget", 172, 56, 44, 17}, {"cboTarget", 218, 54, 75, 22},
};

QRect Rect(const Place& p) {
    return QRect(p.left, p.top, p.width, p.height);
}

// The previews and the position samples: a light face with a thin blue-grey line, so that an
// icon of any colour reads on them and they sit quietly on the panel's blue.
void LightLook(button::ButtonEngine& b) {
    b.SetButtonStyleNormal(0);
    b.SetButtonStyleOver(0);
    b.SetButtonStyleDown(0);
    b.SetButtonColorNormal1(0xFFFFFF);
    b.SetButtonColorNormal2(0xF2E4D8);
    b.SetButtonColorOver1(0xFFFFFF);
    b.SetButtonColorOver2(0xFAF2EA);
    b.SetButtonColorDown1(0xE6D2C0);
    b.SetButtonColorDown2(0xFFFFFF);
    b.SetBorderStyle(1);
    b.SetBorderSize(1);
    b.SetBorderColor1(0x9C7A5E);
    b.SetCaptionColor(0x404040);
}

template <typename T>
T& ControlOf(QWidget* widget) {
    return *static_cast<T*>(static_cast<qt::ControlWidget*>(widget)->GetControl());
}

// The texture preview: the picture stretched over the control, a hand pointer, and a click.
class TextureImage final : public QWidget {
  public:
    TextureImage(QWidget* parent, ImageBox& model) : QWidget(parent), model_(model) {
        // The panel model outlives its widget only while the window is torn down.
        model_.Shown = [self = QPointer<TextureImage>(this)] {
            if (self) self->render();
        };
        setToolTip("Load Texture Image");
        if (const auto hand = host::LoadHandCursor())
            if (auto cursor = qt::CursorForPointer(host::vbCustom, gdi::HICON(hand->Handle())))
                setCursor(*cursor);
    }
    std::function<void()> onClick;

  protected:
    void paintEvent(QPaintEvent*) override {
        if (shown_.isNull()) return;
        QPainter painter(this);
        painter.drawImage(0, 0, shown_);
    }
    void resizeEvent(QResizeEvent*) override { render(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            onClick)
            onClick();
    }

  private:
    void render() {
        shown_ = QImage();
        if (model_.Picture() && width() > 0 && height() > 0) {
            // Stretched pixel by pixel, as the platform draws a stretched picture.
            host::PictureBox box(width(), height());
            box.PaintPicture(*model_.Picture(), 0, 0, float(width()), float(height()));
            shown_ = qt::OpaqueImageFromBitmap(box.Image().Handle).copy();
        }
        update();
    }

    ImageBox& model_;
    QImage shown_;
};

// What an editable list tells the document beyond its text: focus going elsewhere (not into its
// own drop-down), Enter, and typed keys the document may drop.
class ListEvents final : public QObject {
  public:
    ListEvents(QComboBox* combo, std::function<void()> leave,
               std::function<void(std::int16_t&)> keyPress)
        : QObject(combo), leave_(std::move(leave)), keyPress_(std::move(keyPress)) {
        combo->installEventFilter(this);
        if (combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) leave_();
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter ends the edit and adds nothing to the list.
            leave_();
            return true;
        }
        // Delete types no character, and Tab moves the focus before any key reaches a box.
        if (!keyPress_ || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab || key->text().isEmpty())
            return false;
        std::int16_t ascii = std::int16_t(key->text().at(0).unicode());
        keyPress_(ascii);
        return ascii == 0;
    }

  private:
    std::function<void()> leave_;
    std::function<void(std::int16_t&)> keyPress_;
};

}  // namespace

void Form1::buildIconTextureLink() {
    auto place = [this](QWidget* widget, const Place& p) {
        qt::PlaceWidget(widget, Rect(p));
        named_[p.name] = widget;
    };
    auto hosted = [](QWidget* frame, const char* name, std::optional<int> index) {
        return new qt::ControlWidget(static_cast<qt::ControlWidget*>(frame), name, index);
    };
    auto label = [&](QWidget* frame, const Place& p, const char* text) {
        place(new QLabel(text, frame), p);
    };

    QWidget* iconPanel = Control("nfPanelIcon");
    for (const Place& p : kIconPanel) {
        const std::string name = p.name;
        if (name == "cmdIcon") {
            qt::ControlWidget* w = hosted(iconPanel, "cmdIcon", std::nullopt);
            w->Create<button::VurUzirur>();
            w->Start();
            LightLook(ControlOf<button::VurUzirur>(w));
            place(w, p);
        } else if (name.rfind("cmdIconPos(", 0) == 0) {
            const int index = name[11] - '0';
            place(addControl(iconPanel, "cmdIconPos", Kind::PushButton, index), p);
        } else if (name == "nsvIconSize") {
            qt::ControlWidget* w = hosted(iconPanel, "nsvIconSize", std::nullopt);
            w->Create<controls::NimbiScrollerV>();
            w->Start();
            place(w, p);
        } else if (name == "chkApplyIcon") {
            place(new QCheckBox("Apply Icon", iconPanel), p);
        } else if (name == "chkIconShadow") {
            place(new QCheckBox("Icon Shadow", iconPanel), p);
        } else if (name == "lblIconEffect") {
            label(iconPanel, p, "Icon Effect");
        } else if (name == "cboIconEffect") {
            auto* list = new QComboBox(iconPanel);
            list->setEditable(true);
            list->setInsertPolicy(QComboBox::NoInsert);
            place(list, p);
        } else if (name == "lblIconSize") {
            label(iconPanel, p, "Size");
        } else if (name == "txtIconSize") {
            place(new QLineEdit(iconPanel), p);
        }
    }

    QWidget* texturePanel = Control("nfPanelTexture");
    for (const Place& p : kTexturePanel) {
        const std::string name = p.name;
        if (name == "imgTexture") {
            place(new TextureImage(texturePanel, panels_.imgTexture), p);
        } else if (name == "lblTextureAlpha") {
            label(texturePanel, p, "Alpha");
        } else if (name == "txtTextureAlpha") {
            place(new QLineEdit(texturePanel), p);
        } else if (name == "nsvTextureAlpha") {
            qt::ControlWidget* w = hosted(texturePanel, "nsvTextureAlpha", std::nullopt);
            w->Create<controls::NimbiScrollerV>();
            w->Start();
            place(w, p);
        } else if (name == "chkApplyTexture") {
            place(new QCheckBox("Apply Texture", texturePanel), p);
        } else if (name == "chkTextureColor") {
            place(new QCheckBox("Color", texturePanel), p);
        }
    }

    QWidget* linkPanel = Control("nfPanelLink");
    for (const Place& p : kLinkPanel) {
        const std::string name = p.name;
        if (name == "lblLink") {
            label(linkPanel, p, "Link");
        } else if (name == "lblHint") {
            label(linkPanel, p, "Hint");
        } else if (name == "lblTarget") {
            label(linkPanel, p, "Target");
        } else if (name == "txtLink" || name == "txtHint") {
            place(new QLineEdit(linkPanel), p);
        } else if (name == "cboTarget") {
            auto* list = new QComboBox(linkPanel);
            list->setEditable(true);
            list->setInsertPolicy(QComboBox::NoInsert);
            place(list, p);
        }
    }
}

void Form1::wireIconTextureLink() {
    Document& d = *document_;
    Document::IconTextureControls c;
    c.cmdIcon = &ControlOf<button::VurUzirur>(Control("cmdIcon"));
    for (int i = 0; i < 5; ++i)
        c.cmdIconPos[std::size_t(i)] =
            &ControlOf<button::NimbiClick>(Control("cmdIconPos(" + std::to_string(i) + ")"));
    c.owner = static_cast<qt::ControlWidget*>(Control("nfBack"))->Site().hWnd();
    d.AttachIconTextureControls(c);

    binding_->Bind(static_cast<QCheckBox*>(Control("chkApplyIcon")), panels_.chkApplyIcon);
    binding_->Bind(static_cast<QCheckBox*>(Control("chkIconShadow")), panels_.chkIconShadow);
    binding_->Bind(static_cast<QCheckBox*>(Control("chkApplyTexture")), panels_.chkApplyTexture);
    binding_->Bind(static_cast<QCheckBox*>(Control("chkTextureColor")), panels_.chkTextureColor);
    binding_->Bind(static_cast<QLineEdit*>(Control("txtLink")), panels_.txtLink);
    binding_->Bind(static_cast<QLineEdit*>(Control("txtHint")), panels_.txtHint);

    // A list that has the focus while the window is torn down loses it after the document has
    // gone: the hooks ask first whether the window's members are still there.
    auto whileAlive =
        [this, alive = std::weak_ptr<int>(iconTextureLinkAlive_)](void (Document::*leave)()) {
            return [this, alive, leave] {
                if (alive.lock() && document_) (document_.get()->*leave)();
            };
        };
    auto* effect = static_cast<QComboBox*>(Control("cboIconEffect"));
    binding_->Bind(effect, panels_.cboIconEffect);
    new ListEvents(effect, whileAlive(&Document::cboIconEffect_LostFocus),
                   &Document::cboIconEffect_KeyPress);
    auto* target = static_cast<QComboBox*>(Control("cboTarget"));
    binding_->Bind(target, panels_.cboTarget);
    new ListEvents(target, whileAlive(&Document::cboTarget_LostFocus), nullptr);

    bindNumberBox("txtIconSize", "nsvIconSize", panels_.txtIconSize, panels_.nsvIconSize);
    bindNumberBox("txtTextureAlpha", "nsvTextureAlpha", panels_.txtTextureAlpha,
                  panels_.nsvTextureAlpha);

    static_cast<TextureImage*>(Control("imgTexture"))->onClick = [&d] { d.imgTexture_Click(); };
}

}  // namespace zx::designer
