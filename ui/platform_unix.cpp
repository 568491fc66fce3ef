// The platform chosen on Linux and the other Unix systems: X first where a Wayland session also
// offers it, and no desktop theme. Nothing marks a running copy: no installer here asks.
#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include "ui/commandline.hpp"
#include "ui/platform.hpp"

namespace velquira::ui {
namespace {

// Whether an X server listens on the local display DISPLAY names (":N", ":N.S" or "unix:N"), at
// its socket in /tmp/.X11-unix or at the same name in the abstract namespace, as Xlib and xcb
// look for it. A display elsewhere (over TCP, or a socket path of its own) is taken to answer:
// only Qt's connection can tell.
bool localXServerListens(const QByteArray& display) {
    QByteArray number = display;
    if (number.startsWith("unix:")) {
        number = number.mid(4);
    }
    if (!number.startsWith(':')) {
        return true;
    }
    number = number.mid(1);
    if (const qsizetype dot = number.indexOf('.'); dot >= 0) {
        number.truncate(dot);
    }
    bool isNumber = false;
    number.toUInt(&isNumber);
    if (!isNumber) {
        return true;
    }
    const QByteArray path = "/tmp/.X11-unix/X" + number;
    for (const bool abstract : {true, false}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
        std::memcpy(address.sun_path + offset, path.constData(), std::size_t(path.size()));
        const auto length =
            socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::size_t(path.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket < 0) {
            return true;
        }
        const bool connected =
            ::connect(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0;
        ::close(socket);
        if (connected) {
            return true;
        }
    }
    return false;
}

// Workaround, seen with Qt 6.4.2 on GNOME's and KDE's Wayland sessions (and weston's): where a
// Wayland session also offers an X display (XWayland), Qt takes Wayland, where a window cannot
// place or raise itself: nothing would be centred, and a window asked for again would stay behind
// the others. On X every window is placed as laid out, so X comes first and Wayland is kept as
// the fallback should X not answer. Where no X server listens at the display named, Wayland is
// left alone, so that Qt's complaints about a dead X display never reach the user of a working
// Wayland session. A platform the user names is kept. Not behind a version check: Wayland leaves
// placing a window to the compositor by design, whatever Qt's version.
void preferXOverWayland([[maybe_unused]] int argc, [[maybe_unused]] const char* const argv[]) {
#if !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const bool waylandSession =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (waylandSession && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        !platformChosenByUser(argc, argv) && localXServerListens(qgetenv("DISPLAY"))) {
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
