// Where the windows appear on a real X desktop: a window manager that frames them, on two
// monitors side by side (run_on_desktop.sh sets that desktop up) or on the one monitor of a
// Wayland compositor's XWayland (check_compositors.sh). VELQUIRA_MONITORS says how many there are.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "support.hpp"

using namespace velquira;
using namespace velquira::ui;

class DesktopTest : public QObject, testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init() { startFresh(); }
    void cleanup() { end(); }

    void centredWithItsFrame_data();
    void centredWithItsFrame();
    void centredOnTheScreenInUse_data();
    void centredOnTheScreenInUse();
    void movedWindowKeepsItsPlace_data();
    void movedWindowKeepsItsPlace();
    void boxesCentredOnTheirWindow_data();
    void boxesCentredOnTheirWindow();
    void sizeKeptOnEveryMonitor_data();
    void sizeKeptOnEveryMonitor();
    void menuUnderItsEntry();
    void askedForAgainComesForward_data();
    void askedForAgainComesForward();

  private:
    static QScreen* primary() { return QGuiApplication::primaryScreen(); }
    // Whether the window manager draws frames round the windows (VELQUIRA_FRAMES=0: it does not,
    // as KWin without its decoration plugin).
    static bool framed() { return qEnvironmentVariable("VELQUIRA_FRAMES") != QLatin1String("0"); }
    static QScreen* other();
    // The window with its frame. Where no frame is drawn, Qt can take a window manager's own
    // window of a pixel for one (KWin on XWayland): a frame that does not hold the window is none.
    static QRect outside(const QWidget* w) {
        const QRect frame = w->frameGeometry();
        return frame.contains(w->geometry()) ? frame : w->geometry();
    }
    // Moves a window, frame included, to the middle of the screen and waits until the window
    // manager has put it there and it is the active window, as if the user had dragged it.
    static void dragTo(QWidget* w, QScreen* screen);
    // Runs xdotool with the arguments, as a user's keys and clicks: the X server stamps them.
    static void xdotool(const QStringList& arguments);
    // The window the window manager stacks above the program's others, as it tells the desktop.
    static WId topOfTheStack();
    // How far the centre of the window's frame lies from the centre of the screen, once the
    // window manager has framed it, the program has had the chance to centre it again and the
    // window manager has stopped moving it.
    static int offCentre(QWidget* w, QScreen* screen);
    // Waits until the window's place, as the window system last told it, has not changed for a
    // while. Qt takes a place the program asks for at once, and the window manager's notice of
    // the place it gave the window before can still come after that (openbox: the window as it
    // was first framed, before the program centred it with its frame).
    static void settle(const QWidget* w);
};

void DesktopTest::initTestCase() {
    testing::setUpTestApplication();
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const int monitors = qEnvironmentVariableIntValue("VELQUIRA_MONITORS");
    QVERIFY2(monitors > 0, "the script that sets the desktop up says how many monitors it has");
    QCOMPARE(QGuiApplication::screens().size(), monitors);
}

QScreen* DesktopTest::other() {
    for (QScreen* s : QGuiApplication::screens()) {
        if (s != primary()) {
            return s;
        }
    }
    return nullptr;
}

void DesktopTest::dragTo(QWidget* w, QScreen* screen) {
    // Moved by the window manager, as a user's drag moves it, so that the program learns of the
    // new monitor only once the window is there. xdotool speaks in the X server's pixels: the
    // monitor's own, from its top-left corner on.
    const QRect area = screen->geometry();
    const qreal scale = screen->devicePixelRatio();
    const QPoint centre = screen->availableGeometry().center() + QPoint(-100, 60);
    const QPoint topLeft =
        centre - QPoint(w->frameGeometry().width(), w->frameGeometry().height()) / 2;
    const QPoint native = area.topLeft() + (topLeft - area.topLeft()) * scale;
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("windowmove"), QString::number(w->winId()),
                   QString::number(native.x()), QString::number(native.y())});
    QVERIFY(xdotool.waitForFinished(10000));
    QCOMPARE(xdotool.exitCode(), 0);
    // (the window itself on the screen, as the window manager has placed it: Qt 6.8 may tell of
    // the new screen before the window is there)
    QVERIFY(QTest::qWaitFor([&] {
        return w->screen() == screen && screen->geometry().contains(w->geometry().center());
    }));
    // Its size on the new monitor, where the program gives it one.
    static_cast<void>(QTest::qWaitFor([&] { return w->size() == w->minimumSize(); }, 3000));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

int DesktopTest::offCentre(QWidget* w, QScreen* screen) {
    const auto distance = [&] {
        return (w->frameGeometry().center() - screen->availableGeometry().center())
            .manhattanLength();
    };
    static_cast<void>(QTest::qWaitFor(
        [&] { return (!framed() || w->frameGeometry() != w->geometry()) && distance() <= 2; }));
    settle(w);
    return distance();
}

void DesktopTest::settle(const QWidget* w) {
    constexpr qint64 stillFor = 300;  // ms
    const QWindow* window = w->windowHandle();
    QRect last = window->geometry();
    QElapsedTimer still;
    still.start();
    static_cast<void>(QTest::qWaitFor([&] {
        if (window->geometry() != last) {
            last = window->geometry();
            still.restart();
        }
        return still.elapsed() >= stillFor;
    }));
}

void DesktopTest::centredWithItsFrame_data() {
    QTest::addColumn<Window>("window");
    for (Window w : allWindows) {
        QTest::newRow(qPrintable(windowName(w))) << w;
    }
}

// The frame is known only after the window is on screen; the centre counts it all the same.
void DesktopTest::centredWithItsFrame() {
    QFETCH(Window, window);
    program->start();
    QWidget* w = open(window);
    QVERIFY(w != nullptr);
    QVERIFY2(!framed() || w->frameGeometry() != w->geometry(),
             "the window manager frames the window");
    const int off = offCentre(w, primary());
    QVERIFY2(off <= 2, qPrintable(QStringLiteral("%1 px off centre").arg(off)));
}

void DesktopTest::centredOnTheScreenInUse_data() {
    QTest::addColumn<Window>("actedIn");  // moved to the other monitor, where the user acts
    QTest::addColumn<Window>("opened");
    QTest::newRow("page 1 from the main window") << Window::Main << Window::Page1;
    QTest::newRow("signs from the main window") << Window::Main << Window::Signs;
    QTest::newRow("page 2 from page 1, main hidden") << Window::Page1 << Window::Page2;
    QTest::newRow("page 3 from page 2, main hidden") << Window::Page2 << Window::Page3;
}

void DesktopTest::centredOnTheScreenInUse() {
    if (other() == nullptr) {
        QSKIP("one monitor: nowhere else to move the window to");
    }
    QFETCH(Window, actedIn);
    QFETCH(Window, opened);
    program->start();
    QWidget* from = open(actedIn);
    if (actedIn != Window::Main) {
        program->windows().hide(Window::Main);
    }
    dragTo(from, other());
    switch (opened) {
        case Window::Page1:
            program->startTest();
            break;
        case Window::Signs:
            program->showSigns();
            break;
        default:
            program->nextPage(pageNumber(actedIn).value());
            break;
    }
    QWidget* w = existing(opened);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const int off = offCentre(w, other());
    QVERIFY2(off <= 2, qPrintable(QStringLiteral("%1 px off the centre of %2, on %3")
                                      .arg(off)
                                      .arg(other()->name(), w->screen()->name())));
}

void DesktopTest::movedWindowKeepsItsPlace_data() {
    QTest::addColumn<Window>("window");
    QTest::newRow("the signs window, asked for again") << Window::Signs;
    QTest::newRow("the main window, shown again after the test") << Window::Main;
}

void DesktopTest::movedWindowKeepsItsPlace() {
    if (other() == nullptr) {
        QSKIP("one monitor: nowhere else to move the window to");
    }
    QFETCH(Window, window);
    program->start();
    QWidget* w = open(window);
    offCentre(w, primary());
    dragTo(w, other());
    const QRect left = w->geometry();
    if (window == Window::Signs) {
        program->showSigns();
    } else {
        program->startTest();
        QVERIFY(QTest::qWaitForWindowActive(existing(Window::Page1)));
        program->leave();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    // Once the window manager and the program are done with it: where the window's inside is on
    // the screen is what counts, since after a window is mapped again Qt may not learn its frame
    // anew.
    settle(w);
    QCOMPARE(w->geometry(), left);
}

void DesktopTest::boxesCentredOnTheirWindow_data() {
    QTest::addColumn<Window>("parent");
    QTest::addColumn<bool>("onOther");  // the window moved to the other monitor first
    for (const bool onOther : {false, true}) {
        const char* where = onOther ? ", on the other monitor" : "";
        QTest::addRow("About, over the main window%s", where) << Window::Main << onOther;
        QTest::addRow("the result, over page 3%s", where) << Window::Page3 << onOther;
    }
}

// A message box opens centred on the window it belongs to, both frames counted, wherever that
// window is: moved away from its monitor's middle, or to the other monitor, which may have
// another scale.
void DesktopTest::boxesCentredOnTheirWindow() {
    QFETCH(Window, parent);
    QFETCH(bool, onOther);
    if (onOther && other() == nullptr) {
        QSKIP("one monitor: nowhere else to move the window to");
    }
    program->start();
    for (Window w : ui::pageWindows) {
        if (parent == Window::Main) {
            break;
        }
        open(w);
    }
    QWidget* over = open(parent);
    QVERIFY(over != nullptr);
    offCentre(over, over->screen());
    if (onOther) {
        dragTo(over, other());
    }
    // Off the monitor's middle, so that a box centred on the monitor is told from one centred on
    // its window, and near enough for the larger box to fit on the smaller monitor.
    QRect placed = over->frameGeometry();
    placed.moveCenter(over->screen()->availableGeometry().center() + QPoint(-60, 50));
    over->move(placed.topLeft());
    QVERIFY(QTest::qWaitFor([&] { return over->frameGeometry().topLeft() == placed.topLeft(); }));
    const QPoint middle = outside(over).center();
    QRect shown;
    const auto off = [&](const QWidget* box) {
        return (outside(box).center() - middle).manhattanLength();
    };
    const testing::SeenBox box = testing::answerNextBox(
        [&] { parent == Window::Main ? program->showAbout() : program->showResult(); },
        [&](QMessageBox* open) {
            QVERIFY(QTest::qWaitForWindowExposed(open));
            // Placed once the window manager has it (and framed it, where it frames windows).
            static_cast<void>(QTest::qWaitFor([&] {
                return (!framed() || open->frameGeometry() != open->geometry()) && off(open) <= 2;
            }));
            shown = outside(open);
        });
    QVERIFY(box.shown);
    const int distance = (shown.center() - middle).manhattanLength();
    QVERIFY2(distance <= 2,
             qPrintable(QStringLiteral("the box at %1, %2, %3×%4, %5 px off its window's "
                                       "middle at %6, %7")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(distance)
                            .arg(middle.x())
                            .arg(middle.y())));
}

void DesktopTest::sizeKeptOnEveryMonitor_data() {
    QTest::addColumn<Window>("window");
    QTest::newRow("the main window") << Window::Main;
    QTest::newRow("page 1") << Window::Page1;
    QTest::newRow("the signs window") << Window::Signs;
}

// A window dragged to the other monitor, and back, keeps its size as laid out, whatever the
// scale of the monitor it is on: neither cut nor padded with empty room.
void DesktopTest::sizeKeptOnEveryMonitor() {
    if (other() == nullptr) {
        QSKIP("one monitor: nowhere else to move the window to");
    }
    QFETCH(Window, window);
    program->start();
    QWidget* w = open(window);
    QVERIFY(w != nullptr);
    offCentre(w, primary());
    const QSize laidOut = w->size();
    QCOMPARE(w->minimumSize(), laidOut);
    for (QScreen* to : {other(), primary()}) {
        dragTo(w, to);
        const auto whole = [&] {
            return w->size() == laidOut && w->windowHandle()->size() == laidOut;
        };
        static_cast<void>(QTest::qWaitFor(whole, 3000));
        QVERIFY2(w->size() == laidOut && w->windowHandle()->size() == laidOut,
                 qPrintable(QStringLiteral("on %1 (scale %2): %3×%4, laid out %5×%6")
                                .arg(to->name())
                                .arg(to->devicePixelRatio())
                                .arg(w->width())
                                .arg(w->height())
                                .arg(laidOut.width())
                                .arg(laidOut.height())));
        QCOMPARE(w->minimumSize(), laidOut);
        QCOMPARE(w->maximumSize(), laidOut);
    }
}

// The stress menu drops down right under its entry in the menu bar, on the screen.
void DesktopTest::menuUnderItsEntry() {
    program->start();
    QWidget* main = open(Window::Main);
    QVERIFY(main != nullptr);
    offCentre(main, main->screen());
    auto* bar = main->findChild<QMenuBar*>();
    auto* menu = main->findChild<QMenu*>(names::qt(names::main::menuStress));
    QVERIFY(bar != nullptr && menu != nullptr);
    const QRect entry = bar->actionGeometry(menu->menuAction());
    QTest::mouseClick(bar, Qt::LeftButton, {}, entry.center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const auto under = [&] { return bar->mapToGlobal(entry.bottomLeft() + QPoint(0, 1)); };
    QTRY_VERIFY2((menu->geometry().topLeft() - under()).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("menu at %1, %2; the entry's foot at %3, %4")
                                .arg(menu->geometry().x())
                                .arg(menu->geometry().y())
                                .arg(under().x())
                                .arg(under().y())));
    menu->hide();
}

void DesktopTest::xdotool(const QStringList& arguments) {
    QProcess run;
    run.start(QStringLiteral("xdotool"), arguments);
    QVERIFY(run.waitForStarted());
    // (the program answers the keys while xdotool runs)
    QVERIFY(QTest::qWaitFor([&] { return run.state() == QProcess::NotRunning; }, 10000));
    QCOMPARE(run.exitCode(), 0);
}

WId DesktopTest::topOfTheStack() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                          QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(10000)) {
        return 0;
    }
    // "_NET_CLIENT_LIST_STACKING = 0x…, 0x…", bottom first.
    const QString stack = QString::fromLatin1(xprop.readAllStandardOutput()).trimmed();
    bool ok = false;
    const WId top = stack.section(QLatin1Char(' '), -1).toULongLong(&ok, 16);
    return ok ? top : 0;
}

void DesktopTest::askedForAgainComesForward_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<Window>("onTop");  // brought in front of it by the user
    QTest::newRow("the signs window, from the main window's menu") << Window::Signs << Window::Main;
    QTest::newRow("page 2, from page 1's button") << Window::Page2 << Window::Page1;
}

// A window asked for again while another of the program's is in front of it comes forward, with
// the keyboard: the user's keys and clicks come from xdotool, stamped by the X server, so that
// the window manager sees a request made at the user's word.
void DesktopTest::askedForAgainComesForward() {
    QFETCH(Window, window);
    QFETCH(Window, onTop);
    program->start();
    if (onTop == Window::Page1) {
        program->startTest();
    }
    QWidget* other = open(onTop);
    QWidget* w = open(window);
    QVERIFY(other != nullptr && w != nullptr);
    offCentre(w, w->screen());
    // The other window in front, as a click on it brings it there.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
             QString::number(other->winId())});
    QVERIFY(QTest::qWaitForWindowActive(other));
    QTRY_COMPARE(topOfTheStack(), other->winId());
    if (window == Window::Signs) {
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                 QStringLiteral("alt+e"), QStringLiteral("Return")});
    } else {
        QAbstractButton* next = nextButton(1);
        QVERIFY(next != nullptr);
        const QPoint at = next->mapToGlobal(next->rect().center()) * next->devicePixelRatio();
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
    }
    QVERIFY2(QTest::qWaitForWindowActive(w), "the window asked for has the keyboard");
    QTRY_COMPARE(topOfTheStack(), w->winId());
    QCOMPARE(existing(window), w);  // the same window, not a new one
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
