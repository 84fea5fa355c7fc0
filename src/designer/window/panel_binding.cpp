#include "designer/window/panel_binding.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "controls/slider/nimbi_scroller_v.h"
#include "platform/host/window_proc.h"
#include "platform/host/windows.h"

namespace zx::designer {

namespace {

// The line edit's own procedure: it shows its context menu unless something in front of it
// answers the request with 0.
host::LRESULT LineEditProc(host::HWND window, host::UINT message, host::WPARAM wParam,
                           host::LPARAM lParam) {
    if (message == host::WM_CONTEXTMENU) return 1;
    return host::DefWindowProc(window, message, wParam, lParam);
}

QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

PanelBinding::PanelBinding() = default;

PanelBinding::~PanelBinding() {
    for (const auto& e : edits_) {
        if (e->edit) e->edit->removeEventFilter(this);
        host::DestroyWindow(e->window);
    }
}

platform::HWND PanelBinding::Bind(QLineEdit* edit, TextBox& box) {
    auto entry = std::make_unique<Edit>(Edit{edit, &box, 0});
    entry->window = host::CreateHostWindow(0, host::RECT{0, 0, 1, 1}, &LineEditProc);
    if (box.MaxLength > 0) edit->setMaxLength(box.MaxLength);
    {
        const QSignalBlocker blocker(edit);
        edit->setText(Qs(box.Text()));
    }
    box.Shown = [edit, &box] {
        const QSignalBlocker blocker(edit);
        const QString text = Qs(box.Text());
        if (edit->text() != text) edit->setText(text);
        edit->setReadOnly(box.Locked());
    };
    box.FocusRequested = [edit, &box] {
        edit->setFocus(Qt::OtherFocusReason);
        edit->setSelection(box.SelStart(), box.SelLength());
    };
    box.SelectionShown = [edit, &box] {
        const QSignalBlocker blocker(edit);
        edit->setSelection(box.SelStart(), box.SelLength());
    };
    // Every keystroke reaches the model at once, so it never lags behind what the box shows
    // (a close of the window keeps what was typed last, Tab or not).
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [&box](const QString& text) { box.Edit(text.toStdString()); });
    edit->installEventFilter(this);
    const platform::HWND window = entry->window;
    edits_.push_back(std::move(entry));
    return window;
}

void PanelBinding::Bind(QCheckBox* check, CheckBox& box) {
    check->setChecked(box.Value() != 0);
    box.Shown = [check, &box] {
        const QSignalBlocker blocker(check);
        check->setChecked(box.Value() != 0);
    };
    QObject::connect(check, &QCheckBox::toggled, check,
                     [&box](bool on) { box.SetValue(on ? 1 : 0); });
}

void PanelBinding::Bind(QComboBox* combo, ComboBox& box) {
    {
        const QSignalBlocker blocker(combo);
        for (const std::string& item : box.List)
            combo->addItem(Qs(item));
        combo->setEditText(Qs(box.Text()));
        if (!combo->isEditable()) combo->setCurrentText(Qs(box.Text()));
    }
    box.Shown = [combo, &box] {
        const QSignalBlocker blocker(combo);
        if (combo->isEditable())
            combo->setEditText(Qs(box.Text()));
        else
            combo->setCurrentText(Qs(box.Text()));
    };
    QObject::connect(combo, &QComboBox::editTextChanged, combo,
                     [&box](const QString& text) { box.SetText(text.toStdString()); });
    QObject::connect(combo, &QComboBox::activated, combo, [&box](int index) { box.Pick(index); });
    // Enter ends what was typed; it adds nothing to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combos_.push_back(Combo{combo, &box});
    combo->installEventFilter(this);
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
}

void PanelBinding::Bind(controls::NimbiScrollerV& slider, NumberSlider& model) {
    // A number box's slider steps by one either way.
    slider.SetValueSmallChange(1);
    slider.SetValueLargeChange(1);
    slider.SetValueBottom(model.ValueBottom());
    slider.SetValueTop(model.ValueTop());
    slider.SetValue(model.Value());
    // Assigning the slider's Value raises nothing, so a program write never comes back.
    model.Shown = [&slider, &model] { slider.SetValue(model.Value()); };
    slider.Events().Subscribe(
        "Change", [&slider, &model](const host::EventArgs&) { model.UserMove(slider.Value()); });
}

PanelBinding::Edit* PanelBinding::find(QObject* watched) {
    for (const auto& e : edits_)
        if (e->edit == watched) return e.get();
    return nullptr;
}

bool PanelBinding::comboEvent(QObject* watched, QEvent* event) {
    for (const Combo& c : combos_) {
        if (watched != c.combo && watched != c.combo->lineEdit()) continue;
        if (event->type() == QEvent::FocusOut) {
            // Opening the drop-down list keeps the user in the box.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            const QWidget* now = QApplication::focusWidget();
            const bool stays = now && (now == c.combo || c.combo->isAncestorOf(now));
            if (reason != Qt::PopupFocusReason && !stays) c.box->Leave();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) c.box->PressEnter();
        }
        return true;
    }
    return false;
}

bool PanelBinding::eventFilter(QObject* watched, QEvent* event) {
    if (comboEvent(watched, event)) return false;
    Edit* e = find(watched);
    if (!e) return false;
    if (event->type() == QEvent::FocusIn) {
        e->box->FocusArrived();
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        e->box->LoseFocus();
        return false;
    }
    if (event->type() == QEvent::ContextMenu) {
        // The box's window procedure decides; 0 means no menu.
        return host::SendMessage(e->window, host::WM_CONTEXTMENU, 0, 0) == 0;
    }
    if (event->type() == QEvent::KeyPress && e->box->KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        std::int16_t ascii = 0;
        if (key->key() == Qt::Key_Backspace)
            ascii = 8;
        else if (key->key() == Qt::Key_Delete)
            return false;  // types no character: the box deletes on its own
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            ascii = 13;
        else if (key->key() == Qt::Key_Escape)
            ascii = 27;
        else if (!key->text().isEmpty() && key->text().at(0).unicode() < 256)
            ascii = std::int16_t(key->text().at(0).unicode());
        if (ascii == 0) return false;  // arrows, Home, End and the like move the caret
        const std::int16_t typed = ascii;
        e->box->KeyPress(ascii);
        if (ascii == 0) return true;  // dropped
        if (ascii != typed) {
            // The filter changed the character: type that one instead.
            if (ascii >= 32 && ascii < 256) e->edit->insert(QString(QChar(ascii)));
            return true;
        }
    }
    return false;
}

}  // namespace zx::designer
