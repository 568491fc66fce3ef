// The main window and the About box.
#include "ui/mainwindow.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtGlobal>

#include <string>

#include "core/report.hpp"
#include "ui/artwork.hpp"
#include "ui/colours.hpp"
#include "ui/objectnames.hpp"
#include "ui/twips.hpp"

namespace velquira::ui {
namespace {

constexpr QSize clientSize = toPixels(4770, 1740);
constexpr TwipRect bannerLayout{165, 240, 4440, 840};
constexpr TwipRect addressLayout{803, 1200, 3165, 195};

}  // namespace

QString aboutTitle() {
    return QStringLiteral("Creado con Qt ") + QString::fromLatin1(qVersion());
}

// The About box's lines are reproduced exactly as the program shows them, spacing included: two
// spaces follow "Creado:" and "Fuente:", and an empty line separates every two.
QString aboutText() {
    const std::string lastLine = std::string("Pueden encontrar más tests en ") + webAddress;
    return QString::fromStdString(joinLines({
        "Código: Equipo Velquira",
        "",
        "EMAIL: contacto@velquira.example",
        "",
        "Creado:  1/9/01",
        "",
        "Fuente:  Cuestionario Vorlune para el control del Stress",
        "",
        "Se agregará más información sobre el Stress en versiones posteriores.",
        "",
        lastLine,
    }));
}

MainWindow::MainWindow() {
    setWindowTitle(QStringLiteral("Mide tu nivel de Stress"));
    setWindowIcon(programIcon());
    buildMenu();
    enterMenuBarOnF10();
    buildClientArea();
    setFixedSize(sizeHint());
}

void MainWindow::buildMenu() {
    QMenuBar* bar = menuBar();
    QAction* test = bar->addAction(QStringLiteral("&Realizar Test"));
    test->setObjectName(names::qt(names::main::menuTest));
    QMenu* stress = bar->addMenu(QStringLiteral("&El stress"));
    stress->setObjectName(names::qt(names::main::menuStress));
    stress->menuAction()->setObjectName(names::qt(names::main::menuStress));
    QAction* signs = stress->addAction(QStringLiteral("Posibles señales de stress"));
    signs->setObjectName(names::qt(names::main::menuSigns));
    QAction* about = bar->addAction(QStringLiteral("&Acerca de..."));
    about->setObjectName(names::qt(names::main::menuAbout));
    QAction* close = bar->addAction(QStringLiteral("&Cerrar"));
    close->setObjectName(names::qt(names::main::menuClose));

    connect(test, &QAction::triggered, this, &MainWindow::testRequested);
    connect(signs, &QAction::triggered, this, &MainWindow::signsRequested);
    connect(about, &QAction::triggered, this, &MainWindow::aboutRequested);
    connect(close, &QAction::triggered, this, &MainWindow::closeRequested);
}

// Workaround, seen with Qt 6.4.2 (its design, so no version check): F10 takes the keyboard to
// the menu bar as a lone Alt does, but Qt enters that mode only from the Alt key, so F10 hands the
// menu bar the events of an Alt pressed and released alone. For the Alt
// key itself, an event gives the modifiers as they were before it.
void MainWindow::enterMenuBarOnF10() {
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(Qt::Key_F10);
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] {
        QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(this, &release);
    });
}

// The black client area with the banner and, under it, the web address in green.
void MainWindow::buildClientArea() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(clientSize);
    client->setAutoFillBackground(true);
    QPalette black = client->palette();
    black.setColor(QPalette::Window, mainBlack());
    client->setPalette(black);
    setCentralWidget(client);

    // The picture box grows to the banner's full size rather than cutting off its edges.
    auto* picture = new QLabel(client);
    picture->setObjectName(names::qt(names::main::banner));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(banner(devicePixelRatioF()));
    const QRect pictureRect = toPixels(bannerLayout);
    picture->setGeometry(
        QRect(pictureRect.topLeft(), pictureRect.size().expandedTo(picture->sizeHint())));
    picture->setAccessibleName(QStringLiteral("Cuestionario Vorlune"));

    auto* address = new QLabel(QString::fromLatin1(webAddress), client);
    address->setObjectName(names::qt(names::main::address));
    address->setAlignment(Qt::AlignCenter);
    QPalette green = address->palette();
    green.setColor(QPalette::WindowText, textGreen());
    address->setPalette(green);
    // Sized to its text, and kept centred where the layout centres it.
    address->adjustSize();
    QRect addressRect(QPoint(), address->size());
    addressRect.moveCenter(toPixels(addressLayout).center());
    addressRect.moveTop(toPixels(addressLayout).top());
    address->setGeometry(addressRect);

    // A screen reader reads what the window shows when it opens: nothing in it takes the focus.
    setAccessibleDescription(picture->accessibleName() + QLatin1Char('\n') + address->text());
}

}  // namespace velquira::ui
