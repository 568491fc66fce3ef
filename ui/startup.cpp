// The command line, the platform and the display, before the first window, and the end of the
// process after the last. The workarounds for the toolkit that start-up needs are here, each a
// named function that says the version it was seen with.
#include "ui/startup.hpp"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "velquira_version.hpp"

namespace velquira::ui {
namespace {

// The Qt options the program passes on, each with what follows it and what it does.
struct QtOption {
    std::string_view name;
    std::string_view value;  // empty: the option takes no value
    std::string_view meaning;
};
constexpr std::array qtOptions{
    QtOption{"-platform", "NOMBRE[:OPCIONES]", "la plataforma gráfica: xcb, wayland, offscreen..."},
    QtOption{"-platformtheme", "NOMBRE", "el tema de plataforma"},
    QtOption{"-platformpluginpath", "CARPETA", "dónde buscar los complementos de plataforma"},
    QtOption{"-plugin", "NOMBRE", "un complemento de entrada más"},
    QtOption{"-display", "PANTALLA", "la pantalla X, en lugar de la variable DISPLAY"},
    QtOption{"-name", "NOMBRE", "el nombre del programa ante X"},
    QtOption{"-session", "SESIÓN", "la sesión que restaura el gestor de sesiones"},
};

// Qt takes each of its options with one dash or two.
std::string_view withOneDash(std::string_view argument) {
    return argument.starts_with("--") ? argument.substr(1) : argument;
}

const QtOption* qtOption(std::string_view argument) {
    for (const QtOption& option : qtOptions) {
        if (withOneDash(argument) == option.name) {
            return &option;
        }
    }
    return nullptr;
}

CommandLine wrong(std::string_view what, std::string_view argument) {
    const std::string line = "velquira: " + std::string(what) + ": «" + std::string(argument) +
                             "»; «velquira --help» muestra lo que admite.";
    return {CommandLine::Request::Wrong, line};
}

bool isSet(const char* variable) {
    return !qEnvironmentVariableIsEmpty(variable);
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            return {CommandLine::Request::Help, {}};
        }
        if (argument == "--version") {
            return {CommandLine::Request::Version, {}};
        }
        if (const QtOption* option = qtOption(argument)) {
            if (!option->value.empty() && ++i >= argc) {
                return wrong("falta el valor de la opción", argument);
            }
        } else if (argument.starts_with('-')) {
            return wrong("opción desconocida", argument);
        } else {
            return wrong("argumento no admitido", argument);
        }
    }
    return {};
}

std::string versionText() {
    return "velquira " VELQUIRA_DISPLAY_VERSION "\n";
}

std::string usageText() {
    std::string usage =
        "Uso: velquira [OPCIÓN DE QT]...\n"
        "Mide tu nivel de stress: un cuestionario de veinte preguntas en ventanas de\n"
        "escritorio, con su resultado y una lista de señales de stress.\n"
        "\n"
        "El programa no admite otros argumentos. Se inicia desde una sesión gráfica.\n"
        "\n"
        "  -h, --help                    muestra esta ayuda y termina\n"
        "      --version                 muestra la versión y termina\n"
        "\n"
        "Opciones de Qt que acepta (con uno o dos guiones):\n";
    for (const QtOption& option : qtOptions) {
        std::string left = std::string("  ").append(option.name);
        if (!option.value.empty()) {
            left.append(" ").append(option.value);
        }
        // Pad by characters, not bytes: the values may hold accented letters.
        std::size_t width = 0;
        for (const char c : left) {
            width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        left.append(width < 32 ? 32 - width : 1, ' ');
        usage.append(left).append(option.meaning).append("\n");
    }
    usage.append(
        "\n"
        "Estado de salida: 0 al cerrar el programa, 1 sin pantalla gráfica o sin la\n"
        "plataforma pedida, 2 con un argumento no admitido.\n");
    return usage;
}

bool platformChosenByUser(int argc, const char* const argv[]) {
    if (isSet("QT_QPA_PLATFORM")) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (withOneDash(argv[i]) == "-platform") {
            return true;
        }
    }
    return false;
}

namespace {

// Workaround, seen with Qt 6.4.2 on GNOME's and KDE's Wayland sessions (and weston's): where a
// Wayland session also offers an X display (XWayland), Qt takes Wayland, where a window cannot
// place or raise itself: nothing would be centred, and a window asked for again would stay behind
// the others. On X every window is placed as laid out, so X comes first and Wayland is kept as
// the fallback should X not answer. A platform the user names is kept. Not behind a version
// check: Wayland leaves placing a window to the compositor by design, whatever Qt's version.
void preferXOverWayland([[maybe_unused]] int argc, [[maybe_unused]] const char* const argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const bool waylandSession =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (waylandSession && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        !platformChosenByUser(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
#endif
}

// Workaround, seen with Qt 6.4.2 (built from Debian's source with MinGW-w64) under Wine 8.0:
// Qt's default font engine on Windows goes through GDI, which under Wine leaves letters out (the
// capital I of " Ir a página 2"). FreeType is the engine the Linux build draws and measures its
// text with: the same glyphs at the same widths, so every label fits its rectangle as the tests
// check it does. A platform the user names explicitly is kept.
//
// Decided for real Windows too, not only where Wine is detected: FreeType reads the same Arial
// and MS Sans Serif files there, and it is the one engine whose widths every window test
// measures (under Wine and on Linux). GDI's own widths on a real Windows are measured by no test
// here, and a text one pixel wider than its rectangle loses its last letters or line. The price
// is that the text is smoothed in grey rather than with ClearType's colour fringes, a little
// unlike other Windows programs. Not behind a version check: it is a choice, not a fault a later
// Qt fixes.
void drawWithFreeTypeOnWindows() {
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    }
#endif
}

}  // namespace

void setUpPlatform(int argc, const char* const argv[]) {
    preferXOverWayland(argc, argv);
    drawWithFreeTypeOnWindows();
}

// Workaround, seen with Qt 6.4.2's Wayland platform (Debian 12, on weston and GNOME; no bug id
// found): it can hang for ever in its teardown. One of its two event threads may leave with a read
// of the display still announced, and the other then waits for that read inside
// wl_display_read_events() while ~QWaylandDisplay waits for the thread. The windows are gone and
// nothing is kept on disk, so the process ends here without tearing the connection down. Behind
// a version check: a later Qt runs its teardown, and tests/check_wayland.sh, which ends the
// program on Wayland alone round after round, says whether it still hangs.
void endWhereTeardownHangs([[maybe_unused]] int status) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
#endif
}

// The guard's state lives in globals because a message handler is a plain function. What it holds
// back is kept in memory (memfd_create), never in a file: the program creates none. Where no
// memory file can be had (a kernel before 3.17, or outside Linux) nothing is held back, and Qt's
// own advice comes before the program's line.
namespace {

#ifdef Q_OS_LINUX
int savedStandardError = -1;  // the real standard error while the guard holds it back
int heldBack = -1;            // what was written to it meanwhile
#endif
QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// What Qt says as it tries the platforms asked for, one after another: the names it has no
// plugin for, and whether one it has failed to start (no display). Qt says the second only as
// information, which it may keep quiet, so the guard turns it on and passes it on only where it
// was on already.
constexpr const char* platformLoading = "qt.qpa.plugin";
QStringList platformsMissing;
bool platformFound = false;
bool platformInformationWasOn = false;

void hearPlatformLoading(QLoggingCategory* category) {
    if (previousFilter != nullptr) {
        previousFilter(category);
    }
    if (qstrcmp(category->categoryName(), platformLoading) == 0) {
        platformInformationWasOn = category->isInfoEnabled();
        category->setEnabled(QtInfoMsg, true);
        category->setEnabled(QtWarningMsg, true);
    }
}

// The name in «Could not find the Qt platform plugin "foo" in ""».
QString quotedName(const QString& message) {
    const qsizetype first = message.indexOf(QLatin1Char('"'));
    const qsizetype last = message.indexOf(QLatin1Char('"'), first + 1);
    return first >= 0 && last > first ? message.mid(first + 1, last - first - 1) : QString();
}

// The one line for platforms asked for that are not installed, with those that are (Qt lists
// them in its fatal message).
std::string unknownPlatformLine(const QString& fatal) {
    QStringList named;
    for (const QString& name : std::as_const(platformsMissing)) {
        named << QStringLiteral("«%1»").arg(name);
    }
    QString line =
        named.size() == 1
            ? QStringLiteral("velquira: la plataforma gráfica %1 no está disponible")
            : QStringLiteral("velquira: las plataformas gráficas %1 no están disponibles");
    line = line.arg(named.join(QStringLiteral(", ")));
    const QLatin1String available("Available platform plugins are: ");
    if (const qsizetype at = fatal.indexOf(available); at >= 0) {
        QString list = fatal.mid(at + available.size()).trimmed();
        if (list.endsWith(QLatin1Char('.'))) {
            list.chop(1);
        }
        line += QStringLiteral("; las que hay: %1").arg(list);
    }
    return (line + QLatin1Char('.')).toStdString();
}

void giveBackStandardError() {
#ifdef Q_OS_LINUX
    if (savedStandardError >= 0) {
        std::fflush(stderr);
        dup2(savedStandardError, STDERR_FILENO);
        close(savedStandardError);
        savedStandardError = -1;
    }
#endif
}

// Qt ends a failed platform start with a fatal message and then aborts; the process ends here
// first, with the program's own word: no display, or no such platform where none of those asked
// for is installed.
void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        giveBackStandardError();
        const std::string line = !platformsMissing.isEmpty() && !platformFound
                                     ? unknownPlatformLine(message)
                                     : std::string(noDisplayLine);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        std::_Exit(noDisplayStatus);
    }
    if (qstrcmp(context.category, platformLoading) == 0) {
        if (message.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
            platformsMissing << quotedName(message);
        } else if (message.startsWith(QLatin1String("Could not load the Qt platform plugin"))) {
            platformFound = true;
        }
        if (type == QtInfoMsg && !platformInformationWasOn) {
            return;
        }
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

}  // namespace

DisplayFailureGuard::DisplayFailureGuard() {
#ifdef Q_OS_LINUX
    // Xlib and libwayland write to file descriptor 2 directly, so it is the descriptor that is
    // held back, not only Qt's messages. A memory file, unlike a pipe, never fills up and blocks
    // the writer, however much is written before anyone reads it.
    std::fflush(stderr);
    heldBack = memfd_create("velquira-stderr", MFD_CLOEXEC);
    if (heldBack >= 0) {
        savedStandardError = dup(STDERR_FILENO);
        if (savedStandardError < 0 || dup2(heldBack, STDERR_FILENO) < 0) {
            giveBackStandardError();
        }
    }
#endif
    previousHandler = qInstallMessageHandler(onMessage);
    previousFilter = QLoggingCategory::installFilter(hearPlatformLoading);
}

DisplayFailureGuard::~DisplayFailureGuard() {
    QLoggingCategory::installFilter(previousFilter);
    previousFilter = nullptr;
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    giveBackStandardError();
#ifdef Q_OS_LINUX
    if (heldBack >= 0) {
        char buffer[4096];
        ssize_t n = 0;
        off_t at = 0;
        while ((n = pread(heldBack, buffer, sizeof buffer, at)) > 0 || (n < 0 && errno == EINTR)) {
            if (n > 0) {
                std::fwrite(buffer, 1, static_cast<std::size_t>(n), stderr);
                at += n;
            }
        }
        close(heldBack);
        heldBack = -1;
    }
#endif
}

}  // namespace velquira::ui
