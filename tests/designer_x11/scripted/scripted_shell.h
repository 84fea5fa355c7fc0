// For the program built for the X tests: the shell's "open" verb and the common dialogs answered
// from the environment instead of the desktop and a person. Each request is appended to the file
// ZX_SHELL_LOG as one line: "open|PATH" for a file or address handed to the shell (which is not
// opened), "dialog|KIND|TITLE|FOLDER" for a file dialog (KIND one of Open, Save, Folder; FOLDER
// the folder it shows first). Each dialog shows as a real window until it is answered.
// ZX_FILE_DIALOG_ANSWERS holds the dialogs' answers in order, one path per line; an empty line,
// or the end of the list, cancels the dialog. Without either variable the Qt handlers stay.
#pragma once

namespace zx::test {

void InstallShellScript();

}  // namespace zx::test
