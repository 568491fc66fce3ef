// Starts the program: the main window, centred, and the event loop.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/application.hpp"
#include "ui/program.hpp"

namespace {

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Without a display Qt aborts on X11 and Wayland systems and suggests reinstalling, which is not
// the cause (over SSH, say). So look first: a platform chosen by hand (QT_QPA_PLATFORM or
// -platform, offscreen for one) is left to Qt; otherwise an X or a Wayland display must be named.
bool noGraphicalDisplay([[maybe_unused]] int argc, [[maybe_unused]] char* argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) {
        return false;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return false;
        }
    }
    return true;
#else
    return false;
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    if (noGraphicalDisplay(argc, argv)) {
        std::fprintf(stderr, "%s\n",
                     "velquira: no hay pantalla gráfica; inícielo desde una sesión de escritorio.");
        return EXIT_FAILURE;
    }
    velquira::ui::setUpPlatform();
    QApplication app(argc, argv);
    velquira::ui::setUpApplication();
    velquira::ui::Program program;
    QObject::connect(&program, &velquira::ui::Program::ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    program.start();
    return QApplication::exec();
}
