// The program's identity and the application-wide settings every entry point shares.
#include "ui/application.hpp"

#include <QApplication>

#include "ui/accessibility.hpp"
#include "ui/artwork.hpp"
#include "ui/fonts.hpp"
#include "ui/style.hpp"
#include "velquira_version.hpp"

namespace velquira::ui {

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
