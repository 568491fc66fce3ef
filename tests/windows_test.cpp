// The main window, its menu, the About box, and the rules by which windows come and go.
#include <QClipboard>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "support.hpp"
#include "ui/colours.hpp"
#include "ui/fonts.hpp"
#include "ui/mainwindow.hpp"
#include "ui/style.hpp"

using namespace velquira;
using namespace velquira::ui;

namespace {

// What a dark desktop theme hands the application.
QPalette darkPalette() {
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    dark.setColor(QPalette::ToolTipText, Qt::white);
    return dark;
}

// Every window as the program opens it, one after another.
QList<QImage> openedWindows(testing::ProgramFixture& f) {
    QList<QImage> drawn;
    f.program->start();
    for (Window kind : allWindows) {
        drawn << f.open(kind)->grab().toImage();
    }
    return drawn;
}

// Every open window as it is drawn now.
QList<QImage> openWindows(testing::ProgramFixture& f) {
    QList<QImage> drawn;
    for (Window kind : allWindows) {
        drawn << f.existing(kind)->grab().toImage();
    }
    return drawn;
}

// The stress menu's drop-down and the About box.
QList<QImage> menuAndBox(testing::ProgramFixture& f) {
    QList<QImage> drawn;
    auto* menu = f.existing(Window::Main)->findChild<QMenu*>(names::qt(names::main::menuStress));
    menu->popup(QPoint(0, 0));
    drawn << menu->grab().toImage();
    menu->hide();
    testing::answerNextBox([&] { f.program->showAbout(); },
                           [&](QMessageBox* box) { drawn << box->grab().toImage(); });
    return drawn;
}

}  // namespace

class WindowsTest : public QObject, testing::ProgramFixture {
    Q_OBJECT
  private slots:
    void initTestCase() { testing::setUpTestApplication(); }
    void init();
    void cleanup() { end(); }

    void mainWindowLayout();
    void menuBar_data();
    void menuBar();
    void accessLettersWork_data();
    void accessLettersWork();
    void aboutBox();
    void startsCentred();
    void picturesAreSharpOnThisScreen();
    void askedScaleFactorIsTheOneDrawnAt();
    void aDesktopThemeChangesNothing_data();
    void aDesktopThemeChangesNothing();
    void looksTheSameActiveAndInactive_data();
    void looksTheSameActiveAndInactive();
    void paletteIsFusionsOwn_data();
    void paletteIsFusionsOwn();
    void textsKeepArialsWidths_data();
    void textsKeepArialsWidths();
    void dpiAwarenessIsTheManifests();

    void oneInstancePerKind_data();
    void oneInstancePerKind();
    void destroyThenUseGivesAFreshWindow();
    void destroyingAMissingWindowChangesNothing();
    void closeBoxDestroysThatWindowAlone();
    void programEnds_data();
    void programEnds();

  private:
    QMainWindow* mainWindow() { return qobject_cast<QMainWindow*>(existing(Window::Main)); }
};

void WindowsTest::init() {
    startFresh();
    program->start();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
}

void WindowsTest::mainWindowLayout() {
    QMainWindow* w = mainWindow();
    QCOMPARE(w->objectName(), QStringLiteral("Form1"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Mide tu nivel de Stress"));
    QVERIFY(!w->windowIcon().isNull());
    QVERIFY(w->windowIcon().availableSizes().contains(QSize(16, 16)));
    QVERIFY(w->windowIcon().availableSizes().contains(QSize(32, 32)));

    QWidget* client = w->centralWidget();
    QCOMPARE(client->size(), QSize(318, 116));  // 4770 x 1740 twips
    QCOMPARE(client->palette().color(QPalette::Window), QColor(0, 0, 0));
    QVERIFY(client->autoFillBackground());
    QCOMPARE(client->geometry().top(), w->menuBar()->geometry().bottom() + 1);
    QCOMPARE(w->minimumSize(), w->maximumSize());

    auto* picture = w->findChild<QLabel*>(names::qt(names::main::banner));
    QVERIFY(picture);
    QCOMPARE(picture->pos(), QPoint(11, 16));
    QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(300, 60));
    // The whole banner shows, and the picture still ends above the address.
    QVERIFY(picture->width() >= 300 && picture->height() >= 60);

    auto* address = w->findChild<QLabel*>(names::qt(names::main::address));
    QVERIFY(address);
    QCOMPARE(address->text(), QStringLiteral("www.velquira.example"));
    QCOMPARE(address->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    QVERIFY(!address->autoFillBackground());
    QVERIFY(!address->wordWrap());
    QCOMPARE(address->y(), 80);
    QVERIFY(picture->geometry().bottom() < address->geometry().top());
    // Sized to its text and centred in the window.
    const int textWidth = address->fontMetrics().horizontalAdvance(address->text());
    QVERIFY(address->width() >= textWidth && address->width() <= textWidth + 8);
    QVERIFY(qAbs(address->geometry().center().x() - client->width() / 2) <= 1);
    QVERIFY(address->geometry().bottom() < client->height());
}

void WindowsTest::menuBar_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("test") << 0 << "mnuTest" << QStringLiteral("&Realizar Test");
    QTest::newRow("stress") << 1 << "mnuStressInfo" << QStringLiteral("&El stress");
    QTest::newRow("about") << 2 << "mnuAcerca" << QStringLiteral("&Acerca de...");
    QTest::newRow("close") << 3 << "mnuCerrar" << QStringLiteral("&Cerrar");
}

void WindowsTest::menuBar() {
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const QList<QAction*> top = mainWindow()->menuBar()->actions();
    QCOMPARE(top.size(), 4);
    QCOMPARE(top[position]->objectName(), name);
    QCOMPARE(top[position]->text(), caption);
    // Only the stress entry opens a drop-down, and it has the one entry.
    QCOMPARE(top[position]->menu() != nullptr, name == names::qt(names::main::menuStress));
    if (QMenu* menu = top[position]->menu()) {
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->objectName(), names::qt(names::main::menuSigns));
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Posibles señales de stress"));
    }
}

void WindowsTest::accessLettersWork_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("visible");
    QTest::newRow("Alt+R opens page 1, hides the main window")
        << int(Qt::Key_R) << QStringList{"Form2"};
    QTest::newRow("Alt+C closes the main window") << int(Qt::Key_C) << QStringList{};
}

void WindowsTest::accessLettersWork() {
    QFETCH(int, key);
    QFETCH(QStringList, visible);
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    QTest::keyClick(mainWindow(), Qt::Key(key), Qt::AltModifier);
    QStringList seen;
    for (Window kind : allWindows) {
        if (program->windows().isVisible(kind)) {
            seen << windowName(kind);
        }
    }
    QCOMPARE(seen, visible);
}

void WindowsTest::aboutBox() {
    QAction* about = menuCommand(names::main::menuAbout);
    QVERIFY(about);
    QString copied;
    QPixmap icon;
    int iconSide = 0;
    const testing::SeenBox box = testing::answerNextBox(
        [&] { about->trigger(); },
        [&](QMessageBox* open) {
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(open, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            icon = open->iconPixmap();
            iconSide = open->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, open);
        });
    QVERIFY(box.shown);
    QCOMPARE(box.title, QStringLiteral("Creado con Qt ") + QString::fromLatin1(qVersion()));
    QCOMPARE(box.text,
             QStringLiteral("Código: Equipo Velquira\r\n\r\n"
                            "EMAIL: contacto@velquira.example\r\n\r\n"
                            "Creado:  1/9/01\r\n\r\n"
                            "Fuente:  Cuestionario Vorlune para el control del Stress\r\n\r\n"
                            "Se agregará más información sobre el Stress en versiones "
                            "posteriores.\r\n\r\n"
                            "Pueden encontrar más tests en www.velquira.example"));
    // Ctrl+C keeps the box's title and text, as a person may want to, laid out as Windows lays
    // out a copied box, with this platform's line ends; the box's own text keeps CR LF.
#ifdef Q_OS_WIN
    const QString end = QStringLiteral("\r\n");
#else
    const QString end = QStringLiteral("\n");
    QVERIFY2(!copied.contains(QLatin1Char('\r')), qPrintable(copied));
#endif
    QString body = box.text;
    body.replace(QStringLiteral("\r\n"), end);
    const QString rule = QStringLiteral("---------------------------") + end;
    QCOMPARE(copied, rule + box.title + end + rule + body + end + rule + "OK" + end + rule);
    QCOMPARE(box.icon, QMessageBox::Information);
    // The information sign is drawn for this screen, not enlarged from a smaller drawing.
    QCOMPARE(icon.deviceIndependentSize().toSize(), QSize(iconSide, iconSide));
    QVERIFY2(icon.width() >= qRound(iconSide * mainWindow()->devicePixelRatio()),
             qPrintable(QString::number(icon.width())));
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(box.applicationModal);
    // Dismissing it leaves the main window as it was.
    QVERIFY(mainWindow()->isVisible());
}

void WindowsTest::startsCentred() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint centre = mainWindow()->frameGeometry().center();
    QVERIFY2((centre - screen.center()).manhattanLength() <= 40,
             qPrintable(QStringLiteral("window centre %1,%2").arg(centre.x()).arg(centre.y())));
}

void WindowsTest::picturesAreSharpOnThisScreen() {
    // Where the screen has more device pixels than logical ones, a larger drawing is used.
    const qreal ratio = mainWindow()->devicePixelRatioF();
    const qreal sharpest = qMin(ratio, 2.0);
    auto* picture = mainWindow()->findChild<QLabel*>(names::qt(names::main::banner));
    QVERIFY(picture->pixmap().devicePixelRatio() >= sharpest);
    QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(300, 60));
    const QPixmap icon = mainWindow()->windowIcon().pixmap(QSize(32, 32), ratio);
    QVERIFY(icon.width() >= qRound(32 * sharpest));
}

// The scaled runs are only worth their time if the scale reaches the program: a launcher may
// drop QT_* variables on the way (Wine does). The runner names the scale a second time, under a
// name nothing filters. Offscreen screens have no scale of their own.
void WindowsTest::askedScaleFactorIsTheOneDrawnAt() {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QSKIP("a real screen adds its own scale");
    }
    const QString asked = qEnvironmentVariable("VELQUIRA_SCALE", QStringLiteral("1"));
    QCOMPARE(mainWindow()->devicePixelRatioF(), asked.toDouble());
}

void WindowsTest::aDesktopThemeChangesNothing_data() {
    QTest::addColumn<bool>("palette");
    QTest::addColumn<bool>("font");
    QTest::addColumn<QStringList>("classes");  // set for these widget classes; none: for all
    QTest::addColumn<bool>("windowsOpen");     // when the theme sets them: before or after
    const QStringList controls{"QAbstractButton", "QRadioButton",      "QMenuBar",
                               "QMenu",           "QAbstractItemView", "QMessageBoxLabel"};
    for (const bool open : {false, true}) {
        const char* when = open ? "with the windows open" : "before the windows open";
        QTest::addRow("dark palette, %s", when) << true << false << QStringList() << open;
        QTest::addRow("another font, %s", when) << false << true << QStringList() << open;
        QTest::addRow("both, %s", when) << true << true << QStringList() << open;
        QTest::addRow("both for the controls, %s", when) << true << true << controls << open;
    }
}

// A platform theme (GTK's, qt6ct, KDE's) sets the application's palette and font, and those of
// some widget classes, when the program starts and again whenever the desktop's settings
// change. Every window, its menu and its message boxes look exactly as they do without one.
void WindowsTest::aDesktopThemeChangesNothing() {
    QFETCH(bool, palette);
    QFETCH(bool, font);
    QFETCH(QStringList, classes);
    QFETCH(bool, windowsOpen);
    const auto theme = [&] {
        const QFont other(QStringLiteral("Liberation Serif"), 11, QFont::Bold);
        if (classes.isEmpty()) {
            classes << QString();
        }
        for (const QString& name : std::as_const(classes)) {
            const QByteArray className = name.toLatin1();
            const char* widgetClass = name.isEmpty() ? nullptr : className.constData();
            if (palette) {
                QApplication::setPalette(darkPalette(), widgetClass);
            }
            if (font) {
                QApplication::setFont(other, widgetClass);
            }
        }
        QCoreApplication::processEvents();
    };
    const auto restore = qScopeGuard([] {
        QApplication::setPalette(toolkitPalette());
        QApplication::setFont(dialogFont());
    });

    end();
    startFresh();
    const QList<QImage> windows = openedWindows(*this);
    const QList<QImage> others = menuAndBox(*this);
    if (windowsOpen) {
        const QList<QImage> before = openWindows(*this);
        theme();
        const QList<QImage> after = openWindows(*this);
        for (qsizetype i = 0; i < before.size(); ++i) {
            QVERIFY2(after[i] == before[i], qPrintable(windowName(allWindows[std::size_t(i)])));
        }
    } else {
        startFresh();
        theme();
        const QList<QImage> opened = openedWindows(*this);
        for (qsizetype i = 0; i < windows.size(); ++i) {
            QVERIFY2(opened[i] == windows[i], qPrintable(windowName(allWindows[std::size_t(i)])));
        }
    }
    QVERIFY2(menuAndBox(*this) == others, "the menu or the message box");
    QCOMPARE(QApplication::palette(), toolkitPalette());
    QCOMPARE(QApplication::font(), dialogFont());
}

void WindowsTest::looksTheSameActiveAndInactive_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<Window>("thenActive");
    for (Window w : allWindows) {
        QTest::newRow(qPrintable(windowName(w)))
            << w << (w == Window::Main ? Window::Signs : Window::Main);
    }
}

// A window draws the same whether it is the active one or another window (the signs, the About
// box's owner, a page) has the focus: its menu bar, buttons and lists keep their colours. Only
// the keyboard's mark shows in the active window alone, so no control has the focus here.
void WindowsTest::looksTheSameActiveAndInactive() {
    QFETCH(Window, window);
    QFETCH(Window, thenActive);
    QWidget* w = open(window);
    QVERIFY(w != nullptr && w->isActiveWindow());
    if (QWidget* focused = w->focusWidget()) {
        focused->clearFocus();
    }
    const QImage active = w->grab().toImage();
    QWidget* other = open(thenActive);
    QVERIFY(other != nullptr && other->isActiveWindow());
    QVERIFY(!w->isActiveWindow());
    QVERIFY(w->grab().toImage() == active);
}

void WindowsTest::paletteIsFusionsOwn_data() {
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::newRow("active") << QPalette::Active;
    QTest::newRow("inactive") << QPalette::Inactive;
    QTest::newRow("disabled") << QPalette::Disabled;
}

// The colours of everything the program does not colour itself are the toolkit's own light ones,
// those of the Fusion style where no desktop theme sets any, in every colour group: a group left
// unset would be drawn in colours derived from black.
void WindowsTest::paletteIsFusionsOwn() {
    QFETCH(QPalette::ColorGroup, group);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette expected = fusion->standardPalette();
    const QPalette kept = QApplication::palette();
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const auto role = QPalette::ColorRole(r);
        if (role == QPalette::NoRole) {
            continue;
        }
        QVERIFY2(kept.color(group, role).rgba() == expected.color(group, role).rgba(),
                 qPrintable(QStringLiteral("role %1: %2, Fusion %3")
                                .arg(r)
                                .arg(kept.color(group, role).name(QColor::HexArgb),
                                     expected.color(group, role).name(QColor::HexArgb))));
    }
}

void WindowsTest::textsKeepArialsWidths_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<double>("arialEms");  // the sample's width in Arial of the same weight
    // Measured in Liberation Sans, which has Arial's widths letter for letter.
    constexpr double regular = 49.08;
    constexpr double bold = 52.74;
    QTest::newRow("the dialog font") << dialogFont() << regular;
    QTest::newRow("the headings") << headingFont() << bold;
    QTest::newRow("the statements, Arial") << arial(8.25) << regular;
    QTest::newRow("the frame captions, Arial bold") << arial(9, true) << bold;
    QTest::newRow("the instructions, Arial") << arial(9.75) << regular;
}

// The windows are laid out for faces with Arial's widths. Whatever face stands in, each font the
// program uses, regular or bold, draws a line of Spanish within a hundredth of Arial's width, or
// narrower where the face itself is.
void WindowsTest::textsKeepArialsWidths() {
    QFETCH(QFont, font);
    QFETCH(double, arialEms);
    const QString sample = QString::fromUtf8(
        "El veloz murciélago hindú comía feliz cardillo y kiwi. La cigüeña tocaba el saxofón "
        "detrás del palenque de paja.");
    const auto ems = [&](QFont f) {
        f.setPixelSize(100);
        f.setHintingPreference(QFont::PreferNoHinting);
        return QFontMetricsF(f).horizontalAdvance(sample) / 100;
    };
    const double drawn = ems(font);
    QFont unstretched(font);
    unstretched.setStretch(QFont::AnyStretch);
    const double own = ems(unstretched);
    const QString says = QStringLiteral("%1: %2 ems drawn, %3 in its own width, Arial %4")
                             .arg(QFontInfo(font).family())
                             .arg(drawn)
                             .arg(own)
                             .arg(arialEms);
    QVERIFY2(drawn <= arialEms * 1.01, qPrintable(says));
    QVERIFY2(drawn >= std::min(own, arialEms * 0.99), qPrintable(says));
}

// Velquira.exe's manifest gives per-monitor v2 (version_test reads it); this test program has no
// manifest, so what it runs with is what Qt asked for. The two must agree, or a window would be
// laid out for one awareness and drawn for another. (Windows 10 from 1703 grants Qt's v2; Wine 8
// has only the first per-monitor version and grants that: the awareness is the same.)
void WindowsTest::dpiAwarenessIsTheManifests() {
#ifdef Q_OS_WIN
    if (QGuiApplication::platformName() != QLatin1String("windows")) {
        QSKIP("only the native platform sets the awareness");
    }
    using Context = HANDLE;
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto current = reinterpret_cast<Context (*)()>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    const auto awareness = reinterpret_cast<int (*)(Context)>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    QVERIFY(current != nullptr && awareness != nullptr);
    constexpr int perMonitor = 2;  // DPI_AWARENESS_PER_MONITOR_AWARE, v1 or v2
    QCOMPARE(awareness(current()), perMonitor);
#else
    QSKIP("Windows alone has a DPI awareness");
#endif
}

void WindowsTest::oneInstancePerKind_data() {
    QTest::addColumn<int>("kind_");
    for (Window kind : allWindows) {
        QTest::newRow(qPrintable(windowName(kind))) << int(kind);
    }
}

void WindowsTest::oneInstancePerKind() {
    QFETCH(int, kind_);
    const auto kind = Window(kind_);
    WindowRegistry& windows = program->windows();
    QSignalSpy created(&windows, &WindowRegistry::created);
    QWidget* first = windows.instance(kind);
    windows.show(kind);
    windows.show(kind);
    QCOMPARE(windows.instance(kind), first);
    QCOMPARE(first->objectName(), windowName(kind));
    QCOMPARE(created.count(), kind == Window::Main ? 0 : 1);
    QVERIFY(first->isVisible());
    QVERIFY(!first->windowIcon().isNull());
    int sameKind = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        sameKind += w->objectName() == windowName(kind) && w->isVisible();
    }
    QCOMPARE(sameKind, 1);
}

void WindowsTest::destroyThenUseGivesAFreshWindow() {
    WindowRegistry& windows = program->windows();
    windows.show(Window::Signs);
    QPointer<QWidget> old = windows.existing(Window::Signs);
    windows.destroy(Window::Signs);
    QVERIFY(!windows.exists(Window::Signs));
    QVERIFY(!old.isNull() && !old->isVisible());  // deleted only once back in the event loop
    QTRY_VERIFY(old.isNull());
    windows.show(Window::Signs);
    QVERIFY(windows.existing(Window::Signs) != nullptr);
    QVERIFY(windows.isVisible(Window::Signs));
}

void WindowsTest::destroyingAMissingWindowChangesNothing() {
    WindowRegistry& windows = program->windows();
    QSignalSpy created(&windows, &WindowRegistry::created);
    QSignalSpy ended(program.get(), &Program::ended);
    windows.destroy(Window::Signs);
    windows.destroy(Window::Page2);
    QCOMPARE(created.count(), 0);
    QCOMPARE(ended.count(), 0);
    QVERIFY(mainWindow()->isVisible());
}

void WindowsTest::closeBoxDestroysThatWindowAlone() {
    WindowRegistry& windows = program->windows();
    program->showSigns();
    QPointer<QWidget> signs = windows.existing(Window::Signs);
    QVERIFY(signs->close());
    QVERIFY(!windows.exists(Window::Signs));
    QVERIFY(mainWindow()->isVisible());
    QTRY_VERIFY(signs.isNull());
}

void WindowsTest::programEnds_data() {
    QTest::addColumn<bool>("signsOpen");
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Cerrar, nothing else open") << false << true;
    QTest::newRow("close box, nothing else open") << false << false;
    QTest::newRow("Cerrar with the signs open") << true << true;
    QTest::newRow("close box with the signs open") << true << false;
}

void WindowsTest::programEnds() {
    QFETCH(bool, signsOpen);
    QFETCH(bool, byMenu);
    QSignalSpy ended(program.get(), &Program::ended);
    if (signsOpen) {
        program->showSigns();
    }
    if (byMenu) {
        menuCommand(names::main::menuClose)->trigger();
    } else {
        mainWindow()->close();
    }
    QVERIFY(!program->windows().exists(Window::Main));
    QCOMPARE(ended.count(), signsOpen ? 0 : 1);
    if (signsOpen) {
        // The signs window keeps the program alive until it is closed itself.
        QVERIFY(program->windows().isVisible(Window::Signs));
        existing(Window::Signs)->close();
        QCOMPARE(ended.count(), 1);
    }
}

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
