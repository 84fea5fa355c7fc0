// For the program built for the X tests: message boxes answered from the environment instead
// of a person; each shows as a real box until its answer is given. ZX_MESSAGE_BOX_ANSWERS lists
// the answers in order ("yes,no,cancel,ok,..."; the default button once they run out); each
// request is appended to the file ZX_MESSAGE_BOX_LOG as one line, "caption|text", line breaks
// in the text shown as "\n".
#pragma once

namespace zx::test {

void InstallMessageBoxScript();

}  // namespace zx::test
