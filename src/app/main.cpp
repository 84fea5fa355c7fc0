// The program: the program folder from the command line or the environment, then the main
// window's start-up, which runs until the window is closed.
#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <string>
#include <vector>

#include "designer/about/maker_site.h"
#include "designer/program/command_line.h"
#include "designer/window/form1.h"
#include "platform/kernel/environment.h"
#include "platform/qt/message_box_handler.h"
#include "platform/qt/shell_handlers.h"

#ifdef ZX_SCRIPTED_TEST_BUILD
#include "scripted_message_boxes.h"
#include "scripted_shell.h"
#endif

int main(int argc, char* argv[]) {
    // Qt takes its own options (-platform, -style...) out of argv first.
    QApplication application(argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const zx::designer::CommandLine line = zx::designer::ParseCommandLine(arguments);
    if (!line.problem.empty()) {
        std::fprintf(stderr, "zentrix: %s\nusage: zentrix [--home DIR] [--site URL] [PROJECT]\n",
                     line.problem.c_str());
        return 2;
    }
    if (line.home) zx::kernel::SetProgramFolder(*line.home);
    if (line.site) zx::designer::SetSiteAddress(*line.site);

    zx::qt::InstallQtShell();
    zx::qt::InstallQtMessageBoxes();
#ifdef ZX_SCRIPTED_TEST_BUILD
    // A test build answers message boxes and file dialogs from a script in its environment and
    // records what it would hand to the desktop instead of opening it.
    zx::test::InstallMessageBoxScript();
    zx::test::InstallShellScript();
#endif
    zx::designer::Form1 window;
    window.SetCommandLineProject(line.project);
    window.StartUp();
    // First shown centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window.move(area.left() + (area.width() - window.width()) / 2,
                    area.top() + (area.height() - window.height()) / 2);
    }
    // The program ends with its main window, whatever other windows are open.
    window.onClosed = [] { QCoreApplication::quit(); };
    window.show();
    return application.exec();
}
