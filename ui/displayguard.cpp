// The display guards: Qt's messages and standard error held back while the platform starts, one
// line of the program's own in place of Qt's abort when it cannot, and one in place of Qt's words
// when the display goes away later.
#include "ui/displayguard.hpp"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "ui/platform.hpp"

namespace velquira::ui {
namespace {

// Standard error held back in memory (memfd_create), never in a file: the program creates none.
// Xlib and libwayland write to file descriptor 2 directly, so it is the descriptor that is held
// back, not only Qt's messages. A memory file, unlike a pipe, never fills up and blocks the
// writer, however much is written before anyone reads it. Where no memory file can be had (a
// kernel before 3.17, or outside Linux) nothing is held back, and Qt's own advice comes before
// the program's line.
class HeldBackStandardError {
  public:
    void holdBack();
    void giveBack();  // the real standard error back, what was held kept for passOn()
    void passOn();    // gives back, then writes what was held to it

  private:
    [[maybe_unused]] int saved_ = -1;     // the real standard error while it is held back (Linux)
    [[maybe_unused]] int heldBack_ = -1;  // what was written to it meanwhile (Linux)
};

#ifdef Q_OS_LINUX
void HeldBackStandardError::holdBack() {
    std::fflush(stderr);
    heldBack_ = memfd_create("velquira-stderr", MFD_CLOEXEC);
    if (heldBack_ >= 0) {
        saved_ = dup(STDERR_FILENO);
        if (saved_ < 0 || dup2(heldBack_, STDERR_FILENO) < 0) {
            giveBack();
        }
    }
}

void HeldBackStandardError::giveBack() {
    if (saved_ >= 0) {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
}

void HeldBackStandardError::passOn() {
    giveBack();
    if (heldBack_ >= 0) {
        char buffer[4096];
        ssize_t n = 0;
        off_t at = 0;
        while ((n = pread(heldBack_, buffer, sizeof buffer, at)) > 0 || (n < 0 && errno == EINTR)) {
            if (n > 0) {
                std::fwrite(buffer, 1, static_cast<std::size_t>(n), stderr);
                at += n;
            }
        }
        close(heldBack_);
        heldBack_ = -1;
    }
}
#else
void HeldBackStandardError::holdBack() {}
void HeldBackStandardError::giveBack() {}
void HeldBackStandardError::passOn() {}
#endif

// Everything the guard's message handler uses. Qt calls it as a plain function, with nothing of
// the guard's own to reach, so this is the one mutable state at file scope in start-up, and only
// a DisplayFailureGuard, of which there is one at a time, changes it.
struct GuardState {
    HeldBackStandardError standardError;
    QtMessageHandler previousHandler = nullptr;
    std::vector<std::string> arguments;  // a copy: Qt takes its own options out of argv
    // While a DisplayLossGuard exists: the handler before it, the display connection it watches,
    // and the one writing of displayLostLine.
    QtMessageHandler handlerBeforeLossGuard = nullptr;
    std::optional<DisplayConnection> display;
    std::once_flag displayLostLineWritten;
};
GuardState state;

// The value of a Qt option on the program's command line (one dash or two; the last one counts,
// as for Qt), or empty.
QString optionValue(std::string_view option) {
    QString value;
    const std::vector<std::string>& arguments = state.arguments;
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument.starts_with("--")) {
            argument.remove_prefix(1);
        }
        if (argument == option) {
            value = QString::fromLocal8Bit(arguments[++i]);
        }
    }
    return value;
}

// The platforms asked for, by name, in the order Qt tries them: -platform, or else
// QT_QPA_PLATFORM, each "name:options" separated by semicolons. Empty: Qt's own default.
QStringList platformsAskedFor() {
    QString asked = optionValue("-platform");
    if (asked.isEmpty()) {
        asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    }
    QStringList names;
    for (const QString& entry : asked.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        names << entry.section(QLatin1Char(':'), 0, 0).trimmed();
    }
    names.removeAll(QString());
    return names;
}

// The line for a platform start that failed: where some platforms were asked for and none of
// them is installed, they are named with those there are; otherwise a display did not answer,
// or, on a Wayland session, XDG_RUNTIME_DIR is not set.
// Worked out from what was asked for and what is installed, never from Qt's words, which a Qt
// release may change.
std::string failureLine() {
    const QStringList asked = platformsAskedFor();
    // Without XDG_RUNTIME_DIR a Wayland client finds no compositor but at a socket named by its
    // whole path, so on a Wayland session that is the cause to name.
    const bool waylandTried =
        asked.isEmpty() ? qgetenv("XDG_SESSION_TYPE") == "wayland" ||
                              !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                        : !asked.filter(QStringLiteral("wayland"), Qt::CaseInsensitive).isEmpty();
    const bool noRuntimeFolder = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") &&
                                 !qgetenv("WAYLAND_DISPLAY").startsWith('/');
    const std::string noDisplay =
        waylandTried && noRuntimeFolder ? std::string(noRuntimeFolderLine) : noDisplayLine;
    if (asked.isEmpty()) {
        return noDisplay;
    }
    const QStringList installed = platformsInstalled(optionValue("-platformpluginpath"));
    QStringList named;
    for (const QString& name : asked) {
        if (installed.contains(name, Qt::CaseInsensitive)) {
            return noDisplay;
        }
        named << QStringLiteral("«%1»").arg(name);
    }
    QString line =
        named.size() == 1
            ? QStringLiteral("velquira: la plataforma gráfica %1 no está disponible")
            : QStringLiteral("velquira: las plataformas gráficas %1 no están disponibles");
    line = line.arg(named.join(QStringLiteral(", ")));
    if (!installed.isEmpty()) {
        line += QStringLiteral("; las que hay: %1").arg(installed.join(QStringLiteral(", ")));
    }
    return (line + QLatin1Char('.')).toStdString();
}

// Workaround, seen with Qt 6.4.2 on xcb and Wayland (its design, so no version check): Qt ends a
// failed platform start with a fatal message and then aborts; the process ends here first, with
// the program's own word: no display, or no such platform where none of those asked for is
// installed.
void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        state.standardError.giveBack();
        const std::string line = failureLine();
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        std::_Exit(noDisplayStatus);
    }
    if (state.previousHandler != nullptr) {
        state.previousHandler(type, context, message);
    }
}

// A warning, a critical or a fatal message once the display has gone: Qt says so in English
// ("The X11 connection broke", "The Wayland connection broke", once from each of Wayland's
// threads) and ends the process; the program says it once in Spanish, and ends it first. Whether
// the display has gone is asked of the connection, never read from Qt's words. Debug and info
// lines, which only the user's logging rules turn on, go on as they come.
void onMessageWhileRunning(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && state.display && state.display->lost()) {
        std::call_once(state.displayLostLineWritten, [] {
            std::fprintf(stderr, "%s\n", displayLostLine);
            std::fflush(stderr);
        });
        std::_Exit(displayLostStatus);
    }
    if (state.handlerBeforeLossGuard != nullptr) {
        state.handlerBeforeLossGuard(type, context, message);
    }
}

}  // namespace

QStringList platformsInstalled(const QString& pluginPathOption) {
    QStringList folders{pluginPathOption, qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")};
    const QStringList pluginFolders =
        qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts) +
        QStringList{QLibraryInfo::path(QLibraryInfo::PluginsPath)};
    for (const QString& folder : pluginFolders) {
        folders << folder + QStringLiteral("/platforms");
    }
    QStringList keys;
    for (const QString& folder : std::as_const(folders)) {
        if (folder.isEmpty()) {
            continue;
        }
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject data = QPluginLoader(dir.filePath(file)).metaData();
            if (!data.value(QStringLiteral("IID"))
                     .toString()
                     .contains(QLatin1String("QPlatformIntegrationFactoryInterface"))) {
                continue;
            }
            const QJsonArray names = data.value(QStringLiteral("MetaData"))
                                         .toObject()
                                         .value(QStringLiteral("Keys"))
                                         .toArray();
            for (const QJsonValue& name : names) {
                if (!keys.contains(name.toString(), Qt::CaseInsensitive)) {
                    keys << name.toString();
                }
            }
        }
    }
    return keys;
}

DisplayFailureGuard::DisplayFailureGuard(int argc, const char* const argv[]) {
    state.arguments.assign(argv, argv + argc);
    state.standardError.holdBack();
    state.previousHandler = qInstallMessageHandler(onMessage);
}

DisplayFailureGuard::~DisplayFailureGuard() {
    qInstallMessageHandler(state.previousHandler);
    state.previousHandler = nullptr;
    state.standardError.passOn();
}

DisplayLossGuard::DisplayLossGuard() {
    state.display.emplace();
    state.handlerBeforeLossGuard = qInstallMessageHandler(onMessageWhileRunning);
}

DisplayLossGuard::~DisplayLossGuard() {
    qInstallMessageHandler(state.handlerBeforeLossGuard);
    state.handlerBeforeLossGuard = nullptr;
    state.display.reset();
}

}  // namespace velquira::ui
