// What a keyboard user and a screen reader meet: keys that press buttons, move through a row and
// a list and reach the menu bar; a focus ring that shows on the blue; picture buttons that keep
// their rectangles; the names, descriptions and roles the windows hand to assistive technology.
#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QButtonGroup>
#include <QGroupBox>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <array>
#include <climits>
#include <cmath>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "support.hpp"
#include "ui/buttons.hpp"
#include "ui/colours.hpp"
#include "ui/program.hpp"
#include "ui/style.hpp"
#include "ui/twips.hpp"

using namespace velquira;
using namespace velquira::ui;

namespace {

// Relative luminance and contrast ratio as the Web Content Accessibility Guidelines define them.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the screen shows of a window once the events are processed: what the window last put on
// it, read from its backing store, not the window painted afresh as grab() does, so that a part
// left unpainted shows as such.
QImage shownOnScreen(QWidget* window) {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QPaintDevice* device = window->backingStore()->paintDevice();
    if (device != nullptr && device->devType() == QInternal::Image) {
        return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
    }
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The focus ring's place round the control, in the window's device pixels: its own rectangle for
// an option, a little outside it for a button; the edges are the outermost whole device pixels.
struct RingPlace {
    bool option;
    qreal scale;
    int left;
    int top;
    int right;
    int bottom;
};
RingPlace ringPlace(QWidget* window, QWidget* control) {
    const bool option = qobject_cast<QRadioButton*>(control) != nullptr;
    const QRect place(control->mapTo(window, QPoint()), control->size());
    const QRect outer = option ? place : FocusRing::around(place);
    const qreal scale = window->devicePixelRatioF();
    return {option,
            scale,
            qCeil(outer.left() * scale),
            qCeil(outer.top() * scale),
            qFloor((outer.right() + 1) * scale) - 1,
            qFloor((outer.bottom() + 1) * scale) - 1};
}

// Whether the screen shows a ring of the colour whole along all four edges of the focus ring's
// place round the control (its own rectangle for an option, a little outside it for a button):
// every line of device pixels across each edge holds the colour close to the edge.
bool ringAround(const QImage& screen, QWidget* window, QWidget* control, const QColor& colour) {
    const auto [option, scale, left, top, right, bottom] = ringPlace(window, control);
    const int depth = qCeil((option ? 1 : 2) * scale) + 1;
    const auto is = [&](int x, int y) { return screen.pixelColor(x, y) == colour; };
    for (int x = left + depth; x <= right - depth; ++x) {
        bool above = false;
        bool below = false;
        for (int d = 0; d < depth; ++d) {
            above = above || is(x, top + d);
            below = below || is(x, bottom - d);
        }
        if (!above || !below) {
            return false;
        }
    }
    for (int y = top + depth; y <= bottom - depth; ++y) {
        bool before = false;
        bool after = false;
        for (int d = 0; d < depth; ++d) {
            before = before || is(left + d, y);
            after = after || is(right - d, y);
        }
        if (!before || !after) {
            return false;
        }
    }
    return true;
}

// How many device pixels thick the ring of the colour round the control is along each of its
// edges (top, bottom, left, right), counted from where the colour starts near the edge of the
// ring's place: the least along the edge, corners left out, as what lies inside the ring (an
// option's white disc) may touch it here and there; 0 where it is missing.
std::array<int, 4> ringEdges(const QImage& screen, QWidget* window, QWidget* control,
                             const QColor& colour) {
    const auto [option, scale, left, top, right, bottom] = ringPlace(window, control);
    const int corner = qCeil(2 * scale) + 2;
    const auto run = [&](QPoint from, QPoint inward) {
        QPoint p = from - inward;
        for (int d = 0; d < 3 && screen.pixelColor(p) != colour; ++d) {
            p += inward;
        }
        int thickness = 0;
        while (screen.rect().contains(p) && screen.pixelColor(p) == colour) {
            ++thickness;
            p += inward;
        }
        return thickness;
    };
    std::array<int, 4> least{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    for (int x = left + corner; x <= right - corner; ++x) {
        least[0] = std::min(least[0], run({x, top}, {0, 1}));
        least[1] = std::min(least[1], run({x, bottom}, {0, -1}));
    }
    for (int y = top + corner; y <= bottom - corner; ++y) {
        least[2] = std::min(least[2], run({left, y}, {1, 0}));
        least[3] = std::min(least[3], run({right, y}, {-1, 0}));
    }
    return least;
}

// Return pressed and released back to back, as a quick finger does. On Windows' own platform the
// key goes through Windows' input queue (SendInput), so that how Qt reads it (which key is down,
// which press is a repeat) is tested too. Elsewhere the press goes to the focused widget and the
// release to whichever widget has the focus once the press has been handled, as a real keyboard's
// would.
void tapReturn() {
#ifdef Q_OS_WIN
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wVk = VK_RETURN;
        }
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
        return;
    }
#endif
    const auto focused = [] {
        QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w : QApplication::activeWindow();
    };
    QTest::sendKeyEvent(QTest::Press, focused(), Qt::Key_Return, '\r', Qt::NoModifier);
    // With no window active in between (the box gone, the page not yet back), nobody gets it.
    if (QWidget* w = focused()) {
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_Return, '\r', Qt::NoModifier);
    }
}

void sendReturn(QWidget* to, QEvent::Type type, bool autoRepeat) {
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
    QApplication::sendEvent(to, &key);
}

}  // namespace

class AccessTest : public QObject, testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void initTestCase() { testing::setUpTestApplication(); }
    void init() { startFresh(); }
    void cleanup() { end(); }

    void enterReturnAndSpacePressAFocusedButton_data();
    void enterReturnAndSpacePressAFocusedButton();
    void quickReturnRightAfterABoxClosedWithReturn();
    void returnPressesOncePerPress_data();
    void returnPressesOncePerPress();
    void arrowsMoveAndSelectWithinARow_data();
    void arrowsMoveAndSelectWithinARow();
    void listKeysWorkFromTheFirstPress_data();
    void listKeysWorkFromTheFirstPress();
    void menuBarFromF10AndALoneAlt_data();
    void menuBarFromF10AndALoneAlt();

    void focusRingIsWholeOnTheScreen_data();
    void focusRingIsWholeOnTheScreen();
    void pictureButtonsKeepTheirRectangles_data();
    void pictureButtonsKeepTheirRectangles();

    void windowsAreAnnouncedAsWindows_data();
    void windowsAreAnnouncedAsWindows();
};

void AccessTest::enterReturnAndSpacePressAFocusedButton_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("visibleAfter");  // empty: the result box opens instead

    const QStringList pages12{"Form2", "Form3"};
    const QStringList pages123{"Form2", "Form3", "Form4"};
    const std::initializer_list<std::pair<const char*, int>> keys{
        {"Enter", Qt::Key_Enter}, {"Return", Qt::Key_Return}, {"Space", Qt::Key_Space}};
    for (const auto& [name, key] : keys) {
        QTest::addRow(" Ir a página 2, %s", name)
            << Window::Page1 << names::qt(names::page1::next) << key << pages12;
        QTest::addRow("Ir a página 3, %s", name)
            << Window::Page2 << names::qt(names::page2::next) << key << pages123;
        QTest::addRow("Resultados, %s", name)
            << Window::Page3 << names::qt(names::page3::result) << key << QStringList();
        QTest::addRow("Salir, %s", name)
            << Window::Page3 << names::qt(names::page3::leave) << key << QStringList{"Form1"};
        QTest::addRow("Cerrar, %s", name)
            << Window::Signs << names::qt(names::signs::close) << key << QStringList{"Form1"};
    }
}

void AccessTest::enterReturnAndSpacePressAFocusedButton() {
    QFETCH(Window, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QStringList, visibleAfter);

    program->start();
    for (Window page : ui::pageWindows) {
        if (window == Window::Signs) {
            break;
        }
        open(page);
        if (page == window) {
            break;
        }
    }
    if (window != Window::Signs) {
        program->windows().hide(Window::Main);
    }
    QWidget* w = open(window);
    auto* pressed = w->findChild<QAbstractButton*>(button);
    QVERIFY(pressed);
    pressed->setFocus();
    QCOMPARE(QApplication::focusWidget(), pressed);

    const auto press = [&] {
        const auto k = static_cast<Qt::Key>(key);
        const Qt::KeyboardModifiers mods = k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(pressed, k, mods);
        QTest::qWait(0);
    };
    if (visibleAfter.isEmpty()) {
        const testing::SeenBox box = testing::answerNextBox(press, [](QMessageBox* open) {
            // The box takes Enter for its OK button as it always did.
            QTest::keyClick(open, Qt::Key_Return);
        });
        QVERIFY(box.shown);
        QCOMPARE(box.text, QString::fromUtf8("Eres una persona relajada y tranquila, tipo B2\r\n"
                                             "Sin embargo, tampoco es bueno que dejes de lado "
                                             "tus obligaciones ni que no te esfuerces lo "
                                             "suficiente por lograr tus metas.\r\n"
                                             "Todo en exceso es malo."));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        return;
    }
    press();
    QTRY_COMPARE(visibleWindows(), visibleAfter);
}

// The result box takes the key going down and closes; the page gets the key coming up. The next
// quick Return on the focused button must open the box again, not be taken for the same key held.
void AccessTest::quickReturnRightAfterABoxClosedWithReturn() {
    program->start();
    for (Window page : ui::pageWindows) {
        open(page);
    }
    program->windows().hide(Window::Main);
    QAbstractButton* results = resultButton();
    QVERIFY(QTest::qWaitForWindowActive(page(pageCount)));
    results->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), results);

    int boxes = 0;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->property("counted").toBool()) {
            return;
        }
        // The key goes where the focus is: on a busy machine the box shows before it has it.
        if (boxes == 0 && !box->isAncestorOf(QApplication::focusWidget())) {
            return;
        }
        box->setProperty("counted", true);
        if (++boxes == 1) {
            tapReturn();  // closes it, as its OK button has the focus
        } else {
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start();

    tapReturn();
    QTRY_VERIFY(boxes == 1 && QApplication::activeModalWidget() == nullptr);
    // The page is active again, as a desktop makes it when the box goes (offscreen, nobody does).
    page(pageCount)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page(pageCount)));
    QCOMPARE(QApplication::focusWidget(), results);
    tapReturn();
    QTRY_COMPARE(boxes, 2);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
}

void AccessTest::returnPressesOncePerPress_data() {
    QTest::addColumn<QString>("keys");  // P press, R release; lower case: marked as a repeat;
                                        // F: the focus goes to another control and comes back;
                                        // C: Ctrl+Return pressed and released
    QTest::addColumn<int>("clicks");

    QTest::newRow("a quick press") << "P R" << 1;
    QTest::newRow("two quick presses") << "P R P R" << 2;
    // Repeats are a release and a press, both marked as repeats, while the key is held.
    QTest::newRow("held down") << "P r p r p r p R" << 1;
    // Windows repeats presses alone, with no release between them.
    QTest::newRow("held down, Windows' repeats") << "P p p p R" << 1;
    // The release of the last press reached no window, so Qt marks the next press as a repeat.
    QTest::newRow("a press after a lost release") << "r p R" << 1;
    QTest::newRow("held since a box closed") << "r p r p r p R" << 0;
    QTest::newRow("held since a box closed, Windows' repeats") << "p p p p R" << 0;
    QTest::newRow("held since a box closed, then pressed") << "r p r p R P R" << 1;
    QTest::newRow("held since a box closed, let go after a repeated release") << "p r R" << 0;
    QTest::newRow("Ctrl+Return is not Return") << "C" << 0;
    QTest::newRow("held since a box closed, Windows' repeats, then pressed") << "p p p R P R" << 1;
    // The press opened a box, which took the focus and the release; back on the button, the
    // next press comes marked as a repeat (Windows) or as a press.
    QTest::newRow("pressed, a box took the focus, pressed again") << "P F p R" << 2;
    QTest::newRow("pressed, a box took the focus, pressed as a press") << "P F P R" << 2;
    QTest::newRow("held, a box took the focus, held into the button") << "P p F p p p R" << 1;
    QTest::newRow("repeats, a box took the focus, pressed again") << "p p F p R" << 1;
}

// Return presses the focused button once for each time it goes down, however long it is held
// (holding it on " Ir a página 2" must not press it again), whatever Qt marks as a repeat, and
// whatever went on while the focus was elsewhere.
void AccessTest::returnPressesOncePerPress() {
    QFETCH(QString, keys);
    QFETCH(int, clicks);
    program->start();
    open(Window::Page1);
    QAbstractButton* next = nextButton(1);
    QWidget* elsewhere = option(1, 0);
    QVERIFY(elsewhere != nullptr);
    next->setFocus();
    QSignalSpy clicked(next, &QAbstractButton::clicked);
    for (const QString& k : keys.split(QLatin1Char(' '))) {
        if (k == QLatin1String("C")) {
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(type, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
                QApplication::sendEvent(next, &key);
            }
            continue;
        }
        if (k == QLatin1String("F")) {
            elsewhere->setFocus();
            QCOMPARE(QApplication::focusWidget(), elsewhere);
            next->setFocus();
            QCOMPARE(QApplication::focusWidget(), next);
            continue;
        }
        sendReturn(next, k.toUpper() == QLatin1String("P") ? QEvent::KeyPress : QEvent::KeyRelease,
                   k == k.toLower());
    }
    QCOMPARE(clicked.count(), clicks);
}

void AccessTest::arrowsMoveAndSelectWithinARow_data() {
    QTest::addColumn<int>("from");  // the option index that has the focus; -1: none selected
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");  // the option selected afterwards; -1: none

    QTest::newRow("left in the middle") << 3 << int(Qt::Key_Left) << 2;
    QTest::newRow("up in the middle") << 3 << int(Qt::Key_Up) << 2;
    QTest::newRow("right in the middle") << 3 << int(Qt::Key_Right) << 4;
    QTest::newRow("down in the middle") << 3 << int(Qt::Key_Down) << 4;
    QTest::newRow("left at the first") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("up at the first") << 0 << int(Qt::Key_Up) << 0;
    QTest::newRow("right at the last") << 6 << int(Qt::Key_Right) << 6;
    QTest::newRow("down at the last") << 6 << int(Qt::Key_Down) << 6;
    QTest::newRow("down in a row not answered") << -1 << int(Qt::Key_Down) << 1;
    QTest::newRow("up in a row not answered") << -1 << int(Qt::Key_Up) << -1;
}

void AccessTest::arrowsMoveAndSelectWithinARow() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);

    constexpr int item = 9;  // page 2, a row with rows above and below it
    open(Window::Page2);
    QRadioButton* start = option(item, std::max(from, 0));
    if (from >= 0) {
        CLICK(start);
    } else {
        start->setFocus();
    }
    QButtonGroup* row = start->group();
    QSignalSpy selected(row, &QButtonGroup::idToggled);
    const Answer before = store.answer(item);

    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));

    if (to < 0) {
        QCOMPARE(row->checkedButton(), nullptr);
        QCOMPARE(QApplication::focusWidget(), start);
        QVERIFY(!store.answer(item));
        return;
    }
    QCOMPARE(row->checkedId(), to);
    QCOMPARE(QApplication::focusWidget(), option(item, to));
    QCOMPARE(store.answer(item), Answer(to + 1));
    // A move selects one option, once; staying at an end selects nothing anew.
    const int selections =
        int(std::count_if(selected.cbegin(), selected.cend(),
                          [](const QList<QVariant>& args) { return args.at(1).toBool(); }));
    QCOMPARE(selections, to == from ? 0 : 1);
    if (to == from) {
        QCOMPARE(store.answer(item), before);
    }
    // Neither row next to it changed.
    for (int other : {item - 1, item + 1}) {
        QCOMPARE(option(other, 0)->group()->checkedButton(), nullptr);
        QVERIFY(!store.answer(other));
    }
}

void AccessTest::listKeysWorkFromTheFirstPress_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("where");  // first, last, or the last entry of the first page

    QTest::newRow("Home") << int(Qt::Key_Home) << "first";
    QTest::newRow("End") << int(Qt::Key_End) << "last";
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << "first";
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << "page";
    QTest::newRow("Down") << int(Qt::Key_Down) << "first";
    QTest::newRow("Up") << int(Qt::Key_Up) << "first";
}

void AccessTest::listKeysWorkFromTheFirstPress() {
    QFETCH(int, key);
    QFETCH(QString, where);

    QWidget* w = open(Window::Signs);
    auto* list = w->findChild<QListWidget*>(names::qt(names::signs::list));
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->currentRow(), -1);

    int expected = 0;
    if (where == QLatin1String("last")) {
        expected = list->count() - 1;
    } else if (where == QLatin1String("page")) {
        // The lowest entry that is whole inside the list before it scrolls.
        const int bottom = list->viewport()->height();
        while (expected + 1 < list->count() &&
               list->visualItemRect(list->item(expected + 1)).bottom() < bottom) {
            ++expected;
        }
        QVERIFY(expected > 5);
    }
    QTest::keyClick(list, static_cast<Qt::Key>(key));
    QCOMPARE(list->currentRow(), expected);
    QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>{list->item(expected)});
    QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(expected))));
}

void AccessTest::menuBarFromF10AndALoneAlt_data() {
    QTest::addColumn<bool>("f10");
    QTest::newRow("F10") << true;
    QTest::newRow("Alt alone") << false;
}

void AccessTest::menuBarFromF10AndALoneAlt() {
    QFETCH(bool, f10);

    program->start();
    auto* main = qobject_cast<QMainWindow*>(existing(Window::Main));
    QVERIFY(QTest::qWaitForWindowActive(main));
    QMenuBar* bar = main->menuBar();
    QCOMPARE(bar->activeAction(), nullptr);

    const auto enter = [&] {
        if (f10) {
            QTest::keyClick(main, Qt::Key_F10);
        } else {
            QTest::keyClick(main, Qt::Key_Alt);
        }
    };
    const QRect first = bar->actionGeometry(bar->actions().constFirst());
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    const auto highlighted = [&] {
        const QImage image = bar->grab(first).toImage();
        return testing::colourAt(image, QPoint(first.width() / 2, first.height() / 2)) ==
                   highlight ||
               testing::colourAt(image, QPoint(2, first.height() / 2)) == highlight;
    };
    QVERIFY(!highlighted());
    enter();
    QVERIFY(bar->activeAction());
    QCOMPARE(bar->activeAction()->objectName(), names::qt(names::main::menuTest));
    QVERIFY(bar->hasFocus());
    QVERIFY(highlighted());  // the keyboard's place shows

    // The arrows move along the bar, and Escape leaves it.
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction()->objectName(), names::qt(names::main::menuStress));
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_COMPARE(bar->activeAction(), nullptr);

    // Entered again, Return carries out the first entry: the test begins.
    enter();
    QTest::keyClick(bar, Qt::Key_Return);
    QTRY_VERIFY(program->windows().isVisible(Window::Page1));
    QVERIFY(!main->isVisible());
}

void AccessTest::focusRingIsWholeOnTheScreen_data() {
    QTest::addColumn<Window>("window");
    for (std::size_t i = 0; i < ui::pageWindows.size(); ++i) {
        QTest::addRow("page %d", static_cast<int>(i + 1)) << ui::pageWindows[i];
    }
    QTest::newRow("signs") << Window::Signs;
}

// The keyboard goes round the window with Tab, and along each row with the arrows; at every stop
// (a button, an option, the signs list) the screen, as the window was last put on it, shows a
// ring all round the control that has the focus, every edge of it at least a device pixel wide,
// standing out from the blue, and none round the control it came from.
void AccessTest::focusRingIsWholeOnTheScreen() {
    QFETCH(Window, window);
    QWidget* w = open(window);
    const QColor blue = w->palette().color(QPalette::Window);
    const QColor ring = focusRingColour();
    QVERIFY2(contrast(ring, blue) >= 3.0, qPrintable(ring.name()));

    QList<QWidget*> seen;
    QWidget* previous = nullptr;
    const auto check = [&] {
        QWidget* focused = QApplication::focusWidget();
        const auto* list = qobject_cast<QListWidget*>(focused);
        // The signs list shows the focus without marking an entry the user did not choose.
        QVERIFY(list == nullptr || list->currentRow() == -1);
        const QImage screen = shownOnScreen(w);
        QVERIFY2(ringAround(screen, w, focused, ring), qPrintable(focused->objectName()));
        // As thick on every edge, as near its width in logical pixels as whole device pixels go.
        const qreal thickness =
            (qobject_cast<QRadioButton*>(focused) != nullptr ? 1 : 2) * w->devicePixelRatioF();
        const std::array<int, 4> edges = ringEdges(screen, w, focused, ring);
        const QString says = QStringLiteral("%1: top %2, bottom %3, left %4, right %5 device px")
                                 .arg(focused->objectName())
                                 .arg(edges[0])
                                 .arg(edges[1])
                                 .arg(edges[2])
                                 .arg(edges[3]);
        for (const int edge : edges) {
            QVERIFY2(edge == edges[0] && std::abs(edge - thickness) < 1, qPrintable(says));
        }
        if (previous != nullptr && previous != focused) {
            QVERIFY2(!ringAround(screen, w, previous, ring), qPrintable(previous->objectName()));
        }
        previous = focused;
    };
    while (!seen.contains(QApplication::focusWidget())) {
        QWidget* stop = QApplication::focusWidget();
        seen << stop;
        check();
        if (qobject_cast<QRadioButton*>(stop) != nullptr) {
            for (int i = 1; i < positionCount && !QTest::currentTestFailed(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
                check();
            }
        }
        if (QTest::currentTestFailed()) {
            return;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY(seen.size() > 1);
}

// The picture buttons as the layout table places them: pages_test checks the table's rectangles
// themselves; here the pictures and captions are drawn whole inside them.
void AccessTest::pictureButtonsKeepTheirRectangles_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QRect>("layout");  // in twips
    for (int p = 1; p <= pageCount; ++p) {
        for (const ui::PageButtonLayout& b : ui::pageLayout(p).buttons) {
            if (b.picture != ui::ButtonPicture::None) {
                const ui::TwipRect r = b.button.rect;
                QTest::addRow("%s", b.caption.data())
                    << p << names::qt(b.button.name) << QRect(r.left, r.top, r.width, r.height);
            }
        }
    }
}

void AccessTest::pictureButtonsKeepTheirRectangles() {
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(QRect, layout);

    QWidget* w = openPage(page);
    auto* b = w->findChild<QToolButton*>(button);
    QVERIFY(b);
    QCOMPARE(b->geometry(), testing::pixelsOf(layout));
    QVERIFY(w->rect().bottom() - b->geometry().bottom() >= 3);  // a margin below it

    // The whole picture is drawn where the screen shows it pixel for pixel; and at any scale
    // the caption's last line of pixels lies above the button's bottom edge.
    const QImage face = b->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = face.devicePixelRatio();
    if (ratio == std::floor(ratio)) {
        const QImage picture =
            b->icon().pixmap(QSize(32, 32), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.size(), QSize(32, 32) * ratio);
        int best = 0;
        for (int top = 0; top + picture.height() <= face.height(); ++top) {
            const int left = (face.width() - picture.width()) / 2;
            int same = 0;
            int opaque = 0;
            for (int py = 0; py < picture.height(); ++py) {
                for (int px = 0; px < picture.width(); ++px) {
                    const QColor p = picture.pixelColor(px, py);
                    if (p.alpha() == 255) {
                        ++opaque;
                        same += face.pixelColor(left + px, top + py).rgb() == p.rgb() ? 1 : 0;
                    }
                }
            }
            QVERIFY(opaque > 0);
            best = std::max(best, same * 100 / opaque);
        }
        QVERIFY2(best >= 95, qPrintable(QString::number(best)));
    }

    int lowestText = -1;
    const QColor text = b->palette().color(QPalette::ButtonText);
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            if (contrast(face.pixelColor(x, y), text) < 1.5 && y > face.height() * 2 / 3) {
                lowestText = y;
            }
        }
    }
    QVERIFY(lowestText > 0);
    QVERIFY2(lowestText < face.height() - 2 * ratio, qPrintable(QString::number(lowestText)));
}

void AccessTest::windowsAreAnnouncedAsWindows_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // The main window has nothing that takes the focus: it tells what it shows when it opens.
    QTest::newRow("main") << Window::Main << QString::fromUtf8("Mide tu nivel de Stress")
                          << QString::fromUtf8("Cuestionario Vorlune\nwww.velquira.example");
    QTest::newRow("page 1") << Window::Page1
                            << QString::fromUtf8("¿Cuán estresante es su estilo de vida? (Pag.1)")
                            << QString::fromUtf8(
                                   "Marque las opciones bajo el número que indica con más "
                                   "precisión dónde siente usted que está en las siguientes "
                                   "escalas y luego pulse \"Resultado\", al final del "
                                   "formulario.");
    QTest::newRow("page 2") << Window::Page2 << "Pag.2" << QString();
    QTest::newRow("page 3") << Window::Page3 << "Pag.3" << QString();
    QTest::newRow("signs") << Window::Signs
                           << QString::fromUtf8("Estas son algunas posibles señales de stress:")
                           << QString();
}

void AccessTest::windowsAreAnnouncedAsWindows() {
    QFETCH(Window, window);
    QFETCH(QString, name);
    QFETCH(QString, description);

    QWidget* w = open(window);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Window);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    if (window == Window::Signs) {
        QVERIFY(w->windowTitle().isEmpty());  // the title bar itself stays empty
    }
    // Qt's own windows keep their own descriptions: the main window, and a menu.
    auto* main = qobject_cast<QMainWindow*>(program->windows().instance(Window::Main));
    QCOMPARE(QAccessible::queryAccessibleInterface(main)->role(), QAccessible::Window);
    QMenu* menu = main->findChild<QMenu*>(names::qt(names::main::menuStress));
    QVERIFY(menu);
    QCOMPARE(QAccessible::queryAccessibleInterface(menu)->role(), QAccessible::PopupMenu);

    // A row of options is a group named by its question, which Orca speaks without adding
    // "panel" only for a selected group; elsewhere a screen reader would announce the selection.
    for (auto* row : w->findChildren<QGroupBox*>()) {
        if (!row->title().isEmpty()) {
            continue;
        }
        QAccessibleInterface* rowInterface = QAccessible::queryAccessibleInterface(row);
        QCOMPARE(rowInterface->role(), QAccessible::Grouping);
        QVERIFY(rowInterface->text(QAccessible::Name).startsWith(QLatin1String("Pregunta ")));
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
        QVERIFY(rowInterface->state().selected);
#else
        QVERIFY(!rowInterface->state().selected);
#endif
    }
}

QTEST_MAIN(AccessTest)
#include "access_test.moc"
