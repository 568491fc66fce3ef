// The display guard: Qt's messages and standard error held back while the platform starts, and
// one line of the program's own in place of Qt's abort when it cannot.
#include "ui/displayguard.hpp"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#endif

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
    int saved_ = -1;     // the real standard error while it is held back
    int heldBack_ = -1;  // what was written to it meanwhile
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

// What Qt says as it tries the platforms asked for, one after another: the names it has no
// plugin for, and whether one it has failed to start (no display). Qt says the second only as
// information, which it may keep quiet, so the guard turns it on and passes it on only where it
// was on already.
constexpr const char* platformLoading = "qt.qpa.plugin";

// Everything the guard's message handler and category filter use. Qt calls them as plain
// functions, with nothing of the guard's own to reach, so this is the one mutable state at file
// scope in start-up, and only a DisplayFailureGuard, of which there is one at a time, changes it.
struct GuardState {
    HeldBackStandardError standardError;
    QtMessageHandler previousHandler = nullptr;
    QLoggingCategory::CategoryFilter previousFilter = nullptr;
    QStringList platformsMissing;
    bool platformFound = false;
    bool platformInformationWasOn = false;
};
GuardState state;

void hearPlatformLoading(QLoggingCategory* category) {
    if (state.previousFilter != nullptr) {
        state.previousFilter(category);
    }
    if (qstrcmp(category->categoryName(), platformLoading) == 0) {
        state.platformInformationWasOn = category->isInfoEnabled();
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
    for (const QString& name : std::as_const(state.platformsMissing)) {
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

// Workaround, seen with Qt 6.4.2 on xcb and Wayland (its design, so no version check): Qt ends a
// failed platform start with a fatal message and then aborts; the process ends here first, with
// the program's own word: no display, or no such platform where none of those asked for is
// installed.
void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        state.standardError.giveBack();
        const std::string line = !state.platformsMissing.isEmpty() && !state.platformFound
                                     ? unknownPlatformLine(message)
                                     : std::string(noDisplayLine);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        std::_Exit(noDisplayStatus);
    }
    if (qstrcmp(context.category, platformLoading) == 0) {
        if (message.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
            state.platformsMissing << quotedName(message);
        } else if (message.startsWith(QLatin1String("Could not load the Qt platform plugin"))) {
            state.platformFound = true;
        }
        if (type == QtInfoMsg && !state.platformInformationWasOn) {
            return;
        }
    }
    if (state.previousHandler != nullptr) {
        state.previousHandler(type, context, message);
    }
}

}  // namespace

DisplayFailureGuard::DisplayFailureGuard() {
    state.standardError.holdBack();
    state.previousHandler = qInstallMessageHandler(onMessage);
    state.previousFilter = QLoggingCategory::installFilter(hearPlatformLoading);
}

DisplayFailureGuard::~DisplayFailureGuard() {
    QLoggingCategory::installFilter(state.previousFilter);
    state.previousFilter = nullptr;
    qInstallMessageHandler(state.previousHandler);
    state.previousHandler = nullptr;
    state.standardError.passOn();
}

}  // namespace velquira::ui
