// The program: the program folder from the command line or the environment, then the main
// window, which runs until it is closed.
#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <string>
#include <vector>

#include "designer/about/maker_site.h"
#include "designer/program/command_line.h"
#include "designer/window/form1.h"
#include "designer/window/splash.h"
#include "platform/kernel/environment.h"
#include "platform/qt/message_box_handler.h"
#include "platform/qt/shell_handlers.h"

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const zx::designer::CommandLine line = zx::designer::ParseCommandLine(arguments);
    if (!line.problem.empty()) {
        std::fprintf(stderr, "zentrix: %s\nusage: zentrix [--home DIR] [--site URL] [PROJECT]\n",
                     line.problem.c_str());
        return 2;
    }
    if (line.home) zx::kernel::SetProgramFolder(*line.home);
    if (line.site) zx::designer::SetSiteAddress(*line.site);

    QApplication application(argc, argv);
    zx::qt::InstallQtShell();
    zx::qt::InstallQtMessageBoxes();
    zx::designer::Form1 window;
    // First shown centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window.move(area.left() + (area.width() - window.width()) / 2,
                    area.top() + (area.height() - window.height()) / 2);
    }
    // The splash, until start-up shows it itself: before the main window, which waits for it.
    zx::designer::ShowSplash(&window);
    window.show();
    return application.exec();
}
