/*
 * Keeps a line edit and its host text box in step, finding the box again through the window handle
 * on every use. The constructor sends each user edit to the box and then re-reads it. Sync copies
 * the box's text and look into the widget. The focus overrides pass focus changes back to the
 * window system.
 */
#include "platform/qt/line_edit_widget.h"

#include <QFont>
#include <QPalette>
#include <QSignalBlocker>

#include "platform/gdi/color.h"
#include "platform/host/text_box.h"
#include "platform/host/windows.h"

namespace zx::qt {

namespace {

// COLORREF keeps red in the low byte, so 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF. A
// colour that fails to translate shows as black.
QColor colourOf(gdi::OLE_COLOR colour) {
    gdi::COLORREF c = 0;
    if (gdi::OleTranslateColor(colour, 0, &c) != gdi::S_OK) c = 0;
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

}  // namespace

LineEditWidget::LineEditWidget(QWidget* parent, platform::HWND window)
    : QLineEdit(parent), window_(window) {
    // textEdited fires only for typing, never for setText, so text pushed in by Sync does not loop
    // back as an edit.
    QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (host::TextBox* b = box()) b->Edited(text.toStdString());
        // The box's handler may have rewritten the text ("300" held to "255").
        Sync();
    });
    Sync();
}

host::TextBox* LineEditWidget::box() const {
    return host::TextBox::FromWindow(window_);
}

void LineEditWidget::Sync() {
    const host::TextBox* b = box();
    if (!b) return;
    const QString text = QString::fromStdString(b->Text());
    if (this->text() != text) {
        // Blocking signals keeps the program's own text from being reported as a change while it
        // is set.
        const QSignalBlocker quiet(this);
        setText(text);
    }
    // Text set by code is not limited; only typing is.
    setMaxLength(b->MaxLength() > 0 ? b->MaxLength() : 32767);
    switch (b->Alignment()) {
        case host::vbRightJustify: setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
        case host::vbCenter: setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
        default: setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    }
    setFrame(b->BorderStyle() == 1);
    setTextMargins(0, 0, 0, 0);
    QFont font(QString::fromStdString(b->Font().Name));
    font.setPointSizeF(b->Font().Size);
    font.setBold(b->Font().Bold);
    font.setItalic(b->Font().Italic);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colourOf(b->BackColor()));
    colours.setColor(QPalette::Text, colourOf(b->ForeColor()));
    setPalette(colours);
}

void LineEditWidget::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (host::TextBox* b = box()) b->SetFocus();
}

void LineEditWidget::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Clears the window system's focus only while this box's window still holds it. Focus already
    // moved to another window is left alone.
    if (host::GetFocus() == window_) host::SetFocus(0);
}

}  // namespace zx::qt
