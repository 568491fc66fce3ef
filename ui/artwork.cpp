// Pictures come from the resources compiled into the program.
#include "ui/artwork.hpp"

#include <QImageReader>

namespace velquira::ui {

// The same drawings as the .ico Explorer shows: every size Windows asks of a title bar or a
// taskbar button at 100 % to 200 % is drawn for that size, never scaled from another one.
QIcon programIcon() {
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 20, 24, 32, 40, 48, 64}) {
            i.addFile(QStringLiteral(":/icon-%1.png").arg(size), QSize(size, size));
        }
        return i;
    }();
    return icon;
}

QPixmap banner(qreal devicePixelRatio) {
    if (devicePixelRatio > 1.0) {
        QPixmap large(QStringLiteral(":/banner@2x.png"));
        if (!large.isNull()) {
            large.setDevicePixelRatio(2.0);
            return large;
        }
    }
    // The banner is an animation; the window shows its first frame as a still picture.
    QImageReader reader(QStringLiteral(":/banner.gif"));
    return QPixmap::fromImage(reader.read());
}

// Decoded once: every page 3 that is built shows the same two pictures.
QIcon exitPicture() {
    static const QIcon icon(QStringLiteral(":/salir.png"));
    return icon;
}

QIcon resultPicture() {
    static const QIcon icon(QStringLiteral(":/resultados.png"));
    return icon;
}

}  // namespace velquira::ui
