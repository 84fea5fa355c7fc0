/*
 * Parses ZX_MESSAGE_BOX_ANSWERS once into a queue that the installed handler shares. For each
 * request the handler logs the box, takes the next queued answer or the type's default, and builds
 * the box with the platform's Qt helpers. A scripted answer is delivered as synthetic input once
 * the box is active, while "user" simply runs the box for real input. The value returned is read
 * back from the box, so it is whichever button actually closed it.
 */
#include "scripted_message_boxes.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/kernel/message_box.h"
#include "platform/qt/message_box_handler.h"
#include "scripted_dialog.h"

namespace zx::test {

namespace {

// The answer a word gives; kUser leaves the box to the test's own keys and clicks.
constexpr int kUser = -1;
// An unknown or empty word gives 0, which the parser drops, so "yes,,no" queues two answers and a
// misspelt word uses up no box's turn.
int AnswerOf(const std::string& word) {
    if (word == "yes") return kernel::IDYES;
    if (word == "no") return kernel::IDNO;
    if (word == "cancel") return kernel::IDCANCEL;
    if (word == "ok") return kernel::IDOK;
    if (word == "user") return kUser;
    return 0;
}

// A press and release of the left button in the middle of `button`, or the Escape key on the
// box where it has no button for the answer, delivered as the user's would be.
void AnswerAsTheUser(QMessageBox& box, QAbstractButton* button) {
    // With no button for the answer, Escape takes the box's escape path.
    if (!button) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
        QApplication::sendEvent(&box, &release);
        return;
    }
    // The centre in the button's own coordinates, with its global counterpart for the event's
    // screen position.
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
}

void Log(const kernel::MessageBoxRequest& request) {
    const char* path = std::getenv("ZX_MESSAGE_BOX_LOG");
    // Both unset and empty mean no log; the file is reopened and appended for each box, so lines
    // already written survive a killed program.
    if (!path || !*path) return;
    std::string line = request.caption + "|";
    // Turns a caption "Save" with text "a", newline, "b" into the single line Save|a\nb, with a
    // literal backslash and n.
    for (const char c : request.text)
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

}  // namespace

void InstallMessageBoxScript() {
    const char* script = std::getenv("ZX_MESSAGE_BOX_ANSWERS");
    const char* log = std::getenv("ZX_MESSAGE_BOX_LOG");
    // A log without answers still installs the handler, with an empty queue, so every box gets its
    // default answer.
    if (!script && !log) return;
    auto answers = std::make_shared<std::deque<int>>();
    std::string word;
    // The terminating NUL is handled like a comma, so the last word is queued before the loop
    // breaks.
    for (const char* c = script ? script : "";; ++c) {
        if (*c == ',' || *c == '\0') {
            if (const int a = AnswerOf(word)) answers->push_back(a);
            word.clear();
            if (*c == '\0') break;
        } else {
            word += *c;
        }
    }
    // The shared pointer keeps the queue alive after this function returns; each request consumes
    // at most one answer.
    kernel::SetMessageBoxHandler([answers](const kernel::MessageBoxRequest& request) {
        Log(request);
        int answer = kernel::DefaultMessageBoxAnswer(request.type);
        if (!answers->empty()) {
            answer = answers->front();
            answers->pop_front();
        }
        const std::unique_ptr<QMessageBox> box =
            qt::MessageBoxDialog(request, QApplication::activeWindow());
        // When no box can be built, the chosen answer is returned as it stands.
        if (!box) return answer;
        if (answer == kUser)
            box->exec();
        else
            ExecAnswering(*box, [&] { AnswerAsTheUser(*box, qt::MessageBoxButton(*box, answer)); });
        return qt::MessageBoxAnswer(*box, request);
    });
}

}  // namespace zx::test
