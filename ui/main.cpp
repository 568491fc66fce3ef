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
    velquira::ui::announceRunning();
    velquira::ui::setUpPlatform(argc, argv);
    // No desktop theme plugin (GTK's on GNOME, Plasma's on KDE): the program sets every colour,
    // font and style it shows, so a theme would only be loaded to be overridden, and GTK's alone
    // doubles the start. docs/architecture.md lists what a theme would have set, and why none is
    // missed.
    QGuiApplication::setDesktopSettingsAware(false);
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
    velquira::ui::endWhereTeardownHangs(status);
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
