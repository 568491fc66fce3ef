// The end of the process after the last window, the same on every system.
#include "ui/platform.hpp"

#include <QGuiApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace velquira::ui {

// Workaround, seen with Qt 6.4.2's Wayland platform (Debian 12, on weston and GNOME; no bug id
// found), and still with Qt 6.8.2 (Debian 13, weston 14) and 6.11.2 (unstable, weston 16): it
// can hang for ever in its teardown. One of its two event threads may leave with a read of the
// display still announced, and the other then waits for that read inside
// wl_display_read_events() while ~QWaylandDisplay waits for the thread. The windows are gone and
// nothing is kept on disk, so the process ends here without tearing the connection down. Behind
// a version check: a Qt after the last one tried runs its teardown, and tests/check_wayland.sh,
// which ends the program on Wayland alone round after round, says whether it still hangs.
void endWhereTeardownHangs([[maybe_unused]] int status) {
#if QT_VERSION < QT_VERSION_CHECK(6, 12, 0)
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
#endif
}

}  // namespace velquira::ui
