// Where the windows appear on a real X desktop: a window manager that frames them, on two
// monitors side by side (run_on_desktop.sh sets that desktop up) or on the one monitor of a
// Wayland compositor's XWayland (check_compositors.sh). VELQUIRA_MONITORS says how many there are.
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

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
    void boxesOverTheirParent_data();
    void boxesOverTheirParent();
    void menuUnderItsEntry();

  private:
    static QScreen* primary() { return QGuiApplication::primaryScreen(); }
    // Whether the window manager draws frames round the windows (VELQUIRA_FRAMES=0: it does not,
    // as KWin without its decoration plugin).
    static bool framed() { return qEnvironmentVariable("VELQUIRA_FRAMES") != QLatin1String("0"); }
    static QScreen* other();
    // Moves a window, frame included, to the middle of the screen and waits until the window
    // manager has put it there and it is the active window, as if the user had dragged it.
    static void dragTo(QWidget* w, QScreen* screen);
    // How far the centre of the window's frame lies from the centre of the screen, once the
    // window manager has framed it and the program has had the chance to centre it again.
    static int offCentre(QWidget* w, QScreen* screen);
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
    QRect frame = w->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center() + QPoint(-100, 60));
    w->move(frame.topLeft());
    // (the window itself on the screen, as the window manager has placed it: Qt 6.8 tells of the
    // new screen as soon as the move is asked for, and of the new place only once it is done)
    QVERIFY(QTest::qWaitFor([&] {
        return w->screen() == screen && screen->geometry().contains(w->geometry().center());
    }));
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
    return distance();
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
    // Whatever the window manager and the program would do with it is done by now. Where the
    // window's inside is on the screen is what counts: after a window is mapped again, Qt may
    // not learn its frame anew.
    QTest::qWait(300);
    QCOMPARE(w->geometry(), left);
}

void DesktopTest::boxesOverTheirParent_data() {
    QTest::addColumn<Window>("parent");
    QTest::newRow("About, over the main window") << Window::Main;
    QTest::newRow("the result, over page 3") << Window::Page3;
}

// A message box shows over the window it belongs to, wherever that is: moved to a corner of the
// screen, the window's middle is still under the box.
void DesktopTest::boxesOverTheirParent() {
    QFETCH(Window, parent);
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
    const QPoint corner = over->screen()->availableGeometry().topLeft() + QPoint(40, 40);
    over->move(corner);
    QVERIFY(QTest::qWaitFor([&] { return over->frameGeometry().topLeft() == corner; }));
    const QPoint middle = over->frameGeometry().center();
    QRect shown;
    const testing::SeenBox box = testing::answerNextBox(
        [&] { parent == Window::Main ? program->showAbout() : program->showResult(); },
        [&](QMessageBox* open) {
            QVERIFY(QTest::qWaitForWindowExposed(open));
            // Placed once the window manager has it (and framed it, where it frames windows).
            static_cast<void>(QTest::qWaitFor([&] {
                return (!framed() || open->frameGeometry() != open->geometry()) &&
                       open->frameGeometry().contains(middle);
            }));
            shown = open->frameGeometry();
        });
    QVERIFY(box.shown);
    QVERIFY2(shown.contains(middle),
             qPrintable(QStringLiteral("the box at %1, %2, %3×%4; its window's middle at %5, %6")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(middle.x())
                            .arg(middle.y())));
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
    const QPoint under = bar->mapToGlobal(entry.bottomLeft() + QPoint(0, 1));
    QTRY_VERIFY2((menu->geometry().topLeft() - under).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("menu at %1, %2; the entry's foot at %3, %4")
                                .arg(menu->geometry().x())
                                .arg(menu->geometry().y())
                                .arg(under.x())
                                .arg(under.y())));
    menu->hide();
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
