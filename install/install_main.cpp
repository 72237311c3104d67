// install: the setup program. With a window system it asks through its dialogs; with
// --unattended (or in a build without Qt) it runs on the console.
#include "install/setup.h"

#ifdef BRAVONI_INSTALL_WITH_QT
#include "platform/qt/qtbackend.h"

#include <QApplication>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
#ifdef BRAVONI_INSTALL_WITH_QT
    // Only --dest and --inf go with the dialogs; anything else (--unattended, --help, a
    // mistake) is the console's.
    bool console = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--dest") || !std::strcmp(argv[i], "--inf"))
            ++i;
        else
            console = true;
    }
    if (!console) {
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(platform && *platform)) {
            std::fprintf(stderr, "install: no display to open a window on (run it with --unattended, or "
                                 "set DISPLAY)\n");
            return setupUsage;
        }
        QApplication app(argc, argv);
        QApplication::setApplicationName("Setup");
        installQtBackend();
        return setupMain(argc, argv, true);
    }
#endif
    return setupMain(argc, argv, false);
}
