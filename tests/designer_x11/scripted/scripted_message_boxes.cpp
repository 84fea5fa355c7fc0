#include "scripted_message_boxes.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QApplication>

#include "platform/kernel/message_box.h"
#include "platform/qt/message_box_handler.h"
#include "scripted_dialog.h"

namespace zx::test {

namespace {

int AnswerOf(const std::string& word) {
    if (word == "yes") return kernel::IDYES;
    if (word == "no") return kernel::IDNO;
    if (word == "cancel") return kernel::IDCANCEL;
    if (word == "ok") return kernel::IDOK;
    return 0;
}

void Log(const kernel::MessageBoxRequest& request) {
    const char* path = std::getenv("ZX_MESSAGE_BOX_LOG");
    if (!path || !*path) return;
    std::string line = request.caption + "|";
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
    if (!script) return;
    auto answers = std::make_shared<std::deque<int>>();
    std::string word;
    for (const char* c = script;; ++c) {
        if (*c == ',' || *c == '\0') {
            if (const int a = AnswerOf(word)) answers->push_back(a);
            word.clear();
            if (*c == '\0') break;
        } else {
            word += *c;
        }
    }
    kernel::SetMessageBoxHandler([answers](const kernel::MessageBoxRequest& request) {
        Log(request);
        int answer = kernel::DefaultMessageBoxAnswer(request.type);
        if (!answers->empty()) {
            answer = answers->front();
            answers->pop_front();
        }
        const std::unique_ptr<QMessageBox> box =
            qt::MessageBoxDialog(request, QApplication::activeWindow());
        if (!box) return answer;
        ExecAnswering(*box, [&] {
            if (QAbstractButton* button = qt::MessageBoxButton(*box, answer))
                button->click();
            else
                box->reject();
        });
        return qt::MessageBoxAnswer(*box, request);
    });
}

}  // namespace zx::test
