// Starts the program: answers --help and --version, opens the main window, runs the event loop.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

#ifdef Q_OS_WASM
#include <emscripten.h>
#endif

#include "core/answers.hpp"
#include "ui/application.hpp"
#include "ui/commandline.hpp"
#include "ui/displayguard.hpp"
#include "ui/platform.hpp"
#include "ui/program.hpp"

namespace {

int runProgram(int& argc, char* argv[]) {
    velquira::ui::announceRunning();
    velquira::ui::setUpPlatform(argc, argv);
    std::optional<QApplication> app;
    {
        const velquira::ui::DisplayFailureGuard guard(argc, argv);
        app.emplace(argc, argv);
    }
    const velquira::ui::DisplayLossGuard displayLoss;
    velquira::ui::setUpApplication();
    velquira::AnswerStore answers;  // the program's one store, until the process ends
    int status = 0;
    {
        velquira::ui::Program program(answers);
        QObject::connect(&program, &velquira::ui::Program::ended, &*app, &QApplication::quit,
                         Qt::QueuedConnection);
#ifdef Q_OS_WASM
        // In a browser exec() hands the page back at once and main() never goes on: the page is
        // told when the program is over, and says how to start again.
        QObject::connect(&program, &velquira::ui::Program::ended, [] {
            EM_ASM({
                if (Module.velquiraEnded)
                    Module.velquiraEnded();
            });
        });
#endif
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
