// The command line: what it asks for, the texts of --help and --version, the line for an argument
// the program does not take, and whether whoever started the program named a platform. No window
// and no display is needed for any of it.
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

// The status returned for a command line the program does not take.
inline constexpr int wrongCommandLineStatus = 2;

// Whoever starts the program named a platform: QT_QPA_PLATFORM, -platform or --platform.
bool platformChosenByUser(int argc, const char* const argv[]);

}  // namespace velquira::ui
