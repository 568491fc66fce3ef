// The start-up yardstick: a bare Qt window the size of the main window, with the same menu bar, one
// label and one picture, and nothing else. What any Qt program pays to put such a window up.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    QMainWindow window;
    QMenuBar* bar = window.menuBar();
    bar->addAction(QStringLiteral("&Realizar Test"));
    bar->addMenu(QStringLiteral("&El stress"))
        ->addAction(QStringLiteral("Posibles señales de stress"));
    bar->addAction(QStringLiteral("&Acerca de..."));
    bar->addAction(QStringLiteral("&Cerrar"));

    auto* client = new QWidget;
    client->setFixedSize(318, 116);

    QPixmap banner(300, 60);
    banner.fill(Qt::darkGray);
    auto* picture = new QLabel(client);
    picture->setPixmap(banner);
    picture->setGeometry(11, 16, 300, 60);

    auto* label = new QLabel(QStringLiteral("www.velquira.example"), client);
    label->setGeometry(54, 80, 211, 13);

    window.setCentralWidget(client);
    window.show();
    return QApplication::exec();
}
