// For the program built for the X tests: message boxes answered from the environment instead
// of a person; each shows as a real box until its answer is given. ZX_MESSAGE_BOX_ANSWERS lists
// the answers in order ("yes,no,cancel,ok,..."; the default button once they run out); "user"
// leaves that box to the test, which answers it with the real keyboard or pointer. An answer is
// given as the user's click is, through the application's event delivery, so that whatever
// keeps the user's input away (the export's gate) keeps it away too. Each request is appended
// to the file ZX_MESSAGE_BOX_LOG as one line, "caption|text", line breaks in the text shown as
// "\n". With neither variable set the boxes are the program's own.
#pragma once

namespace zx::test {

void InstallMessageBoxScript();

}  // namespace zx::test
