// What happens before any window exists: the command line, the choice of the windowing platform,
// and one plain line, in place of Qt's abort, when no display can be reached.
#pragma once

#include <string>

namespace velquira::ui {

// What the command line asks for. The program takes no arguments of its own beyond --help and
// --version; the Qt options listed by usageText() are left for Qt.
struct CommandLine {
    enum class Request { Run, Help, Version, Wrong };
    Request request = Request::Run;
    std::string complaint;  // for Wrong: the one line that says what is wrong
};
CommandLine readCommandLine(int argc, const char* const argv[]);

// "velquira 1.00.0004", and the usage --help prints, each ending in a line break.
std::string versionText();
std::string usageText();

// The line printed, and the status returned, when no display can be reached.
inline constexpr const char* noDisplayLine =
    "velquira: no hay pantalla gráfica; inícielo desde una sesión de escritorio.";
inline constexpr int noDisplayStatus = 1;
inline constexpr int wrongCommandLineStatus = 2;

// Whoever starts the program named a platform: QT_QPA_PLATFORM, -platform or --platform.
bool platformChosenByUser(int argc, const char* const argv[]);

// While one exists, a failure to reach a display (Qt's fatal "no platform plugin could be
// initialized", whatever the cause) prints noDisplayLine to standard error and ends the process
// with noDisplayStatus. What Qt and the display libraries write meanwhile is held back and passed
// on when the platform has started after all. Make one around the QApplication's construction.
class DisplayFailureGuard {
  public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
};

}  // namespace velquira::ui
