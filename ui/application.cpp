// The program's identity and the application-wide settings every entry point shares.
#include "ui/application.hpp"

#include <QApplication>

#include "ui/accessibility.hpp"
#include "ui/artwork.hpp"
#include "ui/fonts.hpp"
#include "ui/startup.hpp"
#include "ui/style.hpp"
#include "velquira_version.hpp"

namespace velquira::ui {

void setUpPlatform([[maybe_unused]] int argc, [[maybe_unused]] const char* const argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Where a Wayland session also offers an X display (XWayland, as GNOME and KDE do), Qt would
    // take Wayland, where a window cannot place or raise itself: nothing would be centred, and a
    // window asked for again would stay behind the others. On X every window is placed as laid
    // out, so X comes first and Wayland is kept as the fallback should X not answer. A platform
    // the user names is kept.
    const bool waylandSession =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (waylandSession && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        !platformChosenByUser(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
#endif
#ifdef Q_OS_WIN
    // Qt's default font engine on Windows goes through GDI, which under Wine leaves letters out
    // (the capital I of " Ir a página 2"). FreeType is the engine the Linux build draws and
    // measures its text with: the same glyphs at the same widths, so every label fits its
    // rectangle as the tests check it does. A platform the user names explicitly is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    }
#endif
}

void setUpApplication() {
    // Fusion everywhere, the style Qt gives a plain Linux desktop: it draws the frame captions in
    // the page's colours, where Windows' own style paints them in its theme colour, and every
    // rectangle is laid out against one style's margins. The program's own rules sit on top.
    QApplication::setStyle(new ProgramStyle(QStringLiteral("Fusion")));
    QApplication::setApplicationName(QStringLiteral("Velquira"));
    QApplication::setApplicationVersion(QStringLiteral(VELQUIRA_DISPLAY_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Velquira"));
    QApplication::setOrganizationDomain(QStringLiteral("velquira.example"));
    QApplication::setDesktopFileName(QStringLiteral(VELQUIRA_APP_ID));
    QApplication::setWindowIcon(programIcon());
    // A hidden main window still counts: the window registry says when the program is over.
    QApplication::setQuitOnLastWindowClosed(false);
    describeWindowsAndRows();
    setUpFonts();
}

}  // namespace velquira::ui
