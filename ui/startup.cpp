// The command line, the platform and the display, before the first window.
#include "ui/startup.hpp"

#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifdef Q_OS_UNIX
#include <unistd.h>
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

// The guard's state lives in globals because a message handler is a plain function.
namespace {

#ifdef Q_OS_UNIX
int savedStandardError = -1;  // the real standard error while the guard holds it back
std::FILE* heldBack = nullptr;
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
#ifdef Q_OS_UNIX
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
#ifdef Q_OS_UNIX
    // Xlib and libwayland write to file descriptor 2 directly, so it is the descriptor that is
    // held back, not only Qt's messages.
    std::fflush(stderr);
    heldBack = std::tmpfile();
    if (heldBack != nullptr) {
        savedStandardError = dup(STDERR_FILENO);
        if (savedStandardError < 0 || dup2(fileno(heldBack), STDERR_FILENO) < 0) {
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
#ifdef Q_OS_UNIX
    if (heldBack != nullptr) {
        std::rewind(heldBack);
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, heldBack)) > 0) {
            std::fwrite(buffer, 1, n, stderr);
        }
        std::fclose(heldBack);
        heldBack = nullptr;
    }
#endif
}

}  // namespace velquira::ui
