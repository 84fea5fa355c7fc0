/*
 * Builds the About window in code, as a black borderless dialog whose named children sit in
 * named_: host controls made by addControl, and plain Qt widgets for the picture and the feedback
 * fields. Click and MouseDown handlers are wired by name once every control exists. Feedback and
 * update checks go out through SiteRequests, and each outcome comes back to replied, either at
 * once or after an input gate frees input. Hiding instead of closing keeps every field's text for
 * the next showing.
 */
#include "designer/about/frm_about.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <cstdio>

#include "button/controls/nimbi_click.h"
#include "controls/frame/nimbi_frame.h"
#include "designer/about/about_looks.h"
#include "designer/about/about_pictures.h"
#include "designer/about/maker_site.h"
#include "designer/export/input_block.h"
#include "designer/services/common_dialog.h"
#include "designer/window/click_looks.h"
#include "platform/host/property_bag.h"
#include "platform/host/rounding.h"
#include "platform/host/windows.h"
#include "platform/kernel/message_box.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {

namespace {

// The feedback box's character limit; QPlainTextEdit has no maximum length of its own, so the
// textChanged handler enforces it.
constexpr int kFeedbackLimit = 300;
// What GetMousePosition returns for a press in the back frame's caption band, which starts a
// window drag; kOwnMouseIcon is the pointer shown during it.
constexpr std::int32_t kCaptionBand = 1;
constexpr std::int32_t kOwnMouseIcon = 99;

QFont Arial(double points, bool bold = false) {
    QFont font("Arial");
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

}  // namespace

FrmAbout::FrmAbout(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint),
      requests_(std::make_unique<SiteRequests>()) {
    setWindowTitle("Ozvo Zentrix 1.0");
    setFixedSize(524, 323);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::black);
    setPalette(look);

    host::PropertyBag backStore = AboutBackFrameStore();
    qt::ControlWidget* back = addControl(this, "nfBack", true, &backStore);
    qt::PlaceWidget(back, QRect(0, 0, 524, 322));

    auto* picture = new QLabel(back);
    picture->setPixmap(QPixmap::fromImage(AboutImage()));
    qt::PlaceWidget(picture, QRect(1, 21, 400, 300));
    named_["imgAbout"] = picture;

    // The four buttons stack 60 pixels apart down the right edge, so i = 3 sits at y = 202 and
    // ends at 262. ApplyPictureButtonLook runs second, so its setters have the last word.
    const char* pictureButtons[] = {"cmdAbout", "cmdUpdate", "cmdFeedback", "cmdVisit"};
    for (int i = 0; i < 4; ++i) {
        qt::ControlWidget* w = addControl(back, pictureButtons[i], false);
        qt::PlaceWidget(w, QRect(402, 22 + 60 * i, 120, 60));
        auto& b = Button(pictureButtons[i]);
        ApplyToolBarLook(b);
        ApplyPictureButtonLook(b, i);
    }
    qt::PlaceWidget(addControl(back, "cmdExit", false), QRect(498, 1, 25, 21));
    ApplyCloseButtonLook(Button("cmdExit"));

    // The feedback form over the picture, hidden until asked for.
    host::PropertyBag feedbackStore = FeedbackFrameStore();
    // Placed over the picture here, but cmdFeedback_Click places it again from the picture's
    // rectangle each time the form is shown.
    qt::ControlWidget* form = addControl(back, "nfFeedback", true, &feedbackStore);
    qt::PlaceWidget(form, QRect(2, 21, 400, 302));
    struct Field {
        const char* label;
        const char* text;
        int labelTop;
        const char* box;
        int boxTop, limit;
        QLineEdit** slot;
    };
    // Each entry names a label and a box for named_, gives their tops and the box's maximum
    // length, and points at the member that keeps the box, so Clear and Send reach it directly.
    for (const Field& f :
         {Field{"lblName", "Name :", 39, "txtName", 38, 40, &txtName_},
          Field{"lblEmail", "Email :", 68, "txtEmail", 65, 40, &txtEmail_},
          Field{"lblCompany", "Company :", 94, "txtCompany", 92, 30, &txtCompany_},
          Field{"lblCountry", "Country :", 122, "txtCountry", 119, 30, &txtCountry_}}) {
        auto* label = new QLabel(f.text, form);
        label->setFont(Arial(9));
        qt::PlaceWidget(label, QRect(27, f.labelTop, 64, 18));
        named_[f.label] = label;
        auto* box = new QLineEdit(form);
        box->setFont(Arial(9.75));
        box->setMaxLength(f.limit);
        qt::PlaceWidget(box, QRect(93, f.boxTop, 294, 24));
        named_[f.box] = box;
        *f.slot = box;
    }
    auto* feedbackLabel = new QLabel("Feedback :", form);
    feedbackLabel->setFont(Arial(9));
    qt::PlaceWidget(feedbackLabel, QRect(27, 149, 64, 18));
    named_["lblFeedback"] = feedbackLabel;
    txtFeedback_ = new QPlainTextEdit(form);
    txtFeedback_->setFont(Arial(9.75));
    qt::PlaceWidget(txtFeedback_, QRect(93, 147, 294, 109));
    named_["txtFeedback"] = txtFeedback_;
    // A multi-line box has no length of its own: what goes past the limit is cut where it came
    // in, just before the cursor (typed or pasted), or else from the end (a text set whole).
    QObject::connect(txtFeedback_, &QPlainTextEdit::textChanged, this, [this] {
        // For example, 298 characters with the cursor at 100, plus a 7-character paste, gives 305
        // with the cursor at 107. The excess is 5, so positions 102 to 106 (the end of the paste)
        // are cut and the cursor lands at 102.
        const QString text = txtFeedback_->toPlainText();
        if (text.size() <= kFeedbackLimit) return;
        const int excess = int(text.size()) - kFeedbackLimit;
        const int at = txtFeedback_->textCursor().position();
        const bool beforeCursor = at >= excess;
        const QString kept =
            beforeCursor ? text.left(at - excess) + text.mid(at) : text.left(kFeedbackLimit);
        // Blocks textChanged while the cut text is put back, so this handler does not run again
        // from inside itself.
        QSignalBlocker quiet(txtFeedback_);
        txtFeedback_->setPlainText(kept);
        QTextCursor cursor = txtFeedback_->textCursor();
        cursor.setPosition(beforeCursor ? at - excess : int(kept.size()));
        txtFeedback_->setTextCursor(cursor);
    });
    for (const char* name : {"cmdClear", "cmdSend"}) {
        addControl(form, name, false);
        auto& b = Button(name);
        ApplyToolBarLook(b);
        b.SetFade(false);
    }
    Button("cmdClear").SetCaption("Clear");
    Button("cmdSend").SetCaption("Send");
    qt::PlaceWidget(Control("cmdClear"), QRect(228, 258, 75, 39));
    qt::PlaceWidget(Control("cmdSend"), QRect(311, 258, 75, 39));
    // Hidden through the control's extender, as the click handlers do later, so the form stays out
    // of sight until cmdFeedback_Click.
    form->GetControl()->Extender().SetVisible(false);

    struct Handler {
        const char* name;
        void (FrmAbout::*run)();
    };
    for (const Handler& h : {Handler{"cmdAbout", &FrmAbout::cmdAbout_Click},
                             Handler{"cmdUpdate", &FrmAbout::cmdUpdate_Click},
                             Handler{"cmdFeedback", &FrmAbout::cmdFeedback_Click},
                             Handler{"cmdVisit", &FrmAbout::cmdVisit_Click},
                             Handler{"cmdExit", &FrmAbout::cmdExit_Click},
                             Handler{"cmdClear", &FrmAbout::cmdClear_Click},
                             Handler{"cmdSend", &FrmAbout::cmdSend_Click}})
        Button(h.name).Events().Subscribe(
            "Click", [this, run = h.run](const host::EventArgs&) { (this->*run)(); });
    nfBack().Events().Subscribe("MouseDown", [this](const host::EventArgs& a) {
        // The handler runs only for at least four arguments, with the first two readable as
        // integers and the last two as singles. Any other event is dropped.
        if (a.size() < 4 || !a.Integer(0) || !a.Integer(1) || !a.Single(2) || !a.Single(3)) return;
        nfBack_MouseDown(*a.Integer(0), *a.Integer(1), *a.Single(2), *a.Single(3));
    });
    // With no gate, the outcome is handled at once. With a gate, WhenFree gets a copy of the
    // outcome and a QPointer, so if the window is destroyed in the meantime the reply is skipped.
    requests_->onDone = [this](const SiteRequests::Outcome& outcome) {
        if (!gate_) return replied(outcome);
        gate_->WhenFree([about = QPointer<FrmAbout>(this), outcome] {
            if (about) about->replied(outcome);
        });
    };
}

FrmAbout::~FrmAbout() {
    // Destroys the requests first: their destructor clears onDone before it aborts replies, so no
    // outcome reaches replied while the window is being taken down.
    requests_.reset();
}

qt::ControlWidget* FrmAbout::addControl(QWidget* parent, const std::string& name, bool frame,
                                        host::PropertyBag* store) {
    // A parent that is itself a ControlWidget is passed to the ControlWidget constructor; any
    // other parent goes to the QWidget one. A repeated name replaces the earlier entry in named_.
    auto* hostWidget = dynamic_cast<qt::ControlWidget*>(parent);
    qt::ControlWidget* widget =
        hostWidget ? new qt::ControlWidget(hostWidget, name) : new qt::ControlWidget(parent, name);
    if (frame)
        widget->Create<controls::NimbiFrame>();
    else
        widget->Create<button::NimbiClick>();
    widget->Start(store);
    named_[name] = widget;
    return widget;
}

QWidget* FrmAbout::Control(const std::string& name) const {
    const auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
}

// Valid only for names added as frames. Control gives null for an unknown name, and neither cast
// checks the pointer; Button has the same rule for buttons.
controls::NimbiFrame& FrmAbout::nfBack() const {
    return *static_cast<controls::NimbiFrame*>(
        static_cast<qt::ControlWidget*>(Control("nfBack"))->GetControl());
}

controls::NimbiFrame& FrmAbout::nfFeedback() const {
    return *static_cast<controls::NimbiFrame*>(
        static_cast<qt::ControlWidget*>(Control("nfFeedback"))->GetControl());
}

button::NimbiClick& FrmAbout::Button(const std::string& name) const {
    return *static_cast<button::NimbiClick*>(
        static_cast<qt::ControlWidget*>(Control(name))->GetControl());
}

// Centres the window on its owner's frame, or else on the primary screen's free area. With no
// owner and no screen, the rectangle is invalid and the window keeps its position.
void FrmAbout::ShowOver(QWidget* owner) {
    setWindowModality(Qt::ApplicationModal);
    QRect around;
    if (owner)
        around = owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        around = screen->availableGeometry();
    if (around.isValid())
        move(around.left() + (around.width() - width()) / 2,
             around.top() + (around.height() - height()) / 2);
    show();
    raise();
    activateWindow();
}

void FrmAbout::cmdAbout_Click() {
    nfFeedback().Extender().SetVisible(false);
}

// The form takes the picture's rectangle made 100 pixels taller: a picture at 1,21 sized 400 x 300
// gives a form reaching down to y = 421.
void FrmAbout::cmdFeedback_Click() {
    const QRect picture = Control("imgAbout")->geometry();
    qt::PlaceWidget(Control("nfFeedback"),
                    QRect(picture.left(), picture.top(), picture.width(), picture.height() + 100));
    nfFeedback().Extender().SetVisible(true);
}

// A second click while a check is still running drops the first check through Navigate; the answer
// arrives later in replied.
void FrmAbout::cmdUpdate_Click() {
    nfFeedback().Extender().SetVisible(false);
    requests_->Navigate(SiteRequests::Kind::UpdateCheck, UpdateCheckAddress());
}

void FrmAbout::cmdVisit_Click() {
    nfFeedback().Extender().SetVisible(false);
    ShellOpen(HomePageAddress());
}

void FrmAbout::cmdExit_Click() {
    hide();
}

void FrmAbout::cmdClear_Click() {
    for (QLineEdit* box : {txtName_, txtEmail_, txtCompany_, txtCountry_})
        box->clear();
    txtFeedback_->clear();
}

// Once the thank-you is shown, Send does nothing, because no code in this window changes that
// status again. Company and country may be empty. The status reads Sending until replied replaces
// it.
void FrmAbout::cmdSend_Click() {
    controls::NimbiFrame& status = nfFeedback();
    if (status.BodyText() == kFeedbackThanks) return;
    FeedbackFields fields{Text(txtName_), Text(txtEmail_), Text(txtCompany_), Text(txtCountry_),
                          txtFeedback_->toPlainText().toStdString()};
    if (fields.feedback.empty() || fields.name.empty() || fields.email.empty()) {
        status.SetBodyText(kFeedbackMissing);
        return;
    }
    requests_->Navigate(SiteRequests::Kind::Feedback, FeedbackAddress(fields));
    status.SetBodyText(kFeedbackSending);
}

void FrmAbout::UpdateMe(bool newer) {
    if (newer) {
        if (kernel::MessageBox(0, "A new Update is Available. Do you want to download it Now?",
                               "Update Available !", kernel::MB_YESNO) == kernel::IDYES)
            ShellOpen(DownloadPageAddress());
    } else {
        kernel::MessageBox(0, "Your software is currently upto date. Please check again later.",
                           "You have the Latest Version !", kernel::MB_OK);
    }
}

// The answer is read from the final address alone, whichever kind made the request. Failures and
// pages with no answer fall through to the log line and then to the message for their kind.
void FrmAbout::replied(const SiteRequests::Outcome& outcome) {
    if (outcome.reached) {
        switch (ReplyOf(outcome.finalAddress)) {
            case SiteReply::Received:
                nfFeedback().SetBodyText(kFeedbackThanks);
                return;
            case SiteReply::Yes:
                UpdateMe(true);
                return;
            case SiteReply::No:
                UpdateMe(false);
                return;
            case SiteReply::None:
                break;  // a page, but no answer: as good as none
        }
    }
    std::fprintf(
        stderr, "zentrix: the web site did not answer: %s\n",
        outcome.reached ? ("ended at " + outcome.finalAddress).c_str() : outcome.problem.c_str());
    if (outcome.kind == SiteRequests::Kind::Feedback) {
        // Only the request the status waits for; a thank-you already shown stays.
        if (nfFeedback().BodyText() == kFeedbackSending) nfFeedback().SetBodyText(kFeedbackFailed);
    } else {
        kernel::MessageBox(0, kUpdateFailedText, kUpdateFailedTitle,
                           kernel::MB_OK | kernel::MB_ICONEXCLAMATION);
    }
}

void FrmAbout::nfBack_MouseDown(std::int16_t, std::int16_t, float X, float Y) {
    controls::NimbiFrame& frame = nfBack();
    if (frame.GetMousePosition(host::RoundToInt32(X), host::RoundToInt32(Y)) == kCaptionBand) {
        frame.SetMousePointer(kOwnMouseIcon);
        host::ReleaseCapture();
        // To the window the frame lies in, not the frame: the whole window follows the pointer,
        // and the call returns once the button is up.
        host::SendMessageA(frame.Extender().Container().ContainerWindow(), host::WM_NCLBUTTONDOWN,
                           host::HTCAPTION, 0);
    }
    // This runs after the drag has ended, or at once for a press outside the caption band, so the
    // own pointer shows only while dragging.
    frame.SetMousePointer(0);
}

// Escape hides the window as the close button does, so its texts stay; other keys pass on to
// QWidget.
void FrmAbout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zx::designer
