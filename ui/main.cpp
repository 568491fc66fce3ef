// Starts the program: answers --help and --version, opens the main window, runs the event loop.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ui/application.hpp"
#include "ui/program.hpp"
#include "ui/startup.hpp"

namespace {

int runProgram(int& argc, char* argv[]) {
    velquira::ui::setUpPlatform(argc, argv);
    std::optional<QApplication> app;
    {
        const velquira::ui::DisplayFailureGuard guard;
        app.emplace(argc, argv);
    }
    velquira::ui::setUpApplication();
    int status = 0;
    {
        velquira::ui::Program program;
        QObject::connect(&program, &velquira::ui::Program::ended, &*app, &QApplication::quit,
                         Qt::QueuedConnection);
        program.start();
        status = QApplication::exec();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        // Qt 6.4's Wayland platform can hang for ever in its teardown: one of its two event
        // threads may leave with a read of the display still announced, and the other then
        // waits for that read inside wl_display_read_events() while ~QWaylandDisplay waits for
        // the thread. The windows are gone and nothing is kept on disk, so the process ends here
        // without tearing the connection down.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    const velquira::ui::CommandLine commandLine = velquira::ui::readCommandLine(argc, argv);
    switch (commandLine.request) {
        case velquira::ui::CommandLine::Request::Help:
            std::fputs(velquira::ui::usageText().c_str(), stdout);
            return EXIT_SUCCESS;
        case velquira::ui::CommandLine::Request::Version:
            std::fputs(velquira::ui::versionText().c_str(), stdout);
            return EXIT_SUCCESS;
        case velquira::ui::CommandLine::Request::Wrong:
            std::fprintf(stderr, "%s\n", commandLine.complaint.c_str());
            return velquira::ui::wrongCommandLineStatus;
        case velquira::ui::CommandLine::Request::Run:
            break;
    }
    return runProgram(argc, argv);
}
