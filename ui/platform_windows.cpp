// The platform chosen on Windows, with the font engine the tests measure, and the mutex by which
// the installer sees a running copy.
#include <QByteArray>
#include <QtGlobal>

#include <windows.h>

#include "ui/platform.hpp"

namespace velquira::ui {
namespace {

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    }
}

}  // namespace

void announceRunning() {
    // Never closed: Windows closes it as the process ends, however it ends.
    CreateMutexW(nullptr, FALSE, runningMutexName);
}

// A Windows session's desktop outlasts its programs: there is no connection to lose.
DisplayConnection::DisplayConnection() = default;

bool DisplayConnection::lost() const {
    return false;
}

void setUpPlatform(int /*argc*/, const char* const /*argv*/[]) {
    drawWithFreeTypeOnWindows();
}

}  // namespace velquira::ui
