// One plain line in place of Qt's abort when no display can be reached or no platform asked for
// is installed, with what Qt and the display libraries write meanwhile held back, and passed on
// when the platform starts after all.
#pragma once

namespace velquira::ui {

// The line printed, and the status returned, when no display can be reached.
inline constexpr const char* noDisplayLine =
    "velquira: no hay pantalla gráfica; inícielo desde una sesión de escritorio.";
inline constexpr int noDisplayStatus = 1;
// The line in its place when Wayland was tried without XDG_RUNTIME_DIR, where its socket lives.
inline constexpr const char* noRuntimeFolderLine =
    "velquira: XDG_RUNTIME_DIR no está definida, y sin ella no se llega a la pantalla Wayland; "
    "inícielo desde una sesión de escritorio.";

// While one exists, a failure to reach a display (Qt's fatal "no platform plugin could be
// initialized", whatever the cause) prints noDisplayLine to standard error and ends the process
// with noDisplayStatus; where none of the platforms asked for is installed, the line names them
// and those there are. What Qt and the display libraries write meanwhile is held back and passed
// on when the platform has started after all. Make one around the QApplication's construction,
// with the arguments the QApplication is given: the platforms asked for, and where to look for
// them, are read from them and from Qt's variables.
class DisplayFailureGuard {
  public:
    DisplayFailureGuard(int argc, const char* const argv[]);
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
};

}  // namespace velquira::ui
