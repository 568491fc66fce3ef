// The command line and its texts: --help, --version, the Qt options passed on, and the line for
// anything else.
#include "ui/commandline.hpp"

#include <QtGlobal>

#include <array>
#include <string_view>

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
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (withOneDash(argv[i]) == "-platform") {
            return true;
        }
    }
    return false;
}

}  // namespace velquira::ui
