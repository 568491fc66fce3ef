// The platform chosen on Linux and the other Unix systems: X first where a Wayland session also
// offers it, and no desktop theme. Nothing marks a running copy: no installer here asks.
#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include "ui/commandline.hpp"
#include "ui/platform.hpp"

namespace velquira::ui {
namespace {

// Workaround, seen with Qt 6.4.2 on GNOME's and KDE's Wayland sessions (and weston's): where a
// Wayland session also offers an X display (XWayland), Qt takes Wayland, where a window cannot
// place or raise itself: nothing would be centred, and a window asked for again would stay behind
// the others. On X every window is placed as laid out, so X comes first and Wayland is kept as
// the fallback should X not answer. A platform the user names is kept. Not behind a version
// check: Wayland leaves placing a window to the compositor by design, whatever Qt's version.
void preferXOverWayland([[maybe_unused]] int argc, [[maybe_unused]] const char* const argv[]) {
#if !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const bool waylandSession =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (waylandSession && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        !platformChosenByUser(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
#endif
}

}  // namespace

void announceRunning() {}

void setUpPlatform(int argc, const char* const argv[]) {
    preferXOverWayland(argc, argv);
    // No desktop theme plugin (GTK's on GNOME, Plasma's on KDE): the program sets every colour,
    // font and style it shows, so a theme would only be loaded to be overridden, and GTK's alone
    // doubles the start. docs/architecture.md lists what a theme would have set, and why none is
    // missed.
    QGuiApplication::setDesktopSettingsAware(false);
}

}  // namespace velquira::ui
