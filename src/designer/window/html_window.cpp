/*
 * Builds the frameless HTML code window on top of the document's HTML model. It holds a background
 * frame that drags the window by its caption, two bound option edits, two bound check boxes, a
 * code box and two push buttons, and each is recorded by name for Control. Option fields go
 * through PanelBinding. The code box is bound by hand: the model's Shown callback writes into it
 * with signals blocked, and user edits flow back through textChanged, so a program write never
 * returns as an edit. The constructor gives the model its Hide callback and window handle before
 * the first LoadOptions.
 */
#include "designer/window/html_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "button/controls/nimbi_click.h"
#include "controls/frame/nimbi_frame.h"
#include "designer/canvas/document.h"
#include "designer/window/click_looks.h"
#include "designer/window/frame_looks.h"
#include "designer/window/panel_binding.h"
#include "designer/window/window_icons.h"
#include "platform/host/property_bag.h"
#include "platform/picture/picture.h"
#include "platform/qt/control_widget.h"
#include "platform/qt/widget_container.h"

namespace zx::designer {

namespace {

constexpr int kCloseGlyph = 701;

// Function-pointer alias, so bag writes below read as Put(bag, name, value).
const auto Put = &PutStored;

const auto Font = &StoredFont;

// The background frame: the panels' gradient and glass caption band, captioned "HTML Code",
// with the frame's own raised border (style 0) instead of the panels' single ring.
host::PropertyBag BackStore() {
    host::PropertyBag bag = WindowBackFrameStore("HTML Code", 15);
    Put(bag, "BorderStyle", std::int32_t(0));
    return bag;
}

// The doubled ampersand shows as a single '&' in the caption; the toolbar look is applied after
// the caption, and fading is switched off last.
void LookOfGetCode(button::NimbiClick& b) {
    b.SetCaption("Export && Get Code");
    ApplyToolBarLook(b);
    b.SetFade(false);
}

// An empty caption, so the button shows only the resource glyph kCloseGlyph as its icon, with the
// tool tip naming it.
void LookOfClose(button::NimbiClick& b) {
    b.SetCaption("");
    b.SetFont(Font("Arial", 9.75f, true));
    b.SetCaptionColor(0xFFFFFF);
    b.SetButtonIcon(host::PicturePtr(picture::LoadResPicture(kCloseGlyph, picture::RES_BITMAP)));
    b.SetButtonIconShow(true);
    b.SetButtonIconPos(4);
    b.SetButtonIconSize(50);
    b.SetButtonIconShadow(false);
    b.SetRoundSizeAuto(false);
    b.SetCaptionAutoAlign(false);
    b.SetBorderStyle(1);
    b.SetBorderColor2(0xFFFFFF);
    b.SetButtonColorNormal1(0x1C1C88);
    b.SetButtonColorNormal2(0x8080FF);
    b.SetButtonColorOver1(0x000080);
    b.SetButtonColorOver2(0xFFFFFF);
    b.SetButtonColorDown2(0x808080);
    b.SetButtonColorExtra1(0xFFFFFF);
    b.SetButtonColorExtra2(0x855431);
    b.SetButtonStyleNormal(11);
    b.SetButtonStyleOver(11);
    b.SetButtonStyleDown(11);
    b.SetButtonColorSplitSize(25);
    b.Extender().SetToolTipText("Close");
}

// Design bounds are in twips, 15 to the pixel.
QRect Twips(int left, int top, int width, int height) {
    // Integer division truncates each value on its own: Twips(120, 510, 1635, 315) gives QRect(8,
    // 34, 109, 21).
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

}  // namespace

HtmlWindow::HtmlWindow(Document& document)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      model_(document),
      binding_(std::make_unique<PanelBinding>()) {
    setWindowTitle("HTML Code");
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::black);
    setPalette(look);
    // Matches the background frame's rectangle placed below, so the frame covers the whole window.
    setFixedSize(552, 400);

    host::PropertyBag backStore = BackStore();
    auto* back = new qt::ControlWidget(this, "nfBack");
    back->Create<controls::NimbiFrame>();
    back->Start(&backStore);
    qt::PlaceWidget(back, QRect(0, 0, 552, 400));
    named_["nfBack"] = back;
    // The cast holds because Create<NimbiFrame> made this control on back just above.
    auto& frame = *static_cast<controls::NimbiFrame*>(back->GetControl());
    // Arguments 0, 2 and 3 are read as button, x and y; if any one is missing, the press is
    // ignored and no drag starts.
    frame.Events().Subscribe("MouseDown", [this, &frame](const host::EventArgs& a) {
        const std::int16_t* button = a.Integer(0);
        const float* x = a.Single(2);
        const float* y = a.Single(3);
        if (!button || !x || !y) return;
        DragByCaption(frame, qt::WidgetContainer::For(this)->ContainerWindow(), *button, *x, *y);
    });

    QFont labelFont("Arial");
    labelFont.setPointSizeF(9);
    // Each helper parents its widget to the background frame, places it and records it in named_
    // so that Control finds it; a repeated name would replace the earlier entry.
    auto label = [&](const char* name, const char* text, QRect r) {
        auto* l = new QLabel(QString::fromUtf8(text), back);
        l->setFont(labelFont);
        l->setAttribute(Qt::WA_TranslucentBackground);
        qt::PlaceWidget(l, r);
        named_[name] = l;
    };
    auto edit = [&](const char* name, TextBox& box, QRect r) {
        auto* e = new QLineEdit(back);
        e->setFont(labelFont);
        qt::PlaceWidget(e, r);
        // The platform window that Bind returns is not kept here.
        binding_->Bind(e, box);
        named_[name] = e;
    };
    auto check = [&](const char* name, CheckBox& box, QRect r) {
        auto* c = new QCheckBox(back);
        qt::PlaceWidget(c, r);
        binding_->Bind(c, box);
        named_[name] = c;
    };
    label("Label14", "HTML Image Folder", Twips(120, 510, 1635, 315));
    edit("txtImgFolder", model_.txtImgFolder, Twips(1830, 495, 2175, 285));
    label("Label1", "HTML File Name", Twips(4320, 510, 1560, 315));
    edit("txtHTMLFName", model_.txtHTMLFName, Twips(5970, 495, 2175, 300));

    code_ = new QPlainTextEdit(back);
    QFont codeFont("Arial");
    codeFont.setPointSizeF(8.25);
    code_->setFont(codeFont);
    code_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    code_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    qt::PlaceWidget(code_, Twips(120, 960, 8025, 4170));
    named_["txtCode"] = code_;
    // Blocking signals keeps setPlainText from firing textChanged, which would write the same text
    // straight back into the model.
    model_.txtCode.Shown = [this] {
        const QSignalBlocker quiet(code_);
        code_->setPlainText(QString::fromStdString(model_.txtCode.Text()));
    };
    // Every change, keystroke by keystroke, reaches the model's text, and the model runs its own
    // change handling.
    QObject::connect(code_, &QPlainTextEdit::textChanged, code_,
                     [this] { model_.txtCode.SetText(code_->toPlainText().toStdString()); });
    // Mouse events of a QPlainTextEdit arrive at its viewport, not at the edit itself, so the
    // filter watches the viewport.
    code_->viewport()->installEventFilter(this);

    label("Label17", "Save HTML File in the Export Folder", Twips(135, 5355, 3000, 315));
    check("chkSaveHTML", model_.chkSaveHTML, Twips(3165, 5385, 195, 195));
    // Wider than its design width, up to the box it names: our Arial is wider than the one the
    // window was drawn with, and would cut the last letter.
    label("Label2", "View Page After Export", Twips(3630, 5370, 1950, 315));
    check("chkView", model_.chkView, Twips(5580, 5385, 195, 195));

    // Returns the created button so the caller can style it and subscribe to its Click; unlike the
    // frame, it starts with no property bag.
    auto push = [&](const char* name, QRect r) -> button::NimbiClick& {
        auto* w = new qt::ControlWidget(back, name);
        w->Create<button::NimbiClick>();
        w->Start();
        qt::PlaceWidget(w, r);
        named_[name] = w;
        return *static_cast<button::NimbiClick*>(w->GetControl());
    };
    button::NimbiClick& getCode = push("cmdGetCode", Twips(6060, 5175, 2085, 720));
    LookOfGetCode(getCode);
    getCode.Events().Subscribe("Click",
                               [this](const host::EventArgs&) { model_.cmdGetCode_Click(); });
    button::NimbiClick& exit = push("cmdExit", Twips(7860, 45, 375, 285));
    LookOfClose(exit);
    exit.Events().Subscribe("Click", [this](const host::EventArgs&) { model_.cmdExit_Click(); });
    // Hide and the window handle are handed over before LoadOptions, so the model holds both from
    // its first load.
    model_.Hide = [this] { hide(); };
    model_.hwnd = qt::WidgetContainer::For(this)->ContainerWindow();
    model_.LoadOptions();
    // A window of its own in the task bar and the window switcher: the program's icon there.
    SetWindowIcons(this, "AAA", true);
}

// The members die before QWidget's destructor deletes the children, so binding_ removes its
// filters while the bound edits still exist.
HtmlWindow::~HtmlWindow() = default;

// Unknown names give nullptr.
QWidget* HtmlWindow::Control(const std::string& name) const {
    const auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
}

// Options are reloaded on every show, but placement happens once. For example, an owner at (100,
// 100) sized 1000 x 800 puts the window at (324, 300). A null owner leaves the position to Qt and
// keeps centring open for a later call.
void HtmlWindow::ShowOver(const QWidget* owner) {
    model_.LoadOptions();
    if (!placed_ && owner) {
        const QRect o = owner->frameGeometry();
        move(o.left() + (o.width() - width()) / 2, o.top() + (o.height() - height()) / 2);
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

// The event is not consumed: the base filter's answer is returned, so the release still reaches
// the viewport, and the model's click handler runs before the selection.
bool HtmlWindow::eventFilter(QObject* watched, QEvent* event) {
    // A click into the code box: the whole text selected and on the clipboard.
    if (code_ && watched == code_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        model_.txtCode_Click();
        code_->selectAll();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zx::designer
