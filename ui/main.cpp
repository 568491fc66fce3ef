// Starts the program: the main window, centred, and the event loop.
#include <QApplication>

#include "ui/application.hpp"
#include "ui/program.hpp"

int main(int argc, char* argv[]) {
    velquira::ui::setUpPlatform();
    QApplication app(argc, argv);
    velquira::ui::setUpApplication();
    velquira::ui::Program program;
    QObject::connect(&program, &velquira::ui::Program::ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    program.start();
    return QApplication::exec();
}
