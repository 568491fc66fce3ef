// Creating, showing, hiding and destroying the program's windows.
#include "ui/windows.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QWindow>

#include "core/arguments.hpp"

namespace velquira::ui {
namespace {

// The first row that is not its window's, in the enumeration's order; -1: none.
constexpr int firstRowOutOfOrder() {
    for (std::size_t i = 0; i < windowTable.size(); ++i) {
        if (static_cast<std::size_t>(windowTable[i].window) != i) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
static_assert(firstRowOutOfOrder() == -1,
              "windowTable: this row (counted from 0) is not in the order of enum Window");

// The first page, 1..pageCount, that has no window or more than one, or a page number a window
// shows beyond pageCount; 0: none.
constexpr int firstPageWithoutOneWindow() {
    for (const WindowRow& row : windowTable) {
        if (row.page < 0 || row.page > pageCount) {
            return row.page;
        }
    }
    for (int page = 1; page <= pageCount; ++page) {
        int rows = 0;
        for (const WindowRow& row : windowTable) {
            rows += row.page == page ? 1 : 0;
        }
        if (rows != 1) {
            return page;
        }
    }
    return 0;
}
static_assert(firstPageWithoutOneWindow() == 0,
              "windowTable: this page of the catalogue has no window of its own (or more than "
              "one), or no such page exists");

constexpr std::size_t indexOf(Window window) {
    return static_cast<std::size_t>(window);
}

// Centres the window, its frame included, on the screen.
void centre(QWidget* w, const QScreen* screen) {
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        QRect frame = w->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        w->move(frame.topLeft());
    }
}

bool hasFrame(const QWidget* w) {
    return w->frameGeometry().size() != w->size();
}

// Workaround, seen with Qt 6.4.2 on xcb with two monitors of different scales
// (QT_SCREEN_SCALE_FACTORS "left=1;right=2"): a fixed-size window that the window manager moves
// to a monitor of another scale keeps its size in the X server's pixels, so that on the 2×
// monitor it is cut to half its layout (the banner cut, the menu folded into "»"), and back on
// the 1× one it is twice as large, its content in a corner. Its fixed size is set again, which
// gives it that size in the new monitor's pixels. The limits are lifted first: Qt tells the
// window manager a limit only when it changes, and the old one, in the old monitor's pixels,
// would hold the window to its old size. Not behind a version check: it acts only when the
// window's size has left its fixed size, which never happens where Qt keeps it, so a Qt that
// mends the fault runs past it (desktop_test's sizeKeptOnEveryMonitor shows either).
void keepFixedSizeOnEveryScreen(QWidget* w) {
    const QSize fixed = w->minimumSize();
    if (fixed != w->maximumSize() || w->size() == fixed) {
        return;
    }
    QMetaObject::invokeMethod(
        w,
        [w, fixed] {
            if (w->size() != fixed) {
                w->setMinimumSize(0, 0);
                w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                w->setFixedSize(fixed);
            }
        },
        Qt::QueuedConnection);
}

// Workaround, seen with Qt 6.4.2 on xcb with two monitors of different scales
// (QT_SCREEN_SCALE_FACTORS "left=1;right=2") under openbox, with the machine busy: a window
// shown again on the 2× monitor is first told of a place on the 1× one, so that its screen
// changes to the 1× monitor and back. Qt works the window's place out again in the scale of the
// screen it is back on, but the widget is not told and keeps the place it was last given, worked
// out in the 1× monitor's scale (the main window at 2038, 682, where it stands at 1659, 341): a
// box centred over it would go off the monitor. The widget is given its window's place again.
// Not behind a version check: it acts only when the two differ after a change of screen, which
// never happens where Qt keeps them together (desktop_test's movedWindowKeepsItsPlace shows
// either).
void keepPlaceAcrossScreenChanges(QWidget* w) {
    QMetaObject::invokeMethod(
        w,
        [w] {
            const QWindow* window = w->windowHandle();
            if (window != nullptr && w->isVisible() &&
                window->geometry().topLeft() != w->geometry().topLeft()) {
                w->setGeometry(QRect(window->geometry().topLeft(), w->size()));
            }
        },
        Qt::QueuedConnection);
}

// Workaround, seen with Qt 6.8.2 for WebAssembly: show() gives every top-level window that is not
// a dialog the platform's default state, which there is full-page, so each window would cover the
// page and the others. Made visible as it is, a window keeps its size, its frame and its place,
// as on a desktop. Not behind a version check: that default is the platform's design.
void showAtOwnSize(QWidget* w) {
#ifdef Q_OS_WASM
    // Workaround, seen with Qt 6.8.2 for WebAssembly: its title bar offers to maximise a window
    // of fixed size, which no desktop's window manager does; the window's title bar keeps its
    // title and close box alone. Not behind a version check: the platform draws what the flags
    // ask for.
    if (w->minimumSize() == w->maximumSize() && !w->testAttribute(Qt::WA_WState_Created)) {
        w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }
    QWidget* focus = w->focusWidget();
    w->setVisible(true);
    // Workaround, seen with Qt 6.8.2 for WebAssembly: the window is activated while it is being
    // made visible, before the control that has its focus is, and Qt then gives the focus to the
    // next one in the chain (page 1 would open on its second row): it goes back where it was.
    // Behind a version check: the browser tests answer page 1 by keys from the row it opens on.
#if QT_VERSION < QT_VERSION_CHECK(6, 9, 0)
    if (focus != nullptr && focus != QApplication::focusWidget() && focus->isVisible()) {
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
#else
    Q_UNUSED(focus);
#endif
#else
    w->show();
#endif
}

// Workaround, seen with Qt 6.8.2 for WebAssembly: a window's frame is known as soon as it is
// shown, but no move follows, after which the registry would centre it with its frame; so it is
// centred again here. Elsewhere the frame comes with the move the window manager makes. Not
// behind a version check: where a later Qt does move the window, it is only centred twice.
bool centredAgainWithFrame([[maybe_unused]] QWidget* w, [[maybe_unused]] const QScreen* screen) {
#ifdef Q_OS_WASM
    if (hasFrame(w)) {
        centre(w, screen);
        return true;
    }
#endif
    return false;
}

}  // namespace

QString windowName(Window window) {
    for (const WindowRow& row : windowTable) {
        if (row.window == window) {
            return QString::fromLatin1(row.layoutName);
        }
    }
    return {};
}

std::optional<Window> pageWindow(int page) {
    if (!inRange(page, 1, pageCount)) {
        return std::nullopt;
    }
    return pageWindows[static_cast<std::size_t>(page - 1)];
}

std::optional<int> pageNumber(Window window) {
    for (const WindowRow& row : windowTable) {
        if (row.window == window && row.page != 0) {
            return row.page;
        }
    }
    return std::nullopt;
}

WindowRegistry::WindowRegistry(Factory factory, QObject* parent)
    : QObject(parent), factory_(std::move(factory)) {}

WindowRegistry::~WindowRegistry() {
    for (Slot& s : slots_) {
        delete s.window.data();
    }
    for (const QPointer<QWidget>& w : std::as_const(dying_)) {
        delete w.data();
    }
}

// A value cast into Window from outside the enumeration has no slot (see core/arguments.hpp).
WindowRegistry::Slot* WindowRegistry::slot(Window window) {
    const int index = static_cast<int>(indexOf(window));
    return inRange(index, 0, int(slots_.size()) - 1) ? &slots_[indexOf(window)] : nullptr;
}

const WindowRegistry::Slot* WindowRegistry::slot(Window window) const {
    return const_cast<WindowRegistry*>(this)->slot(window);
}

QWidget* WindowRegistry::existing(Window window) const {
    const Slot* s = slot(window);
    return s != nullptr ? s->window.data() : nullptr;
}

QWidget* WindowRegistry::instance(Window window) {
    Slot* s = slot(window);
    if (s == nullptr) {
        return nullptr;
    }
    if (!s->window) {
        QWidget* w = factory_(window);
        w->setObjectName(windowName(window));
        w->installEventFilter(this);
        *s = Slot{};
        s->window = w;
        emit created(window);
    }
    return s->window.data();
}

// The screen the user is working on: the one that holds the main window, or with the main window
// hidden the one of the window the user acted in, which is the active one.
QScreen* WindowRegistry::screenInUse() const {
    const QWidget* main = existing(Window::Main);
    if (main != nullptr && main->isVisible()) {
        return main->screen();
    }
    if (const QWidget* active = QApplication::activeWindow()) {
        return active->screen();
    }
    return QGuiApplication::primaryScreen();
}

bool WindowRegistry::isVisible(Window window) const {
    const QWidget* w = existing(window);
    return w != nullptr && w->isVisible();
}

bool WindowRegistry::anyExists() const {
    for (const Slot& s : slots_) {
        if (s.window) {
            return true;
        }
    }
    return false;
}

void WindowRegistry::show(Window window) {
    QWidget* w = instance(window);
    if (w == nullptr) {
        return;
    }
    Slot& s = *slot(window);
    if (!s.shownBefore) {
        s.shownBefore = true;
        s.screen = screenInUse();
        // A window manager tells the size of its frame only once the window is on screen; until
        // then the frame counts as nothing, and the window is centred again when it is known.
        s.centredWithoutFrame = !hasFrame(w);
        centre(w, s.screen);
    }
    if (w->isVisible()) {
        w->raise();  // a window being mapped comes up in front anyway
    } else {
        showAtOwnSize(w);
    }
    if (s.centredWithoutFrame && centredAgainWithFrame(w, s.screen)) {
        s.centredWithoutFrame = false;
    }
    w->activateWindow();
}

void WindowRegistry::hide(Window window) {
    if (QWidget* w = instance(window)) {
        w->hide();
    }
}

void WindowRegistry::destroy(Window window) {
    Slot* s = slot(window);
    QWidget* w = s != nullptr ? s->window.data() : nullptr;
    if (w == nullptr) {
        return;
    }
    *s = Slot{};
    w->removeEventFilter(this);
    w->hide();
    dying_.append(w);
    w->deleteLater();
    dying_.removeAll(nullptr);
    if (!anyExists()) {
        emit allDestroyed();
    }
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        keepFixedSizeOnEveryScreen(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::ScreenChangeInternal) {  // its window's screen changed
        keepPlaceAcrossScreenChanges(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::Move) {
        for (Slot& s : slots_) {
            if (s.window == watched && s.centredWithoutFrame && hasFrame(s.window)) {
                s.centredWithoutFrame = false;
                centre(s.window, s.screen);
            }
        }
    } else if (event->type() == QEvent::Close) {
        for (Window window : allWindows) {
            if (existing(window) == watched) {
                destroy(window);
                emit destroyedByCloseBox(window);
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velquira::ui
