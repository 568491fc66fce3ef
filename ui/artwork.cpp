// Pictures come from the resources compiled into the program.
#include "ui/artwork.hpp"

#include <QImageReader>

namespace velquira::ui {

QIcon programIcon() {
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 32, 48, 64, 128, 256}) {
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

QIcon exitPicture() {
    return QIcon(QStringLiteral(":/salir.png"));
}

QIcon resultPicture() {
    return QIcon(QStringLiteral(":/resultados.png"));
}

}  // namespace velquira::ui
