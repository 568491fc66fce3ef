// The platform chosen on Linux and the other Unix systems: X first where a Wayland session also
// offers it and draws its outputs at one device pixel per pixel, Wayland where it scales them,
// and no desktop theme; and whether the display is still there. Nothing marks a running copy: no
// installer here asks.
#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#if VELQUIRA_WAYLAND_CLIENT
#include <wayland-client.h>

#include <algorithm>
#include <vector>
#endif

#include "ui/commandline.hpp"
#include "ui/displayguard.hpp"
#include "ui/platform.hpp"

namespace velquira::ui {
namespace {

// Whether something takes connections at the Unix socket path, named in the filesystem or, where
// abstract, in the abstract namespace. Where no socket can be made at all, it is taken to answer:
// nothing here can tell.
bool socketAnswers(const QByteArray& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
    if (path.isEmpty() || std::size_t(path.size()) + offset >= sizeof address.sun_path) {
        return true;
    }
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
    return connected;
}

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
    return socketAnswers(path, true) || socketAnswers(path, false);
}

// The compositor's socket, where libwayland looks for it: WAYLAND_DISPLAY (or "wayland-0"), in
// XDG_RUNTIME_DIR unless it is a whole path. Empty where the parent handed a socket over
// (WAYLAND_SOCKET), or where there is no runtime folder to look in.
QByteArray waylandSocketPath() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) {
        return {};
    }
    QByteArray path = qgetenv("WAYLAND_DISPLAY");
    if (path.isEmpty()) {
        path = "wayland-0";
    }
    if (!path.startsWith('/')) {
        const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
        if (folder.isEmpty()) {
            return {};
        }
        path = folder + '/' + path;
    }
    return path;
}

// The file descriptor of this process's connection to the listening Unix socket at path: the
// socket whose peer has that address, as a connection made to it keeps. -1 where there is none.
int connectionTo(const QByteArray& path) {
    if (path.isEmpty()) {
        return -1;
    }
    constexpr int lowestUnused = 1024;  // the platform opens its connection among the first files
    for (int file = 0; file < lowestUnused; ++file) {
        sockaddr_un peer{};
        socklen_t length = sizeof peer;
        if (getpeername(file, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
            peer.sun_family != AF_UNIX || length <= offsetof(sockaddr_un, sun_path)) {
            continue;
        }
        const std::size_t size = ::strnlen(
            peer.sun_path,
            std::min<std::size_t>(length - offsetof(sockaddr_un, sun_path), sizeof peer.sun_path));
        if (QByteArray(peer.sun_path, qsizetype(size)) == path) {
            return file;
        }
    }
    return -1;
}

#if VELQUIRA_WAYLAND_CLIENT
// The largest scale among the Wayland session's outputs, as the compositor announces it to its
// clients (wl_output's scale, a whole number: a fractional scale such as 1.5 is announced rounded
// up), or 1 where none can be read. The connection is the program's own, closed again before Qt
// makes its own. WAYLAND_SOCKET is left to Qt: the socket it hands over can be taken only once.
int largestWaylandOutputScale() {
    if (waylandSocketPath().isEmpty()) {
        return 1;  // (and libwayland would say on standard error why it cannot connect)
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return 1;
    }
    struct Outputs {
        std::vector<wl_output*> bound;
        int largest = 1;
    } outputs;
    static const wl_output_listener outputListener = {
        .geometry = [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                       const char*, int32_t) {},
        .mode = [](void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {},
        .done = [](void*, wl_output*) {},
        .scale =
            [](void* data, wl_output*, int32_t factor) {
                auto* o = static_cast<Outputs*>(data);
                o->largest = std::max(o->largest, int(factor));
            },
        .name = [](void*, wl_output*, const char*) {},         // (version 4)
        .description = [](void*, wl_output*, const char*) {},  // (version 4)
    };
    static const wl_registry_listener registryListener = {
        .global =
            [](void* data, wl_registry* registry, uint32_t id, const char* interface,
               uint32_t version) {
                // The scale event came with version 2; version 2 asks for nothing newer.
                if (std::strcmp(interface, wl_output_interface.name) != 0 || version < 2) {
                    return;
                }
                auto* o = static_cast<Outputs*>(data);
                auto* output = static_cast<wl_output*>(
                    wl_registry_bind(registry, id, &wl_output_interface, 2));
                wl_output_add_listener(output, &outputListener, o);
                o->bound.push_back(output);
            },
        .global_remove = [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &outputs);
    // The first round trip brings the outputs, the second what each says of itself.
    if (wl_display_roundtrip(display) >= 0) {
        wl_display_roundtrip(display);
    }
    for (wl_output* output : outputs.bound) {
        wl_output_destroy(output);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return outputs.largest;
}
#else
int largestWaylandOutputScale() {
    return 1;
}
#endif

// Workaround, seen with Qt 6.4.2 on GNOME's and KDE's Wayland sessions (and weston's): where a
// Wayland session also offers an X display (XWayland), Qt takes Wayland, where a window cannot
// place or raise itself: nothing would be centred, and a window asked for again would stay behind
// the others. On X every window is placed as laid out, so X comes first and Wayland is kept as
// the fallback should X not answer. Where no X server listens at the display named, Wayland is
// left alone, so that Qt's complaints about a dead X display never reach the user of a working
// Wayland session. A platform the user names is kept. Not behind a version check: Wayland leaves
// placing a window to the compositor by design, whatever Qt's version.
// Where an output is scaled, Wayland comes first instead: the compositors hand an X client a
// screen of one device pixel per pixel and enlarge what it draws (mutter 43, sway 1.7, kwin 5.27
// unless told to let X clients scale themselves), so every text would be blurred; on Wayland the
// program draws at the output's scale, and the compositor places its windows.
void preferXOverWayland([[maybe_unused]] int argc, [[maybe_unused]] const char* const argv[]) {
#if !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const bool waylandSession =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (waylandSession && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        !platformChosenByUser(argc, argv) && localXServerListens(qgetenv("DISPLAY"))) {
        // Wayland only where Qt's platform for it is installed (Debian's qt6-wayland, which Qt
        // itself does not ask for): named first without it, it would only make Qt say so before
        // it takes X. (A folder named with -platformpluginpath is not looked in.)
        const bool scaled =
            largestWaylandOutputScale() > 1 &&
            platformsInstalled(QString()).contains(QStringLiteral("wayland"), Qt::CaseInsensitive);
        qputenv("QT_QPA_PLATFORM", scaled ? "wayland;xcb" : "xcb;wayland");
    }
#endif
}

// The function name of the library file, where Qt's platform has loaded that library already, as
// Qt's xcb platform loads libxcb and its Wayland platform libwayland-client; null where it has
// not. Nothing is loaded here: the program needs neither library to start. (Unused where Qt has
// neither platform, as in a browser.)
using ConnectionError = int (*)(void* connection);
[[maybe_unused]] ConnectionError loadedFunction(const char* file, const char* name) {
    void* library = dlopen(file, RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return nullptr;
    }
    void* function = dlsym(library, name);
    dlclose(library);  // only the count this call added: the platform keeps it loaded
    // Both functions take their library's connection by pointer and return an int.
    return reinterpret_cast<ConnectionError>(function);
}

}  // namespace

void announceRunning() {}

DisplayConnection::DisplayConnection() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
#if QT_CONFIG(xcb)
        if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            connection_ = x11->connection();
            error_ = loadedFunction("libxcb.so.1", "xcb_connection_has_error");
        }
#endif
    } else if (platform.startsWith(QLatin1String("wayland"))) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#if QT_CONFIG(wayland)
        if (const auto* wayland =
                qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>()) {
            connection_ = wayland->display();
            error_ = loadedFunction("libwayland-client.so.0", "wl_display_get_error");
        }
#endif
#endif
        // Qt before 6.5 gives the program no way to its Wayland connection: it is found among the
        // process's sockets by the compositor's address instead, and asked whether the compositor
        // has hung up.
        if (error_ == nullptr || connection_ == nullptr) {
            socket_ = connectionTo(waylandSocketPath());
        }
    }
    if (connection_ == nullptr) {
        error_ = nullptr;
    }
}

bool DisplayConnection::lost() const {
    if (error_ != nullptr) {
        return error_(connection_) != 0;
    }
    if (socket_ >= 0) {
        pollfd state{socket_, POLLRDHUP, 0};
        return ::poll(&state, 1, 0) > 0 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    }
    return false;
}

void setUpPlatform(int argc, const char* const argv[]) {
    preferXOverWayland(argc, argv);
    // No desktop theme plugin (GTK's on GNOME, Plasma's on KDE): the program sets every colour,
    // font and style it shows, so a theme would only be loaded to be overridden, and GTK's alone
    // doubles the start. docs/architecture.md lists what a theme would have set, and why none is
    // missed.
    QGuiApplication::setDesktopSettingsAware(false);
}

}  // namespace velquira::ui
