// What happens before any window exists and after the last one: the command line, the choice of
// the windowing platform, one plain line in place of Qt's abort when no display can be reached,
// and the end of the process. Every start-up workaround for the toolkit lives in startup.cpp.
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

// The mutex the Windows build holds for as long as it runs, by which its installer, its
// uninstaller and the MSI see that a copy is running and ask for it to be closed before they
// change a file. In the global namespace, so that a copy running in another session (another user
// signed in, or the installer running as another account) is seen too. The build reads the name
// from here for the installers (cmake/cpack_settings.cmake): keep it on one line.
inline constexpr const wchar_t* runningMutexName = L"Global\\Velquira.EnEjecucion";

// Call once at start-up: on Windows makes the mutex runningMutexName, held until the process ends;
// elsewhere does nothing.
void announceRunning();

// Call once, before the QApplication exists, with the program's arguments: chooses the windowing
// platform where the user has not.
void setUpPlatform(int argc, const char* const argv[]);

// Call once the event loop has returned and the windows are deleted, with the status main() is to
// return. Where the platform cannot be torn down safely, the process ends here with that status;
// otherwise it returns, and the status is returned as usual.
void endWhereTeardownHangs(int status);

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
