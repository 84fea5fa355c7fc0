/*
 * Turns a box's type bits into its buttons and default answer, and sends MessageBox through one
 * process-wide handler slot guarded by a mutex. MessageBox checks the button set, copies the
 * handler under the lock, and calls it inside a ModalWindowScope; with no handler, it answers with
 * the default button. ScriptedMessageBoxes installs a handler bound to itself for its lifetime,
 * and it queues answers and records requests under its own mutex.
 */
#include "platform/kernel/message_box.h"

#include <utility>

#include "platform/kernel/errors.h"
#include "platform/kernel/modal_windows.h"

namespace zx::kernel {
namespace {

struct HandlerSlot {
    std::mutex mutex;
    MessageBoxHandler handler;
};

HandlerSlot& slot() {
    static HandlerSlot* s = new HandlerSlot;
    return *s;
}

}  // namespace

std::vector<int> MessageBoxButtons(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OK:
            return {IDOK};
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {};
    }
}

int DefaultMessageBoxAnswer(UINT type) {
    const std::vector<int> buttons = MessageBoxButtons(type);
    if (buttons.empty()) return 0;
    // Bits 8..11 pick the button. MB_YESNOCANCEL | MB_DEFBUTTON2 is 0x103, which gives index 1 and
    // so IDNO. MB_OK | MB_DEFBUTTON3 gives index 2, which is past the only button, so the answer
    // is IDOK.
    const std::size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) {
    if (MessageBoxButtons(type).empty()) {
        SetLastError(ERROR_INVALID_MSGBOX_STYLE);
        return 0;
    }
    MessageBoxHandler handler;
    {
        std::lock_guard lock(slot().mutex);
        // The handler is copied, so the call runs on this copy even if another thread installs a
        // new handler meanwhile.
        handler = slot().handler;
    }
    if (!handler) return DefaultMessageBoxAnswer(type);
    // Called without the lock: a handler may run an event loop that shows another box.
    const ModalWindowScope open;
    return handler(MessageBoxRequest{owner, std::string(text), std::string(caption), type});
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(slot().mutex);
    return std::exchange(slot().handler, std::move(handler));
}

ScriptedMessageBoxes::ScriptedMessageBoxes() : ScriptedMessageBoxes(std::vector<int>{}) {}

ScriptedMessageBoxes::ScriptedMessageBoxes(std::vector<int> answers)
    : answers_(answers.begin(), answers.end()) {
    // The handler points at this object, so instances must end in reverse order of creation; only
    // then does each destructor put back a handler whose object still exists.
    previous_ =
        SetMessageBoxHandler([this](const MessageBoxRequest& request) { return respond(request); });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    SetMessageBoxHandler(std::move(previous_));
}

void ScriptedMessageBoxes::answer(int id) {
    std::lock_guard lock(mutex_);
    answers_.push_back(id);
}

std::vector<MessageBoxRequest> ScriptedMessageBoxes::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t ScriptedMessageBoxes::unanswered() const {
    std::lock_guard lock(mutex_);
    return answers_.size();
}

int ScriptedMessageBoxes::respond(const MessageBoxRequest& request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    // The request is recorded even when no scripted answer is left.
    if (answers_.empty()) return DefaultMessageBoxAnswer(request.type);
    const int id = answers_.front();
    answers_.pop_front();
    return id;
}

}  // namespace zx::kernel
