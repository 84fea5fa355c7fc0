// Message boxes as a service: the program asks, a handler answers. The Qt side installs a
// handler that shows a real dialog; tests install ScriptedMessageBoxes.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/types.h"

namespace zx::kernel {

// Buttons (the low four bits of the type).
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;

// Icons.
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0xF0;

// The default button, counted from the left.
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFBUTTON4 = 0x300;
constexpr UINT MB_DEFMASK = 0xF00;

constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageBoxRequest {
    HWND owner = 0;
    std::string text;
    std::string caption;
    UINT type = MB_OK;
};

// The answers of the type's buttons from left to right; empty for an unknown button set.
std::vector<int> MessageBoxButtons(UINT type);
// The answer of the default button; a default beyond the last button is the first button,
// as the platform has it. 0 for an unknown button set.
int DefaultMessageBoxAnswer(UINT type);

// Shows a message box through the installed handler and returns its answer. Without a handler
// the default button answers. An unknown button set fails (0, ERROR_INVALID_MSGBOX_STYLE)
// without asking the handler.
int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;
// Installs a handler (an empty one removes it) and returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// For tests: answers message boxes from a queue (the default button once the queue is empty)
// and records every request. Installs itself for its lifetime and then puts back the handler
// that was there before.
class ScriptedMessageBoxes {
  public:
    ScriptedMessageBoxes();
    explicit ScriptedMessageBoxes(std::vector<int> answers);
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void answer(int id);
    std::vector<MessageBoxRequest> requests() const;
    std::size_t unanswered() const;  // answers still queued

  private:
    int respond(const MessageBoxRequest& request);

    mutable std::mutex mutex_;
    std::deque<int> answers_;
    std::vector<MessageBoxRequest> requests_;
    MessageBoxHandler previous_;
};

}  // namespace zx::kernel
