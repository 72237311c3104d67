// bravoni: the tournament director in its window.
#include "platform/qt/qtbackend.h"
#include "platform/texts.h"
#include "shell/mainwindow.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(platform && *platform)) {
        std::fprintf(stderr,
                     "bravoni: no display to open a window on (set DISPLAY or run it under xvfb-run)\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Bravoni");
    installQtBackend();
    // Qt has taken its own options out of argv; what is left is the tournament file to open.
    std::string startFile;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-') {
            startFile = argv[i];
            break;
        }
    // The language modules lie beside the program, wherever it was started from.
    return bravoniMain(startFile, executableDirectory(argv[0]));
}
