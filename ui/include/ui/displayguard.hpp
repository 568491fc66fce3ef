// One plain line in place of Qt's abort when no display can be reached or no platform asked for
// is installed, with what Qt and the display libraries write meanwhile held back, and passed on
// when the platform starts after all.
#pragma once

#include <QString>
#include <QStringList>

namespace velquira::ui {

// The platforms installed where Qt looks for them (the folder of -platformpluginpath, given as
// pluginPathOption, or empty; QT_QPA_PLATFORM_PLUGIN_PATH; then "platforms" in QT_PLUGIN_PATH's
// folders and Qt's own plugin folder), as each plugin names itself in its metadata, which is read
// without loading it. Needs no application object.
QStringList platformsInstalled(const QString& pluginPathOption);

// The line printed, and the status returned, when no display can be reached.
inline constexpr const char* noDisplayLine =
    "velquira: no hay pantalla gráfica; inícielo desde una sesión de escritorio.";
inline constexpr int noDisplayStatus = 1;
// The line in its place when Wayland was tried without XDG_RUNTIME_DIR, where its socket lives.
inline constexpr const char* noRuntimeFolderLine =
    "velquira: XDG_RUNTIME_DIR no está definida, y sin ella no se llega a la pantalla Wayland; "
    "inícielo desde una sesión de escritorio.";

// The line printed, and the status returned, when the display goes away under the running
// program: its X server or Wayland compositor has ended, as it does when the session ends.
inline constexpr const char* displayLostLine =
    "velquira: se perdió la conexión con la pantalla gráfica; el programa se cierra.";
inline constexpr int displayLostStatus = 1;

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

// While one exists, the first warning Qt (or the program) writes once the display the platform
// started on no longer takes connections is replaced by displayLostLine, written once whatever
// thread writes it, and the process ends there with displayLostStatus: Qt's own words for a lost
// display are English, and may come twice. Every other message goes on to the handler there was.
// Make one once the QApplication exists, after the DisplayFailureGuard, for as long as it runs.
class DisplayLossGuard {
  public:
    DisplayLossGuard();
    ~DisplayLossGuard();
    DisplayLossGuard(const DisplayLossGuard&) = delete;
    DisplayLossGuard& operator=(const DisplayLossGuard&) = delete;
};

}  // namespace velquira::ui
